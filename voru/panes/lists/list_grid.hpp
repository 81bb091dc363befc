#pragma once
// The two-column rows of the list panes: a label, then its control at a fixed column.

#include <imgui.h>
#include <string_view>

namespace voru {

inline constexpr float kListGridColumn = 130;

// Starts a row: the label (may be empty), then the cursor at the control column.
inline void grid_label(std::string_view text) {
    ImGui::AlignTextToFramePadding();
    ImGui::TextUnformatted(text.data(), text.data() + text.size());
    ImGui::SameLine(kListGridColumn);
}

}  // namespace voru
