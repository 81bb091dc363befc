/*
 * Checks floating objects and drop caps on small WordprocessingML snippets put together from
 * strings. Helpers build an anchored drawing of 100 by 50 px with replaceable parts; the fixture
 * places it and feeds the resulting exclusions to real line building. The drop cap tests run the
 * whole sequence of laying out the letter, the next paragraph and then the placement. BodyFloats
 * gathers state, so the loops that place objects start each case with a fresh one.
 */
#include "voru/layout/objects/floating_objects.hpp"

#include "voru/layout/tests/layout_test_support.hpp"

#include <gtest/gtest.h>
#include <limits>
#include <string>
#include <vector>

namespace voru {
namespace {

// 914400 EMU to the inch at 96 px to the inch gives 9525 per pixel at zoom 1.
constexpr long kEmuPerPx = 9525;

// The defaults describe a picture with square wrapping at the paragraph's own corner, so a test
// names only the part it changes.
struct Anchor {
    std::string wrap = "<wp:wrapSquare/>";
    std::string position_h = "<wp:positionH relativeFrom=\"column\"><wp:posOffset>0</wp:posOffset></wp:positionH>";
    std::string position_v = "<wp:positionV relativeFrom=\"paragraph\"><wp:posOffset>0</wp:posOffset></wp:positionV>";
    std::string graphic = "<pic:pic/>";
    std::string behind = "0";
};

// An anchored drawing 100 by 50 px.
std::string anchored(const Anchor& anchor) {
    return "<w:r><w:drawing><wp:anchor behindDoc=\"" + anchor.behind + "\">" + anchor.position_h + anchor.position_v +
           "<wp:extent cx=\"" + std::to_string(100 * kEmuPerPx) + "\" cy=\"" + std::to_string(50 * kEmuPerPx) + "\"/>" +
           anchor.wrap + "<a:graphic><a:graphicData>" + anchor.graphic +
           "</a:graphicData></a:graphic></wp:anchor></w:drawing></w:r>";
}

std::string position(std::string_view axis, std::string_view from, std::string_view child) {
    return "<wp:position" + std::string(axis) + " relativeFrom=\"" + std::string(from) + "\">" + std::string(child) +
           "</wp:position" + std::string(axis) + ">";
}

std::string offset(long px) { return "<wp:posOffset>" + std::to_string(px * kEmuPerPx) + "</wp:posOffset>"; }
std::string align(std::string_view value) { return "<wp:align>" + std::string(value) + "</wp:align>"; }

std::string floating_words(int count) {
    std::string text;
    for (int i = 0; i < count; ++i) text += "word ";
    return "<w:r><w:t xml:space=\"preserve\">" + text + "</w:t></w:r>";
}

class FloatingObjectsTest : public test::LayoutTest {
protected:
    docx::PageSetup setup;  // 612 x 792 pt, 72 pt margins
    BodyFloats floats;

    // The two letters ahead of the runs give the first drawing a character offset of 2. Without
    // page_top the call acts like a first pass, before pagination.
    std::vector<FloatingObject> place(const std::string& runs, float top = 30, std::optional<float> page_top = {}) {
        body = test::body_of("<w:p><w:r><w:t>ab</w:t></w:r>" + runs + "</w:p>");
        return floats.place_anchored_objects(session, styles, body.blocks, 0, top, setup, page_top);
    }

    ParagraphLines lines_of(const docx::Body& of, std::size_t index, std::span<const FloatRect> exclusions) {
        const ParagraphContext context{*of.blocks.at(index), {}, {}, styles, props, 400};
        return layout_paragraph_lines(session, context, exclusions);
    }

