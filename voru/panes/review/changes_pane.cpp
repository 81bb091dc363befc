// The Changes pane: change tracking on or off, Accept all and Reject all, and a row
// per tracked change with Accept, Reject and Go to.

#include "docx/package/revision_settings.hpp"
#include "ui/widgets/buttons.hpp"
#include "ui/widgets/labels.hpp"
#include "voru/editor/core/caret_jump.hpp"
#include "voru/editor/core/protection.hpp"
#include "voru/editor/review/change_review.hpp"
#include "voru/panes/review/review_panes.hpp"

#include <imgui.h>
#include <string>

namespace voru {

namespace {

const char* change_label(docx::ChangeKind kind) {
    switch (kind) {
        case docx::ChangeKind::Insert:
        case docx::ChangeKind::MoveTo:
            return "Inserted";
        case docx::ChangeKind::Delete:
        case docx::ChangeKind::MoveFrom:
            return "Deleted";
        case docx::ChangeKind::RunFormat:
            return "Formatted";
        case docx::ChangeKind::ParagraphFormat:
            return "Paragraph changed";
        case docx::ChangeKind::ParagraphMarkInsert:
            return "Paragraph added";
        case docx::ChangeKind::ParagraphMarkDelete:
            return "Paragraphs joined";
    }
    return "";
}

void changes_bar(const std::vector<ListedChange>& changes, Editor& editor) {
    ImGui::BeginDisabled(changes.empty());
    if (ui::secondary_button("Accept all").clicked) resolve_changes(editor, {}, true);
    ImGui::SameLine();
    if (ui::secondary_button("Reject all").clicked) resolve_changes(editor, {}, false);
    ImGui::EndDisabled();
}

void change_row(const ListedChange& listed, std::size_t index, Editor& editor) {
    const docx::TrackedChange& change = listed.change;
    ImGui::PushID(static_cast<int>(index));
    ui::label(change_label(change.kind), {.size = 13, .colour = ImGui::GetColorU32(ImGuiCol_Text), .strong = true});
    if (change.author) ui::hint_label(*change.author);
    if (!change.text.empty()) ImGui::TextWrapped("\u201C%s\u201D", change.text.c_str());
    const ChangeSelector target{listed.block, change.id};
    if (ImGui::SmallButton("Accept")) resolve_changes(editor, target, true);
    ImGui::SameLine();
    if (ImGui::SmallButton("Reject")) resolve_changes(editor, target, false);
    ImGui::SameLine();
    if (ImGui::SmallButton("Go to"))
        if (const auto place = nearest_body_paragraph_place(editor.document.body, listed.block, true))
            detail::jump_caret(editor, *place);
    ImGui::PopID();
}

}  // namespace

void changes_pane(PaneContext& context) {
    Editor& editor = context.editor;
    bool tracking = docx::track_revisions(editor.document.package);
    if (ImGui::Checkbox("Track changes", &tracking)) toggle_track_changes(editor);
    ui::hint_label("While it is on, what you type and delete is marked.");
    const std::vector<ListedChange> changes = tracked_changes(editor);
    changes_bar(changes, editor);
    ui::section_heading("Changes (" + std::to_string(changes.size()) + ")");
    if (changes.empty()) ui::hint_label("This document has no tracked changes.");
    for (std::size_t i = 0; i < changes.size(); ++i) change_row(changes[i], i, editor);
}

}  // namespace voru
