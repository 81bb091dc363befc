// Header rows of a table that continues on later pages: the room they take at the top of
// each such frame, and header rows too tall to repeat.

#include "voru/layout/pages/layout_driver.hpp"
#include "voru/layout/pages/pagination.hpp"
#include "voru/layout/tests/body_layout_support.hpp"
#include "voru/layout/tests/layout_test_support.hpp"

#include <gtest/gtest.h>
#include <string>

namespace voru {
namespace {

// `rows` rows of one cell; the first `header` rows of `header_lines` lines, marked as
// header rows when `marked`, the others of one line.
std::string table_of(std::size_t rows, std::size_t header, std::size_t header_lines, bool marked = true) {
    std::string table = "<w:tbl><w:tblGrid><w:gridCol w:w=\"4000\"/></w:tblGrid>";
    for (std::size_t r = 0; r < rows; ++r) {
        table += "<w:tr>";
        if (r < header && marked) table += "<w:trPr><w:tblHeader/></w:trPr>";
        table += "<w:tc>";
        for (std::size_t l = 0; l < (r < header ? header_lines : 1); ++l)
            table += "<w:p><w:r><w:t>row " + std::to_string(r) + "</w:t></w:r></w:p>";
        table += "</w:tc></w:tr>";
    }
    return table + "</w:tbl>";
}

class HeaderRowsPagination : public test::LayoutTest {
protected:
    std::vector<PageFrame> pages(const std::string& body) {
        const docx::Document document = test::document_of(body);
        const LayoutResult result = layout_document(session, document, ++id_, 1);
        blocks_ = result.layout;
        return *result.pages;
    }
    std::shared_ptr<const DocLayout> blocks_;

private:
    std::uint64_t id_ = 0;
};

TEST_F(HeaderRowsPagination, TheRowsTakeTheirRoomOnEveryFrameTheTableContinuesOn) {
    const std::vector<PageFrame> frames = pages(table_of(150, 2, 1));
    ASSERT_GE(frames.size(), 3u);
    const TableLayout& table = *blocks_->blocks[0].table();
    EXPECT_EQ(table.header_rows, 2u);
    const float header = table.row_extents[1].second - table.row_extents[0].first;
    EXPECT_EQ(frames[0].repeated_header, 0.0F);
    for (std::size_t f = 1; f < frames.size(); ++f) {
        EXPECT_FLOAT_EQ(frames[f].repeated_header, header) << f;
        // The frame's window holds as much less of the column as the rows take.
        if (f + 1 < frames.size()) {
            EXPECT_NEAR(frames[f].end_y - frames[f].start_y + header, frames[0].end_y - frames[0].start_y,
                        table.row_extents[2].second - table.row_extents[2].first)
                << f;
        }
    }

    // Rows marked below the top are no header rows: nothing repeats.
    std::string unmarked_top = table_of(150, 0, 1);
    const std::size_t second_row = unmarked_top.find("<w:tr>", unmarked_top.find("<w:tr>") + 1);
    unmarked_top.insert(second_row + 6, "<w:trPr><w:tblHeader/></w:trPr>");
    for (const PageFrame& frame : pages(unmarked_top)) EXPECT_EQ(frame.repeated_header, 0.0F);
}

// Header rows taller than a page are drawn once, where they stand; the pages go on
// without them and end.
TEST_F(HeaderRowsPagination, RowsTallerThanAPageAreDrawnOnce) {
    const std::vector<PageFrame> plain = pages(table_of(60, 1, 60, false));
    const std::vector<PageFrame> frames = pages(table_of(60, 1, 60));
    EXPECT_EQ(frames.size(), plain.size());
    for (const PageFrame& frame : frames) EXPECT_EQ(frame.repeated_header, 0.0F);
}

}  // namespace
}  // namespace voru
