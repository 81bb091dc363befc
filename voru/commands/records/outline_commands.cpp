// Outline commands: heading levels, moving paragraphs, and what the outline view shows.

#include "voru/commands/records/command_groups.hpp"
#include "voru/commands/records/outline_level.hpp"
#include "voru/editor/format/outline_commands.hpp"

namespace voru {

namespace {

// Changes heading levels, moves paragraphs and switches the outline view, whose state is reached
// here through the editor itself. Handlers write target.editor.view and the state functions read
// the same fields back from the editor, so EditorFacts goes unused. Level texts pass through
// outline_level_of, which gives an index counted from 0.
template <bool OutlineState::*Switch>
void switch_outline(const CommandTarget& target, std::string_view) {
    // The inner parentheses are required: ! binds tighter than .*, so without them it would apply
    // to the whole outline state and not to the chosen field.
    target.editor.view.outline.*Switch = !(target.editor.view.outline.*Switch);
}

// Whether the heading at the caret (the table's block for a caret in a cell) is collapsed.
bool caret_collapsed(const Editor& editor) {
    // False without a selection. A caller that negates the answer must therefore test the
    // selection itself, as outline.collapse does.
    if (!editor.selection) return false;
    const Place& focus = editor.selection->focus;
    return editor.view.outline.collapsed.contains(focus.cell ? focus.cell->table : focus.pos.block);
}

// "1" to "9" show the levels up to that one; anything else every level.
void show_level(const CommandTarget& target, std::string_view level) {
    // The index counts from 0 and the stored level from 1: "3" gives index 2 and stores 3. An
    // index of 9 or more empties the level, which stands for showing every level.
    const std::uint8_t index = outline_level_of(level);
    if (index < 9)
        target.editor.view.outline.level = index + 1U;
    else
        target.editor.view.outline.level.reset();
}

bool level_shown(const Editor& editor, const EditorFacts&, std::string_view level) {
    const std::uint8_t index = outline_level_of(level);
    // An empty optional equals no number, so while every level is shown none of "1" to "9" tests
    // true.
    return index < 9 ? editor.view.outline.level == index + 1U : !editor.view.outline.level;
}

constexpr CommandGate kEdits = CommandGate::Edits;

// set_outline_level takes 0 for the first heading level and 9 for body text. The tests in the
// fifth field of collapse and expand complement each other: with a selection exactly one of them
// passes, and without one neither does.
constexpr CommandRecord kRecords[] = {
    {"outline.close", [](const CommandTarget& t, std::string_view) { t.editor.view.view_mode = ViewMode::PrintLayout; }},
    {"outline.promoteToHeading1", [](const CommandTarget& t, std::string_view) { set_outline_level(t.editor, 0); }},
    {"outline.demoteToBody", [](const CommandTarget& t, std::string_view) { set_outline_level(t.editor, 9); }},
    {"outline.promote", [](const CommandTarget& t, std::string_view) { promote_or_demote(t.editor, true); }},
    {"outline.demote", [](const CommandTarget& t, std::string_view) { promote_or_demote(t.editor, false); }},
    {"outline.moveUp", [](const CommandTarget& t, std::string_view) { move_paragraph(t.editor, true); }},
    {"outline.moveDown", [](const CommandTarget& t, std::string_view) { move_paragraph(t.editor, false); }},
    {"outline.collapse", [](const CommandTarget& t, std::string_view) { collapse_at_caret(t.editor, true); }, kEdits,
     nullptr, [](const Editor& e, const EditorFacts&, std::string_view) { return e.selection && !caret_collapsed(e); }},
    {"outline.expand", [](const CommandTarget& t, std::string_view) { collapse_at_caret(t.editor, false); }, kEdits,
     nullptr, [](const Editor& e, const EditorFacts&, std::string_view) { return caret_collapsed(e); }},
    {"outline.level", [](const CommandTarget& t, std::string_view l) { set_outline_level(t.editor, outline_level_of(l)); }},
    {"outline.showLevel", show_level, CommandGate::Looks, level_shown},
    {"outline.firstLineOnly", switch_outline<&OutlineState::first_line_only>, kEdits,
     [](const Editor& e, const EditorFacts&, std::string_view) { return e.view.outline.first_line_only; }},
    {"outline.showFormatting", switch_outline<&OutlineState::show_formatting>, kEdits,
     [](const Editor& e, const EditorFacts&, std::string_view) { return !e.view.outline.show_formatting; }},
};

}  // namespace

std::span<const CommandRecord> outline_commands() { return kRecords; }

}  // namespace voru
