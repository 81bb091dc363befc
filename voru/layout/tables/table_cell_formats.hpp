#pragma once
// What the table style, the table's own properties and a cell's properties make of each
// cell before the table is laid out: the conditional formats that apply, the run and
// paragraph properties the style contributes, shading, borders, margins, vertical
// alignment and width.
//
// Where sources compete the most specific wins: the cell's own w:tcPr, then the
// conditional formats from the most specific name down, then the style chain from the
// table's style to its farthest base, then the table's own w:tblPr. A found border or
// shading element that shows nothing ("nil", "none", an automatic fill) still decides.

#include "docx/body/table.hpp"
#include "docx/styles/styles.hpp"
#include "docx/tables/table_look.hpp"
#include "docx/tables/table_style.hpp"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace voru {

struct CellMargins {
    float top = 0;  // twips
    float right = 0;
    float bottom = 0;
    float left = 0;
    bool operator==(const CellMargins&) const = default;
};

inline constexpr CellMargins kDefaultCellMargins{0, 108, 0, 108};

// The cell border sides a table style and a table decide, in this order.
enum class BorderSide : std::uint8_t { Top, Bottom, Left, Right, InsideH, InsideV };
inline constexpr std::size_t kBorderSides = 6;

// A border some source decides: `border` is none when the deciding element shows nothing
// ("nil", "none").
struct DecidedBorder {
    std::optional<docx::TableBorder> border;
};

// What the style chain's conditional format of one name gives every cell it applies to:
// the w:shd and w:tcBorders children of the first style whose format has them.
struct ConditionLookups {
    std::string_view name;
    bool decides_shading = false;
    std::optional<std::string> shading;  // when decided: the colour, or none
    std::array<std::optional<DecidedBorder>, kBorderSides> borders;
};

// What is worked out once per table.
struct TableFormat {
    std::string tbl_pr;  // the table's own w:tblPr element (in its head), or empty
    std::vector<docx::Style> chain;  // the table's style first, then its bases; at most 33
    docx::TableLook look;
    std::uint32_t row_band_size = 1;  // at least 1
    std::uint32_t column_band_size = 1;
    CellMargins default_margins = kDefaultCellMargins;
    // The larger of the w:tblGrid widths and the columns the rows reach.
    std::size_t grid_columns = 0;
    // Looked up once for every cell: the conditional formats the chain has, the shading
    // of the chain's and the table's own properties, and the borders w:tblBorders gives
    // each side (the chain's when the table has none).
    std::vector<ConditionLookups> conditions;
    std::optional<std::string> base_shading;
    std::array<std::optional<docx::TableBorder>, kBorderSides> table_borders;
};

struct CellFormat {
    std::string vertical_alignment = "top";
    std::vector<std::string> conditions;  // conditional format names, least specific first
    std::vector<std::string> rpr_fragments;  // to lay over each other in order
    std::vector<std::string> ppr_fragments;
    std::optional<std::string> shading;  // six hexadecimal digits
    std::optional<docx::TableBorder> top, bottom, left, right;
    CellMargins margins;
    float width = 0;  // twips: the grid columns the cell spans
};

TableFormat table_format(const docx::Styles& styles, const docx::Table& table);

CellFormat cell_format(const TableFormat& format, const docx::Table& table, std::size_t row, std::size_t cell);

// One list per row, one format per cell (continuations of vertical merges included).
std::vector<std::vector<CellFormat>> cell_formats(const TableFormat& format, const docx::Table& table);

}  // namespace voru
