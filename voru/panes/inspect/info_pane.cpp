// The Info pane: what an inspection would remove, each kind with "Remove all", and the
// layout rules the document is laid out with.

#include "ui/widgets/labels.hpp"
#include "voru/editor/core/protection.hpp"
#include "voru/editor/review/document_inspection.hpp"
#include "voru/panes/inspect/inspect_panes.hpp"

#include <string>
#include <imgui.h>

namespace voru {

namespace {

// A document whose mode is at least this gets no "Convert" button; one with mode 14, or with no
// mode set, gets it.
constexpr unsigned kCurrentCompatibilityMode = 15;
constexpr float kSpaceBeforeCompatibility = 10;

// "{name}: {count}", and "Remove all" while there is something to remove.
void inspector_row(std::string_view label, std::size_t count, void (*remove)(Editor&), Editor& editor) {
    // The rows' buttons share the label "Remove all", so the row's own label goes into the id to
    // keep them apart. Both ends are passed because a string_view need not end in a null
    // character.
    ImGui::PushID(label.data(), label.data() + label.size());
    ImGui::TextUnformatted((std::string(label) + ": " + std::to_string(count)).c_str());
    if (count > 0) {
        ImGui::SameLine();
        if (ImGui::SmallButton("Remove all")) remove(editor);
    }
    ImGui::PopID();
}

}  // namespace

void info_pane(PaneContext& context) {
    Editor& editor = context.editor;
    ui::section_heading("Inspect document");
    // Counted once, before the rows are drawn: after a click the rest of this frame still shows
    // the old counts, and the next frame shows the new ones.
    const InspectionCounts counts = inspection_counts(editor);
    const std::optional<unsigned> mode = compatibility_mode(editor);
    inspector_row("Comments", counts.comments, remove_all_comments, editor);
    inspector_row("Tracked changes", counts.tracked_changes, accept_all_changes, editor);
    inspector_row("Hidden text", counts.hidden_text, remove_hidden_text, editor);
    inspector_row("Headers and footers", counts.headers_and_footers, remove_header_footer_references, editor);

    ImGui::Dummy({0, kSpaceBeforeCompatibility});
    ui::section_heading("Compatibility");
    // An unset mode must not pass here: it falls through to its own sentence and to the button
    // below.
    if (mode && *mode >= kCurrentCompatibilityMode) {
        ImGui::TextWrapped("Laid out with the current layout rules.");
        return;
    }
    if (mode)
        ImGui::TextWrapped("Laid out with older layout rules (compatibility mode %u).", *mode);
    else
        ImGui::TextWrapped("No compatibility mode is set, so it is read as an older document.");
    if (ImGui::Button("Convert")) upgrade_compatibility_mode(editor);
}

}  // namespace voru
