#include "voru/layout/text/caret_geometry.hpp"

#include "voru/layout/tests/hand_built_lines.hpp"

#include <gtest/gtest.h>

namespace voru {
namespace {

using test::line_of;

// "abcde" wrapped after five characters, then "f", a 20 px picture and "g" on a second
// line indented by 10 px; the picture is character 6.
ParagraphLines wrapped_with_picture() {
    ParagraphLines paragraph;
    paragraph.lines.push_back(line_of(0, 5, 5, 0, 0));
    LineLayout second = line_of(5, 8, 8, 10, 20);
    std::vector<platform::Glyph> glyphs{{U'f', 0, 16, 10}, {U'\uFFFC', 10, 16, 20}, {U'g', 30, 16, 10}};
    std::vector<platform::Row> rows{{platform::Rect{0, 0, 40, 20}, {glyphs.data(), glyphs.size()}, false}};
    second.set_galley(std::make_shared<platform::Galley>(platform::LayoutJob{}, std::move(glyphs), std::move(rows)));
    paragraph.lines.push_back(second);
    paragraph.add_inline_object({6, FloatRect{20, 20, 40, 40}});
    paragraph.height = 40;
    return paragraph;
}

TEST(CaretGeometry, CharAtPoint) {
    const ParagraphLines paragraph = wrapped_with_picture();
    struct Case {
        float x, y;
        std::size_t expected;
    };
    const Case cases[] = {
        {0, 0, 0},      {14, 5, 1},  {16, 5, 2},  {200, 5, 5},  // past the text: the line's end
        {5, 25, 5},  // left of the indent
        {25, 25, 6},    {35, 25, 7}, {40, 25, 7}, {20, 25, 6},  // halves of the picture, edges included
        {1000, 100, 8},  // below the last line
        {-50, -50, 0},  // above the first
    };
    for (const Case& c : cases)
        EXPECT_EQ(char_at_point_in_paragraph(paragraph, c.x, c.y), c.expected) << c.x << ", " << c.y;
    EXPECT_EQ(char_at_point_in_paragraph(ParagraphLines{}, 10, 10), 0U);
}

TEST(CaretGeometry, CaretRect) {
    const ParagraphLines paragraph = wrapped_with_picture();
    struct Case {
        std::size_t at;
        float x, y;
    };
    const Case cases[] = {
        {0, 0, 0},   {3, 30, 0},   {5, 10, 20},  // a wrap point: the start of the next line
        {6, 20, 20},  // before the picture
        {7, 40, 20},  // right after the picture: its right edge
        {8, 50, 20}, {99, 50, 20},
    };
    for (const Case& c : cases) {
        const FloatRect r = caret_rect_in_paragraph(paragraph, c.at);
        EXPECT_FLOAT_EQ(r.x0, c.x) << c.at;
        EXPECT_FLOAT_EQ(r.x1, c.x) << c.at;
        EXPECT_FLOAT_EQ(r.y0, c.y) << c.at;
        EXPECT_FLOAT_EQ(r.y1, c.y + 20) << c.at;
    }

    const ParagraphLines empty = test::one_line(0, 18);
    const FloatRect caret = caret_rect_in_paragraph(empty, 0);
    EXPECT_EQ(caret.x0, caret.x1);
    EXPECT_FLOAT_EQ(caret.y1 - caret.y0, 18);

    const FloatRect none = caret_rect_in_paragraph(ParagraphLines{}, 4);
    EXPECT_FLOAT_EQ(none.x0, 0);
    EXPECT_FLOAT_EQ(none.x1, 0);
    EXPECT_FLOAT_EQ(none.y1 - none.y0, 16);
}

TEST(CaretGeometry, SelectionRects) {
    // "abcde" ended by a hard break (character 5), then "fgh".
    const std::vector<LineLayout> lines{line_of(0, 5, 6, 0, 0), line_of(6, 9, 9, 0, 20)};
    struct Case {
        std::size_t start, end;
        bool continues;
        std::vector<FloatRect> expected;  // relative to the origin (100, 200)
    };
    const Case cases[] = {
        {1, 3, false, {{10, 0, 30, 20}}},
        {3, 7, false, {{30, 0, 54, 20}, {0, 20, 10, 40}}},  // the break shows 4 px past the text
        {5, 6, false, {{50, 0, 54, 20}}},  // the break alone
        {6, 9, false, {{0, 20, 30, 40}}},
        {6, 10, false, {{0, 20, 30, 40}}},  // the last line's end only when the selection continues
        {6, 10, true, {{0, 20, 34, 40}}},
        {9, 9, true, {}},
        {4, 4, false, {}},
    };
    for (const Case& c : cases) {
        const auto rects = selection_rects(100, 200, lines, c.start, c.end, c.continues);
        ASSERT_EQ(rects.size(), c.expected.size()) << c.start << ".." << c.end;
        for (std::size_t i = 0; i < rects.size(); ++i) {
            EXPECT_FLOAT_EQ(rects[i].x0, c.expected[i].x0 + 100) << c.start << ".." << c.end;
            EXPECT_FLOAT_EQ(rects[i].x1, c.expected[i].x1 + 100) << c.start << ".." << c.end;
            EXPECT_FLOAT_EQ(rects[i].y0, c.expected[i].y0 + 200) << c.start << ".." << c.end;
            EXPECT_FLOAT_EQ(rects[i].y1, c.expected[i].y1 + 200) << c.start << ".." << c.end;
        }
    }
}

}  // namespace
}  // namespace voru
