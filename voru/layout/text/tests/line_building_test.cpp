/*
 * Checks how runs become lines: where text breaks, how lines are aligned, moved around floats,
 * raised by pictures and shaped, and how the line containers behave when copied. The fixture
 * builds runs through add, lays them out through lines and compares positions with width_of, which
 * measures the same text one character at a time, so few expected values depend on a font's
 * numbers. A run takes its format when it is added, while props set later still reach layout_runs;
 * several tests use that to lay out the same runs again under other settings. The last tests need
 * no fixture and build LineLayout values by hand.
 */
#include "voru/layout/text/line_building.hpp"

#include "voru/layout/text/paragraph_lines.hpp"
#include "voru/layout/tests/layout_test_support.hpp"
#include "voru/layout/text/text_formats.hpp"

#include <cstdint>
#include <deque>
#include <gtest/gtest.h>
#include <limits>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

namespace voru {
namespace {

constexpr float kSize12 = 12.0F * kPxPerPoint;  // 12 pt at zoom 1

class LineBuilding : public test::LayoutTest {
protected:
    docx::ParagraphProps props;
    // A deque leaves its strings in place as it grows at the end; a vector could move them and
    // leave the views in runs dangling.
    std::deque<std::string> texts;  // the runs borrow their text
    std::vector<LayoutRun> runs;
    // Declared after props and texts because run_of uses both while this member is initialised.
    // The size is in half-points, so 40 is 20 pt, larger than the 12 pt text, which lets a test
    // tell which of the two set a line's height.
    LayoutRun mark = run_of("", "<w:sz w:val=\"40\"/>");

