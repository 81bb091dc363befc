/*
 * Tests how drawing markup is read into properties, and the number and text helpers used on the
 * way. One test walks a real document and compares each drawing with a table of expected values,
 * also through the body's raw runs. The others feed short hand-written fragments to parse_drawing,
 * to fix what happens with nested drawings, missing elements and values that do not read.
 */
#include "docx/drawings/drawing_props.hpp"

#include "docx/body/raw_runs.hpp"
#include "docx/document/document.hpp"
#include "docx/package/package.hpp"
#include "docx/package/relationships.hpp"
#include "docx/tests/zip_test_support.hpp"
#include "docx/xml/xml_elements.hpp"

#include <gtest/gtest.h>

namespace docx {
namespace {

using std::string;
using std::string_view;

// An anchored drawing with the given attributes on wp:anchor and the given children.
string props_anchor(const string& attributes, const string& children) {
    // Adds nothing of its own inside the anchor, so whatever a case leaves out is really absent
    // when the defaults are checked.
    return "<w:r><w:drawing><wp:anchor" + attributes + ">" + children + "</wp:anchor></w:drawing></w:r>";
}

TEST(ParseDrawing, ReadsEveryDrawingOfTheFixture) {
    auto document = Document::open(test::read_test_file("pictures.docx"));
    ASSERT_TRUE(document);
    const Package& package = document->package;
    const string main = package.main_part();
    const string xml = *package.read_part_text(main);

    struct Expected {
        bool is_inline;
        std::int64_t cx, cy;
        TextWrap wrap;
        std::optional<DrawingPosition> h, v;
        std::optional<string> rel, media;
        string alt;
    };
    // In document order, since the loops below match by position. The third drawing is a shape
    // without a picture, hence no relationship and no media.
    const Expected expected[] = {
        {true, 1080135, 720090, TextWrap::InLine, std::nullopt, std::nullopt, "rId2", "word/media/image1.png",
         "A small bar chart (PNG)"},
        {false, 2160270, 1350010, TextWrap::Square, DrawingPosition{"column", "right", 0},
         DrawingPosition{"paragraph", "top", 0}, "rId3", "word/media/image2.jpeg", "A gradient with a circle (JPEG)"},
        {false, 2520315, 810260, TextWrap::Square, DrawingPosition{"column", "left", 0},
         DrawingPosition{"paragraph", "top", 0}, std::nullopt, std::nullopt, ""},
    };
    std::size_t n = 0;
    for (std::size_t at = 0; auto span = find_element_span(string_view(xml).substr(at), "w:drawing"); ++n) {
        const std::string_view drawing = string_view(xml).substr(at + span->start, span->end - span->start);
        // The span counts from the start of the cut text, so it is added to `at`. Going on from
        // the element's end also skips drawings nested inside this one.
        at += span->end;
        // Stops the test before the table is read past its end, should the fixture hold more
        // drawings than expected.
        ASSERT_LT(n, std::size(expected));
        const Expected& e = expected[n];
        const auto props = parse_drawing(drawing);
        ASSERT_TRUE(props);
        EXPECT_EQ(props->is_inline, e.is_inline) << n;
        EXPECT_EQ(props->cx, e.cx) << n;
        EXPECT_EQ(props->cy, e.cy) << n;
        EXPECT_EQ(props->wrap, e.wrap) << n;
        EXPECT_EQ(props->position_h, e.h) << n;
        EXPECT_EQ(props->position_v, e.v) << n;
        EXPECT_EQ(props->image_rel_id, e.rel) << n;
        EXPECT_EQ(props->has_picture, e.rel.has_value()) << n;
        EXPECT_EQ(props->alt_text, e.alt) << n;
        EXPECT_EQ(props->crop, Crop{}) << n;
        if (props->image_rel_id) {
            // The id alone proves little: it must also lead, through the main part's
            // relationships, to a part the package really holds.
            const auto media = relationship_target(package, main, *props->image_rel_id);
            EXPECT_EQ(media, e.media);
            EXPECT_TRUE(media && package.has_part(*media));
        }
    }
    EXPECT_EQ(n, std::size(expected));

    // The body keeps each drawing in a raw run, where it reads the same.
    std::size_t in_runs = 0;
    for (std::size_t i = 0; i < document->body.blocks.size(); ++i)
        for (const RawRun& run : raw_runs_with_offsets(document->body.blocks, i))
            if (run.xml.find("<w:drawing") != std::string_view::npos) {
                // Guards the index that is advanced in the next statement; the final count then
                // catches drawings missing from the runs.
                ASSERT_LT(in_runs, std::size(expected));
                EXPECT_EQ(parse_drawing(run.xml)->cx, expected[in_runs++].cx);
            }
    EXPECT_EQ(in_runs, std::size(expected));
}

// The element name must match as a whole, so wp:inlineX and wp:anchors are no drawings, and
// neither is a tag that never closes. A line break may end the name. With an inline drawing nested
// in an anchor the outer one decides, and of two side by side the first.
TEST(ParseDrawing, FindsTheOutermostDrawingElement) {
    const struct {
        string text;
        std::optional<bool> is_inline;  // none: no drawing
    } cases[] = {
        {"<w:r><w:t>text</w:t></w:r>", std::nullopt},
        {"<w:r><w:pict><v:shape/></w:pict></w:r>", std::nullopt},
        {"<wp:inlineX/><wp:anchors/>", std::nullopt},
        {"<wp:inline", std::nullopt},
        {"<wp:inline\n/>", true},
        {"<wp:anchor><wp:extent cx=\"5\" cy=\"6\"/><w:txbxContent><wp:inline><wp:extent cx=\"1\" cy=\"2\"/>"
         "</wp:inline></w:txbxContent></wp:anchor>",
         false},
        {"<wp:inline/><wp:anchor/>", true},
    };
    for (const auto& c : cases) {
        const auto props = parse_drawing(c.text);
        ASSERT_EQ(props.has_value(), c.is_inline.has_value()) << c.text;
        if (props) {
            EXPECT_EQ(props->is_inline, *c.is_inline) << c.text;
        }
    }
}

TEST(ParseDrawing, AShapeIsNotThePictureInItsTextBox) {
    // The picture inside the text box has an id, a crop and a size of its own. None of them may
    // leak into the shape, which keeps its width of 5 and reports no picture.
    const auto props = parse_drawing(
        "<wp:anchor><wp:extent cx=\"5\" cy=\"6\"/><wp:wrapSquare/><a:graphic><wps:wsp><wps:txbx><w:txbxContent>"
        "<w:p><w:r><w:drawing><wp:inline><wp:extent cx=\"1\" cy=\"2\"/><a:graphic><pic:pic><pic:blipFill>"
        "<a:blip r:embed=\"rId4\"/><a:srcRect l=\"5000\"/></pic:blipFill></pic:pic></a:graphic></wp:inline>"
        "</w:drawing></w:r></w:p></w:txbxContent></wps:txbx></wps:wsp></a:graphic></wp:anchor>");
    ASSERT_TRUE(props);
    EXPECT_FALSE(props->is_inline);
    EXPECT_EQ(props->wrap, TextWrap::Square);
    EXPECT_EQ(props->cx, 5);
    EXPECT_FALSE(props->has_picture);
    EXPECT_EQ(props->image_rel_id, std::nullopt);
    EXPECT_EQ(props->crop, Crop{});

    // A shape filled with a picture has its own.
    const auto filled = parse_drawing(
        "<wp:anchor><a:graphic><wps:wsp><wps:spPr><a:blipFill><a:blip r:embed=\"rId6\"/></a:blipFill></wps:spPr>"
        "<wps:txbx><w:txbxContent/></wps:txbx></wps:wsp></a:graphic></wp:anchor>");
    // Here the image belongs to the shape's fill and stands outside the text box content, so its
    // id is reported.
    EXPECT_EQ(filled->image_rel_id, "rId6");
}

TEST(ParseDrawing, WrapComesFromTheFirstWrapChildAndBehindDoc) {
    // behindDoc matters only with wp:wrapNone or no wrap element, and "yes" does not count as
    // true. The first wrap element decides: an unknown one reads as top and bottom even with a
    // square one after it.
    const struct {
        string attributes, children;
        TextWrap wrap;
    } cases[] = {
        {" behindDoc=\"true\"", "<wp:wrapNone/>", TextWrap::BehindText},
        {" behindDoc=\"0\"", "<wp:wrapNone/>", TextWrap::InFrontOfText},
        {" behindDoc=\"1\"", "", TextWrap::BehindText},
        {" behindDoc=\"yes\"", "", TextWrap::InFrontOfText},
        {"", "<wp:wrapSquare wrapText=\"bothSides\"/>", TextWrap::Square},
        {"", "<wp:wrapTight><wp:wrapPolygon/></wp:wrapTight>", TextWrap::Tight},
        {"", "<wp:wrapThrough/>", TextWrap::Through},
        {"", "<wp:wrapTopAndBottom/>", TextWrap::TopAndBottom},
        {"", "<wp:wrapFancy/><wp:wrapSquare/>", TextWrap::TopAndBottom},
        {" behindDoc=\"1\"", "<wp:wrapNone/><wp:wrapSquare/>", TextWrap::BehindText},
    };
    for (const auto& c : cases) EXPECT_EQ(parse_drawing(props_anchor(c.attributes, c.children))->wrap, c.wrap) << c.children;

    // An inline drawing ignores what only an anchor can have, even when the markup contains it.
    const auto inline_drawing =
        parse_drawing("<wp:inline behindDoc=\"1\"><wp:positionH relativeFrom=\"page\"/><wp:wrapNone/></wp:inline>");
    EXPECT_EQ(inline_drawing->wrap, TextWrap::InLine);
    EXPECT_EQ(inline_drawing->position_h, std::nullopt);
}

TEST(ParseDrawing, NumbersTextsAndCropFallBackToDefaults) {
    const auto props = parse_drawing(props_anchor(
        "",
        "<wp:positionV><wp:posOffset> -1200\t</wp:posOffset></wp:positionV>"
        "<wp:positionH relativeFrom=\"margin\"><wp:align>center</wp:align><wp:posOffset>+7</wp:posOffset>"
        "</wp:positionH><wp:extent cx=\" 914400 \" cy=\"1.5\"/>"
        "<wp:docPr id=\"1\" descr=\"a &amp;lt; b &lt;c&gt; &#65; &quot;q&quot; &apos;\"/>"
        "<a:graphic><pic:pic><pic:blipFill><a:blipFill/><a:blip r:link=\"x\"/><a:srcRect l=\"10000\" r=\"25000\"/>"
        "</pic:blipFill></pic:pic></a:graphic>"));
    ASSERT_TRUE(props);
    // A missing relativeFrom reads as "column" for the vertical position too. The space and the
    // tab around the number are trimmed.
    EXPECT_EQ(props->position_v, (DrawingPosition{"column", std::nullopt, -1200}));
    // When both an alignment and an offset are present, both are kept, and the plus sign is
    // accepted.
    EXPECT_EQ(props->position_h, (DrawingPosition{"margin", "center", 7}));
    EXPECT_EQ(props->cx, 914400);
    // "1.5" is no whole number, so the height falls to 0 rather than to 1.
    EXPECT_EQ(props->cy, 0);
    // Entities are decoded just once, so "&amp;lt;" ends as "&lt;" and not as "<". Numeric
    // references such as "&#65;" stay as written.
    EXPECT_EQ(props->alt_text, "a &lt; b <c> &#65; \"q\" '");
    EXPECT_TRUE(props->has_picture);
    // The image is only linked, not embedded, so there is a picture but no id for it.
    EXPECT_EQ(props->image_rel_id, std::nullopt);
    // Crop values are hundred-thousandths: 10000 reads as 0.1 and 25000 as 0.25, and the sides not
    // given are 0.
    EXPECT_EQ(props->crop, (Crop{0.1F, 0.0F, 0.25F, 0.0F}));

    const auto bare = parse_drawing("<wp:anchor/>");
    ASSERT_TRUE(bare);
    DrawingProps defaults;
    // The one difference from a fresh DrawingProps: an anchor without a wrap element or behindDoc
    // lies in front of the text.
    defaults.wrap = TextWrap::InFrontOfText;
    EXPECT_EQ(*bare, defaults);
}

TEST(ParseIntOrZero, TrimsThenReadsASigned64BitDecimal) {
    // The whole trimmed text must be a number, so "4.2", "1e3" and "4 2" give 0 rather than their
    // leading digits. Trimming covers multi-byte spaces as well as ASCII ones. One above the
    // largest 64-bit value gives 0 and is not held at the maximum.
    const struct {
        std::optional<string> text;
        std::int64_t expected;
    } cases[] = {
        {std::nullopt, 0},
        {"42", 42},
        {"+42", 42},
        {"-42", -42},
        {"\xE3\x80\x80 -42\n\xC2\xA0", -42},
        {"4.2", 0},
        {"-", 0},
        {"", 0},
        {"9223372036854775807", 9223372036854775807},
        {"9223372036854775808", 0},
        {"1e3", 0},
        {"4 2", 0},
    };
    for (const auto& c : cases) EXPECT_EQ(parse_int_or_zero(c.text), c.expected) << c.text.value_or("(none)");
}

TEST(ElementInnerText, TrimsTheContentOfAClosedElement) {
    // A ">" inside a quoted attribute does not end the start tag. An element that is self-closing
    // or never closed gives an empty text, and entities are left undecoded.
    const struct {
        string text, expected;
    } cases[] = {
        {"<wp:align> right </wp:align>", "right"},
        {"<wp:align x=\"a>b\">left</wp:align>", "left"},
        {"<wp:align/>", ""},
        {"<wp:align>cut off", ""},
        {"<wp:align>a &amp; b</wp:align>", "a &amp; b"},
        {"<wp:align>", ""},
        {"<wp:align", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(element_inner_text(c.text, "wp:align"), c.expected) << c.text;
}

}  // namespace
}  // namespace docx
