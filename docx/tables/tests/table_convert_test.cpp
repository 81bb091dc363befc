/*
 * Checks the conversions between plain text and table XML in both directions, along with setting a
 * table's style and rewriting a width attribute. Most cases compare exact XML; the rest read the
 * result back through the body model or table_cell_texts, so that writer and reader are tested
 * against each other. Sizes that are too large and input that is no usable table must come back as
 * errors.
 */
#include "docx/tables/table_convert.hpp"

#include "docx/body/table.hpp"
#include "docx/tables/table_grid.hpp"
#include "docx/tests/body_test_support.hpp"
#include "docx/tests/table_xml_support.hpp"

#include <algorithm>
#include <gtest/gtest.h>
#include <tuple>
#include <utility>

namespace docx {
namespace {

using test::tbl;
using test::tc;
using test::tr;

TEST(TextToParagraphXml, WritesOneRunWithTabsAndEscapes) {
    // A tab or line feed closes the current w:t and stands as its own element. The xml:space mark
    // appears where a space leads or two spaces meet, since those could be lost otherwise; a
    // single inner space needs none.
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"", "<w:p/>"},
        {"a\tb", "<w:p><w:r><w:t>a</w:t><w:tab/><w:t>b</w:t></w:r></w:p>"},
        {"\t", "<w:p><w:r><w:tab/></w:r></w:p>"},
        {" a", R"(<w:p><w:r><w:t xml:space="preserve"> a</w:t></w:r></w:p>)"},
        {"a  b", R"(<w:p><w:r><w:t xml:space="preserve">a  b</w:t></w:r></w:p>)"},
        {"a & <b>", R"(<w:p><w:r><w:t>a &amp; &lt;b&gt;</w:t></w:r></w:p>)"},
        // Line feeds are breaks; characters XML cannot hold never reach the file.
        {"a\nb", "<w:p><w:r><w:t>a</w:t><w:br/><w:t>b</w:t></w:r></w:p>"},
        {"\x01\x02", "<w:p/>"},
    };
    for (const auto& [line, xml] : cases) EXPECT_EQ(text_to_paragraph_xml(line), xml) << line;
}

TEST(TextToParagraphXml, ControlCharactersGiveAReadableDocument) {
    // The bytes EF BF BF are U+FFFF, which XML does not allow. None of them is below 0x20, so the
    // count below cannot notice them and they need a check of their own.
    const std::string xml = text_to_paragraph_xml("a\vb\rc\x1F\xEF\xBF\xBF\fd\x0E");
    // The cast matters where char is signed: bytes from 0x80 up would be negative and be counted
    // as control characters.
    EXPECT_EQ(std::ranges::count_if(xml, [](char c) { return static_cast<unsigned char>(c) < 0x20; }), 0) << xml;
    EXPECT_EQ(xml.find("\xEF\xBF\xBF"), std::string::npos);
    const Body body = test::body_of(xml);
    EXPECT_EQ(body.blocks.size(), 1u);
}

TEST(NewTableXml, SharesTheWidthAndMarksHeaderRows) {
    const auto xml = new_table_xml({{"A", "B", "C"}, {"D"}}, 1);
    ASSERT_TRUE(xml);
    const Table table = test::read_table(*xml);
    // The 9026 twips of a full-width table are divided by 3 and rounded down to 3008; the 2 left
    // over are not handed out.
    EXPECT_EQ(table.grid, (std::vector<float>{3008, 3008, 3008}));
    ASSERT_EQ(table.rows.size(), 2u);
    EXPECT_TRUE(table.rows[0].is_header);
    EXPECT_FALSE(table.rows[1].is_header);
    for (const TableRow& row : table.rows) {
        ASSERT_EQ(row.cells.size(), 3u);
        for (const TableCell& cell : row.cells)
            EXPECT_EQ(cell.tcpr, R"(<w:tcPr><w:tcW w:w="3008" w:type="dxa"/></w:tcPr>)");
    }
    // The second row came with one text, so its cells 1 and 2 are padding. A padded cell still
    // holds an empty paragraph.
    for (std::size_t j = 1; j < 3; ++j) {
        const TableCell& cell = table.rows[1].cells[j];
        EXPECT_EQ(xml->substr(cell.content_start, cell.content_end - cell.content_start), "<w:p/>");
    }
    EXPECT_EQ(test::cell_texts(table), (CellTexts{{"A", "B", "C"}, {"D", "", ""}}));
    EXPECT_NE(xml->find(R"(<w:insideV w:val="single" w:sz="4" w:space="0" w:color="auto"/></w:tblBorders>)"),
              std::string::npos);
    // The borders are written on the table itself, and no style is named.
    EXPECT_EQ(xml->find("w:tblStyle"), std::string::npos);
}

