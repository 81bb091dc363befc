#pragma once
// The rows of the table-style gallery ("table.style" on the Table design tab) and what
// a choice does: the document's table styles and the common built-in ones it lacks,
// and, on a choice, the built-in definition added to the styles part when missing and
// the style set on the table at the caret or the cell range, the caret kept in its cell.

#include "docx/styles/styles.hpp"
#include "voru/editor/core/editor.hpp"

#include <string>
#include <string_view>
#include <vector>

namespace voru {

struct TableStyleEntry {
    std::string id;
    std::string name;

    bool operator==(const TableStyleEntry&) const = default;
};

// The document's table styles in style list order without "TableNormal", then each
// built-in table style whose id is not among them.
std::vector<TableStyleEntry> table_style_entries(const docx::Styles& styles);

// Adds the built-in definition of `id` when the document lacks it, then writes a
// w:tblStyle of `id` into the target table as one undo step (none when the table
// already has it). Refusals are left as the editor's status message.
void choose_table_style(Editor& editor, std::string_view id);

// Draws one row per entry into the current popup, the row whose name is `value` ticked;
// a click chooses that style and closes the popup. True when a row was chosen.
bool table_style_rows(Editor& editor, std::string_view value);

}  // namespace voru
