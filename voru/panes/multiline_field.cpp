/*
 * Draws ImGui's multi-line input and, while its text is empty, paints the hint over it, inset by
 * the frame padding as typed text would be.
 */
#include "voru/panes/multiline_field.hpp"

#include "ui/widgets/labels.hpp"

#include <imgui.h>
#include <imgui_stdlib.h>

namespace voru {

bool multiline_field(const char* id, const char* hint, std::string& text, int rows) {
    // Read before the field is drawn, because drawing it moves the cursor on.
    const ImVec2 corner = ImGui::GetCursorScreenPos();
    const float height = ImGui::GetTextLineHeight() * static_cast<float>(rows) + ImGui::GetStyle().FramePadding.y * 2;
    const bool changed = ImGui::InputTextMultiline(id, &text, {-1, height});
    if (text.empty()) {
        const ImVec2 padding = ImGui::GetStyle().FramePadding;
        ImGui::GetWindowDrawList()->AddText({corner.x + padding.x, corner.y + padding.y},
                                            ImGui::GetColorU32(ImGuiCol_TextDisabled), hint);
    }
    return changed;
}

}  // namespace voru
