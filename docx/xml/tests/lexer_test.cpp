/*
 * Exercises the markup scanner and the string edits built on it: finding an element's end, finding
 * and listing children, reading attributes and entities, escaping, and setting or removing
 * property children in schema order. The readers work on plain text and give offsets or slices
 * into it, while the editors return a new string. Table tests fix the exact result for each input,
 * malformed ones included. The last two tests feed cut-off and random markup to check_bounds,
 * which asks only that results stay inside the text and keep moving forward. They catch overruns
 * that no table row foresees.
 */
#include "docx/xml/lexer.hpp"

#include "docx/xml/schema_order.hpp"

#include <algorithm>
#include <gtest/gtest.h>
#include <random>
#include <set>

namespace docx {
namespace {

using std::nullopt;
using std::optional;
using std::string;
using std::string_view;

// The text an optional span covers, for readable expectations.
optional<string> span_text(string_view text, optional<ElementSpan> span) {
    // A missing element must stay distinct from an empty one, so it becomes nullopt and not "".
    if (!span) return nullopt;
    return string(text.substr(span->start, span->end - span->start));
}

// The name is passed beside the offset because element_end is told which name to count and does
// not take it from the tag at `start`; the row that starts at "<w:x>" but asks for "w:r" shows the
// difference.
struct ElementEndCase {
    string text;
    std::size_t start;
    string name;
    string expected;  // text of the element's span
};

// Start tags of the same name nest and self-closing ones do not. In the first row the depth goes
// 1, 2, 1, 0, so the end is 23 and the trailing "<w:p/>" is left out. The match is literal: "</w:t
// >" closes nothing, and a "<w:p" followed by a tab does not nest, so that row ends at the first
// "</w:p>". An element that never closes ends at the end of the text.
TEST(ElementEnd, FindsTheEndByTheLexicalRules) {
    const ElementEndCase cases[] = {
        {"<w:p><w:p>a</w:p></w:p><w:p/>", 0, "w:p", "<w:p><w:p>a</w:p></w:p>"},
        {"<w:p><w:r>", 0, "w:p", "<w:p><w:r>"},
        {"<w:b/><w:i/>", 0, "w:b", "<w:b/>"},
        // w:pPr is another name, so its unclosed tag does not nest.
        {"<w:p><w:pPr></w:p>tail", 0, "w:p", "<w:p><w:pPr></w:p>"},
        {"<w:t>a</w:t ></w:t>x", 0, "w:t", "<w:t>a</w:t ></w:t>"},
        {"<w:p><w:p\tw:x=\"1\">a</w:p></w:p>", 0, "w:p", "<w:p><w:p\tw:x=\"1\">a</w:p>"},
        {"<w:p><w:p/></w:p>x", 0, "w:p", "<w:p><w:p/></w:p>"},
        {"<w:p><w:p ", 0, "w:p", "<w:p><w:p "},
        {"ab<w:r>x</w:r>cd", 2, "w:r", "<w:r>x</w:r>"},
        {"<w:x>a</w:r></w:x>", 0, "w:r", "<w:x>a</w:r>"},
        {"<w:p>a<", 0, "w:p", "<w:p>a<"},
        {"<w:p>a</w:p", 0, "w:p", "<w:p>a</w:p"},
        {"<w:p", 0, "w:p", "<w:p"},
    };
    for (const auto& c : cases) {
        const std::size_t end = element_end(c.text, c.start, c.name);
        // substr cuts an overlong count silently, so an end past the text would still give the
        // expected string; only this check can tell.
        ASSERT_LE(end, c.text.size()) << c.text;
        EXPECT_EQ(c.text.substr(c.start, end - c.start), c.expected) << c.text;
    }
}

// The result can therefore be smaller than `start` (100 gives 4). A caller may rely on the end
// lying beyond the start only when the start is inside the text.
TEST(ElementEnd, StartAtOrPastTheEndGivesTheLength) {
    EXPECT_EQ(element_end("<a/>", 4, "a"), 4u);
    EXPECT_EQ(element_end("<a/>", 100, "a"), 4u);
    EXPECT_EQ(element_end("", 0, "a"), 0u);
}

// `expected` is the text of the whole child, content and closing tag included, or nullopt when
// there is no such child.
struct FindChildCase {
    string text;
    string name;
    optional<string> expected;
};

// The search starts after the first ">" and jumps over each sibling as a whole, so grandchildren
// are not seen and the outer w:tr comes back with the table nested in it. A comment, an
// instruction or a closing tag ends the search, even when the wanted child follows. That differs
// from child_elements, which steps over comments and instructions.
TEST(FindChildElement, FindsOnlyDirectChildrenBeforeAnyCommentOrClosingTag) {
    const FindChildCase cases[] = {
        {"<w:pPr/>", "w:jc", nullopt},
        {"no tags here", "w:jc", nullopt},
        {"", "w:jc", nullopt},
        {"<w:pPr><w:pStyle w:val=\"A\"/><w:jc w:val=\"center\"/></w:pPr>", "w:jc", "<w:jc w:val=\"center\"/>"},
        {"<w:body><w:pPr/></w:body>", "w:p", nullopt},
        {"<w:tc><w:p><w:r><w:t>x</w:t></w:r></w:p></w:tc>", "w:r", nullopt},
        {"<w:rPr><!-- note --><w:b/></w:rPr>", "w:b", nullopt},
        {"<w:rPr><?pi x?><w:b/></w:rPr>", "w:b", nullopt},
        {"<w:p></w:p><w:r/>", "w:r", nullopt},
        {"<w:tbl><w:tr><w:tc><w:tbl><w:tr/></w:tbl></w:tc></w:tr><w:tr>x</w:tr></w:tbl>", "w:tr",
         "<w:tr><w:tc><w:tbl><w:tr/></w:tbl></w:tc></w:tr>"},
        // A closing tag written with a blank is not recognised: w:ind runs to the end.
        {"<w:pPr><w:ind w:left=\"1\"></w:ind ><w:jc/></w:pPr>", "w:jc", nullopt},
        // In a whole part the declaration's ">" ends the "start tag": the root is a child.
        {"<?xml version=\"1.0\"?><w:document><w:body/></w:document>", "w:document",
         "<w:document><w:body/></w:document>"},
        {"<?xml version=\"1.0\"?><w:document><w:body/></w:document>", "w:body", nullopt},
        {"<w:p><w:r>a<", "w:r", "<w:r>a<"},
        {"<w:p>a<", "w:r", nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(span_text(c.text, find_child_element(c.text, c.name)), c.expected) << c.text;
    }
}

// The result is a view into the caller's text, not a copy, so it must not outlive that text. The
// pointer check below holds it to that.
TEST(FindChildStartTag, IsASliceThroughTheFirstGreaterThan) {
    const string text = "<w:pPr><w:ind w:left=\"1\" w:hanging=\"2\">x</w:ind></w:pPr>";
    const auto tag = find_child_start_tag(text, "w:ind");
    ASSERT_TRUE(tag);
    EXPECT_EQ(*tag, "<w:ind w:left=\"1\" w:hanging=\"2\">");
    EXPECT_TRUE(tag->data() >= text.data() && tag->data() + tag->size() <= text.data() + text.size());

    // With no ">" left, the tag runs to the end of the text.
    EXPECT_EQ(find_child_start_tag("<w:pPr><w:ind w:left=\"1\"", "w:ind"), "<w:ind w:left=\"1\"");
    EXPECT_EQ(find_child_start_tag(text, "w:jc"), nullopt);
}

// Shows the loop for visiting siblings of one name: start just after the container's start tag,
// then pass the element_end of each hit as the next offset. Here the content starts at 7, the
// first row at 17 and ends at 31, where the second begins.
TEST(FindChildFrom, WalksSiblingsAndStopsAtCommentsAndClosingTags) {
    const string table = "<w:tbl><w:tblPr/><w:tr>a</w:tr><w:tr>b</w:tr></w:tbl>";
    // The offset must lie between siblings. Starting at the container's own "<" would make the
    // container itself the first sibling.
    const std::size_t content = table.find('>') + 1;
    const auto first = find_child_from(table, content, "w:tr");
    // These stop the test on failure, because the next line dereferences the result.
    ASSERT_EQ(first, table.find("<w:tr>"));
    const auto second = find_child_from(table, element_end(table, *first, "w:tr"), "w:tr");
    ASSERT_EQ(second, table.rfind("<w:tr>"));
    // The walk meets "</w:tbl>" here and ends, so rows of a later table would not be taken for
    // rows of this one.
    EXPECT_EQ(find_child_from(table, element_end(table, *second, "w:tr"), "w:tr"), nullopt);
    // From the table's own "<" the whole table is one sibling, skipped.
    EXPECT_EQ(find_child_from(table, 0, "w:tr"), nullopt);
    // An offset at or past the end is allowed and finds nothing, so a walk may pass on an
    // element_end equal to the text's length without testing it first.
    EXPECT_EQ(find_child_from(table, table.size(), "w:tr"), nullopt);
    EXPECT_EQ(find_child_from(table, table.size() + 10, "w:tr"), nullopt);

    const string commented = "<w:tbl><w:tr>a</w:tr><!-- x --><w:tr>b</w:tr></w:tbl>";
    const auto row = find_child_from(commented, commented.find('>') + 1, "w:tr");
    ASSERT_TRUE(row);
    // The second row exists but lies behind a comment, which ends the walk. Code that needs every
    // child despite comments has to use child_elements.
    EXPECT_EQ(find_child_from(commented, element_end(commented, *row, "w:tr"), "w:tr"), nullopt);
}

// A tab ends a name just as a blank does, so the second child is "w:t" and not "w:t" joined to its
// attribute. The spans are offsets into the whole text, container tag included.
TEST(ChildElements, ListsDirectChildrenAndStepsOverCommentsAndInstructions) {
    const string run = "<w:r><w:rPr><w:b/></w:rPr><!-- c --><w:t\txml:space=\"preserve\">a</w:t><?pi?><w:tab/></w:r>";
    const auto children = child_elements(run);
    // The loop indexes two arrays of three, so any other count must stop the test here.
    ASSERT_EQ(children.size(), 3u);
    const string names[] = {"w:rPr", "w:t", "w:tab"};
    const string spans[] = {"<w:rPr><w:b/></w:rPr>", "<w:t\txml:space=\"preserve\">a</w:t>", "<w:tab/>"};
    for (std::size_t i = 0; i < children.size(); ++i) {
        EXPECT_EQ(children[i].name, names[i]);
        EXPECT_EQ(run.substr(children[i].start, children[i].end - children[i].start), spans[i]);
    }

    EXPECT_TRUE(child_elements("<w:r/>").empty());
    EXPECT_TRUE(child_elements("<w:r").empty());
    // A comment without its end finishes the list and does not fail.
    EXPECT_TRUE(child_elements("<a><!-- unterminated").empty());
    // The container's closing tag ends the list, so the "c" after it is no child.
    const auto before_close = child_elements("<a><b/></a><c/>");
    ASSERT_EQ(before_close.size(), 1u);
    EXPECT_EQ(before_close[0].name, "b");
}

// nullopt means that the attribute was not found, while "" means that it is there and empty; the
// two must not be merged.
struct AttributeCase {
    string text;
    string name;
    optional<string> expected;
};

// The search looks for a blank, the full name and then =" as one literal string. So "left" fails
// because ":" stands before it, and "w:leftx" because "x" follows the name; single quotes, a tab
// before the name and blanks around "=" do not match either. It is not confined to the first tag:
// the w:rsidR of the inner w:r is found from the w:p. To read one element's own attributes, pass
// only its start tag. Entities in the value stay undecoded.
TEST(AttributeValue, MatchesBlankNameEqualsQuote) {
    const string ind = "<w:ind w:left=\"720\" w:hanging=\"360\"/>";
    const AttributeCase cases[] = {
        {ind, "w:left", "720"},
        {ind, "w:hanging", "360"},
        {ind, "left", nullopt},
        {"<w:ind w:left='720'/>", "w:left", nullopt},
        {"<w:ind\tw:left=\"720\"/>", "w:left", nullopt},
        {"<w:ind w:left = \"720\"/>", "w:left", nullopt},
        {"<w:ind w:left=\"720/>", "w:left", nullopt},
        {"<w:ind w:left=\"\"/>", "w:left", ""},
        {"w:left=\"1\"", "w:left", nullopt},
        {"<w:p><w:r w:rsidR=\"1\"/></w:p>", "w:rsidR", "1"},
        {"<w:rFonts w:ascii=\"A&amp;B\"/>", "w:ascii", "A&amp;B"},
        {"<w:x w:leftx=\"1\" w:left=\"2\"/>", "w:left", "2"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(attribute_value(c.text, c.name), c.expected) << c.text << " / " << c.name;
    }
}

// `val` is the raw w:val. `on` has three states: nullopt says that the child is absent, which
// differs from a child that says false.
struct OnOffCase {
    string text;
    optional<string> val;
    optional<bool> on;
};

// A child that is present counts as on unless its value is exactly "0", "off" or "false". The
// comparison is case-sensitive, so "OFF" is on, and so are an empty value and a missing one.
TEST(ChildValAndOnOff, ReadTheChildsOwnStartTag) {
    const OnOffCase cases[] = {
        {"<w:rPr><w:b/></w:rPr>", nullopt, true},
        {"<w:rPr><w:b w:val=\"0\"/></w:rPr>", "0", false},
        {"<w:rPr><w:b w:val=\"off\"/></w:rPr>", "off", false},
        {"<w:rPr><w:b w:val=\"false\"/></w:rPr>", "false", false},
        {"<w:rPr><w:b w:val=\"\"/></w:rPr>", "", true},
        {"<w:rPr><w:b w:val=\"OFF\"/></w:rPr>", "OFF", true},
        {"<w:rPr><w:b w:val=\"1\"/></w:rPr>", "1", true},
        {"<w:rPr><w:i/></w:rPr>", nullopt, nullopt},
        // A w:val further inside the child is not the child's.
        {"<w:rPr><w:b><w:x w:val=\"0\"/></w:b></w:rPr>", nullopt, true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(child_val(c.text, "w:b"), c.val) << c.text;
        EXPECT_EQ(child_on_off(c.text, "w:b"), c.on) << c.text;
    }
}

// The inner text runs from the first ">" to the element's closing tag and keeps nested markup as
// it stands. An unknown or refused entity such as "&nbsp;" vanishes, while an "&" with no ";"
// after it stays. Decoded output is not read again: "&amp;lt;" gives "&lt;", not "<".
TEST(InnerTextUnescaped, DecodesEntitiesInOnePass) {
    const std::pair<string, string> cases[] = {
        {"<w:t>a &amp; b &lt;c&gt; &#x41;&#66;&quot;&apos;</w:t>", "a & b <c> AB\"'"},
        {"<w:t>x&nbsp;y</w:t>", "xy"},
        {"<w:t>R&D</w:t>", "R&D"},
        {"<w:t>a;b&c</w:t>", "a;b&c"},
        {"<w:t>&amp;lt;</w:t>", "&lt;"},
        {"<w:t>&;x</w:t>", "x"},
        {"<w:t>&#0;x&#x0;</w:t>", "x"},
        {"<w:t>&#x20AC;</w:t>", "\xE2\x82\xAC"},
        {"<w:t xml:space=\"preserve\"> a </w:t>", " a "},
        {"<w:t>abc", "abc"},
        {"<w:t/>", ""},
        {"no tag at all", ""},
        {"", ""},
        {"<w:r><w:t>a</w:t></w:r>", "<w:t>a</w:t>"},
    };
    for (const auto& [text, expected] : cases) EXPECT_EQ(inner_text_unescaped(text), expected) << text;
}

// The argument is what stands between "&" and ";", without either. A number is a code point that
// comes back as UTF-8: "#x20AC" splits into the bits 0010, 000010 and 101100 and gives E2 82 AC.
// One "+" and leading zeros are accepted.
TEST(DecodeEntity, AcceptsTheNamedAndNumericForms) {
    const std::pair<string, string> cases[] = {
        {"lt", "<"},
        {"gt", ">"},
        {"amp", "&"},
        {"quot", "\""},
        {"apos", "'"},
        {"#x41", "A"},
        {"#x4a", "J"},
        {"#x4A", "J"},
        {"#65", "A"},
        {"#0065", "A"},
        {"#+65", "A"},
        {"#x+41", "A"},
        {"#x20AC", "\xE2\x82\xAC"},
        {"#x10FFFF", "\xF4\x8F\xBF\xBF"},
        {"#xFFFD", "\xEF\xBF\xBD"},
    };
    for (const auto& [name, expected] : cases) EXPECT_EQ(decode_entity(name), expected) << name;
}

// An empty string is the sign of refusal. It cannot be mistaken for a character, since U+0000 is
// refused too. The numeric limits are tested just past the edge: 1114112 is 0x110000, one above
// the last code point, and D800 and DFFF are the two ends of the surrogate range.
TEST(DecodeEntity, RefusesEverythingElse) {
    const string refused[] = {
        "",
        "LT",
        "nbsp",
        "#",
        "#x",
        "#+",
        "#x+",
        "#X41",
        "#-65",
        "#++65",
        "#6 5",
        "#65;",
        "#x4G",
        "#xD800",
        "#xDFFF",
        "#x110000",
        "#1114112",
        "#4294967296",
        "#4294967361",  // 2^32 + 65: would be "A" if the number wrapped
        "#x100000041",
        // U+0000 cannot be written back into XML.
        "#0",
        "#x0",
        "#000",
    };
    for (const auto& name : refused) EXPECT_EQ(decode_entity(name), "") << name;
}

// One input with its two escaped forms, for element text and for a quoted attribute value.
struct EscapeCase {
    string input;
    string text;
    string attribute;
};

// Attribute values also need the double quote, tab and line feed escaped, because an XML parser
// turns raw tabs and line feeds in them into blanks. A carriage return is escaped in both forms,
// since a parser would read a raw one as a line feed. Control characters and U+FFFE and U+FFFF are
// dropped because XML 1.0 cannot hold them even as references. An incomplete sequence such as EF
// BF is kept as it is.
TEST(XmlEscape, EscapesMarkupAndDropsWhatXmlForbids) {
    const EscapeCase cases[] = {
        {"a&b", "a&amp;b", "a&amp;b"},
        {"<tag>", "&lt;tag&gt;", "&lt;tag&gt;"},
        {"say \"hi\"", "say \"hi\"", "say &quot;hi&quot;"},
        {"it's", "it's", "it's"},
        {"&lt;", "&amp;lt;", "&amp;lt;"},
        {"a\tb\nc", "a\tb\nc", "a&#9;b&#10;c"},
        {"a\rb", "a&#13;b", "a&#13;b"},
        {string("x\0y", 3), "xy", "xy"},
        {"\x01\x08\x0B\x0C\x0E\x1F", "", ""},
        {"\xEF\xBF\xBEz\xEF\xBF\xBF", "z", "z"},
        // U+FFFD and U+FEFF share the lead byte and stay; DEL is allowed.
        {"\xEF\xBF\xBD\xEF\xBB\xBF\x7F", "\xEF\xBF\xBD\xEF\xBB\xBF\x7F", "\xEF\xBF\xBD\xEF\xBB\xBF\x7F"},
        {"\xC3\xA9\xF0\x9F\x98\x80", "\xC3\xA9\xF0\x9F\x98\x80", "\xC3\xA9\xF0\x9F\x98\x80"},
        {"a\xEF", "a\xEF", "a\xEF"},
        {"a\xEF\xBF", "a\xEF\xBF", "a\xEF\xBF"},
        {"", "", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(escape_xml_text(c.input), c.text) << c.input;
        EXPECT_EQ(escape_xml_attribute(c.input), c.attribute) << c.input;
    }
}

// Ties the escapers to the decoder: whatever is escaped must read back unchanged, apart from the
// characters that XML forbids.
TEST(XmlEscape, DecodingGivesTheTextBackWithoutForbiddenCharacters) {
    string all;
    string allowed;
    // Runs through all of ASCII; `allowed` lacks 29 of the 32 control characters below 0x20,
    // keeping tab, line feed and carriage return.
    for (int c = 0; c < 0x80; ++c) {
        all += static_cast<char>(c);
        if (c >= 0x20 || c == '\t' || c == '\n' || c == '\r') allowed += static_cast<char>(c);
    }
    // The middle character here is U+FFFE, which must disappear from between its two neighbours.
    all += "\xC3\xA9\xEF\xBF\xBE\xE2\x82\xAC";
    allowed += "\xC3\xA9\xE2\x82\xAC";
    EXPECT_EQ(inner_text_unescaped("<w:t>" + escape_xml_text(all) + "</w:t>"), allowed);
    const string attribute = escape_xml_attribute(all);
    // None of these may remain raw, or the value could end its quotes or its tag early, or have
    // its white space changed by a parser.
    EXPECT_EQ(attribute.find_first_of("<>\"\t\n\r"), string::npos);
    // The value is wrapped as element content because inner_text_unescaped decodes entities and
    // attribute_value does not.
    EXPECT_EQ(inner_text_unescaped("<a>" + attribute + "</a>"), allowed);
}

// Start tags are read up to the first ">", so a raw one inside a value would cut the tag short.
// Written as "&gt;", it leaves the attribute whole and the w:b after it still found.
TEST(XmlEscape, AnEscapedGreaterThanKeepsTheStartTagWhole) {
    const string rpr = "<w:rPr><w:rFonts w:ascii=\"Arial\"/><w:b/></w:rPr>";
    // The caller escapes the value. The edit writes it as given, so "A&gt;B" appears in the result
    // escaped once, not twice.
    const AttributeChange change{"w:ascii", escape_xml_attribute("A>B")};
    const string changed = set_property_child_attributes(rpr, "w:rPr", "w:rFonts", {&change, 1}, RPR_CHILD_ORDER);
    EXPECT_EQ(changed, "<w:rPr><w:rFonts w:ascii=\"A&gt;B\"/><w:b/></w:rPr>");
    EXPECT_EQ(child_on_off(changed, "w:b"), true);
    EXPECT_EQ(child_val(changed, "w:rFonts"), nullopt);
    // Reading gives back the stored, still escaped form.
    EXPECT_EQ(attribute_value(*find_child_start_tag(changed, "w:rFonts"), "w:ascii"), "A&gt;B");
}

// A `new_child` of nullopt asks for removal. An empty `container` stands for one that does not
// exist yet.
struct SetChildCase {
    string container;
    string container_name;
    string child_name;
    optional<string> new_child;
    OrderTable order;
    string expected;
};

// An old child of the same name is taken out first, then the new one goes before the first sibling
// that ranks higher in the order table. So w:keepNext lands between w:pStyle and w:ind. Siblings
// missing from the table have no rank and are passed over; a new child missing from it goes last.
// Removing the last child gives "" so that no empty container is left, unless the container has
// attributes or other content such as a blank. An unclosed container gets the child at its end and
// no closing tag.
TEST(SetPropertyChild, PlacesTheChildInSchemaOrder) {
    const string styled = "<w:pPr><w:pStyle w:val=\"A\"/><w:ind w:left=\"1\"/></w:pPr>";
    const SetChildCase cases[] = {
        {styled, "w:pPr", "w:jc", "<w:jc w:val=\"center\"/>", PPR_CHILD_ORDER,
         "<w:pPr><w:pStyle w:val=\"A\"/><w:ind w:left=\"1\"/><w:jc w:val=\"center\"/></w:pPr>"},
        {styled, "w:pPr", "w:keepNext", "<w:keepNext/>", PPR_CHILD_ORDER,
         "<w:pPr><w:pStyle w:val=\"A\"/><w:keepNext/><w:ind w:left=\"1\"/></w:pPr>"},
        {"", "w:rPr", "w:b", "<w:b/>", RPR_CHILD_ORDER, "<w:rPr><w:b/></w:rPr>"},
        {"<w:rPr/>", "w:rPr", "w:b", "<w:b/>", RPR_CHILD_ORDER, "<w:rPr><w:b/></w:rPr>"},
        {"<w:rPr></w:rPr>", "w:rPr", "w:b", "<w:b/>", RPR_CHILD_ORDER, "<w:rPr><w:b/></w:rPr>"},
        // An existing child moves to its schema place.
        {"<w:pPr><w:jc w:val=\"left\"/><w:pStyle w:val=\"A\"/></w:pPr>", "w:pPr", "w:jc", "<w:jc w:val=\"right\"/>",
         PPR_CHILD_ORDER, "<w:pPr><w:pStyle w:val=\"A\"/><w:jc w:val=\"right\"/></w:pPr>"},
        // Names outside the table are stepped over until a higher-ranked sibling.
        {"<w:rPr><w:foo/><w:i/></w:rPr>", "w:rPr", "w:b", "<w:b/>", RPR_CHILD_ORDER,
         "<w:rPr><w:foo/><w:b/><w:i/></w:rPr>"},
        {"<w:rPr><w:i/><w:foo/></w:rPr>", "w:rPr", "w:b", "<w:b/>", RPR_CHILD_ORDER,
         "<w:rPr><w:b/><w:i/><w:foo/></w:rPr>"},
        // w:moveTo is not in the run table: it goes last.
        {"<w:rPr><w:b/><w:vanish/></w:rPr>", "w:rPr", "w:moveTo", "<w:moveTo/>", RPR_CHILD_ORDER,
         "<w:rPr><w:b/><w:vanish/><w:moveTo/></w:rPr>"},
        // The grandchild w:b inside w:rPr is not a sibling to compare with.
        {"<w:pPr><w:rPr><w:b/></w:rPr></w:pPr>", "w:pPr", "w:jc", "<w:jc/>", PPR_CHILD_ORDER,
         "<w:pPr><w:jc/><w:rPr><w:b/></w:rPr></w:pPr>"},
        {"<w:pPr><w:ind/></w:pPr>", "w:pPr", "w:sectPr", "<w:sectPr/>", PPR_CHILD_ORDER,
         "<w:pPr><w:ind/><w:sectPr/></w:pPr>"},
        {"<w:pPr><w:ind/>", "w:pPr", "w:jc", "<w:jc/>", PPR_CHILD_ORDER, "<w:pPr><w:ind/><w:jc/>"},
        {"<w:tblBorders><w:top/><w:bottom/></w:tblBorders>", "w:tblBorders", "w:left", "<w:left/>",
         TBLBORDERS_CHILD_ORDER, "<w:tblBorders><w:top/><w:left/><w:bottom/></w:tblBorders>"},
        {"<w:tcBorders><w:top/><w:tr2bl/></w:tcBorders>", "w:tcBorders", "w:tl2br", "<w:tl2br/>", TCBORDERS_CHILD_ORDER,
         "<w:tcBorders><w:top/><w:tl2br/><w:tr2bl/></w:tcBorders>"},
        // Removing.
        {"<w:rPr><w:b/></w:rPr>", "w:rPr", "w:b", nullopt, RPR_CHILD_ORDER, ""},
        {"<w:rPr/>", "w:rPr", "w:b", nullopt, RPR_CHILD_ORDER, ""},
        {"", "w:rPr", "w:b", nullopt, RPR_CHILD_ORDER, ""},
        {"<w:rPr><w:b/><w:i/></w:rPr>", "w:rPr", "w:b", nullopt, RPR_CHILD_ORDER, "<w:rPr><w:i/></w:rPr>"},
        {"<w:rPr w:x=\"1\"><w:b/></w:rPr>", "w:rPr", "w:b", nullopt, RPR_CHILD_ORDER, "<w:rPr w:x=\"1\"></w:rPr>"},
        {"<w:rPr> <w:b/></w:rPr>", "w:rPr", "w:b", nullopt, RPR_CHILD_ORDER, "<w:rPr> </w:rPr>"},
    };
    for (const auto& c : cases) {
        // A missing child must reach the call as nullopt, since an empty view would not say the
        // same. The view points into the case's own string, which outlives the call.
        const optional<string_view> child = c.new_child ? optional<string_view>(*c.new_child) : nullopt;
        EXPECT_EQ(set_property_child(c.container, c.container_name, c.child_name, child, c.order), c.expected)
            << c.container << " / " << c.child_name;
    }
}

// Text between the children, here one blank, stays where it was. Asking for a child that is not
// there returns the text unchanged.
TEST(RemoveChildElement, RemovesOnlyTheFirstDirectChild) {
    EXPECT_EQ(remove_child_element("<w:r><w:t>a</w:t> <w:t>b</w:t></w:r>", "w:t"), "<w:r> <w:t>b</w:t></w:r>");
    EXPECT_EQ(remove_child_element("<w:r><w:t>a</w:t></w:r>", "w:tab"), "<w:r><w:t>a</w:t></w:r>");
}

// The changes apply in order, and nullopt deletes the attribute. The container's name is not a
// field because these cases all use w:pPr.
struct AttributesCase {
    string container;
    string child_name;
    std::vector<AttributeChange> changes;
    string expected;
};

// An attribute that exists keeps its place, and a new one goes after the rest: in the first row
// w:start is deleted, then w:hanging is added behind w:left. A missing child is created in schema
// order only if some attribute is set; a deletion alone creates nothing. A child left with neither
// attributes nor content is removed, and a container emptied by that becomes "". The white space
// between attributes is rewritten as single blanks.
TEST(SetPropertyChildAttributes, EditsAttributesAndKeepsContent) {
    const AttributesCase cases[] = {
        {"<w:pPr><w:ind w:left=\"720\" w:start=\"720\"/></w:pPr>",
         "w:ind",
         {{"w:start", nullopt}, {"w:hanging", "360"}},
         "<w:pPr><w:ind w:left=\"720\" w:hanging=\"360\"/></w:pPr>"},
        {"<w:pPr><w:ind w:left=\"720\"/></w:pPr>", "w:ind", {{"w:left", nullopt}}, ""},
        {"<w:pPr><w:jc w:val=\"left\"/><w:ind w:left=\"720\"/></w:pPr>",
         "w:ind",
         {{"w:left", nullopt}},
         "<w:pPr><w:jc w:val=\"left\"/></w:pPr>"},
        {"<w:pPr><w:jc w:val=\"left\"/></w:pPr>",
         "w:ind",
         {{"w:left", "1"}},
         "<w:pPr><w:ind w:left=\"1\"/><w:jc w:val=\"left\"/></w:pPr>"},
        {"", "w:spacing", {{"w:after", "0"}}, "<w:pPr><w:spacing w:after=\"0\"/></w:pPr>"},
        {"<w:pPr><w:jc/></w:pPr>", "w:ind", {{"w:left", nullopt}}, "<w:pPr><w:jc/></w:pPr>"},
        {"", "w:ind", {{"w:left", nullopt}}, ""},
        // Replaced in place; a later change sees the earlier one.
        {"<w:pPr><w:ind w:left=\"1\" w:right=\"2\"/></w:pPr>",
         "w:ind",
         {{"w:left", "3"}, {"w:left", "4"}},
         "<w:pPr><w:ind w:left=\"4\" w:right=\"2\"/></w:pPr>"},
        // The content of an open child stays.
        {"<w:pPr><w:pBdr w:x=\"1\"><w:top w:val=\"single\"/></w:pBdr><w:jc/></w:pPr>",
         "w:pBdr",
         {{"w:x", "2"}},
         "<w:pPr><w:pBdr w:x=\"2\"><w:top w:val=\"single\"/></w:pBdr><w:jc/></w:pPr>"},
        {"<w:pPr><w:tabs><w:tab w:val=\"left\"/></w:tabs></w:pPr>",
         "w:tabs",
         {{"w:x", "1"}},
         "<w:pPr><w:tabs w:x=\"1\"><w:tab w:val=\"left\"/></w:tabs></w:pPr>"},
        // Attributes separated by line breaks or tabs keep their own names.
        {"<w:pPr><w:ind w:left=\"1\"\nw:right=\"2\"\tw:end=\"3\"/></w:pPr>",
         "w:ind",
         {{"w:right", "5"}},
         "<w:pPr><w:ind w:left=\"1\" w:right=\"5\" w:end=\"3\"/></w:pPr>"},
        // An unclosed child too short for its closing tag is closed empty.
        {"<w:pPr><w:ind w:left=\"1\">ab", "w:ind", {{"w:left", "2"}}, "<w:pPr><w:ind w:left=\"2\"></w:ind>"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(set_property_child_attributes(c.container, "w:pPr", c.child_name, c.changes, PPR_CHILD_ORDER),
                  c.expected)
            << c.container;
    }
}

// parse_hex_colour takes exactly six hex digits with nothing around them and returns them in upper
// case. normalize_hex_colour is the lenient form for loosely written input.
TEST(HexColour, ParseAndNormalize) {
    const std::pair<string, optional<string>> parsed[] = {
        {"FF00aa", "FF00AA"}, {"ff00a", nullopt}, {"ff00aab", nullopt}, {"#ff00a", nullopt},
        {"GG0000", nullopt},  {"auto", nullopt},  {"", nullopt},        {" ff00aa", nullopt},
    };
    for (const auto& [text, expected] : parsed) EXPECT_EQ(parse_hex_colour(text), expected) << text;

    // White space is trimmed first and leading "#" signs are dropped after that, so " ##ff00aa "
    // passes, but "# ff00aa" keeps its inner blank and fails. The literal with the no-break space
    // is split in two because a hex escape swallows every hex digit after it, and "ff00aa" would
    // join it.
    const std::pair<string, optional<string>> normalized[] = {
        {" ##ff00aa ", "FF00AA"},
        {"\t#abcdef\n", "ABCDEF"},
        {"\xC2\xA0"
         "ff00aa\xE3\x80\x80",
         "FF00AA"},
        {"auto", nullopt},
        {"#ff00a", nullopt},
        {"#ff00aa0", nullopt},
        {"# ff00aa", nullopt},
        {"ff00aa#", nullopt},
        {"###", nullopt},
        {"", nullopt},
        {"\xC2", nullopt},
    };
    for (const auto& [text, expected] : normalized) EXPECT_EQ(normalize_hex_colour(text), expected) << text;
}

// The border lists and the settings lists overlap on purpose; an entry changed in one of them but
// not in the others fails here.
TEST(SchemaOrder, SharedListsAgree) {
    ASSERT_EQ(TBLBORDERS_CHILD_ORDER.size(), 8u);
    EXPECT_TRUE(std::ranges::equal(TBLBORDERS_CHILD_ORDER, TCBORDERS_CHILD_ORDER.first(8)));
    EXPECT_EQ(TBLBORDERS_CHILD_ORDER.back(), "w:insideV");

    ASSERT_EQ(SETTINGS_CHILD_ORDER.size(), 99u);
    EXPECT_EQ(SETTINGS_CHILD_ORDER.back(), "w:docId");
    // Leaving out only the last of the 99 entries, w:docId, gives the shorter list of 98.
    EXPECT_TRUE(std::ranges::equal(SETTINGS_CHILD_ORDER_WITHOUT_DOC_ID, SETTINGS_CHILD_ORDER.first(98)));
    ASSERT_EQ(SETTINGS_CHILD_ORDER_EXTENDED.size(), 100u);
    EXPECT_TRUE(std::ranges::equal(SETTINGS_CHILD_ORDER_EXTENDED.first(99), SETTINGS_CHILD_ORDER));
    EXPECT_EQ(SETTINGS_CHILD_ORDER_EXTENDED.back(), "w:chartTrackingRefBased");

    // The tblBorders list and the shorter settings lists are left out because the checks above
    // hold them to be the leading parts of lists that are here.
    const OrderTable tables[] = {PPR_CHILD_ORDER,   RPR_CHILD_ORDER,       SECTPR_CHILD_ORDER,
                                 NUMPR_CHILD_ORDER, TCPR_CHILD_ORDER,      TRPR_CHILD_ORDER,
                                 TBLPR_CHILD_ORDER, TCBORDERS_CHILD_ORDER, SETTINGS_CHILD_ORDER_EXTENDED};
    for (const OrderTable table : tables) {
        // A name listed twice would have two ranks, and its place among its siblings would be
        // unclear. The set drops repeats, so a smaller size reveals one; the table's first entry
        // tells which table failed.
        const std::set<string_view> unique(table.begin(), table.end());
        EXPECT_EQ(unique.size(), table.size()) << table.front();
    }
}

// Checks the bounds every operation promises on one text.
void check_bounds(string_view text) {
    // The empty name is included because it must stay within bounds as well.
    const string_view names[] = {"w:p", "w:pPr", "w:r", "w:rPr", "w:ind", "w:t", ""};
    // Runs to one past the length, so that offsets at the end and beyond it are tried too.
    for (std::size_t start = 0; start <= text.size() + 1; ++start) {
        const std::size_t end = element_end(text, start, "w:p");
        // A failed ASSERT leaves only this function, so the caller goes on with its next text.
        ASSERT_LE(end, text.size());
        if (start < text.size()) {
            // An end beyond the start is what lets a walk over siblings finish; an equal one would
            // loop forever.
            ASSERT_GT(end, start);
        }
        const auto from = find_child_from(text, start, "w:r");
        if (from) {
            // A hit must not lie before the offset it was asked from, or a walk could return to an
            // element it has already passed.
            ASSERT_TRUE(*from >= start && *from < text.size() && text[*from] == '<');
        }
    }
    for (const string_view name : names) {
        if (const auto span = find_child_element(text, name)) {
            ASSERT_TRUE(span->start < span->end && span->end <= text.size());
            ASSERT_EQ(text[span->start], '<');
        }
        if (const auto tag = find_child_start_tag(text, name)) {
            // The result is a view, so its bounds are checked by comparing pointers with those of
            // the text.
            ASSERT_TRUE(tag->data() >= text.data() && tag->data() + tag->size() <= text.data() + text.size());
        }
        if (const auto value = attribute_value(text, name)) {
            ASSERT_TRUE(value->data() >= text.data() && value->data() + value->size() <= text.data() + text.size());
        }
        (void)child_on_off(text, name);
        (void)remove_child_element(text, name);
    }
    std::size_t previous_end = 0;
    for (const ChildElement& child : child_elements(text)) {
        // Children must come in text order, without overlap and without empty spans.
        // `previous_end` carries the end of the last one into the next round.
        ASSERT_TRUE(child.start >= previous_end && child.start < child.end && child.end <= text.size());
        previous_end = child.end;
    }
    (void)inner_text_unescaped(text);

    // However broken the container is, the new child must not be lost. The calls whose results are
    // cast to void need only return.
    const string with_jc = set_property_child(text, "w:pPr", "w:jc", "<w:jc/>", PPR_CHILD_ORDER);
    ASSERT_NE(with_jc.find("<w:jc/>"), string::npos);
    // The first call below deletes one attribute and sets another; the second passes just the
    // first entry, so it tries a deletion alone.
    const AttributeChange changes[] = {{"w:left", nullopt}, {"w:hanging", "1"}};
    (void)set_property_child_attributes(text, "w:pPr", "w:ind", changes, PPR_CHILD_ORDER);
    (void)set_property_child_attributes(text, "w:pPr", "w:ind", {changes, 1}, PPR_CHILD_ORDER);
}

// Cuts one realistic paragraph at every position and checks both halves. The head ends, and the
// tail begins, in the middle of tags, names, quoted values, entities and the comment.
TEST(PropsRobustness, TruncatedParagraphsStayInBounds) {
    const string paragraph =
        "<w:p w:rsidR=\"00A1\"><w:pPr><w:pStyle w:val=\"Heading1\"/><w:ind w:left=\"720\" w:hanging=\"360\"/>"
        "<w:rPr><w:b/></w:rPr></w:pPr><w:r><w:rPr><w:rFonts w:ascii=\"A&amp;B\"/><w:b w:val=\"0\"/></w:rPr>"
        "<w:t xml:space=\"preserve\">Fish &amp; chips &#x20AC;</w:t></w:r><!-- c --><w:r><w:tab/>"
        "<w:t>x</w:t></w:r></w:p>";
    // The bound is inclusive, so the whole paragraph and the empty text are both checked, each
    // once as head and once as tail.
    for (std::size_t length = 0; length <= paragraph.size(); ++length) {
        SCOPED_TRACE(length);
        check_bounds(string_view(paragraph).substr(0, length));
        check_bounds(string_view(paragraph).substr(length));
    }
}

// The tokens are the pieces that the scanner reacts to, so random rows of them form half-valid
// markup far more often than random bytes would.
TEST(PropsRobustness, RandomMarkupStaysInBounds) {
    const string_view tokens[] = {"<",     ">", "/", "\"",   "=",   " ", "\t", "w:p",    "w:pPr", "w:r",
                                  "w:ind", "&", ";", "#x41", "!--", "?", "a",  "</w:p>", "/>",    "w:left=\""};
    // The fixed seed repeats the same texts on each run, so a failure can be reproduced. Another
    // standard library may give other texts, since the results of its distributions are not
    // standardised.
    std::mt19937 random(12345);
    // Both limits are inclusive, hence the minus one to stay within the array.
    std::uniform_int_distribution<std::size_t> pick(0, std::size(tokens) - 1);
    std::uniform_int_distribution<int> length(0, 30);
    for (int round = 0; round < 500; ++round) {
        string text;
        // The number of tokens is drawn once, when the loop starts, and may be 0, which checks an
        // empty text.
        for (int n = length(random); n > 0; --n) text += tokens[pick(random)];
        SCOPED_TRACE(text);
        check_bounds(text);
    }
}

}  // namespace
}  // namespace docx