TEST(NewTableXml, NoRowsGiveOneFullWidthCell) {
    const auto xml = new_table_xml({}, 0);
    ASSERT_TRUE(xml);
    const Table table = test::read_table(*xml);
    // No rows means a table of one row and one column, which takes the whole 9026.
    EXPECT_EQ(table.grid, std::vector<float>{9026});
    EXPECT_EQ(test::cell_texts(table), (CellTexts{{""}}));
}

TEST(NewTableXml, RefusesAbsurdSizes) {
    // One row with one column too many breaks the column limit. The tall table has ten columns,
    // and rounding the row count down and adding 1 puts it past the cell limit whether or not that
    // limit divides by 10.
    const CellTexts wide{std::vector<std::string>(kMaxNewTableColumns + 1)};
    const CellTexts tall(kMaxNewTableCells / 10 + 1, std::vector<std::string>(10));
    for (const CellTexts* rows : {&wide, &tall}) {
        const auto xml = new_table_xml(*rows, 0);
        ASSERT_FALSE(xml);
        EXPECT_EQ(xml.error(), kTableTooLarge);
    }
    // The widest permitted table with as many rows as the cell limit leaves room for is still
    // accepted. Its column width, 9026 shared among the columns and rounded down, must come to 9.
    const auto largest = new_table_xml(
        CellTexts(kMaxNewTableCells / kMaxNewTableColumns, std::vector<std::string>(kMaxNewTableColumns)), 0);
    ASSERT_TRUE(largest);
    EXPECT_NE(largest->find(R"(<w:gridCol w:w="9"/>)"), std::string::npos);
}

TEST(TextToTableXml, SplitsLinesAndReadsBack) {
    // A trailing separator yields an empty last field, so "a,b," has three; the shorter lines are
    // padded to that count. The ampersand checks that escaping and reading back cancel out.
    const std::vector<std::string> lines = {"a,b,", ",x & y", "one"};
    const auto xml = text_to_table_xml(lines, ',');
    ASSERT_TRUE(xml);
    const auto texts = table_cell_texts(*xml);
    ASSERT_TRUE(texts);
    EXPECT_EQ(*texts, (CellTexts{{"a", "b", ""}, {"", "x & y", ""}, {"one", "", ""}}));
    EXPECT_EQ(test::read_table(*xml).grid, (std::vector<float>{3008, 3008, 3008}));
    EXPECT_FALSE(test::read_table(*xml).rows[0].is_header);

    const auto empty = text_to_table_xml({}, ',');
    ASSERT_TRUE(empty);
    EXPECT_EQ(*empty, *new_table_xml({}, 0));
}

TEST(TableCellTexts, JoinsBlocksAndDropsBreaksAndObjects) {
    const std::string two_paragraphs =
        "<w:tc><w:p><w:r><w:t>x</w:t></w:r></w:p><w:p><w:r><w:t>y</w:t></w:r></w:p></w:tc>";
    // Page and column breaks vanish without a trace, leaving "ab"; a w:br without a type becomes a
    // line feed and w:tab a tab.
    const std::string breaks = R"(<w:tc><w:p><w:r><w:t>a</w:t><w:br w:type="page"/><w:t>b</w:t><w:tab/><w:t>c</w:t>)"
                               R"(<w:br w:type="column"/><w:br/></w:r></w:p></w:tc>)";
    const auto texts = table_cell_texts(tbl(tr("", two_paragraphs + breaks) + tr("", tc(""))));
    ASSERT_TRUE(texts);
    EXPECT_EQ(*texts, (CellTexts{{"x y", "ab\tc\n"}, {""}}));

    const auto refused = table_cell_texts("<w:p/>");
    ASSERT_FALSE(refused);
    EXPECT_EQ(refused.error(), kNotAChangeableTable);
}

