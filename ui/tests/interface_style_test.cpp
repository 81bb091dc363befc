/*
 * Checks font selection and style installation without opening a window. The font tests feed
 * chosen files to the definitions and compare the result with the defaults; the style tests apply
 * the theme to a fresh context and inspect its colours, atlas faces, glyphs and finally a drawn
 * frame. The style tests pass an empty path list, so an Arial installed on the machine cannot
 * change their outcome.
 */
#include "ui/interface_style.hpp"

#include "platform/embedded_fonts.hpp"
#include "platform/gui_context.hpp"
#include "platform/headless_gui.hpp"
#include "ui/interface_theme.hpp"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// A folder of the test's own, removed afterwards.
class TempFolder {
public:
    // mkdtemp overwrites the six X characters in place, hence the mutable string; path_ keeps its
    // own copy of the finished name after the pattern is gone.
    TempFolder() {
        std::string pattern = (fs::temp_directory_path() / "voru-ui-XXXXXX").string();
        path_ = mkdtemp(pattern.data());
    }
    ~TempFolder() { fs::remove_all(path_); }
    // The stream is a temporary, closed at the end of its statement, so the content is in the file
    // before the path is returned.
    fs::path write(const std::string& name, std::span<const std::byte> bytes) const {
        fs::path file = path_ / name;
        std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
        return file;
    }

private:
    fs::path path_;
};

const std::vector<std::string>& proportional(const platform::FontDefinitions& definitions) {
    return definitions.families.at(platform::kProportionalFamily);
}

TEST(UiFontDefinitions, WithoutArialTheEmbeddedFacesServe) {
    TempFolder folder;
    // Two different ways to fail: the first file opens but holds no font, the second path does not
    // open at all.
    const fs::path missing[] = {folder.write("not-a-font.ttf", std::as_bytes(std::span("plain text"))),
                                "/nonexistent/Arial.ttf"};
    const platform::FontDefinitions definitions = ui::ui_font_definitions(missing);
    EXPECT_EQ(proportional(definitions), proportional(platform::default_font_definitions()));
    EXPECT_FALSE(definitions.font_data.contains("arial"));
}

// The unreadable path in front shows that a failure moves the search on, and the readable one at
// the end that a success stops it.
TEST(UiFontDefinitions, TheFirstReadableArialLeadsTheProportionalFamily) {
    TempFolder folder;
    // Any TrueType file stands in for Arial; the second readable one is never read.
    const fs::path paths[] = {
        "/nonexistent/Arial.ttf",
        folder.write("arial.ttf", platform::embedded_font(platform::EmbeddedFont::DejaVuSansMono)),
        folder.write("second.ttf", platform::embedded_font(platform::EmbeddedFont::DejaVuSans)),
    };
    const platform::FontDefinitions definitions = ui::ui_font_definitions(paths);
    const platform::FontDefinitions defaults = platform::default_font_definitions();
    // Arial has to be added in front of the default fonts, not replace them, since they still
    // serve characters that it lacks.
    std::vector<std::string> expected{"arial"};
    for (const std::string& font : proportional(defaults)) expected.push_back(font);
    EXPECT_EQ(proportional(definitions), expected);
    // The byte count tells which file was loaded: the monospaced face was written to the first
    // readable path, the other face to the second.
    EXPECT_EQ(definitions.font_data.at("arial").bytes.size(),
              platform::embedded_font(platform::EmbeddedFont::DejaVuSansMono).size());
    // Arial must not leak into the monospace family.
    EXPECT_EQ(definitions.families.at(platform::kMonospaceFamily), defaults.families.at(platform::kMonospaceFamily));
}

// Packs an opaque colour the way ImGui does, so it can be compared with a style entry. Converting
// back rounds to the nearest step: 15 / 255 as a float returns to 15.
ImU32 packed(ui::Rgb c) { return IM_COL32(c.r, c.g, c.b, 255); }

