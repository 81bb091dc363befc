// The Changes pane: change tracking on or off, Accept all and Reject all, and a row
// per tracked change with Accept, Reject and Go to.

#include "docx/package/revision_settings.hpp"
#include "ui/widgets/buttons.hpp"
#include "ui/widgets/labels.hpp"
#include "voru/editor/core/caret_jump.hpp"
#include "voru/editor/core/protection.hpp"
#include "voru/editor/review/change_review.hpp"
#include "voru/panes/pane_rows.hpp"
#include "voru/panes/review/review_panes.hpp"

#include <imgui.h>
#include <string>
#include <utility>
#include <vector>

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

// Puts the next item of a row beside the last one when it fits there, else under it.
void next_in_row(float width) {
    ImGui::SameLine();
    if (ImGui::GetContentRegionAvail().x < width) ImGui::NewLine();
}

// The caret to the start of the first paragraph of the body itself at or after `block`:
// a change in a table sends it past the table. Nothing happens when there is none.
void go_to_block(Editor& editor, std::size_t block) {
    const auto& blocks = editor.document().body.blocks;
    for (std::size_t i = block; i < blocks.size(); ++i)
        if (blocks[i]->paragraph()) {
            jump_caret(editor, Place{std::nullopt, {i, 0}});
            return;
        }
}

void changes_bar(const std::vector<ListedChange>& changes, Editor& editor) {
    ImGui::BeginDisabled(changes.empty());
    if (ui::secondary_button("Accept all").clicked) resolve_changes(editor, {}, true);
    ImGui::SameLine();
    if (ui::secondary_button("Reject all").clicked) resolve_changes(editor, {}, false);
    ImGui::EndDisabled();
}

// One change: its label, its author, its text in quotes and its buttons, in one row that
// wraps where the pane is too narrow.
void change_row(const ListedChange& listed, const ChangeSelector& target, Editor& editor) {
    const docx::TrackedChange& change = listed.change;
    ui::label(change_label(change.kind), {.size = 13, .colour = ImGui::GetColorU32(ImGuiCol_Text), .strong = true});
    if (change.author) {
        next_in_row(ImGui::CalcTextSize(change.author->c_str()).x);
        ui::hint_label(*change.author);
    }
    if (!change.text.empty()) {
        const std::string quoted = "\u201C" + change.text + "\u201D";
        next_in_row(ImGui::CalcTextSize(quoted.c_str()).x);
        ImGui::TextWrapped("%s", quoted.c_str());
    }
    next_in_row(small_button_width("Accept"));
    if (ImGui::SmallButton("Accept")) resolve_changes(editor, target, true);
    next_in_row(small_button_width("Reject"));
    if (ImGui::SmallButton("Reject")) resolve_changes(editor, target, false);
    next_in_row(small_button_width("Go to"));
    if (ImGui::SmallButton("Go to")) go_to_block(editor, listed.block);
}

// The rows in a scroll area of their own under the bar and the heading.
void changes_list(std::vector<ListedChange> changes, Editor& editor) {
    if (ImGui::BeginChild("##changes"))
        for (std::size_t i = 0; i < changes.size(); ++i) {
            ImGui::PushID(static_cast<int>(i));
            change_row(changes[i], change_selector(changes, i), editor);
            ImGui::PopID();
        }
    ImGui::EndChild();
}

}  // namespace

void changes_pane(PaneContext& context) {
    Editor& editor = context.editor;
    bool tracking = docx::track_revisions(editor.document().package);
    if (ImGui::Checkbox("Track changes", &tracking)) toggle_track_changes(editor);
    ui::hint_label("While it is on, what you type and delete is marked.");
    std::vector<ListedChange> changes = tracked_changes(editor);
    changes_bar(changes, editor);
    ui::section_heading("Changes (" + std::to_string(changes.size()) + ")");
    if (changes.empty()) ui::hint_label("This document has no tracked changes.");
    changes_list(std::move(changes), editor);
}

}  // namespace voru