    LayoutRun run_of(std::string text_of_run, const std::string& rpr = "<w:sz w:val=\"24\"/>") {
        LayoutRun run;
        run.props.apply_rpr("<w:rPr>" + rpr + "</w:rPr>");
        run.format = run_text_format(session, run.props, props);
        run.text = texts.emplace_back(std::move(text_of_run));
        return run;
    }
    void add(std::string text_of_run, const std::string& rpr = "<w:sz w:val=\"24\"/>") {
        runs.push_back(run_of(std::move(text_of_run), rpr));
    }
    // The width of plain text in the 12 pt regular face.
    float width_of(std::u32string_view chars) {
        // Holds only for runs added with the default properties: another size, or superscript,
        // would measure differently.
        float width = 0;
        for (const char32_t c : chars) width += text.measure_char(session.families.regular, kSize12, c);
        return width;
    }
    ParagraphLines lines(float width, std::span<const FloatRect> floats = {}) {
        return layout_runs(session, runs, mark, props, width, floats);
    }
    // Repeats the 20 pt given to mark above; the two must change together.
    float mark_height() const { return 20.0F * kPxPerPoint * kLineHeightFactor; }
};

std::vector<std::pair<std::size_t, std::size_t>> ranges(const ParagraphLines& lines) {
    std::vector<std::pair<std::size_t, std::size_t>> out;
    for (const LineLayout& line : lines.lines) out.emplace_back(line.start, line.end);
    return out;
}

TEST_F(LineBuilding, BreaksAfterSpacesAndHyphensAndSplitsLongWords) {
    using Ranges = std::vector<std::pair<std::size_t, std::size_t>>;
    // In "aaa bbb" the first b no longer fits, so the line goes back to the break after the space
    // and ends at 4; the hyphen works the same way. "aaaaaaaa" has no such place, so it is cut
    // where the room ends, three characters at a time: 3, 6, 8.
    const struct {
        std::string text;
        std::u32string fits;  // what the room holds, with the first character that overflows
        Ranges expected;
    } cases[] = {
        {"aaa bbb", U"aaa b", {{0, 4}, {4, 7}}},
        {"aaa-bbb", U"aaa-b", {{0, 4}, {4, 7}}},
        {"aaaaaaaa", U"aaaa", {{0, 3}, {3, 6}, {6, 8}}},
    };
    for (const auto& c : cases) {
        runs.clear();
        add(c.text);
        // Room for all but the last character of `fits`.
        const float width = width_of(c.fits) - 0.5F;
        EXPECT_EQ(ranges(lines(width)), c.expected) << c.text;
    }
    // A line holds at least one character however narrow.
    runs.clear();
    add("ab");
    EXPECT_EQ(ranges(lines(1.0F)), (Ranges{{0, 1}, {1, 2}}));
}

TEST_F(LineBuilding, TrailingSpacesNeitherBreakNorCountForAlignment) {
    add("abc      ");
    props.alignment = docx::ParagraphAlignment::Right;
    const ParagraphLines right = lines(width_of(U"abc") + 40.0F);
    ASSERT_EQ(right.lines.size(), 1U);
    // The line's range still covers all six spaces, 3 to 8, although the next check finds it
    // placed as if it ended after "abc". Were the spaces counted, x would come out below 40.
    EXPECT_EQ(right.lines[0].end, 9U);
    EXPECT_NEAR(right.lines[0].x, 40.0F, 0.001F);
}

TEST_F(LineBuilding, EmptyLinesTakeTheMarksHeightAndBreaksAreRecorded) {
    // No run has been added yet, so this is the paragraph with nothing but its mark.
    const ParagraphLines empty = lines(300);
    ASSERT_EQ(empty.lines.size(), 1U);
    EXPECT_FLOAT_EQ(empty.lines[0].height, mark_height());
    EXPECT_FLOAT_EQ(empty.height, mark_height());

    add("a\n\nb");
    const ParagraphLines two_breaks = lines(300);
    ASSERT_EQ(two_breaks.lines.size(), 3U);
    EXPECT_FLOAT_EQ(two_breaks.lines[1].height, mark_height());
    // The characters are a at 0, breaks at 1 and 2, and b at 3. The middle line is therefore empty
    // at 2, and next() steps over its own break to 3.
    EXPECT_EQ(two_breaks.lines[1].start, 2U);
    EXPECT_EQ(two_breaks.lines[1].next(), 3U);
    // Plain line breaks split lines but are not listed.
    EXPECT_TRUE(two_breaks.break_lines().empty());

    runs.clear();
    // The hex escape stops at the t, which is not a hex digit, so \x0E is character 3, "two" is 4
    // to 6 and \f is 7.
    add("one\x0Etwo\f");
    const ParagraphLines page_break = lines(300);
    ASSERT_EQ(page_break.lines.size(), 3U);
    EXPECT_EQ(page_break.lines[1].start, 4U);
    EXPECT_EQ(page_break.lines[1].end, 7U);
    EXPECT_EQ(page_break.lines[2].start, 8U);
    EXPECT_FLOAT_EQ(page_break.lines[2].height, mark_height());
    // The empty line after \f stands below two 12 pt lines, and only its own height comes from the
    // larger mark.
    EXPECT_FLOAT_EQ(page_break.lines[2].y, 2.0F * kSize12 * kLineHeightFactor);
    // The lists hold the index of the line that follows the break: \x0E and \f both count as
    // breaks, but only \f as a page break.
    EXPECT_EQ(page_break.break_lines(), (std::vector<std::size_t>{1, 2}));
    EXPECT_EQ(page_break.page_break_lines(), (std::vector<std::size_t>{2}));
}

TEST_F(LineBuilding, DefaultTabStopsEvery36PointsFromTheIndentEdge) {
    add("\tx");
    // In points: from 40 the tab reaches 72, from 36 it also goes on to 72 because a stop already
    // reached does not count, and from 0 it reaches 36.
    for (const float at : {40.0F, 36.0F, 0.0F}) {
        props.first_line = at;
        const ParagraphLines result = lines(1000);
        const LineLayout& line = result.lines.at(0);
        const float target = at < 36.0F ? 36.0F : 72.0F;
        // The first-line indent is in line.x and the galley starts at 0, so both are added to get
        // the distance from the indent edge.
        EXPECT_NEAR(line.x + line.galley()->x_of_char(1), target * kPxPerPoint, 0.001F) << at;
    }
    // With a left indent, default stops still count from the indent edge.
    props.first_line = 0;
    props.indent_left = 10;
    // Measured from the line's own start. A stop counted from the margin instead would give 26 pt
    // here.
    EXPECT_NEAR(lines(1000).lines[0].galley()->x_of_char(1), 36.0F * kPxPerPoint, 0.001F);
}

// Text without spaces in Chinese or Japanese breaks between any two of its characters,
// except before punctuation that closes, which stays with the character before it.
TEST_F(LineBuilding, BreaksBetweenCjkCharactersButNotBeforeClosingPunctuation) {
    // Eight characters come before the full stop, which is character 8, and twelve after it.
    add("季度报告季度报告。季度报告季度报告季度报告");
    const float width = width_of(U"季度报告季度报告");
    // Makes sure the eighth character has a width of its own; without one the room would not tell
    // seven characters from eight.
    ASSERT_GT(width, width_of(U"季度报告季度报"));
    const ParagraphLines result = lines(width);
    ASSERT_GE(result.lines.size(), 3u);
    // Eight characters fit, but the next is the full stop, which may not begin a line. The break
    // moves back one, so character 7 goes down together with it.
    EXPECT_EQ(result.lines[0].end, 7u);
    EXPECT_EQ(result.lines[1].start, 7u);
    for (const LineLayout& line : result.lines) EXPECT_LE(line.galley()->size().width, width + 0.01F);
}

// A table of contents laid out for a wider page keeps its stops after the margins change.
class TabStops : public LineBuilding {};

TEST_F(TabStops, PastTheRightMarginStayOnOneLine) {
    add("Quarterly Report\t1");
    // The room is 400 pt and the stops below are at 470 pt or more, so reaching one as it stands
    // would carry the text out of the line.
    const float width = 400.0F * kPxPerPoint;
    const struct {
        docx::TabAlignment alignment;
        float indent_left;  // points
    } cases[] = {
        {docx::TabAlignment::Right, 0},
        {docx::TabAlignment::Right, 20},
        {docx::TabAlignment::Left, 0},
        {docx::TabAlignment::Center, 0},
        {docx::TabAlignment::Decimal, 10},
    };
    for (const auto& c : cases) {
        props.indent_left = c.indent_left;
        props.tabs = {{470.0F + c.indent_left, docx::TabLeaderKind::Dot, c.alignment}};
        const ParagraphLines result = lines(width);
        // A tab that could not reach its stop might push the number onto a second line, so the
        // count is checked before the positions.
        ASSERT_EQ(result.lines.size(), 1U) << static_cast<int>(c.alignment) << " " << c.indent_left;
        const LineLayout& line = result.lines[0];
        // The page number ends at the line's end; the leader fills the room before it.
        EXPECT_NEAR(line.x + line.galley()->size().width, width, 0.01F);
        ASSERT_EQ(line.leaders().size(), 1U);
        EXPECT_NEAR(line.leaders()[0].x0, width_of(U"Quarterly Report"), 0.001F);
        EXPECT_NEAR(line.leaders()[0].x1, width - width_of(U"1"), 0.01F);
    }
    // A stop inside the line is kept as it is.
    props.indent_left = 0;
    props.tabs = {{300.0F, docx::TabLeaderKind::Dot, docx::TabAlignment::Right}};
    const ParagraphLines inside = lines(width);
    ASSERT_EQ(inside.lines.size(), 1U);
    // The text ends at 300 pt, not at the 400 pt edge, which shows that only stops beyond the room
    // are brought in.
    EXPECT_NEAR(inside.lines[0].x + inside.lines[0].galley()->size().width, 300.0F * kPxPerPoint, 0.01F);
}

TEST_F(LineBuilding, RightAndDecimalStopsAlignNumbersWithLeaders) {
    add("Total\t1234.56");
    props.tabs = {{300.0F, docx::TabLeaderKind::Dot, docx::TabAlignment::Right}};
    const ParagraphLines right = lines(1000);
    const LineLayout& right_line = right.lines.at(0);
    // With a right stop it is the end of "1234.56" that lands on 300 pt, so the number begins its
    // own width before that.
    EXPECT_NEAR(right_line.x + right_line.galley()->size().width, 300.0F * kPxPerPoint, 0.01F);
    ASSERT_EQ(right_line.leaders().size(), 1U);
    const TabLeader leader = right_line.leaders()[0];
    EXPECT_EQ(leader.kind, docx::TabLeaderKind::Dot);
    // The leader fills exactly the tab's gap, from the end of "Total" to the start of the number.
    EXPECT_NEAR(leader.x0, width_of(U"Total"), 0.001F);
    EXPECT_NEAR(leader.x1, 300.0F * kPxPerPoint - width_of(U"1234.56"), 0.01F);
    EXPECT_FLOAT_EQ(leader.size, kSize12);
    // The baseline lies 0.212 of the font size above the line's bottom, 3.392 px for 16 px text.
    EXPECT_FLOAT_EQ(leader.baseline, right_line.height - 0.212F * kSize12);
    EXPECT_EQ(leader.colour, kDefaultTextColour);

    props.tabs = {{300.0F, docx::TabLeaderKind::None, docx::TabAlignment::Decimal}};
    const ParagraphLines decimal = lines(1000);
    const LineLayout& decimal_line = decimal.lines.at(0);
    // "Total" is 0 to 4, the tab 5 and "1234" 6 to 9, so character 10 is the decimal point, and
    // that is what stands on the stop.
    EXPECT_NEAR(decimal_line.galley()->x_of_char(10), 300.0F * kPxPerPoint, 0.01F);
    EXPECT_TRUE(decimal_line.leaders().empty());

    // A bar stop never stops text: the tab goes to the next default stop.
    props.tabs = {{20.0F, docx::TabLeaderKind::Dot, docx::TabAlignment::Bar}};
    runs.clear();
    add("\tx");
    EXPECT_NEAR(lines(1000).lines[0].galley()->x_of_char(1), 36.0F * kPxPerPoint, 0.001F);
}

TEST_F(LineBuilding, LinesStepAroundFloats) {
    add(std::string(120, 'a'));
    const FloatRect left_float{0, 0, 200, 50};
    const ParagraphLines beside = lines(400, std::span(&left_float, 1));
    ASSERT_GE(beside.lines.size(), 4U);
    // The first three lines begin above the float's bottom at 50, so they start at its right edge
    // and have 200 of the 400 px left.
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_LT(beside.lines[i].y, 50.0F);
        EXPECT_FLOAT_EQ(beside.lines[i].x, 200.0F);
    }
    // The first line starts at 0, so its end is also the number of characters in it.
    EXPECT_LE(width_of(std::u32string(beside.lines[0].end, U'a')), 200.0F);
    const LineLayout& below = beside.lines[3];
    EXPECT_GE(below.y, 50.0F);
    EXPECT_FLOAT_EQ(below.x, 0.0F);
    // Below the float the whole 400 px are free again, so more characters fit than beside it.
    EXPECT_GT(below.end - below.start, beside.lines[0].end);

