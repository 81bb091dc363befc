/*
 * Checks the conversion from screen shapes and colours to export items. Colours lose their alpha,
 * either blended over white or simply dropped. Shapes have the given origin subtracted and are
 * then divided by pixels per point times the view's zoom, and text shapes are moved from their
 * anchor to a baseline. The shape tests share the session of the layout fixture, whose zoom one of
 * them changes.
 */
#include "voru/layout/paint/paint_conversion.hpp"

#include "voru/layout/paint/items/paint_colours.hpp"
#include "voru/layout/tests/layout_test_support.hpp"

#include <gtest/gtest.h>

namespace voru {
namespace {

TEST(PaintColours, OpaqueColoursAsTheyShowOnWhite) {
    struct Case {
        platform::Rgba in;
        Rgb out;
    };
    // Inputs are premultiplied, so showing them on white adds 255 - alpha to each channel: in the
    // last row 128 + 127 = 255 and 0 + 127 = 127.
    const Case cases[] = {
        {{40, 40, 40, 128}, {167, 167, 167}},  // un-premultiplied to 80, then over white
        {{10, 200, 30, 255}, {10, 200, 30}},  // opaque: unchanged
        {{0, 0, 0, 0}, {255, 255, 255}},  // transparent: white
        {{128, 0, 0, 128}, {255, 127, 127}},
    };
    for (const Case& c : cases) EXPECT_EQ(opaque_rgb(c.in), c.out) << int(c.in.r) << "," << int(c.in.a);
    // The placeholder colour stands for the default text colour and exports as a fixed dark one.
    EXPECT_EQ(export_rgb(platform::kPlaceholderColour), (Rgb{15, 23, 42}));
    // Here alpha is dropped, not blended: opaque_rgb would have lightened this colour by 155.
    EXPECT_EQ(export_rgb({1, 2, 3, 100}), (Rgb{1, 2, 3}));
}

class ShapesToPaintItems : public test::LayoutTest {
protected:
    std::shared_ptr<const platform::Galley> galley_of(const std::string& text) {
        platform::TextFormat format;
        format.family = session.families.regular;
        format.size = 20;
        platform::LayoutJob job;
        job.append(text, 0, format);
        return session.text.layout(std::move(job));
    }
};

TEST_F(ShapesToPaintItems, GeometryInPointsFromTheOrigin) {
    EXPECT_TRUE(shapes_to_paint_items(session, {}, {0, 0}).empty());

    const PageShape shapes[] = {
        {ShapeRect{100, 200, 160, 230, {255, 0, 0, 255}}},
        {ShapeLine{40, 80, 80, 80, 2, {40, 40, 40, 128}, true}},
    };
    // With the origin at (40, 80) the rectangle's left edge becomes (100 - 40) / (4/3) = 45 pt and
    // its top (200 - 80) / (4/3) = 90 pt. Widths are scaled but not shifted.
    const auto items = shapes_to_paint_items(session, shapes, {40, 80});
    ASSERT_EQ(items.size(), 2U);
    const auto& rect = std::get<PaintRect>(items[0].kind);
    EXPECT_FLOAT_EQ(rect.x, 45);
    EXPECT_FLOAT_EQ(rect.y, 90);
    EXPECT_FLOAT_EQ(rect.width, 45);
    EXPECT_FLOAT_EQ(rect.height, 22.5F);
    EXPECT_EQ(rect.r, 255);
    const auto& line = std::get<PaintLine>(items[1].kind);
    EXPECT_FLOAT_EQ(line.x1, 0);
    EXPECT_FLOAT_EQ(line.x2, 30);
    EXPECT_FLOAT_EQ(line.width, 1.5F);
    EXPECT_EQ(line.r, 167);
    EXPECT_TRUE(line.dashed);

    // At zoom 2 every length halves again.
    session.view.zoom = 2;
    const auto zoomed = shapes_to_paint_items(session, std::span(shapes, 1), {40, 80});
    EXPECT_FLOAT_EQ(std::get<PaintRect>(zoomed[0].kind).width, 22.5F);
}

TEST_F(ShapesToPaintItems, TextShapesBecomeTextAtTheirBaselines) {
    const auto galley = galley_of("DRAFT");
    // The width depends on the font, so it is measured rather than written as a number.
    const float w = galley->size().width;
    const PageShape shapes[] = {
        {ShapeRotatedText{"DRAFT", galley, 400, 300, 0.5F, {200, 0, 0, 255}, 48}},
        {ShapeText{"12", galley, 300, 60, 9}},
    };
    const auto items = shapes_to_paint_items(session, shapes, {0, 0});
    ASSERT_EQ(items.size(), 2U);
    const auto& rotated = std::get<PaintRotated>(items[0].kind);
    EXPECT_FLOAT_EQ(rotated.cx, 300);
    EXPECT_FLOAT_EQ(rotated.cy, 225);
    EXPECT_FLOAT_EQ(rotated.angle, 0.5F);
    const auto& turned = std::get<PaintText>(rotated.item->kind);
    EXPECT_EQ(turned.text, "DRAFT");
    EXPECT_FLOAT_EQ(turned.x, 300 - w / (2 * kPxPerPoint));  // half its width left of the centre
    // The baseline sits 0.35 of the size below the centre: 225 + 16.8 = 241.8 pt.
    EXPECT_FLOAT_EQ(turned.y, 225 + 0.35F * 48);
    // The shape's own size is already in points and passes unscaled; the galley's 20 px is not
    // used for it.
    EXPECT_FLOAT_EQ(turned.size, 48);
    EXPECT_EQ(turned.face, 0);
    EXPECT_EQ(turned.r, 200);

    const auto& text = std::get<PaintText>(items[1].kind);
    EXPECT_FLOAT_EQ(text.x, 225 - w / kPxPerPoint);  // right-aligned at 300 px
    // The given y is the top of the text, 60 px or 45 pt, and the baseline lies 0.8 of the size
    // below it, at 52.2 pt.
    EXPECT_FLOAT_EQ(text.y, 45 + 0.8F * 9);
    EXPECT_EQ(text.r + text.g + text.b, 0);
}

TEST_F(ShapesToPaintItems, GalleyGivesItsTextItems) {
    const PageShape shapes[] = {{ShapeGalley{galley_of("Body text"), 100, 100, 0, 0, 0, 0}}};
    const auto items = shapes_to_paint_items(session, shapes, {40, 40});
    ASSERT_EQ(items.size(), 1U);
    const auto& text = std::get<PaintText>(items[0].kind);
    EXPECT_EQ(text.text, "Body text");
    EXPECT_FLOAT_EQ(text.x, 45);
    // The format set no colour, so the text exports in the same dark colour as the placeholder.
    EXPECT_EQ((Rgb{text.r, text.g, text.b}), (Rgb{15, 23, 42}));
}

}  // namespace
}  // namespace voru
