#pragma once
// What the table panes keep between frames: the last values typed or chosen in each,
// kept for the program's life across tables, documents and closings of the panes.
// None of it is read from a table.

#include <array>
#include <cstdint>
#include <string>

namespace voru {

struct TablePropertiesValues {
    float row_height_cm = 1.0F;
    bool row_height_exact = false;
    float column_width_cm = 4.0F;
    std::array<float, 4> cell_margins_cm{0, 0.19F, 0, 0.19F};  // top, left, bottom, right
    std::uint32_t border_weight = 4;  // eighths of a point
    std::string border_colour = "auto";  // "auto" or six hexadecimal digits
};

struct SortValues {
    std::uint64_t column = 0;  // a grid column, from 0
    bool descending = false;
    bool has_header_row = true;
};

struct TablePanesState {
    TablePropertiesValues properties;  // Table properties
    SortValues sort;  // Sort
    char convert_separator = '\t';  // Convert table and text: tab, comma or semicolon
    std::string formula_text = "=SUM(ABOVE)";  // Formula
};

}  // namespace voru
