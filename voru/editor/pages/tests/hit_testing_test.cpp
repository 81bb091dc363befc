#include "voru/editor/pages/hit_testing.hpp"

#include "voru/editor/tests/editor_test_support.hpp"
#include "voru/layout/tables/cell_paragraphs.hpp"
#include "voru/layout/pages/layout_driver.hpp"
#include "voru/layout/tests/body_layout_support.hpp"
#include "voru/layout/tests/hand_built_lines.hpp"
#include "voru/layout/tests/layout_test_support.hpp"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <limits>
#include <string>

namespace voru {
namespace {

using test::body_place;
using test::cell;
using test::cell_place;
using test::para;
using test::row;
using test::two_column_table;

constexpr float kEndless = std::numeric_limits<float>::infinity();

// A paragraph block of `chars` 10 px characters, 20 px tall, at layout y `top`.
BlockLayout paragraph_block(std::size_t chars, float top) {
    BlockLayout block;
    block.lines = test::one_line(chars);
    block.origin_y = top;
    block.block_top = top;
    block.block_height = 20;
    return block;
}

CellLayout cell_layout(std::size_t r, std::size_t c, FloatRect rect, std::size_t chars) {
    CellLayout laid_out;
    laid_out.row = r;
    laid_out.cell = c;
    laid_out.rect = rect;
    laid_out.paragraphs.push_back({rect.x0 + 5, rect.y0 + 5, test::one_line(chars)});
    return laid_out;
}

// Two paragraphs, a table of two rows and a paragraph; the second cell of the first row
// holds a nested table before its paragraph.
class HitTesting : public ::testing::Test {
protected:
    docx::Body document = test::body_of(
        para("aaaaa") + para("bbbbb") +
        two_column_table(row(cell(para("xxx")) + cell(two_column_table(row(cell(para("n")))) + para("ddd"))) +
                         row(cell(para("yyy")))) +
        para("ccc"));
    std::vector<BlockLayout> layout;

    void SetUp() override {
        layout = {paragraph_block(5, 0), paragraph_block(5, 20), table_block({}), paragraph_block(3, 100)};
        layout[2] = table_block({cell_layout(0, 0, {0, 0, 100, 40}, 3), cell_layout(0, 1, {100, 0, 200, 40}, 3),
                                 cell_layout(1, 0, {0, 40, 100, 60}, 3)});
    }

