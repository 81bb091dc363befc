#pragma once
// Readers of a table's own properties and of its table style, for table layout.
//
// A style chain runs from the table's own style (its w:tblStyle) to the farthest
// w:basedOn ancestor. Readers that look a value up take it from the first style in
// that order that has it; readers that collect fragments return them from the
// farthest base to the table's own style, so that applying them in order lets derived
// styles override their bases.
//
// Conditions are the w:tblStylePr types (firstRow, band1Horz, ...) that apply to a
// cell, in rising priority. Deciding which apply is layout's business.
//
// Everything here is a pure function over text and returns copies.

#include "docx/styles/styles.hpp"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace docx {

// One border of a table or cell as layout draws it.
struct TableBorder {
    std::string val = "single";  // w:val as written; "nil" and "none" are kept too
    float size = 4.0F;  // w:sz in eighths of a point, as written (not made positive)
    std::optional<std::string> colour;  // w:color when six hex digits, case kept; none is automatic
    bool operator==(const TableBorder&) const = default;
};

// The property texts a table style gives a cell's content.
enum class PropertyKind : std::uint8_t { Paragraph, Run };

// The table's w:tblPr element: only the first "<w:tblPr" of the text is looked at, and
// it counts when followed by a space, "/" or ">". Empty when there is none.
std::string table_tblpr_span(std::string_view table_xml);

// Rows or columns per band: `element` is "w:tblStyleRowBandSize" or
// "w:tblStyleColBandSize". The table's own w:val wins, then the first style in the
// chain that has the element; at least 1.
std::uint32_t table_band_size(std::string_view tbl_pr, std::span<const Style> chain, std::string_view element);

// A default cell margin in twips, asked by a side and its alternative name (w:left and
// w:start, say; the same name twice when there is none): the table's w:tblCellMar,
// then the chain's for `side`, then the chain's for `alternative`, else `fallback`.
// A deciding element whose w:w does not read gives `fallback` too.
float table_cell_margin(std::string_view tbl_pr, std::span<const Style> chain, std::string_view side,
                        std::string_view alternative, float fallback);

// The first direct child `element` of a property text, or with `child` that element's
// first direct child of that name.
std::optional<std::string> style_prop_element(std::string_view element, std::optional<std::string_view> child,
                                              std::string_view property_text);

// The w:pPr or w:rPr texts that apply to a cell, to be laid over each other in order:
// the chain's own texts, farthest base first; then for each condition in turn, the
// matching conditional format's text of each style, farthest base first.
std::vector<std::string> table_style_fragments(std::span<const Style> chain, std::span<const std::string> conditions,
                                               PropertyKind kind);

// The border element for `side` (w:top, w:insideH, ...) that a conditional format's
// w:tcPr/w:tcBorders gives: the highest-priority condition first, and within it the
// table's own style first. The styles' unconditional properties are not consulted.
std::optional<std::string> table_cell_border_from_style(std::span<const Style> chain,
                                                        std::span<const std::string> conditions, std::string_view side);

// One border element read from its start tag; none for an empty text.
std::optional<TableBorder> parse_table_border(std::string_view xml);

}  // namespace docx
