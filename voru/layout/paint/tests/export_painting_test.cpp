/*
 * Checks how laid-out blocks become pages of export items. Each test builds blocks, page frames
 * and notes by hand in view pixels, runs them through paint_pages, and reads back the resulting
 * text and line items in points, measured from the page's own top-left corner. Frames decide which
 * part of one endless column lands on which page or column. The footnote and endnote tests also
 * call the helpers that place notes and separators, whose results stay in pixels. Session,
 * document and decorations come from the fixture, so a test sets up the decorations it wants
 * before painting.
 */
#include "voru/layout/paint/export_painting.hpp"

#include "voru/layout/paint/tests/paint_test_support.hpp"
#include "voru/layout/tests/layout_test_support.hpp"

#include <algorithm>
#include <gtest/gtest.h>
#include <limits>

namespace voru {
namespace {

constexpr float kInfinity = std::numeric_limits<float>::infinity();
// Pixels per point, 4/3 at zoom 1: a 20 px line is 15 pt. Expected values in points divide by it,
// and values in pixels multiply by it.
constexpr float s = kPxPerPoint;

class ExportPainting : public test::LayoutTest {
protected:
    std::shared_ptr<const platform::Galley> galley_of(const std::string& text) {
        platform::TextFormat format;
        format.family = session.families.regular;
        format.size = 16;
        platform::LayoutJob job;
        job.append(text, 0, format);
        return session.text.layout(std::move(job));
    }
    // One line of 20 px per word, from `top` in the endless column.
    BlockLayout block_of(float top, const std::vector<std::string>& words) {
        BlockLayout block;
        block.origin_y = top;
        block.block_top = top;
        block.block_height = 20 * static_cast<float>(words.size());
        for (std::size_t i = 0; i < words.size(); ++i) {
            LineLayout line;
            // Line positions count from the block's top, so the first line of a block placed at 60
            // still has y 0.
            line.y = 20 * static_cast<float>(i);
            line.height = 20;
            line.set_galley(galley_of(words[i]));
            block.lines.lines.push_back(line);
        }
        return block;
    }
    // A note of one galley at its own origin. The final 20 is its height, which spaces stacked
    // notes 20 px apart.
    NoteLayout note_of(std::int64_t id, const std::string& text) { return {{{0, 0, galley_of(text)}}, id, 20}; }
    // A Letter-sized page, 612 by 792 pt, whose left edge is at 10 px rather than 0, so a painter
    // that forgot to subtract the page corner would fail. Frames given the same `page_top` are
    // columns of one page. A line whose top equals `end_y` belongs to the next frame, since the
    // range includes its start but not its end.
    static PageFrame frame_at(float page_top, float start_y, float end_y, std::size_t start_block = 0,
                              float column_offset = 0) {
        PageFrame frame;
        frame.page_rect = {10, page_top, 10 + 612 * s, page_top + 792 * s};
        frame.start_y = start_y;
        frame.end_y = end_y;
        frame.start_block = start_block;
        frame.column_offset = column_offset;
        return frame;
    }
    PaintList paint(std::span<const BlockLayout> blocks, std::span<const PageFrame> frames,
                    const NotesLayout* footnotes = nullptr, const NotesLayout* endnotes = nullptr) {
        return paint_pages(session, document, decorations, {blocks, frames, footnotes, endnotes});
    }
    // Texts in painting order, which need not be their order down the page. Text inside a
    // PaintRotated item, such as a watermark, is not collected.
    static std::vector<std::string> texts(const PaintPage& page) {
        std::vector<std::string> out;
        for (const PaintItem& item : page.items)
            if (const auto* text = std::get_if<PaintText>(&item.kind)) out.push_back(text->text);
        return out;
    }
    static std::vector<PaintLine> lines(const PaintPage& page) {
        std::vector<PaintLine> out;
        for (const PaintItem& item : page.items)
            if (const auto* line = std::get_if<PaintLine>(&item.kind)) out.push_back(*line);
        return out;
    }
    // The reference points into `page`, which must outlive it. ADD_FAILURE does not stop the test,
    // so a miss still has to return something: the static empty item avoids a dangling reference.
    static const PaintText& text_item(const PaintPage& page, const std::string& text) {
        for (const PaintItem& item : page.items)
            if (const auto* t = std::get_if<PaintText>(&item.kind); t && t->text == text) return *t;
        ADD_FAILURE() << "no text item " << text;
        static const PaintText none;
        return none;
    }

