#include "voru/panes/pane_rows.hpp"

#include <array>
#include <imgui.h>
#include <imgui_internal.h>
#include <string_view>

namespace voru {

namespace {

constexpr float kLabelWidth = 110;

struct NamedColour {
    const char* name;
    const char* hex;  // null for automatic
};

constexpr std::array<NamedColour, 7> kColours = {{
    {"Automatic", nullptr},
    {"Black", "000000"},
    {"Grey", "7F7F7F"},
    {"Dark blue", "1F4E79"},
    {"Blue", "4472C4"},
    {"Dark red", "C00000"},
    {"Green", "00B050"},
}};

const char* colour_name(const std::optional<std::string>& colour) {
    if (!colour) return kColours[0].name;
    for (const NamedColour& named : kColours)
        if (named.hex && *colour == named.hex) return named.name;
    return colour->c_str();
}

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
    ImGui::DragFloat("##value", &value, field.step, field.minimum, field.maximum, field.format,
                     ImGuiSliderFlags_AlwaysClamp);
    const bool typing = ImGui::IsItemActive() && ImGui::TempInputIsActive(ImGui::GetItemID());
    const bool acted = ImGui::IsItemDeactivatedAfterEdit() || typing;
    ImGui::PopID();
    return acted;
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
        if (ImGui::Selectable(labels[k], choice == option, 0, {ImGui::CalcTextSize(labels[k]).x, 0})) choice = option;
    }
}

bool small_colour_menu(const char* id, std::optional<std::string>& colour) {
    ImGui::PushID(id);
    row_label("Colour");
    bool changed = false;
    if (ImGui::BeginCombo("##colour", colour_name(colour))) {
        for (const NamedColour& named : kColours) {
            const bool current = named.hex ? colour == std::string_view(named.hex) : !colour;
            if (ImGui::Selectable(named.name, current) && !current) {
                colour = named.hex ? std::optional<std::string>(named.hex) : std::nullopt;
                changed = true;
            }
        }
        ImGui::EndCombo();
    }
    ImGui::PopID();
    return changed;
}

}  // namespace voru
