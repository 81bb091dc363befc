/*
 * Checks how a text box shape's markup becomes placed lines, a fill and an outline, along with the
 * element, attribute and colour reading this rests on. Shape pieces are assembled into one
 * w:drawing run as a string and handed to layout_text_box with a size in pixels, so no document
 * file is needed. Expected positions are worked out from the EMU values in the markup or measured
 * from an earlier layout of the same text, which keeps the tests independent of the height of a
 * line.
 */
#include "voru/layout/objects/text_box_layout.hpp"

#include "voru/layout/objects/drawing_colours.hpp"
#include "voru/layout/tests/layout_test_support.hpp"

#include <gtest/gtest.h>
#include <optional>
#include <string>

namespace voru {
namespace {

constexpr platform::Rgba kRed{255, 0, 0, 255};
constexpr platform::Rgba kAccent{68, 114, 196, 255};
constexpr platform::Rgba kBlack{0, 0, 0, 255};
constexpr platform::Rgba kWhite{255, 255, 255, 255};

struct Shape {
    // Appended straight after the tag name, so a value has to begin with a space.
    std::string body_pr_attributes = "";
    std::string sp_pr = "";
    std::string style = "";  // the wps:style content; none when empty
    std::string content = "<w:p><w:r><w:t>Boxed</w:t></w:r></w:p>";
};

// The extent written here plays no part in the expected positions: layout_text_box works from the
// width and height it is passed. The wps:bodyPr element is written even without attributes, so the
// default insets are tested on an element that is present but names none.
std::string shape_xml(const Shape& shape) {
    std::string xml =
        "<w:r><w:drawing><wp:anchor><wp:extent cx=\"952500\" cy=\"476250\"/><a:graphic><a:graphicData>"
        "<wps:wsp><wps:spPr>" +
        shape.sp_pr + "</wps:spPr>";
    // Leaving the element out, rather than writing it empty, exercises the path where a shape has
    // no style to fall back on.
    if (!shape.style.empty()) xml += "<wps:style>" + shape.style + "</wps:style>";
    return xml + "<wps:txbx><w:txbxContent>" + shape.content + "</w:txbxContent></wps:txbx><wps:bodyPr" +
           shape.body_pr_attributes + "/></wps:wsp></a:graphicData></a:graphic></wp:anchor></w:drawing></w:r>";
}

// Each paragraph is short enough for one line at the fixture's usual width, so a count of
// paragraphs is also a count of galleys.
std::string paragraphs(int count) {
    std::string xml;
    for (int i = 0; i < count; ++i) xml += "<w:p><w:r><w:t>Line " + std::to_string(i) + "</w:t></w:r></w:p>";
    return xml;
}

class TextBoxLayoutTest : public test::LayoutTest {
protected:
    std::optional<TextBoxLayout> box(const Shape& shape, float width = 200, float height = 100) {
        return layout_text_box(session, styles, shape_xml(shape), width, height);
    }
};

TEST(DrawingMarkup, FindsElementsByWholeName) {
    // Two traps surround the wanted element: a:lnRef merely begins with the same letters, and the
    // last a:ln is cut off before its tag ends.
    const std::string xml = "<a:lnRef idx=\"1\"/><a:ln w=\"5\"><a:noFill/></a:ln><a:ln";
    EXPECT_EQ(find_element_text(xml, "a:ln"), "<a:ln w=\"5\"><a:noFill/></a:ln>");
    EXPECT_EQ(find_element_text("<a:ln", "a:ln"), std::nullopt);  // at the very end
    EXPECT_EQ(find_element_text(xml, "a:x"), std::nullopt);
    // The scan stops at the end of the first tag, so an attribute of a child is not taken for one
    // of the element itself.
    EXPECT_EQ(scan_to_tag_end("<a:b idx=\"2\"><a:c val=\"3\"/></a:b>", "val"), std::nullopt);
    EXPECT_EQ(scan_to_tag_end("<a:b idx=\"2\"><a:c val=\"3\"/></a:b>", "idx"), "2");
}

// Hex values need six leading hex digits, so four digits or a leading # give no colour. A srgbClr
// that does not read also gives none, even with a usable schemeClr beside it.
TEST(DrawingMarkup, Colours) {
    const struct {
        std::string element;
        std::optional<platform::Rgba> colour;
    } cases[] = {
        {"<a:solidFill><a:srgbClr val=\"FF0000\"/></a:solidFill>", kRed},
        {"<a:solidFill><a:srgbClr val=\"ff0000AA\"/></a:solidFill>", kRed},  // the first six digits
        {"<a:solidFill><a:srgbClr val=\"FF00\"/></a:solidFill>", std::nullopt},
        {"<a:solidFill><a:srgbClr val=\"#FF0000\"/></a:solidFill>", std::nullopt},
        {"<a:solidFill><a:srgbClr val=\"XX0000\"/><a:schemeClr val=\"bg1\"/></a:solidFill>", std::nullopt},
        {"<a:solidFill><a:schemeClr val=\"accent1\"/></a:solidFill>", kAccent},
        {"<a:solidFill><a:schemeClr val=\"bg1\"/></a:solidFill>", kWhite},
        {"<a:solidFill><a:schemeClr val=\"dk1\"/></a:solidFill>", kBlack},
        {"<a:solidFill><a:schemeClr val=\"lt2\"/></a:solidFill>", platform::Rgba{231, 230, 230, 255}},
        {"<a:solidFill><a:schemeClr val=\"tx2\"/></a:solidFill>", platform::Rgba{68, 84, 106, 255}},
        {"<a:solidFill><a:schemeClr val=\"\"/></a:solidFill>", kAccent},
        {"<a:solidFill><a:schemeClr/></a:solidFill>", std::nullopt},
        {"<a:solidFill/>", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(drawing_colour(c.element), c.colour) << c.element;
}

TEST_F(TextBoxLayoutTest, ShapesWithoutTextHaveNoLayout) {
    // Neither markup holds w:txbxContent, so the result is none rather than a layout with no
    // lines.
    EXPECT_FALSE(layout_text_box(session, styles, test::drawing_run(false, 952500, 952500), 100, 100));
    EXPECT_FALSE(layout_text_box(session, styles, "<wps:wsp><wps:spPr/></wps:wsp>", 100, 100));
}

TEST_F(TextBoxLayoutTest, InsetsDefaultOrAsWritten) {
    const auto defaults = box({});
    ASSERT_TRUE(defaults);
    ASSERT_EQ(defaults->galleys.size(), 1U);
    // 91440 EMU at 9525 EMU to the pixel is 9.6, and 45720 is 4.8.
    EXPECT_FLOAT_EQ(defaults->galleys[0].x, 9.6F);
    EXPECT_FLOAT_EQ(defaults->galleys[0].y, 4.8F);

    // A written zero counts as a value and does not bring back the default, and 95250 EMU is 10
    // px. The right and bottom values are malformed or negative and must not disturb the other
    // two.
    const auto written = box({" lIns=\"0\" tIns=\"95250\" rIns=\"x\" bIns=\"-5\""});
    ASSERT_TRUE(written);
    EXPECT_FLOAT_EQ(written->galleys.at(0).x, 0.0F);
    EXPECT_FLOAT_EQ(written->galleys.at(0).y, 10.0F);
}

TEST_F(TextBoxLayoutTest, LinesStartingBelowTheBottomInsetAreDropped) {
    // A box this tall drops nothing, so it yields the natural position of the second line for the
    // checks below.
    const auto all = box({.content = paragraphs(3)}, 200, 1000);
    ASSERT_TRUE(all);
    ASSERT_EQ(all->galleys.size(), 3U);
    const float second = all->galleys[1].y;
    // With a bottom inset of 4.8 the limit falls exactly on the second line's top, and a line
    // starting on the limit is dropped. The 5.0 below leaves 0.2 px, enough to keep it.
    EXPECT_EQ(box({.content = paragraphs(3)}, 200, second + 4.8F)->galleys.size(), 1U);
    const auto kept = box({.content = paragraphs(3)}, 200, second + 5.0F);
    ASSERT_EQ(kept->galleys.size(), 2U);
    EXPECT_FLOAT_EQ(kept->galleys[1].y, second);  // the last line runs past the box
}

TEST_F(TextBoxLayoutTest, VerticalAnchors) {
    const float top = box({})->galleys.at(0).y;
    const float height = box({})->galleys.at(0).galley->size().height;
    // The room left over between the default top and bottom insets once the single line is placed:
    // centring moves the line by half of it, bottom anchoring by all of it.
    const float free = 100 - 4.8F - 4.8F - height;
    EXPECT_FLOAT_EQ(box({" anchor=\"t\""})->galleys.at(0).y, top);
    EXPECT_FLOAT_EQ(box({" anchor=\"ctr\""})->galleys.at(0).y, top + free / 2);
    EXPECT_FLOAT_EQ(box({" anchor=\"b\""})->galleys.at(0).y, top + free);
    // More text than room: nothing moves.
    const auto full = box({" anchor=\"b\"", "", "", paragraphs(20)});
    EXPECT_FLOAT_EQ(full->galleys.at(0).y, top);
}

// The cases run from no markup at all, through properties written on the shape, to theme
// references. Written properties win over references, an idx of 0 refers to nothing, and a
// reference without a colour gives a white fill or a black outline. Widths are in points: 12700
// EMU is 1, and the default of 9525 is 0.75.
TEST_F(TextBoxLayoutTest, FillAndOutline) {
    const std::string style_refs =
        "<a:lnRef idx=\"2\"><a:schemeClr val=\"accent1\"/></a:lnRef>"
        "<a:fillRef idx=\"1\"><a:schemeClr val=\"accent1\"/></a:fillRef>";
    const struct {
        Shape shape;
        std::optional<platform::Rgba> fill;
        std::optional<ShapeOutline> outline;
    } cases[] = {
        {{}, std::nullopt, std::nullopt},
        {{"", "<a:solidFill><a:schemeClr val=\"accent1\"/></a:solidFill>"}, kAccent, std::nullopt},
        {{"", "<a:solidFill><a:srgbClr val=\"FF0000\"/></a:solidFill><a:ln w=\"12700\"/>"},
         kRed,
         ShapeOutline{1, kBlack}},
        {{"", "<a:ln w=\"12700\"><a:noFill/></a:ln>"}, std::nullopt, std::nullopt},
        {{"", "<a:ln><a:solidFill><a:srgbClr val=\"FF0000\"/></a:solidFill></a:ln>"},
         std::nullopt,
         ShapeOutline{0.75F, kRed}},
        {{"", "", style_refs}, kAccent, ShapeOutline{0.75F, kAccent}},
        {{"", "<a:noFill/>", style_refs}, std::nullopt, ShapeOutline{0.75F, kAccent}},
        {{"", "", "<a:lnRef idx=\"0\"/><a:fillRef idx=\"2\"/>"}, kWhite, std::nullopt},
        {{"", "", "<a:lnRef idx=\"1\"/><a:fillRef idx=\"0\"/>"}, std::nullopt, ShapeOutline{0.75F, kBlack}},
    };
    for (const auto& c : cases) {
        const auto layout = box(c.shape);
        ASSERT_TRUE(layout);
        // Names the failing case by its markup, since the loop shares the same expectations
        // between cases.
        SCOPED_TRACE(c.shape.sp_pr + c.shape.style);
        EXPECT_EQ(layout->fill, c.fill);
        // Has to stop the test on a mismatch, because the checks below dereference the layout's
        // outline whenever one is expected.
        ASSERT_EQ(layout->outline.has_value(), c.outline.has_value());
        if (c.outline) {
            EXPECT_FLOAT_EQ(layout->outline->width, c.outline->width);
            EXPECT_EQ(layout->outline->colour, c.outline->colour);
        }
    }
}

}  // namespace
}  // namespace voru