    docx::Body body;
    docx::ParagraphProps props;
};

TEST_F(FloatingObjectsTest, ExclusionsByWrap) {
    constexpr float kFar = std::numeric_limits<float>::max();
    // A 100 by 50 px object at y 30 spans 30 to 80. Side wrapping adds 12 px left and right,
    // giving -12 to 112; wrapping above and below adds 6 at the bottom, giving 86.
    const struct {
        std::string wrap;
        std::string behind;
        std::optional<FloatRect> exclusion;
        docx::TextWrap kind;
    } cases[] = {
        {"<wp:wrapSquare/>", "0", FloatRect{-12, 30, 112, 80}, docx::TextWrap::Square},
        {"<wp:wrapTight/>", "0", FloatRect{-12, 30, 112, 80}, docx::TextWrap::Tight},
        {"<wp:wrapThrough/>", "0", FloatRect{-12, 30, 112, 80}, docx::TextWrap::Through},
        {"<wp:wrapTopAndBottom/>", "0", FloatRect{-kFar, 30, kFar, 86}, docx::TextWrap::TopAndBottom},
        {"<wp:wrapNone/>", "1", std::nullopt, docx::TextWrap::BehindText},
        {"<wp:wrapNone/>", "0", std::nullopt, docx::TextWrap::InFrontOfText},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.wrap + c.behind);
        // Exclusions add up in the object, so a used one would make the count below wrong.
        floats = BodyFloats{};
        const std::vector<FloatingObject> objects = place(anchored({.wrap = c.wrap, .behind = c.behind}));
        ASSERT_EQ(objects.size(), 1U);
        EXPECT_EQ(objects[0].char_index, 2U);
        EXPECT_EQ(objects[0].wrap, c.kind);
        EXPECT_FLOAT_EQ(objects[0].rect.x1, 100.0F);
        EXPECT_FLOAT_EQ(objects[0].rect.y0, 30.0F);
        EXPECT_FLOAT_EQ(objects[0].rect.y1, 80.0F);
        ASSERT_EQ(floats.active().size(), c.exclusion ? 1U : 0U);
        if (!c.exclusion) continue;
        const FloatRect& got = floats.active()[0];
        EXPECT_FLOAT_EQ(got.x0, c.exclusion->x0);
        EXPECT_FLOAT_EQ(got.y0, c.exclusion->y0);
        EXPECT_FLOAT_EQ(got.x1, c.exclusion->x1);
        EXPECT_FLOAT_EQ(got.y1, c.exclusion->y1);
    }
    EXPECT_TRUE(place(test::drawing_run(true, 952500, 952500)).empty());  // inline drawings are not floats
}

TEST_F(FloatingObjectsTest, LinesFlowBesideAndBelowExclusions) {
    const docx::Body text = test::body_of("<w:p>" + floating_words(60) + "</w:p><w:p>" + floating_words(60) + "</w:p>");
    // Square wrapping at the origin blocks x from -12 to 112 and y from 0 to 50.
    place(anchored({}), 0);
    const ParagraphLines beside = lines_of(text, 0, floats.paragraph_exclusions(0, 0));
    EXPECT_FLOAT_EQ(beside.lines.at(0).x, 112.0F);
    EXPECT_FLOAT_EQ(beside.lines.back().x, 0.0F);  // below the picture

    // A taller exclusion keeps narrowing the next paragraph until one starts below it.
    floats = BodyFloats{};
    place(anchored({}), 0);
    // Seen from a paragraph at 20 the exclusion still reaches 30 px down, so the first line stays
    // indented.
    const ParagraphLines next = lines_of(text, 1, floats.paragraph_exclusions(20, 0));
    EXPECT_FLOAT_EQ(next.lines.at(0).x, 112.0F);
    // At 50 the exclusion ends exactly on the paragraph's top and is dropped.
    EXPECT_TRUE(floats.paragraph_exclusions(50, 0).empty());

    floats = BodyFloats{};
    place(anchored({.wrap = "<wp:wrapTopAndBottom/>"}), 0);
    const ParagraphLines below = lines_of(text, 0, floats.paragraph_exclusions(0, 0));
    // No room is left beside the object, so the first line starts at 50 + 6.
    EXPECT_FLOAT_EQ(below.lines.at(0).y, 56.0F);
    EXPECT_FLOAT_EQ(below.lines.at(0).x, 0.0F);
}

TEST_F(FloatingObjectsTest, Positions) {
    // Text width 468 pt = 624 px, body height 648 pt = 864 px at zoom 1.
    const struct {
        std::string position_h;
        std::string position_v;
        float x;
        float y;
        bool page_relative;
    } cases[] = {
        {"", "", 0, 30, false},
        {position("H", "column", offset(40)), position("V", "paragraph", offset(-10)), 40, 20, false},
        {position("H", "page", offset(200)), position("V", "line", align("top")), 104, 30, false},
        {position("H", "margin", align("right")), position("V", "page", offset(0)), 524, 1000 - 96, true},
        {position("H", "margin", align("center")), position("V", "margin", offset(10)), 262, 1010, true},
        {position("H", "margin", align("outside")), position("V", "topMargin", offset(10)), 524, 1010, true},
        {position("H", "margin", align("inside")), position("V", "bottomMargin", align("bottom")), 0, 1814, true},
        {position("H", "margin", align("left")), position("V", "page", align("center")), 0, 1407, true},
        {position("H", "margin", align("left")), position("V", "margin", align("inside")), 0, 1000, true},
    };
    // Page-based rows start from 1000, the rest from 30. With margins of 96 px, a page offset of
    // 200 gives x 104 and a page offset of 0 gives y 904; bottom alignment gives 1000 + 864 - 50 =
    // 1814 and centring 1000 + 407 = 1407.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.position_h + c.position_v);
        floats = BodyFloats{};
        // The content top and page top are far apart so that y shows which of them was used.
        const auto objects = place(anchored({.position_h = c.position_h, .position_v = c.position_v}), 30, 1000);
        ASSERT_EQ(objects.size(), 1U);
        EXPECT_FLOAT_EQ(objects[0].rect.x0, c.x);
        EXPECT_FLOAT_EQ(objects[0].rect.y0, c.y);
        EXPECT_EQ(floats.page_relative(), c.page_relative);
    }
}