    static BlockLayout table_block(std::vector<CellLayout> cells) {
        auto table = std::make_shared<TableLayout>();
        table->cells = std::move(cells);
        table->height = 60;
        BlockLayout block;
        block.own_extras().table = std::move(table);
        block.origin_y = 40;
        block.block_top = 40;
        block.block_height = 60;
        return block;
    }
};

TEST_F(HitTesting, LayoutPoints) {
    struct Case {
        float x, y;
        Place expected;
    };
    const Case cases[] = {
        {24, 5, body_place(0, 2)},
        {24, 20, body_place(1, 2)},  // a block's bottom is the next block's top
        {24, -30, body_place(0, 2)},  // above everything: the first block
        {500, 1000, body_place(3, 3)},  // below everything: the end of the last
        {20, 50, cell_place(2, 0, 0, 0, 2)},
        {150, 50, cell_place(2, 0, 1, 1, 3)},  // the cell's paragraph follows a nested table
        // Below the first row's second cell: the row below is 50 px off sideways but
        // nearer vertically, and vertical distance counts a thousand times more.
        {150, 90, cell_place(2, 1, 0, 0, 3)},
    };
    for (const Case& c : cases) {
        const auto place = place_at_layout_point(document, layout, c.x, c.y);
        ASSERT_TRUE(place) << c.x << ", " << c.y;
        EXPECT_EQ(*place, c.expected) << c.x << ", " << c.y;
    }
}

TEST_F(HitTesting, TableWithoutParagraphsFallsBackToNeighbours) {
    layout[2] = table_block({});
    EXPECT_EQ(place_at_layout_point(document, layout, 20, 50), body_place(3, 0));

    // No paragraph after the table: the end of the last one before it.
    const docx::Body ending = test::body_of(para("aaaaa") + para("bbbbb") + two_column_table(row(cell(para("x")))));
    layout.pop_back();
    EXPECT_EQ(place_at_layout_point(ending, layout, 20, 50), body_place(1, 5));

    EXPECT_EQ(place_at_layout_point(document, {}, 0, 0), std::nullopt);
}

TEST_F(HitTesting, ScreenPointsOnStackedPages) {
    docx::PageSetup setup;
    setup.margin_left = setup.margin_top = 30;  // 40 px at zoom 1
    std::vector<PageFrame> frames(2);
    frames[0].page_rect = {0, 0, 300, 100};
    frames[0].end_y = 20;
    frames[1].page_rect = {0, 116, 300, 216};
    frames[1].start_y = 20;
    frames[1].end_y = kEndless;
    for (PageFrame& frame : frames) frame.setup = setup;
    layout.resize(2);
    struct Case {
        float x, y;
        Place expected;
    };
    const Case cases[] = {
        {64, 105, body_place(0, 2)},  // 5 px below the first page: its last line
        {64, 112, body_place(1, 2)},  // 12 px below: the next page's first line
        {64, 120, body_place(1, 2)},  // above the top margin
        {64, 90, body_place(0, 2)},  // below the frame's content
        {0, 60, body_place(0, 0)},  // in the left margin
        {64, 5000, body_place(1, 2)},  // below the last page
    };
    for (const Case& c : cases)
        EXPECT_EQ(place_at_screen_point(frames, layout, document, ViewFlags{}, c.x, c.y), c.expected)
            << c.x << ", " << c.y;
    EXPECT_EQ(place_at_screen_point({}, layout, document, ViewFlags{}, 0, 0), std::nullopt);
}

TEST_F(HitTesting, ScreenPointsOnPagesSideBySideAndColumns) {
    docx::PageSetup setup;
    setup.margin_left = setup.margin_top = 30;
    std::vector<PageFrame> frames(3);
    // Two columns [40, 90] and [110, 160] on the left page, one on the right.
    frames[0].page_rect = frames[1].page_rect = {0, 0, 200, 100};
    frames[0].column_width = frames[1].column_width = 50;
    frames[1].column_offset = 70;
    frames[0].end_y = frames[1].start_y = 20;
    frames[1].end_y = frames[2].start_y = 40;
    frames[2].page_rect = {216, 0, 416, 100};
    frames[2].end_y = kEndless;
    for (PageFrame& frame : frames) frame.setup = setup;
    layout = {paragraph_block(5, 0), paragraph_block(5, 20), paragraph_block(5, 40)};
    std::vector<std::string> blocks(3, para("aaaaa"));
    const docx::Body three = test::body_of(blocks[0] + blocks[1] + blocks[2]);
    struct Case {
        float x, y;
        Place expected;
    };
    const Case cases[] = {
        {207, 50, body_place(1, 5)},  // nearer the left page: its right column
        {210, 50, body_place(2, 0)},  // nearer the right page
        {95, 50, body_place(0, 5)},  // column gap, nearer the first column
        {105, 50, body_place(1, 0)},  // nearer the second
        {10, 50, body_place(0, 0)},  // left margin: the first column
    };
    for (const Case& c : cases)
        EXPECT_EQ(place_at_screen_point(frames, layout, three, ViewFlags{}, c.x, c.y), c.expected)
            << c.x << ", " << c.y;
}

TEST_F(HitTesting, CaretRectForPlace) {
    struct Case {
        Place place;
        std::optional<FloatRect> expected;
    };
    const Case cases[] = {
        {body_place(0, 3), FloatRect{30, 0, 30, 20}},
        {body_place(1, 0), FloatRect{0, 20, 0, 40}},
        {cell_place(2, 0, 1, 1, 2), FloatRect{125, 45, 125, 65}},  // origin (0, 40) + paragraph (105, 5)
        {cell_place(2, 1, 0, 0, 0), FloatRect{5, 85, 5, 105}},
        {cell_place(2, 0, 1, 0, 0), std::nullopt},  // the nested table
        {cell_place(2, 5, 0, 0, 0), std::nullopt},  // no such cell
        {cell_place(0, 0, 0, 0, 0), std::nullopt},  // not a table
        {body_place(9, 0), std::nullopt},  // past the blocks
    };
    for (const Case& c : cases) {
        const auto rect = caret_rect_for_place(layout, document, c.place);
        ASSERT_EQ(rect.has_value(), c.expected.has_value()) << c.place.pos.block;
        if (!rect) continue;
        EXPECT_FLOAT_EQ(rect->x0, c.expected->x0);
        EXPECT_FLOAT_EQ(rect->x1, c.expected->x1);
        EXPECT_FLOAT_EQ(rect->y0, c.expected->y0);
        EXPECT_FLOAT_EQ(rect->y1, c.expected->y1);
    }
}

// The line a caret at `at` stands on: the first whose next line starts after it.
const LineLayout& caret_line(const ParagraphLines& paragraph, std::size_t at) {
    for (const LineLayout& line : paragraph.lines)
        if (at < line.next()) return line;
    return paragraph.lines.back();
}

// The carets at the start and end of every line of `paragraph`, placed at `place` with
// the line's character, lie on their line: its top and bottom, between its text edges.
void expect_line_carets(std::span<const BlockLayout> layout, const docx::Body& body, const ParagraphLines& paragraph,
                        Place place, float origin_x, float origin_y, const std::string& what) {
    for (const LineLayout& line : paragraph.lines) {
        for (const std::size_t at : {std::size_t{line.start}, std::size_t{line.end}}) {
            place.pos.at = at;
            const auto caret = caret_rect_for_place(layout, body, place);
            ASSERT_TRUE(caret) << what << " at " << at;
            const LineLayout& on = caret_line(paragraph, at);
            const float width = on.galley() ? on.galley()->size().width : 0.0F;
            EXPECT_EQ(caret->x0, caret->x1) << what << " at " << at;
            EXPECT_FLOAT_EQ(caret->y0, origin_y + on.y) << what << " at " << at;
            EXPECT_FLOAT_EQ(caret->y1, origin_y + on.y + on.height) << what << " at " << at;
            EXPECT_GE(caret->x0, origin_x + on.x - 0.01F) << what << " at " << at;
            EXPECT_LE(caret->x0, origin_x + on.x + width + 0.01F) << what << " at " << at;
        }
    }
}

class LaidOutFixture : public test::LayoutTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(LaidOutFixture, LineCaretsLandInTheirLines) {
    const std::filesystem::path data(VORU_TEST_DATA);  // voru/tests/data
    std::ifstream file(data.parent_path().parent_path().parent_path() / "docx" / "tests" / "data" / GetParam(),
                       std::ios::binary);
    ASSERT_TRUE(file) << GetParam();
    auto document = docx::Document::open(
        std::vector<std::uint8_t>(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()));
    ASSERT_TRUE(document.has_value()) << GetParam();
    const docx::Body& body = document->body;
    const LayoutResult result = layout_document(session, *document, 1, 1);
    const std::span<const BlockLayout> layout = result.layout->blocks;
    std::size_t lines = 0;
    for (std::size_t i = 0; i < layout.size() && i < body.blocks.size(); ++i) {
        const BlockLayout& block = layout[i];
        if (body.blocks[i]->paragraph()) {
            expect_line_carets(layout, body, block.lines, body_place(i, 0), block.origin_x, block.origin_y,
                               "block " + std::to_string(i));
            lines += block.lines.lines.size();
        }
        if (!block.table()) continue;
        for (const CellLayout& laid_out : block.table()->cells) {
            const CellRef ref{i, laid_out.row, laid_out.cell};
            const docx::Body* cell_body = container_of(body, ref);
            ASSERT_NE(cell_body, nullptr);
            const std::vector<std::size_t> blocks = cell_paragraph_blocks(*cell_body);
            for (std::size_t k = 0; k < laid_out.paragraphs.size() && k < blocks.size(); ++k) {
                if (!cell_body->blocks[blocks[k]]->paragraph()) continue;
                const CellParagraph& paragraph = laid_out.paragraphs[k];
                expect_line_carets(layout, body, paragraph.lines, Place{ref, Pos{blocks[k], 0}},
                                   block.origin_x + paragraph.x, block.origin_y + paragraph.y,
                                   "cell paragraph of block " + std::to_string(i));
                lines += paragraph.lines.lines.size();
            }
        }
    }
    EXPECT_GT(lines, 10U);
}

INSTANTIATE_TEST_SUITE_P(Fixtures, LaidOutFixture, ::testing::Values("long.docx", "tables.docx", "pictures.docx"));

}  // namespace
}  // namespace voru

