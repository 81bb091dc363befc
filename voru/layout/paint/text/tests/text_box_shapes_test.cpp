/*
 * Checks the shapes pushed for a text box: an optional fill, its galleys, then an optional outline
 * of four lines. Galleys are placed relative to the box and clipped to it, and the outline's
 * thickness follows the zoom while the rectangle is already in view pixels.
 */
#include "voru/layout/paint/text/text_box_shapes.hpp"

#include "voru/layout/tests/layout_test_support.hpp"

#include <gtest/gtest.h>

namespace voru {
namespace {

class TextBoxShapes : public test::LayoutTest {
protected:
    std::shared_ptr<const platform::Galley> galley_of(std::string_view piece) {
        return test::galley_of(text, session, piece);
    }
};

TEST_F(TextBoxShapes, FillTextThenAnOutlineInsideTheBox) {
    TextBoxLayout box;
    box.galleys = {{5, 6, galley_of("one")}, {5, 26, galley_of("two")}};
    const FloatRect rect{100, 200, 300, 260};
    PageShapes plain;
    push_text_block_shapes(plain, session.view, box, rect);
    ASSERT_EQ(plain.size(), 2U);  // neither filled nor outlined: text alone
    const auto& second = std::get<ShapeGalley>(plain[1].kind);
    // The shape shares the box's galley instead of laying the text out again.
    EXPECT_EQ(second.galley, box.galleys[1].galley);
    EXPECT_FLOAT_EQ(second.x, 105);
    EXPECT_FLOAT_EQ(second.y, 226);
    EXPECT_FLOAT_EQ(second.clip_left, 100);
    EXPECT_FLOAT_EQ(second.clip_bottom, 260);

    box.fill = platform::Rgba{255, 255, 0, 255};
    const struct {
        float points, zoom, width;
    } outlines[] = {
        {0.25F, 1, 0.5F},  // 0.33 px is under the thinnest line
        {3, 1, 4},
        {3, 2, 8},
    };
    // Outline widths are points x zoom x 4/3: 3 pt gives 4 px, or 8 at zoom 2. Thinner lines are
    // raised to 0.5 px.
    for (const auto& outline : outlines) {
        box.outline = ShapeOutline{outline.points, {0, 0, 255, 255}};
        session.view.zoom = outline.zoom;
        PageShapes shapes;
        push_text_block_shapes(shapes, session.view, box, rect);
        // One fill, two galleys and four edges, so the edges start at index 3.
        ASSERT_EQ(shapes.size(), 7U);
        EXPECT_EQ(std::get<ShapeRect>(shapes[0].kind).right, 300);
        // Edges move inwards by half their width, so the stroke stays within the box. At 4 px the
        // top edge runs from (102, 202) to (298, 202), and the others follow clockwise.
        const float u = outline.width / 2;
        const float expected[4][4] = {{100 + u, 200 + u, 300 - u, 200 + u},
                                      {300 - u, 200 + u, 300 - u, 260 - u},
                                      {300 - u, 260 - u, 100 + u, 260 - u},
                                      {100 + u, 260 - u, 100 + u, 200 + u}};
        for (int i = 0; i < 4; ++i) {
            const auto& line = std::get<ShapeLine>(shapes[3 + i].kind);
            EXPECT_NEAR(line.width, outline.width, 1e-5) << outline.points;
            EXPECT_FALSE(line.dashed);
            EXPECT_NEAR(line.x1, expected[i][0], 1e-4) << i;
            EXPECT_NEAR(line.y1, expected[i][1], 1e-4) << i;
            EXPECT_NEAR(line.x2, expected[i][2], 1e-4) << i;
            EXPECT_NEAR(line.y2, expected[i][3], 1e-4) << i;
        }
    }
}

}  // namespace
}  // namespace voru