    // Two empty paragraphs, as many as the largest number of blocks a test here passes. The
    // painted words come from the galleys, not from this body.
    docx::Document document = test::document_with_body("<w:p/><w:p/>");
    PageDecorations decorations;
};

TEST_F(ExportPainting, PagesInPointsWithEveryLineOnTheFrameWhereItsTopLies) {
    // Line tops fall at 0, 20 and 40 in the first block and at 60 and 80 in the second, so the
    // break at 40 splits the first block.
    const std::vector<BlockLayout> blocks{block_of(0, {"one", "two", "three"}), block_of(60, {"four", "five"})};
    // The second page begins exactly at the top of "three".
    const std::vector<PageFrame> frames{frame_at(0, 0, 40), frame_at(2000, 40, kInfinity)};
    const PaintList pages = paint(blocks, frames);
    ASSERT_EQ(pages.size(), 2U);
    EXPECT_FLOAT_EQ(pages[0].width, 612);
    EXPECT_FLOAT_EQ(pages[0].height, 792);
    EXPECT_EQ(texts(pages[0]), (std::vector<std::string>{"one", "two"}));
    EXPECT_EQ(texts(pages[1]), (std::vector<std::string>{"three", "four", "five"}));
    // Relative to the page's top-left corner: the text starts on the left margin.
    EXPECT_NEAR(text_item(pages[1], "three").x, 72, 1e-3);
    // The text's y must fall inside its line's 15 pt, between 72 and 87, although the line lies 40
    // px down the column and its page starts at 2000 px.
    EXPECT_GT(text_item(pages[1], "three").y, 72);
    EXPECT_LT(text_item(pages[1], "three").y, 72 + 20 / s);
}

TEST_F(ExportPainting, OverflowingLinesStopAtThePageEdge) {
    std::vector<std::string> words;
    for (int i = 0; i < 60; ++i) words.push_back("w" + std::to_string(i));
    const std::vector<BlockLayout> blocks{block_of(0, words)};
    // With an endless frame only the page edge can cut the 900 pt of lines. The top of w47 is 705
    // pt below the margin and still fits; that of w48 is at 720, exactly on the edge, and is left
    // out.
    const std::vector<PageFrame> frames{frame_at(0, 0, kInfinity)};
    const PaintList pages = paint(blocks, frames);
    ASSERT_EQ(pages.size(), 1U);
    // The lines whose top lies above the page's foot: 720 pt below the top margin, 15 pt a line.
    const auto painted = texts(pages[0]);
    EXPECT_EQ(painted.size(), 48U);
    EXPECT_EQ(painted.back(), "w47");
}

TEST_F(ExportPainting, FootnotesOfBothColumnsUnderOneSeparator) {
    const std::vector<BlockLayout> blocks{block_of(0, {"left"}), block_of(20, {"right"})};
    // Both frames share page top 0, so they make one page of two columns, the second starting 300
    // px to the right with the second block.
    std::vector<PageFrame> frames{frame_at(0, 0, 20, 0, 0), frame_at(0, 20, kInfinity, 1, 300)};
    for (PageFrame& frame : frames) frame.column_width = 200;
    frames[0].footnotes = {{7, 0, 1}};
    frames[1].footnotes = {{8, 0, 1}, {99, 0, 1}};  // 99 has no note
    // The notes are stored in the opposite order to their references, so they have to be found by
    // id, not by position.
    const NotesLayout footnotes{{note_of(8, "second note"), note_of(7, "first note")}};
    const PaintList pages = paint(blocks, frames, &footnotes);
    ASSERT_EQ(pages.size(), 1U);

    const auto galleys = page_footnote_galleys(session.view, footnotes, frames, 1);
    ASSERT_EQ(galleys.size(), 2U);
    // The bottom margin is at 720 pt, or 960 px. Two notes of 20 px end there, so they start at
    // 920 and 940.
    EXPECT_FLOAT_EQ(galleys[0].y, (792 - 72) * s - 40);  // the notes end on the bottom margin
    EXPECT_FLOAT_EQ(galleys[1].y, (792 - 72) * s - 20);
    EXPECT_FLOAT_EQ(galleys[0].x, 10 + 72 * s);  // at the left margin, whatever the column
    // Asking from either column's frame gathers the notes of the whole page.
    EXPECT_EQ(page_footnote_galleys(session.view, footnotes, frames, 0).size(), 2U);

    const auto painted = texts(pages[0]);
    EXPECT_EQ(std::count(painted.begin(), painted.end(), "first note"), 1);
    EXPECT_EQ(std::count(painted.begin(), painted.end(), "second note"), 1);
    const auto rules = lines(pages[0]);
    ASSERT_EQ(rules.size(), 1U);
    // The separator lies 7 px above the first note: 913 px, or 684.75 pt.
    EXPECT_FLOAT_EQ(rules[0].y1, ((792 - 72) * s - 40 - 7) / s);
    EXPECT_FLOAT_EQ(rules[0].x1, 72);
    // A third of the text width between the margins: 612 - 144 = 468, so 156 pt. That is 208 px,
    // wider than the 200 px column, so the column's width plays no part.
    EXPECT_FLOAT_EQ(rules[0].x2, 72 + 468.0F / 3);
    EXPECT_FLOAT_EQ(rules[0].width, 0.75F);

    // When no reference on the page finds its note, there is no separator either.
    frames[0].footnotes = {};
    frames[1].footnotes = {{99, 0, 1}};
    EXPECT_FALSE(footnote_separator(session.view, footnotes, frames, 0));
}

TEST_F(ExportPainting, ColumnRuleOnlyBeforeLaterColumns) {
    const std::vector<BlockLayout> blocks{block_of(0, {"a", "b", "c"})};
    std::vector<PageFrame> frames{frame_at(0, 0, 20, 0, 0), frame_at(0, 20, 40, 0, 160 * s),
                                  frame_at(0, 40, kInfinity, 0, 320 * s)};
    for (PageFrame& frame : frames) {
        frame.setup.columns = 3;
        frame.setup.column_separator = true;
        frame.setup.column_space = 20;
    }
    const PaintList pages = paint(blocks, frames);
    ASSERT_EQ(pages.size(), 1U);
    const auto rules = lines(pages[0]);
    ASSERT_EQ(rules.size(), 2U);
    // Each rule stands half the column space, 10 pt, left of its frame's offset: at 222 and 382
    // pt. The first frame has offset 0 and gets none.
    EXPECT_FLOAT_EQ(rules[0].x1, 72 + 160 - 10);
    EXPECT_FLOAT_EQ(rules[1].x1, 72 + 320 - 10);
    EXPECT_FLOAT_EQ(rules[0].y1, 72);
    // The rule spans the full height between the margins, 792 - 144 = 648 pt, however short the
    // text beside it is.
    EXPECT_FLOAT_EQ(rules[0].y2, 72 + 648);

    for (PageFrame& frame : frames) frame.setup.column_separator = false;
    EXPECT_TRUE(lines(paint(blocks, frames)[0]).empty());
}

TEST_F(ExportPainting, EndnotesBelowTheEndnoteStart) {
    const std::vector<BlockLayout> blocks{block_of(0, {"body"})};
    std::vector<PageFrame> frames{frame_at(0, 0, kInfinity)};
    frames[0].endnote_start = 200;
    const NotesLayout endnotes{{note_of(1, "end one"), note_of(2, "end two")}};
    const auto galleys = page_endnote_galleys(session.view, endnotes, frames[0]);
    ASSERT_EQ(galleys.size(), 2U);
    // The first note starts 14 px below the endnote start, leaving room for the rule halfway at
    // 207; the second follows 20 px later.
    EXPECT_FLOAT_EQ(galleys[0].y, 214);
    EXPECT_FLOAT_EQ(galleys[1].y, 234);
    // A frame without an endnote start shows no endnotes, even when the layout holds some.
    EXPECT_TRUE(page_endnote_galleys(session.view, endnotes, frame_at(0, 0, 1)).empty());

    const PaintList pages = paint(blocks, frames, nullptr, &endnotes);
    // Endnotes come before the body in the item list, although they lie lower on the page.
    EXPECT_EQ(texts(pages[0]), (std::vector<std::string>{"end one", "end two", "body"}));
    const auto rules = lines(pages[0]);
    ASSERT_EQ(rules.size(), 1U);
    EXPECT_FLOAT_EQ(rules[0].y1, 207 / s);  // 5.25 pt below the endnote start
    EXPECT_FLOAT_EQ(rules[0].x1, 72);
}

// Turns on one of each layer so that the index of an item shows its depth: later items cover
// earlier ones.
TEST_F(ExportPainting, BackToFrontOrder) {
    decorations.background = platform::Rgba{255, 255, 0, 255};
    decorations.page_borders.emplace_back(docx::PageBorders{});
    decorations.watermarks.emplace_back(docx::WatermarkSpec::for_text("DRAFT"));
    decorations.line_numbering.emplace_back(LineNumbering{});
    const std::vector<BlockLayout> blocks{block_of(0, {"text"})};
    std::vector<PageFrame> frames{frame_at(0, 0, kInfinity)};
    frames[0].footnotes = {{1, 0, 1}};
    const NotesLayout footnotes{{note_of(1, "note")}};
    std::vector<std::optional<HeaderFooterLayout>> header_footers(1);
    // Header positions are in the same pixels as the page rectangle: x 40 less the page's left
    // edge at 10 gives 30 px, or 22.5 pt.
    header_footers[0] = HeaderFooterLayout{{{40, 30, galley_of("header")}}, {}};
    const PaintList pages =
        paint_pages(session, document, decorations, {blocks, frames, &footnotes, nullptr, header_footers});
    ASSERT_EQ(pages.size(), 1U);
    const auto& items = pages[0].items;
    // One page fill, four border lines, watermark, line number, header, note, separator and body
    // text make 11. The assertion also guards the fixed indices below.
    ASSERT_EQ(items.size(), 11U);
    const auto& page = std::get<PaintRect>(items[0].kind);
    EXPECT_EQ((std::array{page.r, page.g, page.b}), (std::array<std::uint8_t, 3>{255, 255, 0}));
    EXPECT_FLOAT_EQ(page.width, 612);
    for (std::size_t i = 1; i <= 4; ++i) EXPECT_TRUE(std::holds_alternative<PaintLine>(items[i].kind));
    EXPECT_TRUE(std::holds_alternative<PaintRotated>(items[5].kind));
    EXPECT_EQ(std::get<PaintText>(items[6].kind).text, "1");  // the line number
    EXPECT_EQ(std::get<PaintText>(items[7].kind).text, "header");
    EXPECT_NEAR(std::get<PaintText>(items[7].kind).x, 30 / s, 1e-3);
    EXPECT_EQ(std::get<PaintText>(items[8].kind).text, "note");
    EXPECT_TRUE(std::holds_alternative<PaintLine>(items[9].kind));  // its separator
    EXPECT_EQ(std::get<PaintText>(items[10].kind).text, "text");
}

}  // namespace
}  // namespace voru
