#pragma once
// A table turned into paragraphs of text, one per row, and paragraphs of text turned
// into a table, one row per paragraph. One separator character joins the cells of a
// row into a line and splits a line into cells.

#include "voru/editor/core/editor.hpp"

#include <string_view>

namespace voru {

inline constexpr std::string_view kSelectParagraphsForTable = "Select the paragraphs to put in a table.";

// The caret's table (or the cell range's) becomes one paragraph per row, its cell
// texts joined by `separator`, in one undo step; the caret goes to the start of the
// first of them.
void convert_table_to_text(Editor& editor, char separator);

// The paragraphs from the selection's start to its end become a table with a row per
// paragraph, split at every `separator`, followed by an empty paragraph, in one undo
// step; the caret goes to the first cell. Other blocks in the range (tables, content
// controls) stay as they are after the new table, and a section break that ended one
// of the paragraphs ends the paragraph after the table.
void convert_text_to_table(Editor& editor, char separator);

}  // namespace voru
