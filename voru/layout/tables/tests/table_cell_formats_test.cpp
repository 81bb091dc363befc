/*
 * Checks how the formats of a table's cells are resolved from the table's own properties, its
 * chain of table styles and each cell's w:tcPr. Small tables and stylesheets are built as XML
 * strings and parsed; table_format then gathers what holds for the whole table, and cell_formats
 * or cell_format works out single cells from that. Colours, border sizes and run properties differ
 * from source to source, so an expected value also tells which source won.
 */
#include "voru/layout/tables/table_cell_formats.hpp"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace voru {
namespace {

// The cell's properties come before its content, and the one empty paragraph gives it the block
// content that WordprocessingML asks of a cell.
std::string cell(std::string_view tc_pr = "") { return "<w:tc>" + std::string(tc_pr) + "<w:p/></w:tc>"; }

// The cells are plain; a row whose cells need properties of their own is written out in the test
// instead.
std::string row_of(std::size_t cells, std::string_view tr_pr = "") {
    std::string out = "<w:tr>" + std::string(tr_pr);
    for (std::size_t i = 0; i < cells; ++i) out += cell();
    return out + "</w:tr>";
}

// A table with `columns` grid columns of 1000 twips and the given rows.
docx::Table table_of(std::string_view tbl_pr, std::size_t columns, const std::string& rows) {
    std::string xml = "<w:tbl>" + std::string(tbl_pr) + "<w:tblGrid>";
    for (std::size_t i = 0; i < columns; ++i) xml += "<w:gridCol w:w=\"1000\"/>";
    xml += "</w:tblGrid>" + rows + "</w:tbl>";
    // A failed parse is reported with EXPECT, since gtest's ASSERT macros need a function
    // returning void, and an empty table is handed back in place of the missing one.
    auto table = docx::Table::parse(xml);
    EXPECT_TRUE(table) << xml;
    return table ? *std::move(table) : docx::Table{};
}

// The result is indexed by row and then by the cell's place among the row's cells, not by grid
// column: after two skipped columns a row's first cell is still [0].
std::vector<std::vector<CellFormat>> formats_of(const docx::Styles& styles, const docx::Table& table) {
    return cell_formats(table_format(styles, table), table);
}

// With no styles at all, not even a default one, what a cell gets comes from the table, the cell
// or the built-in defaults.
const docx::Styles kNone = docx::Styles::parse("<w:styles/>");

// The result starts with the nine characters of the opening w:tblPr tag, so insert(9, ...) in the
// tests below puts a w:tblStyle just inside it, ahead of the w:tblLook.
std::string look(std::string_view attributes) {
    return "<w:tblPr><w:tblLook " + std::string(attributes) + "/></w:tblPr>";
}

TEST(TableCellFormats, ConditionNamesForFirstColumnAndBands) {
    // First column on, vertical and horizontal bands on, no first row.
    const auto formats = formats_of(kNone, table_of(look("w:val=\"0080\""), 5, row_of(5) + row_of(5)));
    // The first column takes no vertical band name, and the bands are counted from the column
    // after it: columns 1 and 3 are band1Vert, columns 2 and 4 band2Vert.
    std::vector<std::vector<std::string>> row0;
    for (const CellFormat& f : formats[0]) row0.push_back(f.conditions);
    const std::vector<std::vector<std::string>> expected = {
        {"band1Horz", "firstCol"},  {"band1Vert", "band1Horz"}, {"band2Vert", "band1Horz"},
        {"band1Vert", "band1Horz"}, {"band2Vert", "band1Horz"},
    };
    EXPECT_EQ(row0, expected);
    // With no first row the horizontal bands start at row 0, so row 1 is already in the second
    // one.
    EXPECT_EQ(formats[1][2].conditions, (std::vector<std::string>{"band2Vert", "band2Horz"}));

    // With a first row and last row and column, corners get their own names last.
    const auto corners = formats_of(kNone, table_of(look("w:val=\"05E0\""), 2, row_of(2) + row_of(2)));
    EXPECT_EQ(corners[0][0].conditions, (std::vector<std::string>{"firstCol", "firstRow", "nwCell"}));
    // In a table of two rows and two columns each cell is in a first or last row and column, so no
    // band name appears beside the corner's.
    EXPECT_EQ(corners[1][1].conditions, (std::vector<std::string>{"lastCol", "lastRow", "seCell"}));

    // One row gives no last row, one column no last column.
    const auto single = formats_of(kNone, table_of(look("w:val=\"0560\""), 1, row_of(1)));
    EXPECT_EQ(single[0][0].conditions, (std::vector<std::string>{"firstRow"}));
}

// A table style "Grid" based on "Base", with shading in its own w:tcPr and in three
// conditional formats, and a default style "Other".
std::string styles_xml(bool nw_shading, bool first_row_shading) {
    // Each source has its own mark. Fills: 000001 is the default style, 000002 the base style
    // itself, 00000C its first column, 00000A the first row of "Grid" and 00000B its top left
    // corner. Run properties: bold is the base style, italic its first column, underline "Grid".
    std::string xml =
        "<w:styles>"
        "<w:style w:type=\"table\" w:default=\"1\" w:styleId=\"Other\"><w:tcPr><w:shd w:fill=\"000001\"/></w:tcPr>"
        "</w:style>"
        "<w:style w:type=\"table\" w:styleId=\"Base\"><w:rPr><w:b/></w:rPr><w:tcPr><w:shd w:fill=\"000002\"/></w:tcPr>"
        "<w:tblStylePr w:type=\"firstCol\"><w:rPr><w:i/></w:rPr><w:tcPr><w:shd w:fill=\"00000C\"/></w:tcPr>"
        "</w:tblStylePr></w:style>"
        "<w:style w:type=\"table\" w:styleId=\"Grid\"><w:basedOn w:val=\"Base\"/><w:rPr><w:u/></w:rPr>";
    // The two flags take the stronger formats away one by one, so that the next weaker source
    // shows through.
    if (first_row_shading) {
        xml += "<w:tblStylePr w:type=\"firstRow\"><w:tcPr><w:shd w:fill=\"00000A\"/></w:tcPr></w:tblStylePr>";
    }
    if (nw_shading) xml += "<w:tblStylePr w:type=\"nwCell\"><w:tcPr><w:shd w:fill=\"00000B\"/></w:tcPr></w:tblStylePr>";
    return xml + "</w:style></w:styles>";
}

// From strongest to weakest the cases give: the cell's own w:shd, the corner, the first row, the
// first column, the style chain's own shading. The table's own w:shd counts only in the case where
// no table style applies.
TEST(TableCellFormats, ShadingPrecedence) {
    const std::string grid = "<w:tblStyle w:val=\"Grid\"/><w:tblLook w:val=\"04A0\"/>";
    const std::string table_shd = "<w:shd w:fill=\"0000FF\"/>";
    struct Case {
        std::string styles;
        std::string tbl_pr;
        std::string tc_pr;
        std::size_t row;
        std::optional<std::string> expected;
    };
    const std::string all = styles_xml(true, true);
    // A solid pattern shows its w:color, and its fill where that colour is "auto". A cell's "nil"
    // or an "auto" fill ends the search with no shading: the styles in those cases would give
    // 00000B, yet nothing is expected.
    const Case cases[] = {
        {all, grid, "<w:tcPr><w:shd w:val=\"clear\" w:fill=\"FFFF00\"/></w:tcPr>", 0, "FFFF00"},
        {all, grid, "<w:tcPr><w:shd w:val=\"solid\" w:color=\"FF0000\" w:fill=\"FFFF00\"/></w:tcPr>", 0, "FF0000"},
        {all, grid, "<w:tcPr><w:shd w:val=\"solid\" w:color=\"auto\" w:fill=\"ffff00\"/></w:tcPr>", 0, "FFFF00"},
        {all, grid, "<w:tcPr><w:shd w:val=\"nil\" w:fill=\"FFFF00\"/></w:tcPr>", 0, std::nullopt},
        {all, grid, "<w:tcPr><w:shd w:fill=\"auto\"/></w:tcPr>", 0, std::nullopt},
        {all, grid, "", 0, "00000B"},  // nwCell
        {styles_xml(false, true), grid, "", 0, "00000A"},  // firstRow
        {styles_xml(false, false), grid, "", 0, "00000C"},  // firstCol, from the base style
        {styles_xml(false, false), grid, "", 1, "00000C"},
        {all, "<w:tblStyle w:val=\"Grid\"/><w:tblLook w:val=\"0000\"/>", "", 0, "000002"},  // the chain's own
        {all, "<w:tblStyle w:val=\"Missing\"/>" + table_shd, "", 1, "000001"},  // the default table style
        {"<w:styles/>", table_shd, "", 1, "0000FF"},
    };
    for (const Case& c : cases) {
        const docx::Styles styles = docx::Styles::parse(c.styles);
        // Only the first cell of the first row carries the case's w:tcPr. The cell examined is in
        // column 0 either way, so row 1 tells what the first column gives without the first row.
        const docx::Table table = table_of("<w:tblPr>" + c.tbl_pr + "</w:tblPr>", 2,
                                           "<w:tr>" + cell(c.tc_pr) + cell() + "</w:tr>" + row_of(2));
        EXPECT_EQ(formats_of(styles, table)[c.row][0].shading, c.expected) << c.tbl_pr << c.tc_pr << c.row;
    }
}

TEST(TableCellFormats, StyleChainFragmentsAndLoops) {
    const docx::Styles styles = docx::Styles::parse(styles_xml(false, false));
    const docx::Table table = table_of(look("w:val=\"04A0\"").insert(9, "<w:tblStyle w:val=\"Grid\"/>"), 1, row_of(1));
    const TableFormat format = table_format(styles, table);
    // The chain runs from the table's own style to the one it is based on.
    ASSERT_EQ(format.chain.size(), 2U);
    EXPECT_EQ(format.chain[0].id, "Grid");
    // The fragments run the other way, weakest first, so that later ones can override earlier
    // ones: the base style, "Grid", then the conditional format, although that one belongs to the
    // base style.
    EXPECT_EQ(cell_format(format, table, 0, 0).rpr_fragments,
              (std::vector<std::string>{"<w:rPr><w:b/></w:rPr>", "<w:rPr><w:u/></w:rPr>", "<w:rPr><w:i/></w:rPr>"}));

    const docx::Styles loop = docx::Styles::parse(
        "<w:styles><w:style w:type=\"table\" w:styleId=\"A\"><w:basedOn w:val=\"B\"/></w:style>"
        "<w:style w:type=\"table\" w:styleId=\"B\"><w:basedOn w:val=\"A\"/></w:style></w:styles>");
    const TableFormat looped =
        table_format(loop, table_of("<w:tblPr><w:tblStyle w:val=\"A\"/></w:tblPr>", 1, row_of(1)));
    // Following w:basedOn stops at a style already in the chain: A leads to B, and B's way back to
    // A adds nothing.
    ASSERT_EQ(looped.chain.size(), 2U);
    EXPECT_EQ(looped.chain[1].id, "B");
    // The table names "Grid", but this stylesheet has neither that style nor a default to take its
    // place.
    EXPECT_TRUE(table_format(kNone, table).chain.empty());
}

TEST(TableCellFormats, OwnPropertiesOnly) {
    // A table without a w:tblPr does not take the one of a table nested in it.
    const std::string nested =
        "<w:tbl><w:tblPr><w:tblStyle w:val=\"Grid\"/><w:tblLook w:val=\"0000\"/></w:tblPr>" + row_of(1) + "</w:tbl>";
    // The outer table has no properties and the inner one names "Grid", so a trace of "Grid" in
    // the result could only have come from the inner table.
    const docx::Table table = table_of("", 1, "<w:tr><w:tc><w:p/>" + nested + "</w:tc></w:tr>");
    const TableFormat format = table_format(docx::Styles::parse(styles_xml(false, false)), table);
    EXPECT_TRUE(format.tbl_pr.empty());
    EXPECT_EQ(format.look, docx::TableLook{});
    ASSERT_EQ(format.chain.size(), 1U);
    EXPECT_EQ(format.chain[0].id, "Other");  // the default table style, not "Grid"
}

TEST(TableCellFormats, BordersOuterInsideAndNil) {
    const std::string borders =
        "<w:tblPr><w:tblBorders><w:top w:val=\"single\" w:sz=\"8\" w:color=\"FF0000\"/>"
        "<w:start w:val=\"single\" w:sz=\"12\"/><w:bottom w:val=\"double\"/><w:right w:val=\"none\"/>"
        "<w:insideH w:val=\"single\" w:sz=\"2\"/><w:insideV w:val=\"dotted\" w:sz=\"6\"/></w:tblBorders></w:tblPr>";
    // The last row skips two of the three columns, so its only cell lies in the third column and
    // is both the leftmost and the rightmost of its row.
    const std::string rows =
        row_of(3) + "<w:tr>" + cell("<w:tcPr><w:tcBorders><w:top w:val=\"nil\"/></w:tcBorders></w:tcPr>") + cell() +
        cell() + "</w:tr>" + "<w:tr><w:trPr><w:gridBefore w:val=\"2\"/></w:trPr>" + cell() + "</w:tr>";
    const auto formats = formats_of(kNone, table_of(borders, 3, rows));
    const CellFormat& top_left = formats[0][0];
    ASSERT_TRUE(top_left.top);
    // The size is w:sz as written, in eighths of a point: 8 is 1 pt.
    EXPECT_EQ(top_left.top->size, 8);
    EXPECT_EQ(top_left.top->colour, "FF0000");
    ASSERT_TRUE(top_left.left);
    EXPECT_EQ(top_left.left->size, 12);  // w:start stands for w:left
    EXPECT_EQ(top_left.bottom->val, "single");  // an inside edge
    EXPECT_EQ(top_left.right->val, "dotted");  // w:insideV, not w:right
    EXPECT_FALSE(formats[0][2].right);  // the outer right edge is "none"
    // Each cell resolves its own side of a shared edge: the cell above keeps its bottom border
    // from w:insideH although this top is gone.
    EXPECT_FALSE(formats[1][0].top);  // the cell's "nil" hides w:insideH
    EXPECT_EQ(formats[1][1].top->size, 2);
    // The leftmost cell after two skipped columns lies on the outer left edge.
    EXPECT_EQ(formats[2][0].left->size, 12);
    EXPECT_EQ(formats[2][0].bottom->val, "double");
}

TEST(TableCellFormats, BordersFromConditionalFormatsOfTheChain) {
    const docx::Styles styles = docx::Styles::parse(
        "<w:styles><w:style w:type=\"table\" w:styleId=\"Base\"><w:tblPr><w:tblBorders>"
        "<w:top w:val=\"single\" w:sz=\"4\"/><w:insideH w:val=\"single\" w:sz=\"2\"/></w:tblBorders></w:tblPr>"
        "<w:tblStylePr w:type=\"firstCol\"><w:tcPr><w:tcBorders><w:left w:val=\"single\" w:sz=\"20\"/>"
        "</w:tcBorders></w:tcPr></w:tblStylePr></w:style>"
        "<w:style w:type=\"table\" w:styleId=\"Grid\"><w:basedOn w:val=\"Base\"/>"
        "<w:tblStylePr w:type=\"firstRow\"><w:tcPr><w:tcBorders><w:bottom w:val=\"nil\"/>"
        "<w:insideV w:val=\"single\" w:sz=\"10\"/></w:tcBorders></w:tcPr></w:tblStylePr>"
        "<w:tblStylePr w:type=\"band1Horz\"><w:tcPr><w:tcBorders><w:insideH w:val=\"double\"/></w:tcBorders>"
        "</w:tcPr></w:tblStylePr></w:style></w:styles>");
    const std::string tbl_pr = look("w:val=\"04A0\"").insert(9, "<w:tblStyle w:val=\"Grid\"/>");
    // In every table the same lookups made once serve each cell alike.
    for (const std::size_t rows : {3, 30}) {
        std::string xml;
        for (std::size_t r = 0; r < rows; ++r) xml += row_of(2);
        const auto formats = formats_of(styles, table_of(tbl_pr, 2, xml));
        EXPECT_FALSE(formats[0][0].bottom);  // the first row's "nil" hides the chain's w:insideH
        EXPECT_EQ(formats[0][0].left->size, 20);  // the base style's first column
        EXPECT_EQ(formats[0][1].left->size, 10);  // an inside edge: the first row's w:insideV
        EXPECT_EQ(formats[0][1].top->size, 4);  // the chain's w:tblBorders
        // Bands are counted after the first row, so row 1 is in band1Horz and row 2 in the second
        // band.
        EXPECT_EQ(formats[1][1].top->val, "double");  // the band's w:insideH
        EXPECT_EQ(formats[2][1].top->size, 2);  // the second band has none: the chain's
        // The bottom of the last row is an outer edge, and no style here sets w:bottom. With 30
        // rows the last one, row 29, is in band1Horz, whose w:insideH must not reach this edge.
        EXPECT_FALSE(formats[rows - 1][1].bottom);
    }
}

TEST(TableCellFormats, MarginsAlignmentAndWidth) {
    const std::string rows =
        "<w:tr>" +
        cell(
            "<w:tcPr><w:gridSpan w:val=\"2\"/><w:vAlign w:val=\"bottom\"/>"
            "<w:tcMar><w:left w:w=\"abc\"/><w:end w:w=\"30\"/><w:top w:w=\"15\"/></w:tcMar></w:tcPr>") +
        cell("<w:tcPr><w:gridSpan w:val=\"5\"/></w:tcPr>") + "</w:tr>";
    const auto formats = formats_of(kNone, table_of("", 3, rows));
    // The order is top, right, bottom, left. Each side is settled alone: the unreadable left falls
    // back to 108, w:end stands for the right, and the absent bottom is 0.
    EXPECT_EQ(formats[0][0].margins, (CellMargins{15, 30, 0, 108}));
    EXPECT_EQ(formats[0][0].vertical_alignment, "bottom");
    EXPECT_EQ(formats[0][1].vertical_alignment, "top");
    EXPECT_EQ(formats[0][0].width, 2000);
    // The first cell covers columns 0 and 1; the second asks for five from column 2 on, where the
    // grid has one left.
    EXPECT_EQ(formats[0][1].width, 1000);  // columns past the grid add nothing
    EXPECT_EQ(formats[0][1].margins, kDefaultCellMargins);

    const auto table_margins = formats_of(
        kNone, table_of("<w:tblPr><w:tblCellMar><w:start w:w=\"50\"/><w:bottom w:w=\"7\"/></w:tblCellMar></w:tblPr>", 1,
                        row_of(1)));
    // The table's margins replace the defaults side by side too: top 0 and right 108 remain.
    EXPECT_EQ(table_margins[0][0].margins, (CellMargins{0, 108, 7, 50}));
}

}  // namespace
}  // namespace voru
