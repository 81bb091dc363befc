/*
 * Lays down ImGui's invisible buttons, which supply clicks, hovering and layout, and paints the
 * visible shapes over their rectangles. The primary and secondary buttons differ only in the look
 * they hand to framed_button, while the close button does its own drawing. The item queries refer
 * to the item drawn last, so they come straight after the invisible button.
 */
#include "ui/widgets/buttons.hpp"

#include "ui/icons/icon_painting.hpp"
#include "ui/widgets/labels.hpp"
#include "ui/widgets/widget_colours.hpp"

#include <algorithm>
#include <string>

namespace ui {

namespace {

constexpr float kCornerRadius = 8;
constexpr float kButtonTextSize = 13;
constexpr float kCloseIconSide = 20;
constexpr platform::Rgba kCloseIconColour{15, 23, 42, 255};

// A stroke_width of 0 means no outline. The callers use designated initialisers, which must follow
// the order of these fields.
struct ButtonLook {
    ImU32 fill = 0;
    float stroke_width = 0;
    ImU32 stroke = 0;
    LabelLook text;
};

// The part of a label that is shown: what comes before "##".
std::string_view shown_text(std::string_view label) { return label.substr(0, label.find("##")); }

Response framed_button(std::string_view label, const ButtonLook& look) {
    const std::string_view text = shown_text(label);
    const ImVec2 padding = ImGui::GetStyle().FramePadding;
    const ImVec2 text_size = label_size(text, look.text);
    // The height is a minimum: text 13 high with a padding of 3 needs 19 and gets 32, while taller
    // text makes the button grow.
    const ImVec2 size{text_size.x + 2 * padding.x, std::max(kButtonHeight, text_size.y + 2 * padding.y)};
    Response response;
    // The id comes from the whole label, so "Save##a" and "Save##b" look alike but stay separate
    // items.
    response.clicked = ImGui::InvisibleButton(std::string(label).c_str(), size);
    response.hovered = ImGui::IsItemHovered();
    response.min = ImGui::GetItemRectMin();
    response.max = ImGui::GetItemRectMax();
    // A button scrolled out of view skips the painting but still reports its state and rectangle.
    if (!ImGui::IsItemVisible()) return response;
    ImDrawList& painter = *ImGui::GetWindowDrawList();
    painter.AddRectFilled(response.min, response.max, ImGui::GetColorU32(look.fill), kCornerRadius);
    if (look.stroke_width > 0)
        painter.AddRect(response.min, response.max, ImGui::GetColorU32(look.stroke), kCornerRadius, 0,
                        look.stroke_width);
    const ImVec2 at{response.min.x + (size.x - text_size.x) / 2, response.min.y + (size.y - text_size.y) / 2};
    paint_label(painter, at, text, look.text);
    return response;
}

}  // namespace

Response primary_button(std::string_view text) {
    return framed_button(text, {.fill = kPrimaryFill,
                                .text = {.size = kButtonTextSize, .colour = kWhiteFill, .strong = true}});
}

Response secondary_button(std::string_view text) {
    return framed_button(text, {.fill = kWhiteFill,
                                .stroke_width = 1,
                                .stroke = kSecondaryStroke,
                                .text = {.size = kButtonTextSize, .colour = ImGui::GetColorU32(ImGuiCol_Text)}});
}

Response close_button(std::string_view tooltip) {
    Response response;
    // The tooltip is part of the id, so two close buttons under the same ID stack need different
    // tooltips.
    response.clicked =
        ImGui::InvisibleButton(("##close:" + std::string(tooltip)).c_str(), {kCloseButtonSide, kCloseButtonSide});
    response.hovered = ImGui::IsItemHovered();
    response.min = ImGui::GetItemRectMin();
    response.max = ImGui::GetItemRectMax();
    if (ImGui::IsItemVisible()) {
        ImDrawList& painter = *ImGui::GetWindowDrawList();
        // Transparent when the pointer is elsewhere: only the "X" shows.
        painter.AddRectFilled(response.min, response.max, response.hovered ? kCloseHoverFill : 0, kCornerRadius);
        const ImVec2 centre{(response.min.x + response.max.x) / 2, (response.min.y + response.max.y) / 2};
        const float half = kCloseIconSide / 2;
        paint_icon(painter, {centre.x - half, centre.y - half}, {centre.x + half, centre.y + half}, "X",
                   kCloseIconColour, true);
    }
    // The view need not end in a null, so its length is passed along; going through "%.*s" also
    // keeps a percent sign in the tooltip literal.
    if (response.hovered) ImGui::SetTooltip("%.*s", static_cast<int>(tooltip.size()), tooltip.data());
    return response;
}

}  // namespace ui