TEST_F(FloatingObjectsTest, PageAnchorsSitAtTheirParagraphInTheFirstPass) {
    const auto first = place(anchored({.position_v = position("V", "page", offset(0))}), 30);
    // With no page top given, the paragraph's top of 30 takes its place, and the 96 px top margin
    // still comes off for an offset from the page.
    EXPECT_FLOAT_EQ(first.at(0).rect.y0, 30.0F - 96.0F);
    // The flag is raised even though the place is only provisional, since that is how a caller
    // learns that page tops are needed.
    EXPECT_TRUE(floats.page_relative());
    // Both placements share one BodyFloats, so the flag is already set and is not checked again.
    const auto margin = place(anchored({.position_v = position("V", "margin", offset(0))}), 30);
    EXPECT_FLOAT_EQ(margin.at(0).rect.y0, 30.0F);
}

TEST_F(FloatingObjectsTest, ShapesWithTextGetTheirTextBox) {
    const std::string text_box =
        "<wps:wsp><wps:spPr/><wps:txbx><w:txbxContent><w:p><w:r><w:t>In the box</w:t></w:r></w:p>"
        "</w:txbxContent></wps:txbx><wps:bodyPr/></wps:wsp>";
    const auto objects = place(anchored({.graphic = text_box}) + anchored({}));
    ASSERT_EQ(objects.size(), 2U);
    ASSERT_TRUE(objects[0].text_box);
    EXPECT_EQ(objects[0].text_box->galleys.size(), 1U);
    EXPECT_FALSE(objects[1].text_box);
}

class DropCapTest : public FloatingObjectsTest {
protected:
    static std::string drop_paragraph(std::string_view kind, std::string_view lines) {
        // w:sz counts half-points, so the letter W is set at 48 pt.
        return "<w:p><w:pPr><w:framePr w:dropCap=\"" + std::string(kind) + "\" w:lines=\"" + std::string(lines) +
               "\"/></w:pPr><w:r><w:rPr><w:sz w:val=\"96\"/></w:rPr><w:t>W</w:t></w:r></w:p>";
    }

    struct Result {
        ParagraphLines letter;
        ParagraphLines lines;
        DropCapPlacement placement;
    };

