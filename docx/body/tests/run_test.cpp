/*
 * Covers the two ways run XML becomes a Run. parse_run_content accepts simple content and returns
 * an editable run with its text, start tag and properties, or nothing if it meets an element it
 * does not handle. Run::from_xml takes other markup as well, keeps it unchanged as raw XML and
 * works out a display text for it.
 */
#include "docx/body/run.hpp"

#include <gtest/gtest.h>

namespace docx {
namespace {

// A self-closed run gets an open start tag, so content can follow it. A break without a type and a
// textWrapping break both read as a newline, the rendered page break adds nothing, and character
// references are decoded: &#x41; gives A and &#66; gives B.
TEST(ParseRunContent, ReadsTextTabsBreaksAndProperties) {
    struct Case {
        std::string xml;
        std::string text;
        std::string start_tag;
        std::string rpr;
    };
    const Case cases[] = {
        {R"(<w:r w:rsidR="00A1"><w:rPr><w:b/></w:rPr><w:t>A</w:t><w:tab/><w:t>B</w:t><w:br w:type="page"/></w:r>)",
         "A\tB\f", R"(<w:r w:rsidR="00A1">)", "<w:rPr><w:b/></w:rPr>"},
        {"<w:r/>", "", "<w:r>", ""},
        {R"(<w:r><w:t xml:space="preserve">  a &amp; b &#x41;&#66;</w:t></w:r>)", "  a & b AB", "<w:r>", ""},
        {R"(<w:r><w:br w:type="column"/><w:br/><w:br w:type="textWrapping"/><w:lastRenderedPageBreak/></w:r>)",
         "\x0E\n\n", "<w:r>", ""},
        {"<w:r><w:delText>gone</w:delText></w:r>", "gone", "<w:r>", ""},
    };
    for (const Case& c : cases) {
        auto run = parse_run_content(c.xml);
        // Stops the test here on failure, because the lines below dereference the result.
        ASSERT_TRUE(run) << c.xml;
        EXPECT_EQ(run->text, c.text) << c.xml;
        EXPECT_EQ(run->start_tag, c.start_tag) << c.xml;
        EXPECT_EQ(run->rpr, c.rpr) << c.xml;
        EXPECT_FALSE(run->raw);
        EXPECT_FALSE(run->wrapper);
    }
}

// One unhandled element refuses the whole run: in the last row the text "a" before the break is
// not returned as a partial result.
TEST(ParseRunContent, RefusesAnythingButTextTabsAndBreaks) {
    for (const char* xml : {
             R"(<w:r><w:sym w:font="Symbol" w:char="F0B7"/></w:r>)",
             R"(<w:r><w:fldChar w:fldCharType="begin"/></w:r>)",
             "<w:r><w:instrText> PAGE </w:instrText></w:r>",
             "<w:r><w:drawing/></w:r>",
             R"(<w:r><w:footnoteReference w:id="2"/></w:r>)",
             R"(<w:r><w:t>a</w:t><w:br w:clear="all"/></w:r>)",
         })
        EXPECT_FALSE(parse_run_content(xml)) << xml;
}

// In the nested field, "a" and "b" are hidden because the outer field has not reached its
// separator, "c" is in the outer result and "d" follows both fields, which gives "cd". A page
// break shows as a newline here, while parse_run_content reads it as a form feed. Unclosed text is
// read to the end of the input.
TEST(RunFromXml, DisplayTextByKindOfContent) {
    struct Case {
        std::string xml;
        std::string text;
    };
    const Case cases[] = {
        {"<w:r><w:drawing><wp:inline><a:graphic><pic:pic/></a:graphic></wp:inline></w:drawing></w:r>", "\xEF\xBF\xBC"},
        {"<w:r><w:drawing><c:chart/></w:drawing></w:r>", ""},
        {R"(<w:r><w:rPr><w:rStyle w:val="FootnoteReference"/></w:rPr><w:footnoteReference w:id="3"/></w:r>)", "3"},
        {R"(<w:r><w:endnoteReference w:id="12"/></w:r>)", "12"},
        {"<w:r><w:fldChar><w:ffData><w:checkBox><w:checked/></w:checkBox></w:ffData></w:fldChar></w:r>",
         "\xE2\x98\x92"},
        {"<w:r><w:fldChar><w:ffData><w:checkBox><w:sizeAuto/></w:checkBox></w:ffData></w:fldChar></w:r>",
         "\xE2\x98\x90"},
        {R"(<w:r><w:checkBox><w:default w:val="1"/><w:checked w:val="0"/></w:checkBox></w:r>)", "\xE2\x98\x92"},
        // A field shows its result, not its instruction.
        {R"(<w:r><w:fldChar w:fldCharType="begin"/></w:r><w:r><w:instrText>PAGE</w:instrText><w:t>hidden</w:t></w:r>)"
         R"(<w:r><w:fldChar w:fldCharType="separate"/></w:r><w:r><w:t>7</w:t></w:r>)"
         R"(<w:r><w:fldChar w:fldCharType="end"/></w:r>)",
         "7"},
        // A nested field shows only where both have reached their results.
        {R"(<w:fldChar w:fldCharType="begin"/><w:fldChar w:fldCharType="begin"/><w:t>a</w:t>)"
         R"(<w:fldChar w:fldCharType="separate"/><w:t>b</w:t><w:fldChar w:fldCharType="end"/>)"
         R"(<w:fldChar w:fldCharType="separate"/><w:t>c</w:t><w:fldChar w:fldCharType="end"/><w:t>d</w:t>)",
         "cd"},
        {"<w:pict><v:shape><v:textbox><w:txbxContent><w:p><w:r><w:t>boxed</w:t></w:r></w:p></w:txbxContent>"
         "</v:textbox></v:shape></w:pict>",
         "boxed"},
        // A symbol shows its own code, a carriage return as itself.
        {R"(<w:r><w:sym w:font="Wingdings" w:char="F04A"/></w:r>)", "\xEF\x81\x8A"},
        {"<m:oMath><m:r><m:t>x</m:t></m:r></m:oMath>", ""},
        {"<w:r><w:t>one</w:t><w:cr/><w:t>two</w:t></w:r>", "one\rtwo"},
        {R"(<w:r><w:t>a</w:t><w:br w:type="page"/><w:tab/></w:r>)", "a\n\t"},
        {"<w:r><w:t>unclosed", "unclosed"},
    };
    for (const Case& c : cases) {
        const docx::Run run = docx::Run::from_xml(c.xml);
        EXPECT_EQ(run.text, c.text) << c.xml;
        EXPECT_EQ(run.raw, c.xml);
        // The start tag is the plain default even where the XML begins with something other than a
        // run; the real tags stay in the raw text.
        EXPECT_EQ(run.start_tag, "<w:r>");
    }
}

// The display text joins both runs, but the properties come from the first alone, so the bold of
// "here" does not appear in them.
TEST(RunFromXml, HyperlinkTakesTheFirstRunsProperties) {
    const docx::Run run = docx::Run::from_xml(
        R"(<w:hyperlink r:id="rId4"><w:r><w:rPr><w:rStyle w:val="Link"/></w:rPr><w:t>click </w:t></w:r>)"
        R"(<w:r><w:rPr><w:b/></w:rPr><w:t>here</w:t></w:r></w:hyperlink>)");
    EXPECT_EQ(run.text, "click here");
    EXPECT_EQ(run.rpr, R"(<w:rPr><w:rStyle w:val="Link"/></w:rPr>)");
}

}  // namespace
}  // namespace docx
