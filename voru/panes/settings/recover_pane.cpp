// The Recover pane: the AutoRecover copies kept on this computer, newest first, each
// to open as a new unsaved document or to delete. The folder is read every frame.

#include "ui/widgets/labels.hpp"
#include "voru/commands/documents/autorecover_lock.hpp"
#include "voru/panes/settings/recovery_copies.hpp"
#include "voru/panes/settings/settings_panes.hpp"

#include <imgui.h>

namespace voru {

namespace {

// The copy's document and time, then Open and Delete. A copy that cannot be deleted
// stays listed; one a running program has taken since the listing is left alone.
void kept_copy_row(const RecoveryCopy& copy, int index, UiRequests& requests) {
    ImGui::PushID(index);
    ImGui::TextUnformatted((copy.document_name + ", " + copy.time_text).c_str());
    ImGui::SameLine();
    if (ImGui::SmallButton("Open")) requests.push_replacing(OpenRecoveredCopy{copy.path});
    ImGui::SameLine();
    if (ImGui::SmallButton("Delete")) remove_unheld_copy(copy.path);
    ImGui::PopID();
}

}  // namespace

void recover_pane(PaneContext& context, SettingsPanesState& state) {
    const std::vector<RecoveryCopy> copies =
        state.recovery_folder ? recovery_copies(*state.recovery_folder) : std::vector<RecoveryCopy>{};
    if (copies.empty()) ui::grey_label("No unsaved work is kept on this computer.");
    for (std::size_t i = 0; i < copies.size(); ++i) kept_copy_row(copies[i], static_cast<int>(i), context.requests);
    ui::grey_label("A copy of unsaved work is kept every minute and for four days.");
}

}  // namespace voru
