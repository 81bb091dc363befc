#pragma once
// The caret lookups and jumps the section, comment, review and reference commands
// share.

#include "voru/editor/core/editor.hpp"

#include <cstddef>

namespace voru {

// Said by commands that insert into the document's own text when the caret is in a cell.
inline constexpr const char* kNoteInTableCell = "This works in the document's own text, not in a table cell.";

}  // namespace voru

namespace voru::detail {

// The body block the caret is in: the table's block when it lies in a cell; block 0
// without a caret.
inline std::size_t caret_block(const Editor& editor) {
    if (!editor.selection) return 0;
    const Place& focus = editor.selection->focus;
    return focus.cell ? focus.cell->table : focus.pos.block;
}

// Whether the caret lies in the document's own text, for insertions that do not go into
// table cells: without a caret the message is cleared, in a cell it says why not.
inline bool caret_outside_cells(Editor& editor) {
    if (!editor.selection) {
        editor.status_message.reset();
        return false;
    }
    if (editor.selection->focus.cell) {
        editor.status_message = kNoteInTableCell;
        return false;
    }
    return true;
}

// Collapses the selection at `place` and counts a caret jump, dropping the
// typing state that belonged to the old caret.
inline void jump_caret(Editor& editor, const Place& place) {
    editor.selection = editor.normalize_selection(Selection{place, place});
    editor.cell_range.reset();
    editor.typing_marker.reset();
    editor.pending_format.reset();
    ++editor.caret_jumps;
}

// Keeps the selection on the text it was on after `added` blocks went into the body
// before block `target`.
inline void shift_selection(Editor& editor, std::size_t target, std::size_t added) {
    const auto shift = [&](std::size_t& block) {
        if (block >= target) block += added;
    };
    if (editor.selection)
        for (Place* place : {&editor.selection->anchor, &editor.selection->focus})
            shift(place->cell ? place->cell->table : place->pos.block);
    if (editor.cell_range) shift(editor.cell_range->table);
    editor.pending_format.reset();
}

}  // namespace voru::detail
