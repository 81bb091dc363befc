// Outline commands: heading levels, moving paragraphs, and what the outline view shows.

#include "voru/commands/records/command_groups.hpp"
#include "voru/commands/arguments/outline_level.hpp"
#include "voru/editor/format/paragraphs/outline_commands.hpp"
#include "voru/view/outline/outline_rows.hpp"

namespace voru {

namespace {

// Runs the heading-level and outline-view commands with the view's state held apart from the
// editor: handlers write target.view, and the state functions read the same settings from
// facts.view. Level changes go to the editor alone. Collapsing needs the editor for the caret and
// the outline state for the result, and a paragraph move can alter both.
template <bool OutlineState::*Switch>
void switch_outline(const CommandTarget& target, std::string_view) {
    // Without the inner parentheses ! would apply to the outline state before .* picks the field,
    // and the line would not compile.
    target.view.outline.*Switch = !(target.view.outline.*Switch);
}

// Whether the heading at the caret (the table's block for a caret in a cell) is collapsed.
bool caret_collapsed(const Editor& editor, const OutlineState& outline) {
    // Guards the two reads of the focus below. The answer is then false, which also makes
    // outline.expand's test fail.
    if (!editor.selection()) return false;
    const Place& focus = editor.selection()->focus;
    return outline.collapsed.contains(focus.cell ? focus.cell->table : focus.pos.block);
}

// Collapsed headings are kept by block index, which a move changes.
void move_outline_paragraph(const CommandTarget& target, bool up) {
    // The set is cleared when move_paragraph reports a move, so a refused one keeps the headings
    // collapsed. If block 4 is collapsed and a paragraph moves across it, index 4 may name another
    // block, so the set is emptied and not adjusted.
    if (move_paragraph(target.editor, up, target.view.view_mode == ViewMode::Outline))
        target.view.outline.collapsed.clear();
}

// "1" to "9" show the levels up to that one; anything else every level.
void show_level(const CommandTarget& target, std::string_view level) {
    // "1" gives index 0 and stores level 1, "9" gives index 8 and stores level 9. Anything from 9
    // up resets the optional.
    const std::uint8_t index = outline_level_of(level);
    if (index < 9)
        target.view.outline.level = index + 1U;
    else
        target.view.outline.level.reset();
}

bool level_shown(const Editor&, const EditorFacts& facts, std::string_view level) {
    const std::uint8_t index = outline_level_of(level);
    // Undoes the same shift of one as show_level, so both must change together. With an empty
    // level the comparison is false for "1" to "9", and the second branch is true.
    return index < 9 ? facts.view.outline.level == index + 1U : !facts.view.outline.level;
}

constexpr CommandGate kEdits = CommandGate::Edits;

// Both moves go through move_outline_paragraph and not straight to move_paragraph, as the
// collapsed set has to be kept in step.
constexpr CommandRecord kRecords[] = {
    {"outline.close", [](const CommandTarget& t, std::string_view) { t.view.view_mode = ViewMode::PrintLayout; }},
    {"outline.promoteToHeading1", [](const CommandTarget& t, std::string_view) { set_outline_level(t.editor, 0); }},
    {"outline.demoteToBody", [](const CommandTarget& t, std::string_view) { set_outline_level(t.editor, 9); }},
    {"outline.promote", [](const CommandTarget& t, std::string_view) { promote_or_demote(t.editor, true); }},
    {"outline.demote", [](const CommandTarget& t, std::string_view) { promote_or_demote(t.editor, false); }},
    {"outline.moveUp", [](const CommandTarget& t, std::string_view) { move_outline_paragraph(t, true); }},
    {"outline.moveDown", [](const CommandTarget& t, std::string_view) { move_outline_paragraph(t, false); }},
    {"outline.collapse",
     [](const CommandTarget& t, std::string_view) { collapse_at_caret(t.editor, t.view.outline, true); }, kEdits,
     nullptr,
     [](const Editor& e, const EditorFacts& f, std::string_view) {
         // The selection is tested first because caret_collapsed also returns false when there is
         // none; its negation alone would offer collapsing with no caret.
         return e.selection() && !caret_collapsed(e, f.view.outline);
     }},
    {"outline.expand",
     [](const CommandTarget& t, std::string_view) { collapse_at_caret(t.editor, t.view.outline, false); }, kEdits,
     nullptr,
     [](const Editor& e, const EditorFacts& f, std::string_view) { return caret_collapsed(e, f.view.outline); }},
    {"outline.level",
     [](const CommandTarget& t, std::string_view l) { set_outline_level(t.editor, outline_level_of(l)); }},
    {"outline.showLevel", show_level, CommandGate::Looks, level_shown},
    {"outline.firstLineOnly", switch_outline<&OutlineState::first_line_only>, kEdits,
     [](const Editor&, const EditorFacts& f, std::string_view) { return f.view.outline.first_line_only; }},
    {"outline.showFormatting", switch_outline<&OutlineState::show_formatting>, kEdits,
     [](const Editor&, const EditorFacts& f, std::string_view) { return !f.view.outline.show_formatting; }},
};

}  // namespace

std::span<const CommandRecord> outlining_commands() { return kRecords; }

}  // namespace voru
