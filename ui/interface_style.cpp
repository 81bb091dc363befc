/*
 * Turns the theme table and the text styles into settings of one GUI context. Candidate Arial
 * files are read and checked in turn, and the first usable one is put in front of the default
 * proportional fonts. The resulting definitions go to the context together with a list of the
 * family and size pairs to rasterise, and the theme's colours, radii and border widths are then
 * copied into the ImGui style. The overloads without paths forward to the ones that take them, so
 * both take the same route.
 */
#include "ui/interface_style.hpp"

#include "platform/gui_context.hpp"
#include "ui/interface_theme.hpp"

#include <algorithm>
#include <cstddef>
#include <fstream>
#include <imgui.h>
#include <iterator>
#include <optional>
#include <vector>

namespace ui {

// Paths for macOS, Windows and Linux share one list without conditional compilation, because a
// path that does not open is simply skipped. The extern declaration in the header gives this const
// array external linkage.
const std::filesystem::path kArialPaths[4] = {
    "/System/Library/Fonts/Supplemental/Arial.ttf",
    "/Library/Fonts/Arial.ttf",
    "C:\\Windows\\Fonts\\arial.ttf",
    "/usr/share/fonts/truetype/msttcorefonts/Arial.ttf",
};

namespace {

// Reads the whole file into memory and returns nothing if it cannot be opened, if the stream goes
// bad while reading, or if the content is not recognised as a font. The caller treats all three
// alike and tries its next path.
std::optional<std::vector<std::byte>> read_font_file(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::vector<char> chars((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) return std::nullopt;
    std::vector<std::byte> bytes(chars.size());
    std::ranges::transform(chars, bytes.begin(), [](char c) { return std::byte(static_cast<unsigned char>(c)); });
    // Judges the bytes, not the file name, so a text file named like a font is turned down here
    // and never reaches the font definitions.
    if (!platform::is_font_file(bytes)) return std::nullopt;
    return bytes;
}

constexpr float kFieldFrameWidth = 1;

// Maps channels from 0..255 to the 0..1 floats of ImGui, so 51 becomes 0.2. Opaque unless an alpha
// is given.
ImVec4 colour(Rgb c, float alpha = 1) { return ImVec4(c.r / 255.0F, c.g / 255.0F, c.b / 255.0F, alpha); }

// Colour entries and sizes that are not assigned here keep whatever the style held before.
void set_theme(ImGuiStyle& style, const UiTheme& theme) {
    ImVec4* colours = style.Colors;
    colours[ImGuiCol_Text] = colour(theme.text);
    colours[ImGuiCol_WindowBg] = colour(theme.window_fill);
    colours[ImGuiCol_PopupBg] = colour(theme.window_fill);
    colours[ImGuiCol_Border] = colour(theme.window_stroke.colour);
    colours[ImGuiCol_BorderShadow] = ImVec4(0, 0, 0, 0);
    // At rest a frame takes the white of extreme_bg, not the grey of the inactive state that
    // buttons use; the hovered and active fills are shared with buttons.
    colours[ImGuiCol_FrameBg] = colour(theme.extreme_bg);
    colours[ImGuiCol_FrameBgHovered] = colour(theme.hovered.bg_fill);
    colours[ImGuiCol_FrameBgActive] = colour(theme.active.bg_fill);
    colours[ImGuiCol_ScrollbarBg] = colour(theme.extreme_bg);
    colours[ImGuiCol_ScrollbarGrab] = colour(theme.inactive.bg_fill);
    colours[ImGuiCol_ScrollbarGrabHovered] = colour(theme.hovered.bg_fill);
    colours[ImGuiCol_ScrollbarGrabActive] = colour(theme.active.bg_fill);
    colours[ImGuiCol_Button] = colour(theme.inactive.bg_fill);
    colours[ImGuiCol_ButtonHovered] = colour(theme.hovered.bg_fill);
    colours[ImGuiCol_ButtonActive] = colour(theme.active.bg_fill);
    colours[ImGuiCol_Header] = colour(theme.open.bg_fill);
    colours[ImGuiCol_HeaderHovered] = colour(theme.hovered.bg_fill);
    colours[ImGuiCol_HeaderActive] = colour(theme.active.bg_fill);
    colours[ImGuiCol_Separator] = colour(theme.noninteractive.bg_stroke.colour);
    colours[ImGuiCol_CheckMark] = colour(theme.selection_stroke.colour);
    colours[ImGuiCol_SliderGrab] = colour(theme.selection_stroke.colour);
    colours[ImGuiCol_SliderGrabActive] = colour(theme.active.fg_stroke.colour);
    colours[ImGuiCol_TextSelectedBg] = colour(theme.selection_bg);
    colours[ImGuiCol_NavHighlight] = colour(theme.selection_stroke.colour);
    // ImGui blends row colours by alpha, and the theme's faint_bg has alpha 0, which would draw
    // nothing. A fixed alpha of 0.02 is used instead: over white, 5 gives 255 * 0.98 + 5 * 0.02 =
    // 250, a barely visible stripe.
    colours[ImGuiCol_TableRowBgAlt] =
        ImVec4(theme.faint_bg.r / 255.0F, theme.faint_bg.g / 255.0F, theme.faint_bg.b / 255.0F, 0.02F);

    style.WindowRounding = theme.window_corner_radius;
    style.ChildRounding = theme.window_corner_radius;
    style.PopupRounding = theme.menu_corner_radius;
    // ImGui has one frame rounding for every widget state, so the inactive state's radius stands
    // for them all.
    style.FrameRounding = theme.inactive.corner_radius;
    style.GrabRounding = theme.inactive.corner_radius;
    style.TabRounding = theme.inactive.corner_radius;
    style.WindowBorderSize = theme.window_stroke.width;
    style.PopupBorderSize = theme.window_stroke.width;
    // Text fields, number fields and check boxes are white on the panels' near-white fill:
    // a frame in the border colour outlines them in every state.
    style.FrameBorderSize = kFieldFrameWidth;
}

}  // namespace

const TextStyleFont& text_style_font(TextStyle style) {
    for (const TextStyleFont& entry : kTextStyles)
        if (entry.style == style) return entry;
    // A style without an entry gets the second row, which is Body. Reordering kTextStyles would
    // change this fallback.
    return kTextStyles[1];
}

platform::FontDefinitions ui_font_definitions(std::span<const std::filesystem::path> paths) {
    platform::FontDefinitions definitions = platform::default_font_definitions();
    for (const std::filesystem::path& path : paths) {
        std::optional<std::vector<std::byte>> bytes = read_font_file(path);
        if (!bytes) continue;
        // Only the definitions gain the font here; it takes effect through the family list below,
        // whose order decides which font is asked for a character first.
        definitions.set_font("arial", std::move(*bytes));
        std::vector<std::string>& proportional = definitions.families[platform::kProportionalFamily];
        // Removing the name before inserting it keeps it from appearing twice should the defaults
        // already list it.
        std::erase(proportional, "arial");
        proportional.insert(proportional.begin(), "arial");
        break;
    }
    return definitions;
}

platform::FontDefinitions ui_font_definitions() { return ui_font_definitions(kArialPaths); }

void apply_ui_style(platform::GuiContext& context) { apply_ui_style(context, kArialPaths); }

void apply_ui_style(platform::GuiContext& context, std::span<const std::filesystem::path> arial_paths) {
    // One atlas face per distinct family and size of the text styles, the body style first:
    // it is ImGui's default font.
    std::vector<platform::AtlasFont> atlas_fonts;
    const TextStyleFont& body = text_style_font(TextStyle::Body);
    // Body goes in ahead of the loop because it is not the first row of kTextStyles; Small is.
    atlas_fonts.push_back({body.family, body.size});
    for (const TextStyleFont& entry : kTextStyles) {
        // Body and Button are both proportional at 13 points, so the five styles end up as four
        // faces: proportional 13, 9 and 18, and monospace 13.
        const bool known = std::ranges::any_of(atlas_fonts, [&](const platform::AtlasFont& f) {
            return f.family == entry.family && f.size == entry.size;
        });
        if (!known) atlas_fonts.push_back({entry.family, entry.size});
    }
    context.set_font_definitions(ui_font_definitions(arial_paths), atlas_fonts);
    set_theme(context.style(), kUiTheme);
    // ImGui shows tooltips at once and lets them follow the pointer; its caret blinks at a
    // fixed rate close to the theme's half second.
    context.io().ConfigInputTextCursorBlink = true;
}

}  // namespace ui
