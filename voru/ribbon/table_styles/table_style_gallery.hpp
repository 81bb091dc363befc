#pragma once
// The rows of the table-style gallery ("table.style" on the Table design tab): the
// document's table styles and the common built-in ones it lacks. A choice runs the
// command with the style's id (choose_table_style does the work).

#include "docx/styles/styles.hpp"
#include "voru/ribbon/executor/button_executor.hpp"
#include "voru/editor/tables/appearance/table_style_choice.hpp"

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

// Draws one row per entry into the current popup, the row whose name is `value` ticked;
// a click chooses that style and closes the popup. True when a row was chosen.
bool table_style_rows(const ButtonTarget& target, std::string_view value);

}  // namespace voru
