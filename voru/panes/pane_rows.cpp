/*
 * Builds settings rows from a label and a field at a fixed offset. The width row_label sets holds
 * for the next item only, so the field must follow it directly. number_row and choice_row scope
 * their IDs by label, because their fields reuse one id; two such rows in the same scope need
 * different labels.
 */
#include "voru/panes/pane_rows.hpp"

#include "ui/widgets/colour_palette.hpp"
#include "ui/widgets/number_field.hpp"

#include <array>
#include <imgui.h>
#include <string_view>

namespace voru {

namespace {

constexpr float kLabelWidth = 110;

}  // namespace

void row_label(const char* label) {
    ImGui::AlignTextToFramePadding();
    ImGui::TextUnformatted(label);
    ImGui::SameLine(kLabelWidth);
    ImGui::SetNextItemWidth(-1);
}

bool number_row(const char* label, float& value, const NumberField& field) {
    ImGui::PushID(label);
    row_label(label);
    const bool changed = ui::number_field("##value", value, {field.minimum, field.maximum, field.step, field.format});
    ImGui::PopID();
    return changed;
}

bool choice_row(const char* label, int& choice, std::span<const char* const> names) {
    ImGui::PushID(label);
    row_label(label);
    const bool changed = ImGui::Combo("##choice", &choice, names.data(), static_cast<int>(names.size()));
    ImGui::PopID();
    return changed;
}

void choice_buttons(std::span<const char* const> labels, int& choice) {
    for (std::size_t k = 0; k < labels.size(); ++k) {
        if (k > 0) ImGui::SameLine();
        const int option = static_cast<int>(k);
        // Without its own text width a Selectable would fill the rest of the line and leave no
        // room for the next.
        if (ImGui::Selectable(labels[k], choice == option, 0, {ImGui::CalcTextSize(labels[k]).x, 0})) choice = option;
    }
}

bool small_colour_menu(const char* id, std::optional<std::string>& colour) {
    row_label("Colour");
    // Compared by value, so picking the colour already set reports no change.
    const std::optional<std::string> before = colour;
    ui::colour_choice_combo(id, colour);
    return colour != before;
}

float small_button_width(const char* text) {
    // Text after "##" is not measured. Text 40 wide with padding 4 gives 48.
    return ImGui::CalcTextSize(text, nullptr, true).x + 2 * ImGui::GetStyle().FramePadding.x;
}

}  // namespace voru