    // Leaves a strip of only 20 px. The line is expected below the float instead of being squeezed
    // into that strip.
    const FloatRect wide_float{0, 0, 380, 50};
    const ParagraphLines moved = lines(400, std::span(&wide_float, 1));
    EXPECT_FLOAT_EQ(moved.lines[0].y, 50.0F);
    EXPECT_FLOAT_EQ(moved.lines[0].x, 0.0F);

    // A NaN edge makes comparisons false, and a full-width float without a finite bottom would
    // leave no place below it to move to. Both have to be passed over, leaving the line at the
    // top.
    const FloatRect hostile[] = {{0, 0, std::numeric_limits<float>::quiet_NaN(), 50},
                                 {0, 0, 400, std::numeric_limits<float>::infinity()}};
    EXPECT_FLOAT_EQ(lines(400, hostile).lines[0].y, 0.0F);
}

TEST_F(LineBuilding, FloatFreeIntervalsTakeTheWidestLeftmostGap) {
    // In a room of 400 these leave gaps of 100, 150 and 50 px, at 0, 150 and 350; the middle one
    // is the widest.
    const FloatRect floats[] = {{100, 0, 150, 20}, {300, 0, 350, 20}};
    const FreeInterval gap = float_free_intervals(floats, 0, 10, 400);
    EXPECT_FLOAT_EQ(gap.x, 150.0F);
    EXPECT_FLOAT_EQ(gap.width, 150.0F);
    // A band that starts at 25 is below both floats, which end at 20, so nothing narrows it.
    EXPECT_FLOAT_EQ(float_free_intervals(floats, 25, 10, 400).width, 400.0F);
}

TEST_F(LineBuilding, InlinePicturesRaiseTheLineAndAnchoredOnesTakeNoRoom) {
    docx::Body body =
        test::body_of("<w:p><w:r><w:rPr><w:sz w:val=\"24\"/></w:rPr><w:t>ab</w:t></w:r>" +
                      test::drawing_run(true, 952500, 952500, "<w:rPr><w:sz w:val=\"24\"/></w:rPr>") + "</w:p>");
    const ParagraphRuns collected = collect_paragraph_runs(session, styles, *body.blocks[0]->paragraph(), props);
    ParagraphLines result = layout_runs(session, collected.runs, collected.mark, props, 1000, {});
    ASSERT_EQ(result.lines.size(), 1U);
    // The picture stands on the baseline: its 100 px above plus the 3.392 px that 16 px text takes
    // below make 103.392.
    EXPECT_NEAR(result.lines[0].height, 103.392F, 0.0001F);
    ASSERT_EQ(result.inline_objects().size(), 1U);
    const InlineObject& picture = result.inline_objects()[0];
    // The drawing's single character follows "ab", at 0 and 1.
    EXPECT_EQ(picture.char_index, 2U);
    EXPECT_NEAR(picture.rect.x0, width_of(U"ab"), 0.001F);
    EXPECT_NEAR(picture.rect.x1, width_of(U"ab") + 100.0F, 0.001F);
    EXPECT_NEAR(picture.rect.y1, 100.0F, 0.001F);
    EXPECT_NEAR(picture.rect.y0, picture.rect.y1 - 100.0F, 0.001F);

    // An exact rule overrides the content: 12 pt is 16 px, however tall the picture.
    props.line_rule = docx::LineRule::Exact;
    props.line_points = 12;
    const ParagraphRuns exact = collect_paragraph_runs(session, styles, *body.blocks[0]->paragraph(), props);
    EXPECT_FLOAT_EQ(layout_runs(session, exact.runs, exact.mark, props, 1000, {}).lines[0].height, 16.0F);

    props = {};
    // The runs collected so far borrow their text from the body replaced here, so collected and
    // exact are not used below.
    body = test::body_of("<w:p><w:r><w:rPr><w:sz w:val=\"24\"/></w:rPr><w:t>ab</w:t></w:r>" +
                         test::drawing_run(false, 952500, 952500) +
                         "<w:r><w:rPr><w:sz w:val=\"24\"/></w:rPr>"
                         "<w:t>c</w:t></w:r></w:p>");
    const ParagraphRuns anchored = collect_paragraph_runs(session, styles, *body.blocks[0]->paragraph(), props);
    // Measured 0: "ab", the drawing and "c" fit in exactly the width of "abc".
    result = layout_runs(session, anchored.runs, anchored.mark, props, width_of(U"abc"), {});
    ASSERT_EQ(result.lines.size(), 1U);
    const auto glyphs = result.lines[0].galley()->glyphs();
    ASSERT_EQ(glyphs.size(), 4U);
    // The anchored drawing keeps a glyph, a space with an advance, so that glyphs and characters
    // still match one to one; only the measuring for line breaks takes it as 0.
    EXPECT_EQ(glyphs[2].chr, U' ');
    EXPECT_GT(glyphs[2].advance, 0.0F);
    EXPECT_TRUE(result.inline_objects().empty());
}

TEST_F(LineBuilding, EveryLineIsShapedOnceAndAgainWhenJustified) {
    add("aaaa bbbb cccc dddd eeee ffff");
    // Room for two words but not the first letter of a third, which makes three lines of two
    // words.
    const float width = width_of(U"aaaa bbbb c") - 0.5F;
    // The counter keeps running, so each layout is judged by the difference from a reading taken
    // just before it.
    std::uint64_t before = text.layout_calls();
    const ParagraphLines left = lines(width);
    ASSERT_EQ(left.lines.size(), 3U);
    EXPECT_EQ(text.layout_calls() - before, 3U);

    props.alignment = docx::ParagraphAlignment::Justify;
    before = text.layout_calls();
    const ParagraphLines justified = lines(width);
    ASSERT_EQ(justified.lines.size(), 3U);
    // Three calls shape the lines, and the first two lines are shaped a second time with their
    // spaces widened.
    EXPECT_EQ(text.layout_calls() - before, 5U);  // the last line is not justified
    const LineLayout& first = justified.lines[0];
    // The justified line's last word ends at the room's edge; the last line stays left.
    EXPECT_NEAR(first.galley()->x_of_char(8) + text.measure_char(session.families.regular, kSize12, U'b'), width, 0.01F);
    EXPECT_FLOAT_EQ(justified.lines[2].x, 0.0F);
    EXPECT_FLOAT_EQ(justified.lines[2].galley()->x_of_char(1), width_of(U"e"));
}

TEST_F(LineBuilding, EveryCharacterHasOneGlyphInItsLine) {
    add("Tab\there, ");
    // Writing ß in capitals as SS would give two glyphs for one character, which the counts below
    // would show.
    add("caps ÿß\r\v", "<w:sz w:val=\"24\"/><w:caps/>");
    add("\xE2\x80\x8B end", "<w:sz w:val=\"24\"/><w:vertAlign w:val=\"superscript\"/>");
    const ParagraphLines result = lines(80);
    std::size_t glyphs = 0;
    for (const LineLayout& line : result.lines) {
        EXPECT_EQ(line.galley()->glyphs().size(), line.end - line.start);
        glyphs += line.galley()->glyphs().size();
    }
    // The runs hold 10, 9 and 5 characters. The sum reaches 24 only if \r, \v and the zero-width
    // space have glyphs as well; a break such as \n would lie outside its line's range.
    EXPECT_EQ(glyphs, 24U);
    EXPECT_EQ(result.lines.back().next(), 24U);
}

TEST_F(LineBuilding, SameParagraphStyleComparesStyleIds) {
    // The style ids are A, none and A, at indexes 0 to 2.
    const docx::Body body = test::body_of(
        "<w:p><w:pPr><w:pStyle w:val=\"A\"/></w:pPr></w:p><w:p/><w:p><w:pPr><w:pStyle w:val=\"A\"/></w:pPr></w:p>");
    const docx::Paragraph& styled = *body.blocks[0]->paragraph();
    const docx::Paragraph& plain = *body.blocks[1]->paragraph();
    EXPECT_TRUE(same_paragraph_style(body.blocks, 2, styled));
    EXPECT_FALSE(same_paragraph_style(body.blocks, 1, styled));
    EXPECT_TRUE(same_paragraph_style(body.blocks, 1, plain));
    // Index 3 is past the end, and having no block there does not count as having no style.
    EXPECT_FALSE(same_paragraph_style(body.blocks, 3, plain));
}

TEST(LineList, CopiesShareTheLinesUntilOneIsWritten) {
    LineList first{LineLayout{.start = 0, .end = 4}, LineLayout{.start = 4, .end = 9}};
    // Const, so that indexing it below is a read and cannot give it lines of its own.
    const LineList copy = first;
    EXPECT_TRUE(copy.shares(first));
    // Asking the non-const list for data() does not count as a write: separate lines would have
    // another address.
    EXPECT_EQ(copy.data(), first.data());

    first[1].end = 7;  // the writer gets lines of its own; the copy keeps its own values
    EXPECT_FALSE(copy.shares(first));
    EXPECT_EQ(copy[1].end, 9U);
    EXPECT_EQ(first[1].end, 7U);

    LineList grown = copy;
    // Growing has to separate the lists first, or copy would gain the third line too.
    grown.push_back(LineLayout{.start = 9, .end = 12});
    EXPECT_EQ(copy.size(), 2U);
    EXPECT_EQ(grown.back().end, 12U);
    const std::span<const LineLayout> read = grown;
    EXPECT_EQ(read.size(), 3U);
    EXPECT_TRUE(LineList{}.empty());

    // Resizing makes a list of its own as well, keeping the lines it had.
    LineList resized = copy;
    resized.resize(3);
    EXPECT_EQ(copy.size(), 2U);
    ASSERT_EQ(resized.size(), 3U);
    EXPECT_EQ(resized[1].end, 9U);
    // A line added by resizing is a default one, so its end is 0.
    EXPECT_EQ(resized[2].end, 0U);
    resized.resize(0);
    EXPECT_TRUE(resized.empty());
    // The list has two lines, so 2 is the first index out of range.
    EXPECT_THROW((void)copy.at(2), std::out_of_range);
}

TEST(ParagraphLines, GalleyHeightsReadAsSetAndCopiesKeepTheirOwn) {
    ParagraphLines lines;
    // Two equal heights and one other, so that a galley height read from the wrong line can show
    // up.
    lines.lines = LineList{LineLayout{.start = 0, .end = 4, .height = 20},
                           LineLayout{.start = 4, .end = 9, .height = 20},
                           LineLayout{.start = 9, .end = 9, .height = 30}};
    // Each step sets one line's galley height; every line's reads as set, or as the line's
    // height where none was.
    struct Step {
        std::size_t line;
        float height;
        std::vector<float> read;
    };
    const Step steps[] = {
        {1, 20, {20, 20, 30}}, {1, 24, {20, 24, 30}}, {0, 18, {18, 24, 30}}, {2, 12, {18, 24, 12}},
        {1, 26, {18, 26, 12}}, {1, 20, {18, 20, 12}}, {0, 20, {20, 20, 12}}, {2, 30, {20, 20, 30}},
    };
    ParagraphLines before = lines;
    for (const Step& step : steps) {
        // Taken just before the write, so the loop can check that it still reads as the list did
        // after the previous step.
        const ParagraphLines copy = lines;
        lines.set_galley_height(step.line, step.height);
        for (std::size_t k = 0; k < step.read.size(); ++k) {
            const std::string where = std::to_string(step.line) + " " + std::to_string(step.height) + " line " +
                                      std::to_string(k);
            EXPECT_EQ(lines.galley_height(k), step.read[k]) << where;
            EXPECT_EQ(copy.galley_height(k), before.galley_height(k)) << where;
        }
        before = lines;
    }

    // The other lists of a copy are its own as well.
    ParagraphLines copy = lines;
    lines.add_break(1, true);
    lines.add_inline_object({2, {0, 0, 4, 4}});
    EXPECT_EQ(lines.break_lines(), (std::vector<std::size_t>{1}));
    EXPECT_EQ(lines.page_break_lines(), (std::vector<std::size_t>{1}));
    EXPECT_EQ(lines.inline_objects().size(), 1U);
    EXPECT_TRUE(copy.break_lines().empty());
    EXPECT_TRUE(copy.inline_objects().empty());
    // Now the copy is written, to check the other direction: lines must keep its single break.
    copy.set_breaks({1, 2}, {2});
    EXPECT_EQ(copy.break_lines(), (std::vector<std::size_t>{1, 2}));
    EXPECT_EQ(lines.break_lines(), (std::vector<std::size_t>{1}));
}

}  // namespace
}  // namespace voru

