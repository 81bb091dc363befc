#pragma once
// The w:tblLook of a table: which parts of its table style apply (the first and last
// row and column, the horizontal and vertical bands).

#include <string_view>

namespace docx {

struct TableLook {
    bool first_row = true;
    bool last_row = false;
    bool first_column = true;
    bool last_column = false;
    bool no_horizontal_bands = false;
    bool no_vertical_bands = true;
    bool operator==(const TableLook&) const = default;
};

// The look of a w:tblPr: each switch from its w:tblLook attribute (an unknown value is
// off), else from the bits of the hexadecimal w:val; without a w:tblLook the defaults
// above.
TableLook read_table_look(std::string_view tbl_pr);

}  // namespace docx
