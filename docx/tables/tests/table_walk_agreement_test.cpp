// The body parser records a table's rows and cells while it reads the body; the table
// edits walk the table's text. Both must find the same rows and cells.

#include "docx/body/body.hpp"
#include "docx/body/table.hpp"
#include "docx/tables/table_grid.hpp"

#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

namespace docx {
namespace {

// A file that cannot be opened gives an empty string here, not an error.
std::string walk_read_file(const std::string& path) {
    // Binary mode keeps the bytes as they are, so line ends are not translated before the offsets
    // are compared.
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// The root declares the w prefix, which the fragments below use without declaring it themselves.
std::string walk_document(std::string_view body) {
    return "<w:document xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\"><w:body>" +
           std::string(body) + "</w:body></w:document>";
}

// Every table of `body`, those in cells included, read by the body parse agrees with
// the same table walked on its own, as a Table and as a TableGrid.
void expect_tables_agree(const Body& body, int depth, std::size_t& tables) {
    for (std::size_t i = 0; i < body.blocks.size(); ++i) {
        // Block i and span i belong together, so the index has to run over both.
        const ElementBlock* element = body.blocks[i]->element();
        if (!element || element->name != "w:tbl") continue;
        const SourceSpan& span = body.spans()[i];
        // The table's own source is cut out and walked alone, while element->table was filled
        // during the parse of the whole body.
        const std::string text = body.source_between(span.start, span.end);
        const auto walked = Table::parse(text, depth);
        // Both readers must also agree on what is not a table they can read. A failed assertion
        // only leaves the current call, so after one in a nested table the outer comparison goes
        // on.
        ASSERT_EQ(walked.has_value(), element->table != nullptr) << text;
        // Text that both refuse counts as agreement but not towards the number of tables compared.
        if (!walked) continue;
        ++tables;
        const Table& read = *element->table;
        const auto grid = TableGrid::parse(text);
        ASSERT_TRUE(grid) << text;
        EXPECT_EQ(read.head, walked->head);
        EXPECT_EQ(read.grid, walked->grid);
        // Equal row counts are asserted, not just expected, because the loop uses one index for
        // all three results. The cell counts below are asserted for the same reason.
        ASSERT_EQ(read.rows.size(), walked->rows.size()) << text;
        ASSERT_EQ(read.rows.size(), grid->rows.size()) << text;
        for (std::size_t r = 0; r < read.rows.size(); ++r) {
            const TableRow& a = read.rows[r];
            const TableRow& b = walked->rows[r];
            EXPECT_EQ(a.head, b.head) << text;
            EXPECT_EQ(a.grid_before, b.grid_before);
            EXPECT_EQ(a.height, b.height);
            EXPECT_EQ(a.is_header, b.is_header);
            ASSERT_EQ(a.cells.size(), b.cells.size()) << text;
            ASSERT_EQ(a.cells.size(), grid->rows[r].cells.size()) << text;
            for (std::size_t c = 0; c < a.cells.size(); ++c) {
                const TableCell& x = a.cells[c];
                const TableCell& y = b.cells[c];
                const GridCell& g = grid->rows[r].cells[c];
                EXPECT_EQ(x.tcpr, y.tcpr) << text;
                // Both positions count from the start of the table's own text, even though one of
                // the tables was read in the middle of a body.
                EXPECT_EQ(x.content_start, y.content_start) << text;
                EXPECT_EQ(x.content_end, y.content_end) << text;
                // The extra parentheses keep the comma inside the braces from splitting the
                // macro's arguments.
                EXPECT_EQ((ElementSpan{x.content_start, x.content_end}), g.content) << text;
                EXPECT_EQ(x.grid_col, y.grid_col);
                EXPECT_EQ(x.grid_col, g.grid_col);
                EXPECT_EQ(x.grid_span, y.grid_span);
                EXPECT_EQ(x.row_span, y.row_span);
                // A cell that continues a merge is left out, so the grid's merge height is
                // compared only for cells that start a merge or stand alone.
                if (!x.vmerge_continue) EXPECT_EQ(x.row_span, g.merge.rows);
                EXPECT_EQ(x.body.source(), y.body.source());
                // The cell's body is checked in the same way, one level deeper, so Table::parse
                // gets the same depth for a nested table as its nesting here. The shared counter
                // goes along.
                expect_tables_agree(x.body, depth + 1, tables);
            }
        }
    }
}

TEST(TableWalkAgreement, BodyParseFindsTheRowsAndCellsTheWalkFinds) {
    // Three tables inside each other: the outer one has a cell spanning both columns, the middle
    // one a vertical merge over two rows, and the innermost a single cell.
    const std::string nested =
        "<w:tbl><w:tblPr><w:tblW w:w=\"0\"/></w:tblPr><w:tblGrid><w:gridCol w:w=\"10\"/><w:gridCol w:w=\"20\"/>"
        "</w:tblGrid><w:tr><w:trPr><w:tblHeader/></w:trPr><w:tc><w:tcPr><w:gridSpan w:val=\"2\"/></w:tcPr>"
        "<w:tbl><w:tr><w:tc><w:tcPr><w:vMerge w:val=\"restart\"/></w:tcPr><w:tbl><w:tr><w:tc><w:p><w:r><w:t>deep"
        "</w:t></w:r></w:p></w:tc></w:tr></w:tbl><w:p/></w:tc></w:tr><w:tr><w:tc><w:tcPr><w:vMerge/></w:tcPr><w:p/>"
        "</w:tc></w:tr></w:tbl><w:p/></w:tc></w:tr><w:tr><w:tc><w:p/></w:tc><w:tc><w:p/></w:tc></w:tr></w:tbl>";
    // Cells and rows laid out in every way the walk allows.
    const std::string irregular =
        "<w:tbl><w:tblGrid/><w:tblPr/><w:tr/><w:tr><w:tblPrEx><w:a/></w:tblPrEx><w:tblPrEx/><w:trPr/><w:trPr>"
        "<w:cantSplit/></w:trPr><w:tc/><w:trPr/><w:tc><w:p/><w:tcPr><w:tcW w:w=\"1\"/></w:tcPr><w:tcPr/></w:tc>"
        "<w:customXml><w:tc><w:p/></w:tc></w:customXml><w:tc><w:tcPr/></w:tc><w:tc>\n<w:tcPr\n/>text</w:tc>"
        "</w:tr><w:sdt><w:sdtContent><w:tr><w:tc><w:p/></w:tc></w:tr></w:sdtContent></w:sdt>"
        "<w:tr><w:tc><w:tbl><w:tblPr/></w:tbl><w:p/></w:tc></w:tr></w:tbl>"
        "<w:tbl><w:tblPr/></w:tbl><w:tbl><w:sdt><w:sdtContent><w:tr/></w:sdtContent></w:sdt></w:tbl>";
    // Where reading the tags one by one and matching them by name could differ from
    // the parser's view of the structure.
    const std::string lexical =
        "<w:tbl><w:tr><w:tc><!-- </w:tc> --><w:p/></w:tc></w:tr></w:tbl>"
        "<w:tbl><w:tr><w:tc><w:p><w:r><w:t><![CDATA[<w:tc>]]></w:t></w:r></w:p></w:tc></w:tr></w:tbl>"
        "<w:tbl><w:tr><w:tc><?pi </w:tc> ?><w:p/></w:tc></w:tr></w:tbl>"
        "<w:tbl><w:tr><w:tc><w:p/></w:tc ><w:tc><w:p/></w:tc></w:tr ></w:tbl>"
        "<w:tbl><w:tr><w:tc><w:tcPr w:x=\"a/>b\"><w:tcW w:w=\"1\"/></w:tcPr><w:p/></w:tc></w:tr></w:tbl>"
        "<w:tbl w:x=\">\"><w:tr><w:tc w:y=\"/>\"><w:p/></w:tc></w:tr></w:tbl>"
        "<w:tbl><w:tr><w:tc><w:tbl><w:tr><w:tc><!--c--><w:p/></w:tc></w:tr></w:tbl><w:p/></w:tc></w:tr></w:tbl>";
    std::size_t tables = 0;
    // The fixture is already a whole document, while the strings above are only body content and
    // need the wrapper.
    for (const std::string& text : {walk_read_file(std::string(VORU_TEST_DATA) + "/tables.document.xml"), walk_document(nested),
                                    walk_document(irregular), walk_document(lexical)}) {
        // The body stays alive in this scope while the comparison walks its blocks and their
        // cells.
        const auto body = Body::parse(text);
        ASSERT_TRUE(body) << body.error();
        expect_tables_agree(*body, 1, tables);
    }
    // Without this bound the test would pass if both readers refused every table, as nothing would
    // then be compared. The nested text holds three tables and the lexical one eight, so the rest
    // must come from the irregular text and the fixture.
    EXPECT_GE(tables, 15u);  // the fixture's tables and those above, nested ones included
}

}  // namespace
}  // namespace docx
