/*
 * Checks where paragraph borders and shading are painted. A test puts paragraphs into a small
 * document, from which the boxes are read, and describes their geometry with hand-made blocks. The
 * two are matched by index, so block i must stand for body paragraph i. The shapes returned are
 * then compared in their drawing order or sorted into horizontal and vertical lines.
 */
#include "voru/layout/paint/decorations/paragraph_borders_paint.hpp"

#include "docx/tests/package_builder.hpp"
#include "voru/layout/tests/layout_test_support.hpp"

#include <gtest/gtest.h>
#include <limits>

namespace voru {
namespace {

constexpr float kZ = kPxPerPoint;  // zoom 1
constexpr float kPageLeft = 100;
constexpr float kPageTop = 50;
// The default page: 612 pt wide with 72 pt margins.
constexpr float kColumnLeft = kPageLeft + 72 * kZ;
// The text column is 612 - 2 x 72 = 468 pt wide and the box reaches 4 pt past it. In pixels that
// is 196 + 624 + 5.33, or about 825.33.
constexpr float kBoxRight = kColumnLeft + 468 * kZ + 4 * kZ;
constexpr float kBodyTop = kPageTop + 72 * kZ;
constexpr float kInfinity = std::numeric_limits<float>::infinity();

// All four sides are 1 pt wide, as sizes are eighths of a point, and there is no between border,
// so boxes that follow each other share a line.
const std::string kBox = R"(<w:pBdr><w:top w:val="single" w:sz="8"/><w:left w:val="single" w:sz="8"/>)"
                         R"(<w:bottom w:val="single" w:sz="8"/><w:right w:val="single" w:sz="8"/></w:pBdr>)";
// The top is the one red and double border, so counting red lines shows how often the top's look
// was used and not that of the thinner between border.
const std::string kBoxWithBetween =
    R"(<w:pBdr><w:top w:val="double" w:sz="8" w:color="FF0000"/>)"
    R"(<w:left w:val="single" w:sz="8"/><w:bottom w:val="single" w:sz="8"/>)"
    R"(<w:right w:val="single" w:sz="8"/><w:between w:val="single" w:sz="4"/></w:pBdr>)";

std::string paragraph(const std::string& ppr) { return "<w:p><w:pPr>" + ppr + "</w:pPr><w:r><w:t>x</w:t></w:r></w:p>"; }

class ParagraphBordersPaint : public ::testing::Test {
protected:
    std::optional<docx::Document> document;
    ViewFlags view;

    // The styles are set after opening because the package has no styles part. A test must call
    // this before paint, which dereferences the document.
    void set_body(const std::string& blocks, const std::string& styles = "<w:styles/>") {
        using namespace docx::test;
        auto opened = docx::Document::open(make_archive({
            {"[Content_Types].xml", content_types_part},
            {"_rels/.rels", rels_part(relationship("rId1", "officeDocument", "/word/document.xml"))},
            {"word/document.xml", docx::fragment_document(blocks)},
        }));
        ASSERT_TRUE(opened);
        document = *std::move(opened);
        document->styles = docx::Styles::parse(styles);
    }

    // A paragraph whose content runs from `top` to `bottom`, at `indent` px from the
    // column, its first line starting `first_line` px from there.
    static BlockLayout block_at(float top, float bottom, float indent = 0, float first_line = 0) {
        BlockLayout block;
        block.block_top = top;
        block.block_height = bottom - top;
        block.content_top = top;
        block.content_bottom = bottom;
        // The indent moves the whole block, while line.x is relative to it; a negative first_line
        // therefore makes a hanging first line.
        block.origin_x = indent;
        LineLayout line;
        line.x = first_line;
        block.lines.lines.push_back(line);
        return block;
    }

    // The page setup keeps its default values, and the constants for the column and body edges
    // above rely on its 72 pt margins.
    static PageFrame frame(float start, float end) {
        PageFrame f;
        f.start_y = start;
        f.end_y = end;
        f.page_rect = {kPageLeft, kPageTop, kPageLeft + 612 * kZ, kPageTop + 792 * kZ};
        return f;
    }

    PageShapes paint(const std::vector<BlockLayout>& blocks, const PageFrame& f) {
        return paint_paragraph_borders(read_paragraph_boxes(*document), view, blocks, f);
    }

