/*
 * Checks how a style tile reads a colour, what look it derives from a style, and what a click on
 * it reports. The colour and look tests call their functions directly over tables of cases. The
 * click tests draw the tile in headless ImGui frames through TileFrames, whose GUI context carries
 * an open menu from one click to the next, so the order of clicks matters.
 */
#include "voru/ribbon/style_tile.hpp"

#include "platform/headless_gui.hpp"
#include "voru/editor/tests/editor_test_support.hpp"

#include <gtest/gtest.h>
#include <imgui.h>
#include <optional>
#include <string>

namespace voru {
namespace {

// The low three bytes become red, green and blue, so 2F5496 gives 47, 84, 150. FFFFFFFF just fits
// in 32 bits, while the nine digits of 100000000 need 33.
TEST(StyleTile, ReadsColourTextsAsAtMost32BitHex) {
    struct Case {
        const char* text;
        std::optional<platform::Rgba> colour;
    };
    const Case cases[] = {
        {"2F5496", platform::Rgba{47, 84, 150, 255}},
        {"+ff0000", platform::Rgba{255, 0, 0, 255}},
        {"FFFFFFFF", platform::Rgba{255, 255, 255, 255}},  // the top byte is not a colour
        {"auto", std::nullopt},
        {"+", std::nullopt},
        {"-", std::nullopt},
        {"", std::nullopt},
        {"-12", std::nullopt},
        {"100000000", std::nullopt},  // past 32 bits
    };
    for (const Case& c : cases) EXPECT_EQ(style_tile_colour(c.text), c.colour) << c.text;
}

// No style here names a base, so Normal's size does not reach the others. w:sz counts half points
// (52 is 26 pt, 16 is 8 pt) and w:ind twentieths of a point (720 is 36 pt, 14400 is 720 pt).
docx::Styles tile_styles() {
    return docx::Styles::parse(
        R"(<w:styles xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main">)"
        R"(<w:style w:type="paragraph" w:default="1" w:styleId="Normal"><w:name w:val="Normal"/>)"
        R"(<w:rPr><w:sz w:val="22"/></w:rPr></w:style>)"
        R"(<w:style w:type="paragraph" w:styleId="Big"><w:name w:val="Big"/><w:rPr><w:sz w:val="52"/>)"
        R"(<w:color w:val="2F5496"/></w:rPr></w:style>)"
        R"(<w:style w:type="paragraph" w:styleId="Small"><w:name w:val="Small"/><w:rPr><w:sz w:val="16"/>)"
        R"(<w:color w:val="auto"/></w:rPr></w:style>)"
        R"(<w:style w:type="paragraph" w:styleId="Loud"><w:name w:val="Loud"/><w:rPr><w:b/><w:i/><w:u w:val="single"/>)"
        R"(</w:rPr></w:style>)"
        R"(<w:style w:type="paragraph" w:styleId="Indented"><w:name w:val="Indented"/>)"
        R"(<w:pPr><w:ind w:left="720"/><w:jc w:val="center"/></w:pPr></w:style>)"
        R"(<w:style w:type="paragraph" w:styleId="Far"><w:name w:val="Far"/>)"
        R"(<w:pPr><w:ind w:left="14400"/><w:jc w:val="right"/></w:pPr></w:style>)"
        R"(</w:styles>)");
}

TEST(StyleTile, ShowsTheStylesLookWithinItsLimits) {
    const docx::Styles styles = tile_styles();
    const platform::Rgba ink{15, 23, 42, 255};
    struct Case {
        const char* id;
        StyleTileLook look;
    };
    // Sizes are held between 10 and 18: Big's 26 pt gives 18, Small's 8 pt gives 10. Indents
    // shrink by 20/70, so 36 pt gives about 10.29; Far's 720 pt would give about 205.7 and stops
    // at 56.
    const Case cases[] = {
        {"Big", {.size = 18, .colour = {47, 84, 150, 255}}},
        {"Small", {.size = 10, .colour = ink}},
        {"", {.size = 12, .colour = ink}},  // the tile of no style, whatever Normal says
        {"Loud", {.size = 10, .colour = ink, .family = "doc-bi", .underline = true}},
        {"Indented", {.size = 10, .colour = ink, .indent = 36.0F * 20 / 70, .alignment = docx::ParagraphAlignment::Center}},
        {"Far", {.size = 10, .colour = ink, .indent = 56, .alignment = docx::ParagraphAlignment::Right}},
        {"NoSuchStyle", {.size = 10, .colour = ink}},  // the document defaults
    };
    for (const Case& c : cases) {
        const StyleTileLook look = style_tile_look(styles, c.id);
        EXPECT_FLOAT_EQ(look.size, c.look.size) << c.id;
        EXPECT_EQ(look.colour, c.look.colour) << c.id;
        EXPECT_STREQ(look.family, c.look.family) << c.id;
        EXPECT_EQ(look.underline, c.look.underline) << c.id;
        EXPECT_NEAR(look.indent, c.look.indent, 1e-4) << c.id;
        EXPECT_EQ(look.alignment, c.look.alignment) << c.id;
    }
}

// A tile in a window of its own at the screen's corner, 300 px wide.
struct TileFrames {
    platform::GuiContext gui;
    Editor editor = test::editor_of(test::para("x"));
    bool deletable = false;
    StyleTileResult result;

