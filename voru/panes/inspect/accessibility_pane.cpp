// The Accessibility pane: a row per issue with a button that goes to it.

#include "ui/widgets/labels.hpp"
#include "voru/panes/inspect/accessibility_check.hpp"
#include "voru/panes/inspect/inspect_panes.hpp"

#include <imgui.h>

namespace voru {

void accessibility_pane(PaneContext& context) {
    const std::vector<AccessibilityIssue> issues = accessibility_issues(context.editor);
    if (issues.empty()) {
        ui::grey_label("Nothing found that a screen reader would miss.");
        return;
    }
    for (std::size_t index = 0; index < issues.size(); ++index) {
        ImGui::PushID(static_cast<int>(index));
        ImGui::TextWrapped("%s", issues[index].message.c_str());
        if (ImGui::SmallButton("Go to")) go_to_issue(context.editor, issues[index]);
        ImGui::PopID();
    }
}

}  // namespace voru
