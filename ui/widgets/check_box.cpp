/*
 * Joins an ImGui check box without a label to a separate wrapped text that also reacts to clicks.
 */
#include "ui/widgets/check_box.hpp"

#include <cstring>
#include <imgui.h>

namespace ui {

bool check_box(const char* label, bool& value) {
    ImGui::PushID(label);
    bool changed = ImGui::Checkbox("##box", &value);
    ImGui::SameLine(0, ImGui::GetStyle().ItemInnerSpacing.x);
    // Without a "##" this is null, and TextUnformatted then shows the whole label.
    const char* shown_end = std::strstr(label, "##");
    ImGui::PushTextWrapPos(0);
    ImGui::TextUnformatted(label, shown_end);
    ImGui::PopTextWrapPos();
    if (ImGui::IsItemClicked()) {
        value = !value;
        changed = true;
    }
    ImGui::PopID();
    return changed;
}

}  // namespace ui