    void frame(ImVec2 pointer, bool down) {
        gui.io().MousePos = pointer;
        gui.io().MouseDown[0] = down;
        platform::run_headless_frame(gui, {}, [&](platform::GuiContext& context, const platform::FrameRegion&) {
            ImGui::SetNextWindowPos({0, 0});
            // Padding of 8 on each side leaves the tile its 300 px.
            ImGui::SetNextWindowSize({316, 200});
            ImGui::Begin("tiles", nullptr, ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoSavedSettings);
            result = style_tile(context.text(), editor, "Heading1", "Heading 1", false, "", deletable);
            ImGui::End();
        });
    }
    // Every frame overwrites result, so the press frame's is copied before the release frame runs.
    // It is returned if it already applies or requests something; otherwise the release frame's
    // result is.
    StyleTileResult click(ImVec2 at) {
        frame(at, false);
        frame(at, true);
        StyleTileResult pressed = result;
        frame(at, false);
        if (pressed.apply || pressed.request) return pressed;
        return result;
    }
    // The flag makes ImGui ignore the name and look for any open popup.
    bool menu_open() const { return ImGui::IsPopupOpen("", ImGuiPopupFlags_AnyPopupId); }
};

TEST(StyleTile, AClickAppliesAndTheArrowOpensTheMenuInstead) {
    TileFrames frames;
    // The tile spans x 8..308 and y 8..38; its arrow button x 284..304, y 13..33.
    EXPECT_EQ(frames.click({100, 20}), (StyleTileResult{.apply = true}));
    EXPECT_FALSE(frames.menu_open());

    // This is the middle of the arrow button, which lies inside the tile, so the empty result
    // shows that the tile did not also take the click.
    EXPECT_EQ(frames.click({294, 23}), StyleTileResult{});
    EXPECT_TRUE(frames.menu_open());
    // The menu's rows start below the button: Apply first, then Modify style.
    const float row = ImGui::GetTextLineHeightWithSpacing();
    // Rows start at y 33 + 8 = 41, already below the tile's bottom edge at 38, so an apply here
    // comes from the menu.
    EXPECT_EQ(frames.click({300, 33 + 8 + row / 2}), (StyleTileResult{.apply = true}));
    EXPECT_FALSE(frames.menu_open());
    frames.click({294, 23});
    EXPECT_EQ(frames.click({300, 33 + 8 + row * 1.5F}), (StyleTileResult{.request = "modify"}));
}

TEST(StyleTile, DeleteIsOfferedOnlyForAStyleThatMayGo) {
    for (const bool deletable : {false, true}) {
        TileFrames frames;
        frames.deletable = deletable;
        frames.click({294, 23});
        const float row = ImGui::GetTextLineHeightWithSpacing();
        // The middle of the fourth row, counting equal rows. When the style may not be deleted,
        // the same point must yield neither a delete nor an apply.
        const StyleTileResult chosen = frames.click({300, 33 + 8 + row * 3.5F});
        EXPECT_EQ(chosen.request == "delete", deletable);
        EXPECT_FALSE(chosen.apply);
    }
}

}  // namespace
}  // namespace voru
