#pragma once
// The steps every table command takes around its own edit: find the target table,
// hand its XML to the edit, take one undo step, put the new table in place and put
// the caret at the start of the cell the edit names. Refusals become the editor's
// status message and leave the document, the history and the selection alone.

#include "voru/editor/core/editor.hpp"
#include "voru/editor/tables/frame/table_target.hpp"

#include <cstddef>
#include <expected>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace voru {

inline constexpr std::string_view kCaretInNoTable = "Put the caret in a table first.";

// A table edit's result: the new table XML and the cell the caret goes to.
struct TableEdit {
    std::string xml;
    std::size_t row = 0;
    std::size_t cell = 0;
};

// A pure table edit: from the table's XML and the target to the new XML, or the
// sentence telling the user why it cannot be done.
using TableEditFunction = std::function<std::expected<TableEdit, std::string>(std::string_view, const TableTarget&)>;

// What an edit starts from: the target and its table's XML.
struct TableEditSource {
    TableTarget target;
    std::string xml;
};

// The first steps of the frame: none, with "Put the caret in a table first." as the
// status message, when there is no target; none, silently, when the target's block
// holds no table.
std::optional<TableEditSource> table_edit_source(Editor& editor);

// Runs one edit through the frame. XML equal to the old ends it without an undo step.
void run_table_edit(Editor& editor, const TableEditFunction& edit);

}  // namespace voru
