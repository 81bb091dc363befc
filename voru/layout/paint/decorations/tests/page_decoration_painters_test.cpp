/*
 * Checks the shapes painted for page borders, watermarks and line numbers against positions worked
 * out by hand. The tests set up frames and line blocks directly, without running a layout, and
 * pair them with decoration records whose lists run parallel by section index. The painters return
 * shapes as variants, which small helpers turn into plain lines or strings for comparison.
 * Expected lengths are written in points times kPxPerPoint, which is 4/3, so a 72 pt margin is 96
 * px.
 */
#include "voru/layout/paint/decorations/page_decoration_painters.hpp"

#include "voru/layout/paint/tests/paint_test_support.hpp"
#include "voru/layout/tests/layout_test_support.hpp"

#include <gtest/gtest.h>
#include <limits>
#include <numbers>

namespace voru {
namespace {

constexpr float kInfinity = std::numeric_limits<float>::infinity();

// start_y and end_y cut a slice out of the endless column in which the blocks are stacked, while
// page_top places the page itself. Two frames with the same page_top therefore stand for columns
// of one page, set apart by column_offset. start_block may name a block before the one the slice
// begins in, as the tests that leave it at 0 do.
PageFrame frame_at(float page_top, float start_y, float end_y, std::size_t start_block = 0, float column_offset = 0) {
    PageFrame frame;
    frame.setup = docx::PageSetup::from_sect_pr("");  // 612 x 792 pt, one-inch margins
    const float s = kPxPerPoint;
    frame.page_rect = {0, page_top, frame.setup.width * s, page_top + frame.setup.height * s};
    frame.start_y = start_y;
    frame.end_y = end_y;
    frame.start_block = start_block;
    frame.column_offset = column_offset;
    return frame;
}

// A block of `count` lines of 20 px from `top` in the endless column.
BlockLayout lines_block(float top, std::size_t count, std::size_t section = 0) {
    // Line tops are relative to the block: with top 120, the second line has y 20 and lies at 140
    // in the column.
    BlockLayout block;
    block.origin_y = top;
    block.block_top = top;
    block.block_height = 20 * static_cast<float>(count);
    block.section = section;
    for (std::size_t i = 0; i < count; ++i) {
        LineLayout line;
        line.y = 20 * static_cast<float>(i);
        line.height = 20;
        block.lines.lines.push_back(line);
    }
    return block;
}

// Shapes of other kinds are dropped, so a count of the result says nothing about fills or text.
std::vector<ShapeLine> lines_of(const PageShapes& shapes) {
    std::vector<ShapeLine> lines;
    for (const PageShape& shape : shapes)
        if (const auto* line = std::get_if<ShapeLine>(&shape.kind)) lines.push_back(*line);
    return lines;
}

// Unlike lines_of this accepts text shapes alone: std::get throws on another kind, so a stray
// shape fails the test instead of being passed over.
std::vector<std::string> numbers_of(const PageShapes& shapes) {
    std::vector<std::string> out;
    for (const PageShape& shape : shapes) out.push_back(std::get<ShapeText>(shape.kind).text);
    return out;
}

// The session comes from LayoutTest. The helpers below give the borders, watermarks and numbering
// lists the same length, one entry per section, and leave an empty optional where a test wants no
// such decoration.
class PageDecorationPainters : public test::LayoutTest {
protected:
    PageDecorations with_border(docx::PageBorders borders) {
        PageDecorations decorations;
        decorations.page_borders.emplace_back(std::move(borders));
        decorations.watermarks.emplace_back();
        decorations.line_numbering.emplace_back();
        return decorations;
    }
    PageDecorations with_watermark(docx::WatermarkSpec watermark) {
        PageDecorations decorations;
        decorations.page_borders.emplace_back();
        decorations.watermarks.emplace_back(std::move(watermark));
        decorations.line_numbering.emplace_back();
        return decorations;
    }
    static PageDecorations with_numbering(std::vector<std::optional<LineNumbering>> numbering) {
        PageDecorations decorations;
        // The sizes must be read before numbering is moved into the record below; a moved-from
        // vector can be empty, and the other two lists would then have no entry for the sections.
        decorations.page_borders.resize(numbering.size());
        decorations.watermarks.resize(numbering.size());
        decorations.line_numbering = std::move(numbering);
        return decorations;
    }
    // Painting line numbers looks up block i as body paragraph i, so the body needs a paragraph
    // for each block index a test lays out. Two are enough until a test replaces the body.
    docx::Document document = test::document_with_body("<w:p/><w:p/>");
};

TEST_F(PageDecorationPainters, BorderRectangleFromPageOrText) {
    const float s = kPxPerPoint;
    const PageFrame frame = frame_at(100, 0, kInfinity);
    docx::BorderSpec spec;
    spec.space = 24;
    spec.colour = "00FF00";
    for (const bool from_page : {true, false}) {
        const auto shapes = paint_page_border_and_watermark(session, with_border({spec, false, from_page}), frame, 0);
        const auto lines = lines_of(shapes);
        ASSERT_EQ(lines.size(), 4U);
        // The 24 pt space counts inwards from the page edge or outwards from the text. From the
        // page the inset is 24 pt, or 32 px; from the text it is the 72 pt margin less 24, so 48
        // pt or 64 px. The top line then lies at y 132 or 164, as the page starts at 100.
        const float inset = from_page ? 24 * s : (72 - 24) * s;
        // Top from left to right, then right, bottom and left going round.
        EXPECT_FLOAT_EQ(lines[0].x1, inset);
        EXPECT_FLOAT_EQ(lines[0].y1, 100 + inset);
        EXPECT_FLOAT_EQ(lines[0].x2, 612 * s - inset);
        EXPECT_FLOAT_EQ(lines[1].y2, 100 + 792 * s - inset);
        EXPECT_FLOAT_EQ(lines[2].x2, inset);
        EXPECT_FLOAT_EQ(lines[3].y2, 100 + inset);
        EXPECT_EQ(lines[0].colour, (platform::Rgba{0, 255, 0, 255}));
    }
    // Past the decorations, or a section without a border: nothing.
    EXPECT_TRUE(paint_page_border_and_watermark(session, with_border({spec, false, true}), frame, 1).empty());
    // Here the section has an entry in the borders list but the optional is empty, which is a
    // different path from the index past the end above.
    EXPECT_TRUE(paint_page_border_and_watermark(session, with_numbering({std::nullopt}), frame, 0).empty());
}

TEST_F(PageDecorationPainters, DoubleAndShadowedBorders) {
    const float s = kPxPerPoint;
    const PageFrame frame = frame_at(0, 0, kInfinity);
    docx::BorderSpec spec;
    spec.style = docx::BorderStyle::Double;
    // Sizes are eighths of a point, so 8 is 1 pt and the line width w below equals s.
    spec.size = 8;
    // Both lines of a side are pushed one after the other, so the pairs are 0 and 1 for the top, 2
    // and 3 for the right, 4 and 5 for the bottom, 6 and 7 for the left.
    const auto doubled = lines_of(paint_page_border_and_watermark(session, with_border({spec, false, true}), frame, 0));
    ASSERT_EQ(doubled.size(), 8U);
    // Each second line lies 2 x width towards the inside of the page.
    const float w = s;
    EXPECT_FLOAT_EQ(doubled[1].y1, doubled[0].y1 + 2 * w);  // top: down
    EXPECT_FLOAT_EQ(doubled[3].x1, doubled[2].x1 - 2 * w);  // right: left
    EXPECT_FLOAT_EQ(doubled[5].y1, doubled[4].y1 - 2 * w);  // bottom: up
    EXPECT_FLOAT_EQ(doubled[7].x1, doubled[6].x1 + 2 * w);  // left: right
    EXPECT_EQ(doubled[0].colour, (platform::Rgba{0, 0, 0, 255}));

    // A border of size 0 is a quarter point wide; its shadow sits 2 pt off, three times as thick.
    docx::BorderSpec thin;
    thin.size = 0;
    const auto shadowed = lines_of(paint_page_border_and_watermark(session, with_border({thin, true, true}), frame, 0));
    // Four border lines come first, then the shadow along the right and along the bottom. The top
    // and left sides cast none.
    ASSERT_EQ(shadowed.size(), 6U);
    EXPECT_FLOAT_EQ(shadowed[0].width, 0.25F * s);
    const ShapeLine& right = shadowed[4];
    const ShapeLine& bottom = shadowed[5];
    EXPECT_FLOAT_EQ(right.x1, shadowed[1].x1 + 2 * s);
    EXPECT_FLOAT_EQ(right.y1, shadowed[1].y1 + 2 * s);
    EXPECT_FLOAT_EQ(bottom.y1, shadowed[2].y1 + 2 * s);
    EXPECT_FLOAT_EQ(bottom.x2, shadowed[2].x2 + 2 * s);
    // The tripling works on the stated size and the floor comes afterwards. Tripling the width
    // already raised to the floor would give 0.75 pt here.
    EXPECT_FLOAT_EQ(right.width, 0.25F * s);  // three times nothing is still the quarter-point floor

    docx::BorderSpec wide;
    wide.size = 16;
    const auto heavy = lines_of(paint_page_border_and_watermark(session, with_border({wide, true, true}), frame, 0));
    ASSERT_EQ(heavy.size(), 6U);
    // Size 16 is 2 pt, so this shadow lies 4 pt off and is 6 pt thick. Together with the size 0
    // case it shows that the offset grows with the border but does not shrink to nothing.
    EXPECT_FLOAT_EQ(heavy[4].x1, heavy[1].x1 + 4 * s);
    EXPECT_FLOAT_EQ(heavy[4].width, 6 * s);
}

TEST_F(PageDecorationPainters, WatermarkAngleSizeAndColour) {
    const float s = kPxPerPoint;
    PageFrame portrait = frame_at(0, 0, kInfinity);
    PageFrame landscape = portrait;
    // The page rectangle has to be rebuilt after the swap, since it was computed from the portrait
    // size.
    std::swap(landscape.setup.width, landscape.setup.height);
    landscape.page_rect = {0, 0, landscape.setup.width * s, landscape.setup.height * s};

    const auto watermark_on = [&](const PageFrame& frame, docx::WatermarkSpec spec) {
        const auto shapes = paint_page_border_and_watermark(session, with_watermark(std::move(spec)), frame, 0);
        EXPECT_EQ(shapes.size(), 1U);
        // The EXPECT above does not stop the lambda, and at() throws when nothing was painted,
        // where an index would read past the end.
        return std::get<ShapeRotatedText>(shapes.at(0).kind);
    };
    const auto upright = watermark_on(portrait, docx::WatermarkSpec::for_text("CONFIDENTIAL"));
    const auto flat = watermark_on(landscape, docx::WatermarkSpec::for_text("CONFIDENTIAL"));
    // Rising from the bottom left, steeper on a portrait page than on a landscape one.
    EXPECT_LT(upright.angle, -std::numbers::pi_v<float> / 4);
    // Angles are negative because y grows downwards. The diagonal of a 612 x 792 page rises at
    // about 52 degrees and that of the turned page at about 38, so 45 degrees separates the two.
    EXPECT_GT(flat.angle, -std::numbers::pi_v<float> / 4);
    EXPECT_LT(flat.angle, 0);
    EXPECT_FLOAT_EQ(upright.centre_x, 306 * s);
    EXPECT_FLOAT_EQ(upright.centre_y, 396 * s);
    // Light grey at half opacity, premultiplied.
    EXPECT_EQ(upright.colour, (platform::Rgba{96, 96, 96, 128}));
    EXPECT_EQ(upright.text, "CONFIDENTIAL");
    ASSERT_TRUE(upright.galley);

    docx::WatermarkSpec letter{"I", "", "FF0000", false, true};
    const auto big = watermark_on(landscape, letter);
    EXPECT_FLOAT_EQ(big.angle, 0);
    // One letter could grow until it fills the page, so it stops at the upper limit of 400. The
    // size is stored divided by s, which gives 300; the 400 letters further down end at the lower
    // limit of 8, stored as 6.
    EXPECT_FLOAT_EQ(big.size, 400 / s);
    EXPECT_EQ(big.colour, (platform::Rgba{255, 0, 0, 255}));

    const auto small = watermark_on(portrait, {std::string(400, 'W'), "", "nonsense", false, false});
    EXPECT_FLOAT_EQ(small.size, 8 / s);
    // A colour that cannot be read falls back to the light grey 192, here at full opacity. The
    // half opaque default above is the same grey premultiplied: 192 x 128 / 255 is about 96.
    EXPECT_EQ(small.colour, (platform::Rgba{192, 192, 192, 255}));
}

TEST_F(PageDecorationPainters, LineNumbersCountByAndPlacement) {
    const float s = kPxPerPoint;
    const std::vector<BlockLayout> blocks{lines_block(0, 17)};
    LineNumbering numbering;
    numbering.count_by = 5;
    const std::vector<PageFrame> frames{frame_at(0, 0, kInfinity)};
    const auto numbers = paint_line_numbers(session, document, with_numbering({numbering}), blocks, frames);
    ASSERT_EQ(numbers.size(), 1U);
    // Counting covers all 17 lines, but a number is painted when it is a multiple of count_by, so
    // the last one is 15.
    EXPECT_EQ(numbers_of(numbers[0]), (std::vector<std::string>{"5", "10", "15"}));
    const auto& five = std::get<ShapeText>(numbers[0][0].kind);
    // Without a distance the numbers end 18 pt left of the text column.
    EXPECT_FLOAT_EQ(five.right, (72 - 18) * s);
    EXPECT_FLOAT_EQ(five.size, 10);
    ASSERT_TRUE(five.galley);
    // The fifth line starts at 4 x 20 = 80 px, below the 72 pt top margin. Six tenths of the
    // height the digits leave free in the 20 px line go above them; the maximum keeps digits
    // taller than the line from being moved up.
    EXPECT_FLOAT_EQ(five.top, 72 * s + 80 + 0.6F * std::max(20 - five.galley->size().height, 0.0F));

    // Distances are twentieths of a point: 720 is 36 pt, so the right edge lies 36 pt from the
    // page's left side instead of 54.
    numbering.distance = 720;  // half an inch
    numbering.count_by = 1;
    numbering.start = 3;
    const auto near = paint_line_numbers(session, document, with_numbering({numbering}), blocks, frames);
    EXPECT_FLOAT_EQ(std::get<ShapeText>(near[0][0].kind).right, (72 - 36) * s);
    EXPECT_EQ(std::get<ShapeText>(near[0][0].kind).text, "3");

    // No section numbers lines: every list stays empty.
    const auto none = paint_line_numbers(session, document, with_numbering({std::nullopt}), blocks, frames);
    ASSERT_EQ(none.size(), 1U);
    EXPECT_TRUE(none[0].empty());
}

TEST_F(PageDecorationPainters, LineNumbersRestart) {
    // Two pages of two columns, three lines each; the second page's first column begins
    // with a new section.
    const std::vector<BlockLayout> blocks{lines_block(0, 6, 0), lines_block(120, 6, 1)};
    const std::vector<PageFrame> frames{
        frame_at(0, 0, 60, 0, 0),
        frame_at(0, 60, 120, 0, 300),
        frame_at(1100, 120, 180, 1, 0),
        frame_at(1100, 180, kInfinity, 1, 300),
    };
    struct Case {
        LineNumberRestart restart;
        std::vector<std::vector<std::string>> numbers;
    };
    // The page and the section change at the same frame here, so EachPage and EachSection give
    // equal lists. The single-section case further down is what tells them apart.
    const Case cases[] = {
        {LineNumberRestart::EachPage, {{"1", "2", "3"}, {"4", "5", "6"}, {"1", "2", "3"}, {"4", "5", "6"}}},
        {LineNumberRestart::EachSection, {{"1", "2", "3"}, {"4", "5", "6"}, {"1", "2", "3"}, {"4", "5", "6"}}},
        {LineNumberRestart::Continuous, {{"1", "2", "3"}, {"4", "5", "6"}, {"7", "8", "9"}, {"10", "11", "12"}}},
    };
    for (const Case& c : cases) {
        LineNumbering numbering;
        numbering.restart = c.restart;
        const auto numbers =
            paint_line_numbers(session, document, with_numbering({numbering, numbering}), blocks, frames);
        ASSERT_EQ(numbers.size(), 4U);
        for (std::size_t f = 0; f < 4; ++f)
            EXPECT_EQ(numbers_of(numbers[f]), c.numbers[f]) << int(c.restart) << " frame " << f;
    }
    // Restarting with each section keeps counting over a page break inside a section.
    LineNumbering by_section;
    by_section.restart = LineNumberRestart::EachSection;
    // Both frames hold lines of section 0 but have different page tops. EachPage would begin the
    // second one at 1 again.
    const std::vector<PageFrame> one_section{frame_at(0, 0, 60), frame_at(1100, 60, kInfinity)};
    const auto numbers = paint_line_numbers(session, document, with_numbering({by_section, by_section}),
                                            std::vector{lines_block(0, 6, 0)}, one_section);
    EXPECT_EQ(numbers_of(numbers[1]), (std::vector<std::string>{"4", "5", "6"}));

    // A section without numbering is skipped and counts nothing.
    const auto only_second =
        paint_line_numbers(session, document, with_numbering({std::nullopt, LineNumbering{}}), blocks, frames);
    EXPECT_TRUE(only_second[0].empty());
    EXPECT_TRUE(only_second[1].empty());
    EXPECT_EQ(numbers_of(only_second[2]), (std::vector<std::string>{"1", "2", "3"}));
}

TEST_F(PageDecorationPainters, SuppressedParagraphsTablesAndFrameEdges) {
    document.body = test::body_of(
        R"(<w:p><w:pPr><w:suppressLineNumbers w:val="0"/></w:pPr></w:p><w:p/><w:p/><w:p><w:pPr><w:pStyle w:val="NoNumbers"/></w:pPr></w:p>)");
    document.styles = docx::Styles::parse(
        R"(<w:styles><w:style w:styleId="NoNumbers"><w:pPr><w:suppressLineNumbers/></w:pPr></w:style></w:styles>)");
    std::vector<BlockLayout> blocks{lines_block(0, 2), lines_block(40, 2), lines_block(80, 2), lines_block(120, 2)};
    // A set table pointer is enough to make the block count as a table, even though the body has a
    // paragraph at this index.
    blocks[2].own_extras().table = std::make_shared<const TableLayout>();
    // A line whose top lies exactly on the frame edge belongs to the next frame.
    const std::vector<PageFrame> frames{frame_at(0, 0, 60), frame_at(1100, 60, kInfinity)};
    LineNumbering continuous;
    continuous.restart = LineNumberRestart::Continuous;
    const auto numbers = paint_line_numbers(session, document, with_numbering({continuous}), blocks, frames);
    // The paragraph that suppresses numbers itself and the table count nothing; the one
    // whose style suppresses them is numbered.
    EXPECT_EQ(numbers_of(numbers[0]), (std::vector<std::string>{"1"}));
    // The line at 60 opens this frame as number 2, the table's lines at 80 and 100 are passed
    // over, and those at 120 and 140 become 3 and 4.
    EXPECT_EQ(numbers_of(numbers[1]), (std::vector<std::string>{"2", "3", "4"}));
}

}  // namespace
}  // namespace voru
