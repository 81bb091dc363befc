#pragma once
// The style options of a table (which parts of its table style apply), as its
// w:tblLook records them.

#include "docx/tables/table_look.hpp"
#include "voru/editor/tables/frame/table_edit_frame.hpp"

#include <cstdint>
#include <expected>
#include <string>
#include <string_view>

namespace voru {

// The six style options, in the order their attributes are written.
enum class TableLookOption : std::uint8_t { HeaderRow, TotalRow, FirstColumn, LastColumn, BandedRows, BandedColumns };

// Whether the option is on in `look` (the bands are on when their "no band" flag is off).
bool look_option_on(const docx::TableLook& look, TableLookOption option);

// The look with the option switched.
docx::TableLook with_option_flipped(docx::TableLook look, TableLookOption option);

// The w:tblLook element for `look`, every attribute written, the mask first.
std::string table_look_element(const docx::TableLook& look);

// The table's w:tblLook becomes the element for `look`.
std::expected<TableEdit, std::string> table_look_edit(std::string_view table, const TableTarget& target,
                                                      const docx::TableLook& look);

}  // namespace voru
