/*
 * Tests the functions that edit a drawing as run markup: wrap, position, size, crop, alternative
 * text and text box content. Most cases start from a small picture run or a hand-written anchor,
 * apply an edit, and check both the exact text written and what parse_drawing reads back. Several
 * also check that an edit can be undone to the very same text, or that markup an edit does not
 * apply to comes back unchanged.
 */
#include "docx/drawings/drawing_edits.hpp"

#include "docx/document/document.hpp"
#include "docx/drawings/element_parts.hpp"
#include "docx/drawings/new_pictures.hpp"
#include "docx/package/package.hpp"
#include "docx/tests/zip_test_support.hpp"
#include "docx/xml/xml_elements.hpp"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>

namespace docx {
namespace {

using std::string;

// The leading space is part of the text, so the declaration can be matched as it stands inside a
// start tag.
const string kNamespace = R"( xmlns:wp="http://schemas.openxmlformats.org/drawingml/2006/wordprocessingDrawing")";

// The relationship id and the width of 1000 are checked again after edits, so changing them here
// breaks those tests.
string picture(std::int64_t id) { return inline_picture_run_xml("rId5", 1000, 2000, id, "p.png"); }

// The children land before wp:docPr, where extent, position and wrap elements belong. Nothing else
// is added, so a test can leave out an element on purpose.
string anchor(const string& attributes, const string& children) {
    return "<w:r><w:drawing><wp:anchor" + attributes + ">" + children +
           R"(<wp:docPr id="2" name="S"/><a:graphic/></wp:anchor></w:drawing></w:r>)";
}

// Matches by plain text, so a prefix counts longer names too: "<wp:wrap" also finds
// "<wp:wrapPolygon".
std::size_t count(const string& text, const string& what) {
    std::size_t n = 0;
    for (auto at = text.find(what); at != string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

// The first element of that name with its tags, or an empty string when there is none.
string element(const string& text, const string& name) {
    const auto span = find_element_span(text, name);
    return span ? text.substr(span->start, span->end - span->start) : string();
}

TEST(SetTagAttribute, ReplacesAddsRemovesAndEscapes) {
    struct Case {
        string tag, name;
        std::optional<string> value;
        string expected;
    };
    // Removing an attribute takes the space before it along, and adding one drops the spaces
    // before the tag's end, so repeated edits do not pile up gaps. Removing an attribute that is
    // not there changes nothing.
    const Case cases[] = {
        {R"(<a x="1" y="2"/>)", "x", "9", R"(<a x="9" y="2"/>)"},
        {R"(<a x="1" y="2">)", "y", std::nullopt, R"(<a x="1">)"},
        {R"(<a x="1"  />)", "z", "3", R"(<a x="1" z="3"/>)"},
        {R"(<a x="1">)", "z", "3", R"(<a x="1" z="3">)"},
        {R"(<a x="1">)", "z", std::nullopt, R"(<a x="1">)"},
        {R"(<a>)", "d", R"(say "hi" & <go>)", R"(<a d="say &quot;hi&quot; &amp; &lt;go&gt;">)"},
    };
    for (const Case& c : cases) EXPECT_EQ(set_tag_attribute(c.tag, c.name, c.value), c.expected) << c.tag;
}

TEST(ElementParts, SplitsAndJoinsWithoutTheGaps) {
    const ElementParts parts = split_element("<x:e a=\"1\" />");
    // A self-closing element is given an ordinary opening tag, so that children can be added
    // before it is joined again.
    EXPECT_EQ(parts.start_tag, "<x:e a=\"1\">");
    EXPECT_EQ(parts.name, "x:e");
    EXPECT_TRUE(parts.children.empty());
    const ElementParts full = split_element("<e>\n <a/> <!-- c --> <b>t</b>\n</e>");
    ASSERT_EQ(full.children.size(), 2U);
    // Whitespace and comments between children are lost in the round trip, while text inside a
    // child is kept.
    EXPECT_EQ(join_element(full), "<e><a/><b>t</b></e>");
    // Only the namespace declarations are picked, in their order and each with its leading space,
    // ready to be put into another tag.
    EXPECT_EQ(xmlns_attributes(R"(<wp:inline distT="0" xmlns:a="A" b="1" xmlns="D">)"), R"( xmlns:a="A" xmlns="D")");
}

TEST(DrawingSetWrap, CyclesThroughEveryWrapKeepingTheDrawing) {
    const string original = picture(3);
    const string doc_pr = element(original, "wp:docPr");
    const string graphic = element(original, "a:graphic");

    string text = drawing_set_wrap(original, TextWrap::Square);
    // The height follows from the drawing id: 251660288 for id 1 and 1024 more for each further
    // id, so id 3 gives 251660288 + 2 * 1024 = 251662336.
    EXPECT_NE(text.find(R"(relativeHeight="251662336")"), string::npos);
    EXPECT_NE(text.find(R"(distL="114300" distR="114300")"), string::npos);
    EXPECT_NE(text.find(kNamespace + "><wp:simplePos"), string::npos);
    EXPECT_NE(text.find(R"(<wp:effectExtent l="0" t="0" r="0" b="0"/><wp:wrapSquare wrapText="bothSides"/><wp:docPr)"),
              string::npos);

    // Each step starts from the result of the one before, so leftovers of an earlier wrap would
    // show up. Tight comes twice to check that setting the present wrap again does no harm.
    const std::pair<TextWrap, string> cycle[] = {
        {TextWrap::Square, "wp:wrapSquare"},
        {TextWrap::BehindText, "wp:wrapNone"},
        {TextWrap::InFrontOfText, "wp:wrapNone"},
        {TextWrap::Tight, "wp:wrapTight"},
        {TextWrap::Tight, "wp:wrapTight"},
        {TextWrap::Through, "wp:wrapThrough"},
        {TextWrap::TopAndBottom, "wp:wrapTopAndBottom"},
        {TextWrap::InLine, ""},
    };
    for (const auto& [wrap, name] : cycle) {
        SCOPED_TRACE(static_cast<int>(wrap));
        text = drawing_set_wrap(text, wrap);
        const auto props = parse_drawing(text);
        ASSERT_TRUE(props);
        EXPECT_EQ(props->wrap, wrap);
        EXPECT_EQ(props->is_inline, wrap == TextWrap::InLine);
        // Tight and Through carry an outline whose wp:wrapPolygon also matches "<wp:wrap", so
        // those are subtracted. Exactly one wrap element must remain, or none when inline.
        EXPECT_EQ(count(text, "<wp:wrap") - count(text, "<wp:wrapPolygon"), name.empty() ? 0U : 1U);
        if (!name.empty()) EXPECT_NE(text.find("<" + name), string::npos);
        EXPECT_EQ(element(text, "wp:docPr"), doc_pr);
        EXPECT_EQ(element(text, "a:graphic"), graphic);
        // Moving between wp:inline and wp:anchor must carry the namespace declaration over,
        // neither losing nor doubling it.
        EXPECT_EQ(count(text, kNamespace), 1U);
        EXPECT_EQ(props->cx, 1000);
        EXPECT_EQ(props->image_rel_id, "rId5");
    }
    // After the full circle the text equals the original to the byte, so nothing written for an
    // anchored drawing stays behind in the inline form.
    EXPECT_EQ(text, original);
    EXPECT_EQ(drawing_set_wrap(original, TextWrap::InLine), original);
    EXPECT_EQ(drawing_set_wrap("<w:r><w:t>x</w:t></w:r>", TextWrap::Square), "<w:r><w:t>x</w:t></w:r>");
}

// Ids of 0 and below share the height of id 1. At the top, id 3948542 gives 4294966272; one more
// step would reach 4294967296, past 32 bits, so the height stays at 4294967295 from there on.
TEST(DrawingSetWrap, StackingHeightFollowsTheIdWithinItsRange) {
    constexpr std::int64_t max64 = std::numeric_limits<std::int64_t>::max();
    const std::pair<std::int64_t, std::uint32_t> cases[] = {
        {0, 251660288},
        {1, 251660288},
        {3, 251662336},
        {-5, 251660288},
        {3948542, 4294966272U},
        {3948543, 4294967295U},
        {4294967295, 4294967295U},
        {max64, 4294967295U},
    };
    for (const auto& [id, height] : cases) {
        EXPECT_EQ(drawing_stacking_height(id), height) << id;
        const string text = drawing_set_wrap(picture(id), TextWrap::Square);
        EXPECT_NE(text.find("relativeHeight=\"" + std::to_string(height) + "\""), string::npos) << id;
    }
}

// The anchor has neither a behindDoc attribute nor a wrap element; both must be added, the wrap
// element between wp:extent and wp:docPr.
TEST(DrawingSetWrap, AddsBehindDocToAnAnchorWithoutOne) {
    const string text = drawing_set_wrap(anchor("", "<wp:extent cx=\"1\" cy=\"1\"/>"), TextWrap::BehindText);
    EXPECT_NE(text.find(R"(<wp:anchor behindDoc="1"><wp:extent cx="1" cy="1"/><wp:wrapNone/>)"), string::npos);
    EXPECT_EQ(parse_drawing(text)->wrap, TextWrap::BehindText);
}

TEST(DrawingPlacement, OffsetsAndAlignment) {
    const string positions = R"(<wp:positionH relativeFrom="page"><wp:align>left</wp:align></wp:positionH>)"
                             R"(<wp:positionV relativeFrom="page"><wp:posOffset>5</wp:posOffset></wp:positionV>)";
    // An offset replaces the alignment and also changes what it is measured from: page becomes
    // column across and paragraph down.
    const string moved = drawing_set_anchor_offset(anchor("", positions), -12, 34);
    const auto props = parse_drawing(moved);
    EXPECT_EQ(props->position_h, (DrawingPosition{"column", std::nullopt, -12}));
    EXPECT_EQ(props->position_v, (DrawingPosition{"paragraph", std::nullopt, 34}));
    // Offsets have no meaning for an inline picture, and an anchor without position elements is
    // not given any, so both come back unchanged.
    EXPECT_EQ(drawing_set_anchor_offset(picture(1), 5, 5), picture(1));
    EXPECT_EQ(drawing_set_anchor_offset(anchor("", ""), 5, 5), anchor("", ""));

    // Aligning an inline picture anchors it first, with square wrapping, and then places it
    // relative to the margins.
    const string aligned = drawing_set_alignment(picture(1), DrawingAlignH::Right, DrawingAlignV::Bottom);
    const auto placed = parse_drawing(aligned);
    EXPECT_FALSE(placed->is_inline);
    EXPECT_EQ(placed->wrap, TextWrap::Square);
    EXPECT_EQ(placed->position_h, (DrawingPosition{"margin", "right", 0}));
    EXPECT_EQ(placed->position_v, (DrawingPosition{"margin", "bottom", 0}));
}

TEST(DrawingSetSize, WritesExtentAndShapeSizeAtLeastOne) {
    // Zero and negative sizes become 1 on each side, in the drawing's extent as well as in the
    // picture's own shape size.
    const string text = drawing_set_size(picture(1), 0, -7);
    EXPECT_NE(text.find(R"(<wp:extent cx="1" cy="1"/>)"), string::npos);
    EXPECT_NE(text.find(R"(<a:ext cx="1" cy="1"/>)"), string::npos);
    const string resized = drawing_set_size(picture(1), 4000, 3000);
    EXPECT_EQ(parse_drawing(resized)->cx, 4000);
    EXPECT_NE(resized.find(R"(<a:ext cx="4000" cy="3000"/>)"), string::npos);
    // A shape without its own size gets only the extent.
    const string shape = anchor("", R"(<wp:extent cx="1" cy="1"/>)");
    EXPECT_EQ(drawing_set_size(shape, 8, 9), anchor("", R"(<wp:extent cx="8" cy="9"/>)"));
}

TEST(DrawingSetCrop, WritesSidesInHundredThousandths) {
    // Not a number must count as no crop rather than reach the conversion to an integer.
    const float nan = std::nanf("");
    struct Case {
        float l, t, r, b;
        string rect;
    };
    // Fractions are multiplied by 100000 and rounded, so 0.333335 becomes 33334. Values are held
    // between 0 and 0.95: 1.0 gives 95000, while -0.5 gives 0, and a side of 0 is left out.
    const Case cases[] = {
        {0.1F, 0, 0, 0, R"(<a:srcRect l="10000"/>)"},
        {1.0F, 0.25F, -0.5F, nan, R"(<a:srcRect l="95000" t="25000"/>)"},
        {0, 0, 0.333335F, 0.95F, R"(<a:srcRect r="33334" b="95000"/>)"},
    };
    for (const Case& c : cases) {
        const string text = drawing_set_crop(picture(1), c.l, c.t, c.r, c.b);
        // The "/>" before it and the a:stretch after it pin the place of a:srcRect between the
        // image reference and the stretch.
        EXPECT_NE(text.find("/>" + c.rect + "<a:stretch>"), string::npos) << c.rect;
        // Cropping by nothing takes the element out again instead of leaving an empty one.
        EXPECT_EQ(drawing_set_crop(text, 0, 0, 0, 0), picture(1));
    }
    EXPECT_EQ(drawing_set_crop(picture(1), 0, 0, 0, 0), picture(1));
    const Crop crop = parse_drawing(drawing_set_crop(picture(1), 0.1F, 0, 0, 0))->crop;
    EXPECT_FLOAT_EQ(crop.left, 0.1F);
}

TEST(DrawingSetAltText, EscapesAndReadsBack) {
    const string text = drawing_set_alt_text(picture(1), R"(A "quoted" & it's <here>)");
    // The value stands in double quotes, so an apostrophe needs no escaping.
    EXPECT_NE(text.find(R"(name="Picture 1" descr="A &quot;quoted&quot; &amp; it's &lt;here&gt;"/>)"), string::npos);
    EXPECT_EQ(parse_drawing(text)->alt_text, R"(A "quoted" & it's <here>)");
    // An empty text is written as an empty descr, not as a missing one, and a later text replaces
    // it without a trace.
    const string again = drawing_set_alt_text(text, "");
    EXPECT_NE(again.find(R"(descr="")"), string::npos);
    EXPECT_EQ(drawing_set_alt_text(again, "x"), drawing_set_alt_text(picture(1), "x"));
}

TEST(SetTextBoxText, RewritesTheDrawingAndTheVmlCopy) {
    auto document = Document::open(test::read_test_file("pictures.docx"));
    ASSERT_TRUE(document);
    const string xml = *document->package.read_part_text(document->package.main_part());
    const auto box = xml.find("<w:txbxContent");
    ASSERT_NE(box, string::npos);
    // Steps back from the text box content to the start tag of the run around it, so the edit gets
    // a whole run.
    const std::size_t run_start = xml.rfind("<w:r>", box);
    const string run = xml.substr(run_start, element_end(xml, run_start, "w:r") - run_start);
    // The run holds the text box twice, once as a drawing and once as VML; the counts of two below
    // show that both copies are rewritten.
    ASSERT_EQ(count(run, "<w:txbxContent"), 2U);
    ASSERT_NE(run.find("<v:textbox"), string::npos);

    const auto text = set_text_box_text(run, "First & last\nSecond");
    ASSERT_TRUE(text);
    EXPECT_EQ(count(*text, "<w:t>First &amp; last</w:t>"), 2U);
    EXPECT_EQ(count(*text, "<w:t>Second</w:t>"), 2U);
    EXPECT_EQ(text->find("Text box: this text"), string::npos);
    EXPECT_EQ(parse_drawing(*text)->cx, parse_drawing(run)->cx);
    EXPECT_NE(text->find("<v:textbox"), string::npos);

    // A self-closing content element has to be opened before it can take a paragraph.
    EXPECT_EQ(set_text_box_text("<w:txbxContent />", "a"),
              "<w:txbxContent><w:p><w:r><w:t>a</w:t></w:r></w:p></w:txbxContent>");
    EXPECT_EQ(set_text_box_text(picture(1), "a"), std::nullopt);
}

TEST(DrawingEdits, LeaveMarkupThatCannotBeEditedAlone) {
    const string whole = picture(1);
    // Each case spoils the sound picture in one way: here it ends in the middle of the shape
    // properties, next its graphic is gone, then a text box sits inside the picture.
    const string cut = whole.substr(0, whole.find("</pic:spPr>"));
    string no_graphic = whole;
    no_graphic.erase(no_graphic.find("<a:graphic "), no_graphic.find("</wp:inline>") - no_graphic.find("<a:graphic "));
    string boxed = whole;
    boxed.insert(boxed.find("</pic:pic>"), "<w:txbxContent><w:p/></w:txbxContent>");
    const string cut_box = "<w:r><w:pict><v:shape><v:textbox><w:txbxContent><w:p><w:r><w:t>x";
    const std::pair<string, string> cases[] = {
        {cut, "The drawing's markup is cut off."},
        {no_graphic, "The drawing has no graphic."},
        {boxed, "The picture holds a text box, which cannot be edited."},
        {cut_box, "The text box's markup is cut off."},
    };
    // All editing functions must agree with drawing_edit_problem: where it names a problem, the
    // drawing comes back as given and the text box edit returns nothing.
    for (const auto& [text, sentence] : cases) {
        SCOPED_TRACE(sentence);
        EXPECT_EQ(drawing_edit_problem(text), sentence);
        EXPECT_EQ(drawing_set_wrap(text, TextWrap::Square), text);
        EXPECT_EQ(drawing_set_wrap(text, TextWrap::InLine), text);
        EXPECT_EQ(drawing_set_alignment(text, DrawingAlignH::Left, DrawingAlignV::Top), text);
        EXPECT_EQ(drawing_set_size(text, 5, 5), text);
        EXPECT_EQ(drawing_set_crop(text, 0.5F, 0, 0, 0), text);
        EXPECT_EQ(drawing_set_alt_text(text, "a"), text);
        EXPECT_EQ(set_text_box_text(text, "a"), std::nullopt);
    }
    // The unspoiled picture has no problem, so the sentences above come from the damage alone.
    EXPECT_EQ(drawing_edit_problem(whole), std::nullopt);
}

}  // namespace
}  // namespace docx