TEST(SetTableStyle, SetsTrimsEscapesAndRemoves) {
    const std::string styled = R"(<w:tbl><w:tblPr><w:tblStyle w:val="Old"/><w:tblW w:w="0" w:type="auto"/></w:tblPr>)"
                               "<w:tblGrid/>" +
                               tr("", tc("")) + "</w:tbl>";
    const std::string bare = "<w:tbl>" + tr("", tc("")) + "</w:tbl>";
    struct Case {
        std::string table;
        std::string_view id;
        std::string expected_tblpr;
    };
    // The id is trimmed first, including the no-break space U+00A0. If nothing is left, w:tblStyle
    // is removed and the other properties stay as they were.
    const Case cases[] = {
        {styled, "  Grid\u00A0", R"(<w:tblPr><w:tblStyle w:val="Grid"/><w:tblW w:w="0" w:type="auto"/></w:tblPr>)"},
        {styled, "", R"(<w:tblPr><w:tblW w:w="0" w:type="auto"/></w:tblPr>)"},
        {styled, " \t ", R"(<w:tblPr><w:tblW w:w="0" w:type="auto"/></w:tblPr>)"},
        {styled, R"(a"<b>&)",
         R"(<w:tblPr><w:tblStyle w:val="a&quot;&lt;b&gt;&amp;"/><w:tblW w:w="0" w:type="auto"/></w:tblPr>)"},
        {bare, "Grid", R"(<w:tblPr><w:tblStyle w:val="Grid"/></w:tblPr>)"},
    };
    for (const Case& c : cases) {
        const auto xml = set_table_style(c.table, c.id);
        ASSERT_TRUE(xml) << c.id;
        // The bare table has no w:tblPr, so the new one must come directly after the opening tag,
        // ahead of the rows.
        const std::size_t pr = c.table == bare ? std::string_view("<w:tbl>").size() : xml->find("<w:tblPr>");
        EXPECT_EQ(xml->substr(pr, c.expected_tblpr.size()), c.expected_tblpr) << c.id;
        EXPECT_TRUE(Table::parse(*xml)) << *xml;
    }
    // A table without rows is refused.
    const auto refused = set_table_style("<w:tbl></w:tbl>", "Grid");
    ASSERT_FALSE(refused);
    EXPECT_EQ(refused.error(), kNotAChangeableTable);
}

TEST(ReplaceAttrValue, ReplacesOrAddsTheWidth) {
    // The attribute name must match in full, so w:wX stays and w:w is added after it. An existing
    // empty value is filled in place, and a quote or bracket in the new value is escaped so that
    // it cannot end the attribute or the tag.
    const std::tuple<std::string_view, std::string_view, std::string_view> cases[] = {
        {R"(<w:tcW w:w="100" w:type="dxa"/>)", "250", R"(<w:tcW w:w="250" w:type="dxa"/>)"},
        {R"(<w:gridCol/>)", "250", R"(<w:gridCol w:w="250"/>)"},
        {R"(<w:gridCol w:wX="1">)", "7", R"(<w:gridCol w:wX="1" w:w="7">)"},
        {"", "5", R"( w:w="5")"},
        {R"(<w:gridCol w:w=""/>)", R"(1"/><x)", R"(<w:gridCol w:w="1&quot;/&gt;&lt;x"/>)"},
    };
    for (const auto& [tag, value, expected] : cases) EXPECT_EQ(replace_attr_value(tag, value), expected) << tag;
}

}  // namespace
}  // namespace docx
