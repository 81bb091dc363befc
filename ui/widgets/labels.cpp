#include "ui/widgets/labels.hpp"

#include "ui/interface_theme.hpp"
#include "ui/widgets/widget_colours.hpp"

#include <algorithm>
#include <cfloat>

namespace ui {

namespace {

constexpr float kStrongOffset = 0.5F;
constexpr float kHeadingSpaceAbove = 10;
constexpr float kHeadingSpaceBelow = 2;
constexpr float kHeadingSize = 13;

// The atlas font baked at `size` when there is one (sharpest), else the default font,
// which ImGui scales.
ImFont* font_for_size(float size) {
    for (ImFont* font : ImGui::GetIO().Fonts->Fonts)
        if (font->FontSize == size) return font;
    return ImGui::GetFont();
}

// The widest word of `text` in `look`: a label never wraps narrower, so that no word, and
// no number, is broken inside.
float widest_word(std::string_view text, const LabelLook& look) {
    ImFont* font = font_for_size(look.size);
    float widest = 0;
    while (!text.empty()) {
        const std::size_t space = text.find_first_of(" \n");
        const std::string_view word = text.substr(0, space);
        widest = std::max(widest, font->CalcTextSizeA(look.size, FLT_MAX, 0, word.data(), word.data() + word.size()).x);
        if (space == std::string_view::npos) break;
        text.remove_prefix(space + 1);
    }
    return widest + (look.strong ? kStrongOffset : 0) + 1;
}

// The width left to the window's right edge from the cursor, but no less than the label's
// widest word; 0 (no wrapping) when there is no room at all.
float wrap_width_here(std::string_view text, const LabelLook& look) {
    const float width = ImGui::GetContentRegionAvail().x;
    return width > 0 ? std::max(width, widest_word(text, look)) : 0;
}

}  // namespace

ImVec2 label_size(std::string_view text, const LabelLook& look, float wrap_width) {
    ImFont* font = font_for_size(look.size);
    ImVec2 size = font->CalcTextSizeA(look.size, FLT_MAX, wrap_width, text.data(), text.data() + text.size());
    if (look.strong) size.x += kStrongOffset;
    return size;
}

void paint_label(ImDrawList& painter, ImVec2 position, std::string_view text, const LabelLook& look,
                 float wrap_width) {
    ImFont* font = font_for_size(look.size);
    // Through GetColorU32 so that a disabled group fades the label as it fades its widgets.
    const ImU32 colour = ImGui::GetColorU32(look.colour);
    const char* end = text.data() + text.size();
    painter.AddText(font, look.size, position, colour, text.data(), end, wrap_width);
    if (look.strong)
        painter.AddText(font, look.size, {position.x + kStrongOffset, position.y}, colour, text.data(), end,
                        wrap_width);
}

void label(std::string_view text, const LabelLook& look) {
    const float wrap = wrap_width_here(text, look);
    const ImVec2 size = label_size(text, look, wrap);
    paint_label(*ImGui::GetWindowDrawList(), ImGui::GetCursorScreenPos(), text, look, wrap);
    ImGui::Dummy(size);
}

void section_heading(std::string_view text) {
    const LabelLook look{.size = kHeadingSize, .colour = kTitleText, .strong = true};
    const float wrap = wrap_width_here(text, look);
    const ImVec2 size = label_size(text, look, wrap);
    const ImVec2 top = ImGui::GetCursorScreenPos();
    paint_label(*ImGui::GetWindowDrawList(), {top.x, top.y + kHeadingSpaceAbove}, text, look, wrap);
    ImGui::Dummy({size.x, kHeadingSpaceAbove + size.y + kHeadingSpaceBelow});
}

// Hints are read at a glance beside fields: at the body size, set apart by their colour.
void hint_label(std::string_view text) { grey_label(text); }

void grey_label(std::string_view text) {
    label(text, {.size = text_style_font(TextStyle::Body).size, .colour = kHintText});
}

}  // namespace ui
