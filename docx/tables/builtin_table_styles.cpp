/*
 * Keeps complete table style definitions as compile-time string literals in one constant array,
 * and hands out either the whole array or one entry found by a linear search on its id. Nothing is
 * allocated or built at run time, so the references, pointers and views given out stay valid for
 * the life of the program. Each entry repeats the id and name written inside its definition, so
 * they must be changed together.
 */
#include "docx/tables/builtin_table_styles.hpp"

#include <algorithm>

namespace docx {

namespace {

// Written as the styles part keeps them: no whitespace between elements.
constexpr std::string_view kTableGrid =
    R"(<w:style w:type="table" w:styleId="TableGrid"><w:name w:val="Table Grid"/><w:basedOn w:val="TableNormal"/>)"
    R"(<w:uiPriority w:val="39"/><w:pPr><w:spacing w:after="0" w:line="240" w:lineRule="auto"/></w:pPr><w:tblPr>)"
    R"(<w:tblBorders><w:top w:val="single" w:sz="4" w:space="0" w:color="auto"/>)"
    R"(<w:left w:val="single" w:sz="4" w:space="0" w:color="auto"/>)"
    R"(<w:bottom w:val="single" w:sz="4" w:space="0" w:color="auto"/>)"
    R"(<w:right w:val="single" w:sz="4" w:space="0" w:color="auto"/>)"
    R"(<w:insideH w:val="single" w:sz="4" w:space="0" w:color="auto"/>)"
    R"(<w:insideV w:val="single" w:sz="4" w:space="0" w:color="auto"/></w:tblBorders></w:tblPr></w:style>)";

// Borders are measured in eighths of a point: 4 is half a point, and the 12 under the first row is
// one and a half. The base style TableNormal is referred to by id and is not part of this text.
constexpr std::string_view kGridTable1Light =
    R"(<w:style w:type="table" w:styleId="GridTable1Light"><w:name w:val="Grid Table 1 Light"/>)"
    R"(<w:basedOn w:val="TableNormal"/><w:uiPriority w:val="46"/><w:pPr>)"
    R"(<w:spacing w:after="0" w:line="240" w:lineRule="auto"/></w:pPr><w:tblPr><w:tblStyleRowBandSize w:val="1"/>)"
    R"(<w:tblStyleColBandSize w:val="1"/><w:tblBorders>)"
    R"(<w:top w:val="single" w:sz="4" w:space="0" w:color="999999"/>)"
    R"(<w:left w:val="single" w:sz="4" w:space="0" w:color="999999"/>)"
    R"(<w:bottom w:val="single" w:sz="4" w:space="0" w:color="999999"/>)"
    R"(<w:right w:val="single" w:sz="4" w:space="0" w:color="999999"/>)"
    R"(<w:insideH w:val="single" w:sz="4" w:space="0" w:color="999999"/>)"
    R"(<w:insideV w:val="single" w:sz="4" w:space="0" w:color="999999"/></w:tblBorders></w:tblPr>)"
    R"(<w:tblStylePr w:type="firstRow"><w:rPr><w:b/><w:bCs/></w:rPr><w:tblPr/><w:tcPr><w:tcBorders>)"
    R"(<w:bottom w:val="single" w:sz="12" w:space="0" w:color="666666"/></w:tcBorders></w:tcPr></w:tblStylePr>)"
    R"(<w:tblStylePr w:type="firstCol"><w:rPr><w:b/><w:bCs/></w:rPr></w:tblStylePr></w:style>)";

// A row band size of 1 makes each band a single row, so the band1Horz fill falls on alternate
// rows. The first row has its own fill with white bold text.
constexpr std::string_view kGridTable4Accent1 =
    R"(<w:style w:type="table" w:styleId="GridTable4-Accent1"><w:name w:val="Grid Table 4 Accent 1"/>)"
    R"(<w:basedOn w:val="TableNormal"/><w:uiPriority w:val="49"/><w:pPr>)"
    R"(<w:spacing w:after="0" w:line="240" w:lineRule="auto"/></w:pPr><w:tblPr><w:tblStyleRowBandSize w:val="1"/>)"
    R"(<w:tblStyleColBandSize w:val="1"/><w:tblBorders>)"
    R"(<w:top w:val="single" w:sz="4" w:space="0" w:color="8EAADB"/>)"
    R"(<w:left w:val="single" w:sz="4" w:space="0" w:color="8EAADB"/>)"
    R"(<w:bottom w:val="single" w:sz="4" w:space="0" w:color="8EAADB"/>)"
    R"(<w:right w:val="single" w:sz="4" w:space="0" w:color="8EAADB"/>)"
    R"(<w:insideH w:val="single" w:sz="4" w:space="0" w:color="8EAADB"/>)"
    R"(<w:insideV w:val="single" w:sz="4" w:space="0" w:color="8EAADB"/></w:tblBorders></w:tblPr>)"
    R"(<w:tblStylePr w:type="firstRow"><w:rPr><w:b/><w:bCs/><w:color w:val="FFFFFF"/></w:rPr><w:tblPr/><w:tcPr>)"
    R"(<w:shd w:val="clear" w:color="auto" w:fill="4472C4"/></w:tcPr></w:tblStylePr>)"
    R"(<w:tblStylePr w:type="band1Horz"><w:tblPr/><w:tcPr><w:shd w:val="clear" w:color="auto" w:fill="D9E2F3"/>)"
    R"(</w:tcPr></w:tblStylePr></w:style>)";

// The size is repeated in the accessor's return type, so adding a style means changing both.
constexpr std::array<BuiltinTableStyle, 3> kBuiltinTableStyles{{
    {"TableGrid", "Table Grid", kTableGrid},
    {"GridTable1Light", "Grid Table 1 Light", kGridTable1Light},
    {"GridTable4-Accent1", "Grid Table 4 Accent 1", kGridTable4Accent1},
}};

}  // namespace

const std::array<BuiltinTableStyle, 3>& builtin_table_styles() { return kBuiltinTableStyles; }

const BuiltinTableStyle* builtin_table_style(std::string_view id) {
    // Compares the id member of each entry with the argument by content, so "tablegrid" does not
    // find "TableGrid".
    const auto found = std::ranges::find(kBuiltinTableStyles, id, &BuiltinTableStyle::id);
    // The end check must come first, since dereferencing the end iterator is undefined.
    return found == kBuiltinTableStyles.end() ? nullptr : &*found;
}

}  // namespace docx
