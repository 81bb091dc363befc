#pragma once
// The style options of a table (which parts of its table style apply), as its
// w:tblLook records them.

#include "docx/tables/table_look.hpp"
#include "voru/tools/tables/table_edit_frame.hpp"

#include <expected>
#include <string>
#include <string_view>

namespace voru {

// The look with the option a style-options label names ("Header row", "First column",
// "Banded rows", "Total row", "Last column", "Banded columns") switched; unchanged for
// any other label.
docx::TableLook with_option_flipped(docx::TableLook look, std::string_view label);

// The w:tblLook element for `look`, every attribute written, the mask first.
std::string table_look_element(const docx::TableLook& look);

// The table's w:tblLook becomes the element for `look`.
std::expected<TableEdit, std::string> table_look_edit(std::string_view table, const TableTarget& target,
                                                      const docx::TableLook& look);

}  // namespace voru
