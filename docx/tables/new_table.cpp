/*
 * Builds the markup of a blank table from the inside out: one cell string is repeated into a row,
 * and that row into the body, so the rows are identical and only the counts and the width vary.
 */
#include "docx/tables/new_table.hpp"

#include <array>
#include <string_view>

namespace docx {

namespace {

constexpr std::array<std::string_view, 6> kBorderSides{"top", "left", "bottom", "right", "insideH", "insideV"};

// `piece` written `count` times: one cell or column is formatted, then repeated.
std::string repeated(const std::string& piece, std::size_t count) {
    std::string out;
    out.reserve(piece.size() * count);
    for (std::size_t i = 0; i < count; ++i) out += piece;
    return out;
}

}  // namespace

std::string new_table_xml(std::size_t rows, std::size_t columns, std::uint64_t column_width) {
    const std::string width = std::to_string(column_width);
    std::string borders;
    for (const std::string_view side : kBorderSides)
        borders.append("<w:").append(side).append(R"( w:val="single" w:sz="4" w:space="0" w:color="auto"/>)");
    // Three columns of 3000 twips give three w:gridCol of 3000, the same number each w:tcW
    // carries, so grid and cells agree.
    const std::string grid = repeated(R"(<w:gridCol w:w=")" + width + R"("/>)", columns);
    // Word expects a paragraph in each cell, so even a blank one carries a w:p.
    const std::string cell = R"(<w:tc><w:tcPr><w:tcW w:w=")" + width + R"(" w:type="dxa"/></w:tcPr><w:p/></w:tc>)";
    const std::string row = "<w:tr>" + repeated(cell, columns) + "</w:tr>";
    return R"(<w:tbl><w:tblPr><w:tblW w:w="5000" w:type="pct"/><w:tblBorders>)" + borders +
           R"(</w:tblBorders><w:tblLook w:val="04A0" w:firstRow="1" w:lastRow="0" w:firstColumn="1" w:lastColumn="0" w:noHBand="0" w:noVBand="1"/></w:tblPr><w:tblGrid>)" +
           grid + "</w:tblGrid>" + repeated(row, rows) + "</w:tbl>";
}

}  // namespace docx
