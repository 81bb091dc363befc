/*
 * Checks the fragment helpers against exact outputs: entity decoding, start-tag matching, the
 * visible text of a run, the children of a body and white-space trimming. The tests share no state
 * and can run in any order. Table rows go through EXPECT_EQ, so a failing row prints its input and
 * the rows after it still run.
 */
#include "docx/xml/fragments.hpp"

#include "docx/xml/utf8.hpp"

#include <gtest/gtest.h>

namespace docx {
namespace {

using std::string;

// What is not recognised stays as written, whereas inner_text_unescaped drops an unknown name;
// "&#X41;" counts here though decode_entity refuses "#X41". "&#4294967296;" is 2^32, which would
// wrap to 0 in 32 bits, so it must stay text. "&#0;" gives a NUL byte, and the expected string is
// built with its length or it would stop at "a".
TEST(UnescapeXml, DecodesOnlyWhatItRecognises) {
    const struct {
        string text, expected;
    } cases[] = {
        {"&lt;&gt;&amp;&quot;&apos;", "<>&\"'"},
        {"&#65;&#+65;&#x41;&#X41;&#x+41;&#0065;", "AAAAAA"},
        {"&#x10FFFF;", "\xF4\x8F\xBF\xBF"},
        {"&#xE9;", "\xC3\xA9"},
        {"a&#0;b", string("a\0b", 3)},
        {"&#xD800;&#x110000;&#123456789012;&#;&#x;&#-65;&#+;&nbsp;&;&LT;&#x4G;&#6 5;",
         "&#xD800;&#x110000;&#123456789012;&#;&#x;&#-65;&#+;&nbsp;&;&LT;&#x4G;&#6 5;"},
        {"&#4294967296;&#x100000000;", "&#4294967296;&#x100000000;"},
        {"a & b", "a & b"},
        {"a &b; then &lt;", "a &b; then <"},
        {"x & y &lt;", "x & y &lt;"},  // the name runs from the first "&" to the ";"
        {"&amp;lt;", "&lt;"},
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(unescape_xml(c.text), c.expected) << c.text;
}

// The name counts only when ">", "/" or white space follows it, so a text cut right after the name
// is refused.
TEST(StartsWithTag, NeedsTheWholeNameAndATagEnd) {
    const struct {
        string text;
        bool expected;
    } cases[] = {
        {"<w:hyperlink r:id=\"rId1\">", true},
        {"<w:hyperlink>", true},
        {"<w:hyperlink/>", true},
        {"<w:hyperlink\r\n>", true},
        {"<w:hyperlink\tw:x=\"1\">", true},
        {"<w:hyperlinkX>", false},
        {"<w:hyperlink", false},
        {" <w:hyperlink>", false},
        {"</w:hyperlink>", false},
        {"", false},
    };
    for (const auto& c : cases) EXPECT_EQ(starts_with_tag(c.text, "w:hyperlink"), c.expected) << c.text;
}

// A w:tab gives a tab only when self-closing and outside an open w:tabs, where it defines a tab
// stop instead. A w:t that never closes gives the rest of the text, markup included.
TEST(XmlFragmentText, TakesRunTextAndTabsOnly) {
    const struct {
        string text, expected;
    } cases[] = {
        {"<w:r><w:t>a</w:t></w:r><w:r><w:tab/></w:r><w:r><w:t xml:space=\"preserve\">b </w:t></w:r>", "a\tb "},
        {"<w:r><w:t/><w:t>x</w:t></w:r>", "x"},
        {"<w:t>&lt;a&gt; &amp;lt;</w:t>", "<a> &lt;"},
        {"<w:t\n  xml:space=\"preserve\">c</w:t>", "c"},
        {"<w:t>no end <w:tab/>", "no end <w:tab/>"},
        {"<w:r><w:delText>gone</w:delText><w:instrText>PAGE</w:instrText><w:br/><w:cr/><w:sym/>outside</w:r>", ""},
        {"<w:tabs/><w:tab w:val=\"left\" w:pos=\"720\"/>x", "\t"},
        {"<w:p><w:pPr><w:tabs><w:tab w:val=\"left\" w:pos=\"720\"/><w:tab w:val=\"right\" w:pos=\"9000\"/></w:tabs>"
         "</w:pPr><w:r><w:t>a</w:t><w:tab/><w:t>b</w:t></w:r></w:p>",
         "a\tb"},
        {"<w:tabs><w:tab/>", ""},
        {"<w:tab>x</w:tab><w:ptab/><w:tabX/>", ""},
        {"<w:t>", ""},
        {"<w:t", ""},
        {"<<<>", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(xml_fragment_text(c.text), c.expected) << c.text;
}

// w:bodyPr stands first to show that a name merely starting alike is not taken for the body.
TEST(BodyChildElements, ListsTheChildrenOfTheBodyWithWholeTextOffsets) {
    const string text =
        "<w:document><w:bodyPr/><w:body>\n<w:p/><!-- c --><w:tbl><w:tr/></w:tbl><w:sectPr/></w:body>"
        "</w:document>";
    const auto children = body_child_elements(text);
    ASSERT_EQ(children.size(), 3u);
    const string names[] = {"w:p", "w:tbl", "w:sectPr"};
    const string texts[] = {"<w:p/>", "<w:tbl><w:tr/></w:tbl>", "<w:sectPr/>"};
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(children[i].name, names[i]);
        EXPECT_EQ(text.substr(children[i].start, children[i].end - children[i].start), texts[i]);
    }
    EXPECT_TRUE(body_child_elements("<w:document><w:bodyPr/></w:document>").empty());
    // A child without its closing tag is still listed.
    EXPECT_EQ(body_child_elements("<w:body><w:p>cut").size(), 1u);
}

TEST(TrimUnicodeWhiteSpace, RemovesEveryKindAtBothEnds) {
    EXPECT_EQ(trim_white_space("\t\n\v\f\r \xC2\x85\xC2\xA0\xE1\x9A\x80\xE2\x80\x80x y\xE2\x80\xA8\xE2\x80\xAF"
                               "\xE2\x81\x9F\xE3\x80\x80\xE2\x80\x8A"),
              "x y");
    // A zero-width space is not white space.
    EXPECT_EQ(trim_white_space("\xE2\x80\x8Bx"), "\xE2\x80\x8Bx");
    // The first two bytes of a three-byte space are no space and stay.
    EXPECT_EQ(trim_white_space(" \xE2\x80"), "\xE2\x80");
    EXPECT_EQ(trim_white_space("   "), "");
}

}  // namespace
}  // namespace docx