namespace voru {
namespace {

// A click on a header row drawn again at the top of a later page puts the caret in the
// row itself; a click below it, in the rows of that page.
TEST(RepeatedHeaderRows, ClicksLandInTheRowsThemselves) {
    platform::TextSystem text;
    LayoutSession session{text};
    std::string table = "<w:tbl><w:tblGrid><w:gridCol w:w=\"4000\"/></w:tblGrid>";
    for (std::size_t r = 0; r < 150; ++r)
        table += std::string("<w:tr>") + (r < 2 ? "<w:trPr><w:tblHeader/></w:trPr>" : "") + "<w:tc><w:p><w:r><w:t>row " +
                 std::to_string(r) + "</w:t></w:r></w:p></w:tc></w:tr>";
    const docx::Document document = test::document_of(table + "</w:tbl>");
    const LayoutResult laid_out = layout_document(session, document, 1, 1);
    const std::vector<PageFrame>& frames = *laid_out.pages;
    ASSERT_GE(frames.size(), 2u);
    const PageFrame& second = frames[1];
    ASSERT_GT(second.repeated_header, 0.0F);
    const std::span<const BlockLayout> blocks = laid_out.layout->blocks;
    const TableLayout& laid_table = *blocks[0].table();
    const float s = px_per_point(session.view);
    const float x = second.page_rect.left + second.setup.margin_left * s + 20;
    const float top = second.page_rect.top + second.setup.margin_top * s;
    const auto row_at = [&](float y) -> std::optional<std::size_t> {
        const auto place = place_at_screen_point(frames, blocks, document.body, session.view, x, y);
        if (!place || !place->cell) return std::nullopt;
        return place->cell->row;
    };
    EXPECT_EQ(row_at(top + 2), 0u);
    EXPECT_EQ(row_at(top + laid_table.row_extents[1].first + 2), 1u);
    // Just below the repeated rows: the first row the page continues with.
    const std::size_t continued = *second.start_line;
    EXPECT_GE(continued, 2u);
    EXPECT_EQ(row_at(top + second.repeated_header + 2), continued);
}

}  // namespace
}  // namespace voru