    // The y of every horizontal line, and how many vertical ones there are.
    static std::pair<std::vector<float>, int> lines_of(const PageShapes& shapes) {
        std::vector<float> horizontal;
        int vertical = 0;
        for (const PageShape& shape : shapes) {
            const auto* line = std::get_if<ShapeLine>(&shape.kind);
            if (!line) continue;
            // The exact comparison works because a horizontal line is given the same y at both
            // ends. A double border counts as two lines here.
            if (line->y1 == line->y2)
                horizontal.push_back(line->y1);
            else
                ++vertical;
        }
        return {horizontal, vertical};
    }
};

TEST_F(ParagraphBordersPaint, ShadingFillsTheBox) {
    set_body(paragraph(R"(<w:shd w:val="clear" w:color="auto" w:fill="auto"/>)") +
             paragraph(R"(<w:shd w:val="clear" w:fill="D9D9D9"/>)"));
    const PageShapes shapes = paint({block_at(0, 20), block_at(20, 40, 30)}, frame(0, kInfinity));
    // The first paragraph has the fill auto, which is no colour, so it gets no box and no
    // rectangle. The single shape belongs to the second one, whose left edge is 196 + 30 - 5.33
    // px.
    ASSERT_EQ(shapes.size(), 1U);
    const auto& rect = std::get<ShapeRect>(shapes[0].kind);
    EXPECT_FLOAT_EQ(rect.left, kColumnLeft + 30 - 4 * kZ);
    EXPECT_FLOAT_EQ(rect.right, kBoxRight);
    EXPECT_FLOAT_EQ(rect.top, kBodyTop + 20);
    EXPECT_FLOAT_EQ(rect.bottom, kBodyTop + 40);
    EXPECT_EQ(rect.fill, (platform::Rgba{0xD9, 0xD9, 0xD9, 255}));
}

TEST_F(ParagraphBordersPaint, GroupedBoxesDrawOneTopLine) {
    set_body(paragraph(kBox) + paragraph(kBox));
    const auto [horizontal, vertical] = lines_of(paint({block_at(0, 20), block_at(20, 40)}, frame(0, kInfinity)));
    // One top line, both bottoms.
    EXPECT_EQ(horizontal, (std::vector<float>{kBodyTop, kBodyTop + 20, kBodyTop + 40}));
    EXPECT_EQ(vertical, 4);

    // With a between border the second box draws a separator in the top border's look.
    set_body(paragraph(kBoxWithBetween) + paragraph(kBoxWithBetween));
    const PageShapes shapes = paint({block_at(0, 20), block_at(20, 40)}, frame(0, kInfinity));
    int red = 0;
    for (const PageShape& shape : shapes)
        if (const auto* line = std::get_if<ShapeLine>(&shape.kind); line && line->colour.r == 255) ++red;
    EXPECT_EQ(red, 4);  // two double top lines
}

TEST_F(ParagraphBordersPaint, BordersFromTheStyleChain) {
    set_body(
        paragraph(R"(<w:pStyle w:val="Boxed"/>)"),
        R"(<w:styles><w:style w:type="paragraph" w:styleId="Boxed"><w:pPr>)" + kBox + "</w:pPr></w:style></w:styles>");
    // The paragraph has no borders itself, so the four lines, one per side, must come from its
    // style.
    EXPECT_EQ(paint({block_at(0, 20)}, frame(0, kInfinity)).size(), 4U);
}

TEST_F(ParagraphBordersPaint, ParagraphSplitAcrossFrames) {
    set_body(paragraph(kBox));
    // The paragraph covers 50 to 150 and the frames meet at 100, so half of it falls on either
    // side.
    const std::vector<BlockLayout> blocks{block_at(50, 150)};
    const auto [first, first_sides] = lines_of(paint(blocks, frame(0, 100)));
    EXPECT_EQ(first, (std::vector<float>{kBodyTop + 50}));  // top only
    EXPECT_EQ(first_sides, 2);
    const PageShapes second = paint(blocks, frame(100, kInfinity));
    const auto [bottom, second_sides] = lines_of(second);
    // A frame's start_y is placed at the body top, so the bottom edge lies at 146 + 150 - 100 =
    // 196. That this equals the top line's y on the first frame is a coincidence of the numbers.
    EXPECT_EQ(bottom, (std::vector<float>{kBodyTop + 50}));  // the bottom, 50 px into the frame
    EXPECT_EQ(second_sides, 2);
    for (const PageShape& shape : second) {
        const auto* line = std::get_if<ShapeLine>(&shape.kind);
        if (line && line->y1 != line->y2) {
            // Without the cut at the frame the sides would start at 146 - 50 = 96, inside the top
            // margin.
            EXPECT_FLOAT_EQ(std::min(line->y1, line->y2), kBodyTop);  // the sides start at the frame's top
        }
    }
    EXPECT_TRUE(paint(blocks, frame(200, kInfinity)).empty());
}

TEST_F(ParagraphBordersPaint, HangingFirstLineAndSkippedBlocks) {
    set_body(paragraph(kBox) + paragraph(kBox) + paragraph(kBox) + paragraph(kBox));
    // The second block starts 10 px below the first, yet it still counts as following it: the
    // order of the blocks decides, not whether the boxes touch.
    std::vector<BlockLayout> blocks{block_at(0, 20, 48), block_at(30, 50, 48, -18 * kZ), block_at(60, 80),
                                    block_at(90, 100)};
    // Blocks 2 and 3 do have borders in the document; the label and the table pointer are what
    // keep them from being painted.
    blocks[2].own_extras().label = &kKeptAsWrittenLabel;
    blocks[3].own_extras().table = std::make_shared<TableLayout>();
    const PageShapes shapes = paint(blocks, frame(0, kInfinity));
    ASSERT_EQ(shapes.size(), 7U);  // the second box follows the first: no top line
    const float plain = std::get<ShapeLine>(shapes[0].kind).x1;
    // The first box takes shapes 0 to 3, top line first, so shape 4 is the left side of the second
    // box. Its x lies 18 pt or 24 px further left, where the hanging first line starts.
    const float hanging = std::get<ShapeLine>(shapes[4].kind).x1;
    EXPECT_FLOAT_EQ(plain, kColumnLeft + 48 - 4 * kZ);
    EXPECT_FLOAT_EQ(plain - hanging, 18 * kZ);
}

}  // namespace
}  // namespace voru
