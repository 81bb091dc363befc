#pragma once
// The caret lookups and jumps the section, comment, review and reference commands
// share.

#include "voru/editor/core/editor.hpp"

#include <cstddef>

namespace voru {

// Said by commands that insert into the document's own text when the caret is in a cell.
inline constexpr const char* kNoteInTableCell = "This works in the document's own text, not in a table cell.";

// The body block the caret is in: the table's block when it lies in a cell; block 0
// without a caret.
inline std::size_t caret_top_block(const Editor& editor) {
    if (!editor.selection()) return 0;
    const Place& focus = editor.selection()->focus;
    return focus.cell ? focus.cell->table : focus.pos.block;
}

// Collapses the selection at `place` and counts a caret jump, dropping the typing state
// that belonged to the old caret.
inline void jump_caret(Editor& editor, const Place& place) { editor.jump_to(Selection{place, place}); }

}  // namespace voru

namespace voru::detail {

// Whether the caret lies in the document's own text, for insertions that do not go into
// table cells: without a caret the message is cleared, in a cell it says why not.
inline bool caret_outside_cells(Editor& editor) {
    if (!editor.selection()) {
        editor.clear_status();
        return false;
    }
    if (editor.selection()->focus.cell) {
        editor.set_status(kNoteInTableCell);
        return false;
    }
    return true;
}

}  // namespace voru::detail
