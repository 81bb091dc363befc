#pragma once
// Sorting the body blocks a selection spans by their text.

#include "voru/editor/core/editor.hpp"

namespace voru {

// For commands that work only in the document's own text.
inline constexpr const char* kNotInTableCell = "This works in the document's own text, not in a table cell.";
inline constexpr const char* kSelectParagraphsToSort = "Select the paragraphs to sort.";

// Puts every body block from the selection's start block to its end block in order of
// its lower-case text (compared byte by byte in UTF-8; equal texts keep their order),
// or in the reverse of that order, as one undo step. Refused, with the reason as the
// status message, in a table cell or within one block; nothing happens when no block
// moves.
void sort_selected_blocks(Editor& editor, bool descending);

}  // namespace voru