    // Runs the calls in the order BodyFloats needs: the letter, the next paragraph against the
    // current exclusions, then finish_drop_cap, which may replace those lines.
    Result flow(std::string_view kind, std::string_view count) {
        const docx::Body doc = test::body_of(drop_paragraph(kind, count) + "<w:p>" + floating_words(200) + "</w:p>");
        const auto drop_cap = drop_cap_at(doc.blocks, 0);
        // EXPECT rather than ASSERT, because gtest's fatal assertions work only in functions
        // returning void.
        EXPECT_TRUE(drop_cap);
        const ParagraphContext letter_context{*doc.blocks[0], {}, {}, styles, props, 400};
        Result out{floats.begin_drop_cap(session, letter_context, *drop_cap, 0), {}, {}};
        // A nonzero origin shows mix-ups between column coordinates and those relative to the
        // paragraph.
        constexpr float kTop = 10;
        constexpr float kLeft = 5;
        out.lines = lines_of(doc, 1, floats.paragraph_exclusions(kTop, kLeft));
        const auto placement =
            floats.finish_drop_cap(out.lines, out.letter, kTop, kLeft, px_per_point(session.view),
                                   [&](std::span<const FloatRect> exclusions) { return lines_of(doc, 1, exclusions); });
        EXPECT_TRUE(placement);
        out.placement = placement.value_or(DropCapPlacement{});
        return out;
    }
};

TEST_F(DropCapTest, ThreeLineDropIndentsThreeLinesAndSharesTheThirdBaseline) {
    const Result result = flow("drop", "3");
    const float letter_width = result.letter.lines.at(0).galley()->size().width;
    // The last term is the 2 pt gap, about 2.67 px at 4/3 px per point.
    const float indent = letter_width + 5 + 2 * 4.0F / 3.0F;  // the exclusion starts at the left indent
    ASSERT_GE(result.lines.lines.size(), 4U);
    // Lines are relative to the paragraph's origin, so the left edge of 5 is taken off again.
    for (std::size_t i = 0; i < 3; ++i) EXPECT_NEAR(result.lines.lines[i].x, indent - 5, 0.01F) << i;
    EXPECT_FLOAT_EQ(result.lines.lines[3].x, 0.0F);
    EXPECT_EQ(result.placement.block_index, 0U);
    EXPECT_FLOAT_EQ(result.placement.x, 5.0F);
    const LineLayout& third = result.lines.lines[2];
    const LineLayout& letter = result.letter.lines[0];
    // Both sides are baselines in the column: the letter's from its placed block, the line's from
    // the paragraph top of 10.
    EXPECT_FLOAT_EQ(result.placement.y + letter.y + line_baseline(letter), 10 + third.y + line_baseline(third));
    ParagraphLines again = result.lines;  // nothing is waiting any more
    // The first call used up the pending drop cap, so this one returns before it could call the
    // empty relayout function.
    EXPECT_FALSE(floats.finish_drop_cap(again, result.letter, 0, 0, 1, {}));
}

TEST_F(DropCapTest, MarginLetterHangsLeftAndLeavesTheLines) {
    const Result result = flow("margin", "2");
    const float letter_width = result.letter.lines.at(0).galley()->size().width;
    EXPECT_FLOAT_EQ(result.lines.lines.at(0).x, 0.0F);
    EXPECT_FLOAT_EQ(result.placement.x, 5 - letter_width - 2 * 4.0F / 3.0F);
    // A margin letter adds no exclusion, so later paragraphs are not narrowed either.
    EXPECT_TRUE(floats.active().empty());
}

TEST_F(DropCapTest, OnlyBeforeAParagraph) {
    const struct {
        std::string blocks;
        bool drop_cap;
    } cases[] = {
        {drop_paragraph("drop", "3") + "<w:p/>", true},
        {drop_paragraph("margin", "0") + "<w:p/>", true},
        {drop_paragraph("drop", "3"), false},  // the last block
        {drop_paragraph("drop", "3") + "<w:tbl><w:tr><w:tc><w:p/></w:tc></w:tr></w:tbl>", false},
        {drop_paragraph("none", "3") + "<w:p/>", false},
    };
    for (const auto& c : cases) {
        const docx::Body doc = test::body_of(c.blocks);
        const auto found = drop_cap_at(doc.blocks, 0);
        EXPECT_EQ(found.has_value(), c.drop_cap) << c.blocks;
        if (found) {
            // A w:lines of 0 has to come out as 1, since finish_drop_cap subtracts one from the
            // count.
            EXPECT_GE(found->lines, 1U);
        }
    }
}

}  // namespace
}  // namespace voru