namespace voru {
namespace {

TEST(LinesMeeting, TheLinesWhoseBandsMeetTheRange) {
    // Five bands of 10 px without gaps, from 0 to 50, so a range edge at a multiple of 10 can
    // touch two lines.
    std::vector<LineLayout> lines(5);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        lines[i].y = 10.0F * static_cast<float>(i);
        lines[i].height = 10;
    }
    const struct {
        float top, bottom;
        std::size_t first, count;
    } cases[] = {
        {-20, -5, 0, 0},  // above every line
        {-5, 0, 0, 1},  // touching the first line's top
        {12, 18, 1, 1},  // inside one line
        {10, 20, 0, 3},  // touching the first line's bottom and the third's top
        {-100, 100, 0, 5},
        {51, 60, 5, 0},  // below every line
    };
    for (const auto& c : cases) {
        const std::span<const LineLayout> met = lines_meeting(lines, c.top, c.bottom);
        EXPECT_EQ(met.size(), c.count) << c.top << " " << c.bottom;
        // The result is a view into the same vector, so the distance between the data pointers is
        // the index of the first line met; an empty result is judged by its count alone.
        if (!met.empty()) EXPECT_EQ(met.data() - lines.data(), static_cast<std::ptrdiff_t>(c.first));
    }
    EXPECT_TRUE(lines_meeting({}, 0, 100).empty());
}

}  // namespace
}  // namespace voru
