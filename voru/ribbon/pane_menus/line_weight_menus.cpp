/*
 * Draws the weight rows of three border dialogs and makes their labels. The two plain menus share
 * weight_rows and differ only in the label function they pass; border_weight_rows has its own loop
 * because it paints a line beside each row. All of them walk kLineWeights and write the weight
 * only when a row is clicked.
 */
#include "voru/ribbon/pane_menus/line_weight_menus.hpp"

#include "ui/widgets/widget_colours.hpp"
#include "voru/view/painters/border_style_preview.hpp"

#include <algorithm>
#include <array>
#include <charconv>
#include <imgui.h>

namespace voru {

namespace {

// Must keep the order and length of kLineWeights, since a weight's index picks its label: 18 is at
// index 5 and gives "2¼ pt".
constexpr std::array<std::string_view, 7> kFractionLabels{"¼ pt", "½ pt", "¾ pt", "1 pt", "1½ pt", "2¼ pt", "3 pt"};
const ImVec2 kPreviewSize{60, 14};
constexpr ImU32 kPreviewInk = ui::kTitleText;

// One selectable row per weight; `label` names each. True when one was chosen.
template <typename Label>
bool weight_rows(std::uint32_t& weight, Label label) {
    bool chosen = false;
    for (const std::uint32_t eighths : kLineWeights) {
        if (!ImGui::Selectable(std::string(label(eighths)).c_str(), weight == eighths)) continue;
        weight = eighths;
        chosen = true;
    }
    return chosen;
}

}  // namespace

std::string_view fraction_weight_label(std::uint32_t eighths) {
    const auto found = std::ranges::find(kLineWeights, eighths);
    return found == kLineWeights.end() ? std::string_view() : kFractionLabels[found - kLineWeights.begin()];
}

std::string decimal_weight_label(std::uint32_t eighths) {
    std::array<char, 32> digits{};
    // Without a format or precision, to_chars writes the shortest digits that read back as the
    // same number: 18 eighths give "2.25", 8 give "1".
    const auto end = std::to_chars(digits.data(), digits.data() + digits.size(), eighths / 8.0).ptr;
    return std::string(digits.data(), end) + " pt";
}

bool border_weight_menu(std::uint32_t& weight) { return weight_rows(weight, fraction_weight_label); }

bool page_border_weight_menu(std::uint32_t& weight) { return weight_rows(weight, decimal_weight_label); }

bool border_weight_rows(std::uint32_t& weight) {
    bool chosen = false;
    for (const std::uint32_t eighths : kLineWeights) {
        ImGui::PushID(static_cast<int>(eighths));
        if (ImGui::Selectable(decimal_weight_label(eighths).c_str(), weight == eighths, 0, {80, kPreviewSize.y})) {
            weight = eighths;
            chosen = true;
        }
        ImGui::SameLine();
        // Reserves the preview's space and becomes the last item, whose rectangle the painting
        // below reads; no other item may come between.
        ImGui::Dummy(kPreviewSize);
        // Thin lines are raised to half a pixel: weight 2 would be 0.25 wide and is drawn at 0.5,
        // while 12 is drawn at 1.5.
        const float width = std::max(static_cast<float>(eighths) / 8, 0.5F);
        paint_border_style_preview(*ImGui::GetWindowDrawList(), ImGui::GetItemRectMin(), ImGui::GetItemRectMax(), 0,
                                   width, kPreviewInk);
        ImGui::PopID();
    }
    return chosen;
}

}  // namespace voru