TEST(ApplyUiStyle, InstallsTheThemeAndOneAtlasFacePerTextStyle) {
    platform::GuiContext context;
    ui::apply_ui_style(context, {});
    const ImGuiStyle& style = context.style();
    // The expected values are written out instead of being read from kUiTheme, so a change to the
    // theme has to be repeated here.
    EXPECT_EQ(ImGui::ColorConvertFloat4ToU32(style.Colors[ImGuiCol_Text]), packed({15, 23, 42}));
    EXPECT_EQ(ImGui::ColorConvertFloat4ToU32(style.Colors[ImGuiCol_WindowBg]), packed({255, 255, 255}));
    EXPECT_EQ(ImGui::ColorConvertFloat4ToU32(style.Colors[ImGuiCol_Button]), packed({230, 230, 230}));
    EXPECT_EQ(ImGui::ColorConvertFloat4ToU32(style.Colors[ImGuiCol_ButtonHovered]), packed({220, 220, 220}));
    EXPECT_EQ(ImGui::ColorConvertFloat4ToU32(style.Colors[ImGuiCol_ButtonActive]), packed({165, 165, 165}));
    EXPECT_EQ(ImGui::ColorConvertFloat4ToU32(style.Colors[ImGuiCol_TextSelectedBg]), packed({199, 210, 254}));
    // This is the window stroke's grey; the paler stroke of the noninteractive state goes to
    // separators.
    EXPECT_EQ(ImGui::ColorConvertFloat4ToU32(style.Colors[ImGuiCol_Border]), packed({190, 190, 190}));
    EXPECT_EQ(style.FrameRounding, 8);
    EXPECT_EQ(style.WindowRounding, 8);
    EXPECT_EQ(style.PopupRounding, 8);
    EXPECT_TRUE(context.io().ConfigInputTextCursorBlink);

    // Faces are looked up by family and size, not by style, so Body and Button find the same one.
    for (const ui::TextStyleFont& entry : ui::kTextStyles)
        EXPECT_NE(context.atlas_font(entry.family, entry.size), nullptr) << entry.size;
    const ui::TextStyleFont& body = ui::text_style_font(ui::TextStyle::Body);
    // Holds because the body face is put first in the atlas list.
    EXPECT_EQ(context.io().FontDefault, context.atlas_font(body.family, body.size));
    EXPECT_EQ(body.size, 13);
    EXPECT_EQ(ui::text_style_font(ui::TextStyle::Heading).size, 18);
}

TEST(ApplyUiStyle, EmbeddedFacesDrawEveryScriptOfTheInterface) {
    platform::GuiContext context;
    ui::apply_ui_style(context, {});
    // Glyphs can be looked up only once the atlas has been built, so this has to come before the
    // loop.
    context.build_atlas();
    // Latin, Greek, Cyrillic, a bullet, arrows and symbols the ribbon and marks use.
    const char32_t characters[] = {U'A', U'é', U'Ω', U'λ', U'Ж', U'я', U'•', U'·', U'→', U'↵', U'¶', U'▾', U'°', U'✓'};
    for (const ui::TextStyleFont& entry : ui::kTextStyles) {
        ImFont* font = context.atlas_font(entry.family, entry.size);
        ASSERT_NE(font, nullptr);
        // The lookup without fallback returns null for an absent character, where the ordinary one
        // would hand back a substitute glyph and hide the gap. The cast to ImWchar loses nothing
        // even at 16 bits, as every character listed lies below U+10000.
        for (char32_t c : characters)
            EXPECT_NE(font->FindGlyphNoFallback(static_cast<ImWchar>(c)), nullptr)
                << entry.family << ' ' << entry.size << " U+" << std::hex << static_cast<unsigned>(c);
    }
    // Our own text layout finds the same characters in the proportional family.
    for (char32_t c : characters)
        EXPECT_GT(context.text().measure_char(platform::kProportional, 13, c), 0) << std::hex << unsigned(c);
}

TEST(ApplyUiStyle, AFrameDrawsWithTheInterfaceFonts) {
    platform::GuiContext context;
    ui::apply_ui_style(context, {});
    // A new window shows from its second frame, once it has measured itself.
    for (int frame = 0; frame < 2; ++frame) {
        platform::run_headless_frame(context, {}, [&](platform::GuiContext&, const platform::FrameRegion&) {
            ImGui::Begin("Probe");
            ImGui::TextUnformatted("Ωμέγα Жёлтый • →");
            ImGui::Button("Close");
            // End has to be called for every Begin, whatever Begin returned.
            ImGui::End();
        });
    }
    // ImGui keeps the draw data of the last rendered frame until a new one starts, so this is the
    // second frame's. The vertex count only shows that something was drawn; glyph coverage is
    // checked in the test above.
    const ImDrawData* data = ImGui::GetDrawData();
    ASSERT_NE(data, nullptr);
    EXPECT_GT(data->TotalVtxCount, 0);
}

}  // namespace
