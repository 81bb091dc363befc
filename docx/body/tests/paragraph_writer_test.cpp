/*
 * Checks the XML that Paragraph::to_xml writes for hand-built runs and, for the harder cases, that
 * Body::parse reads it back. Runs carry text, formatting and an optional tracked-change wrapper;
 * the writer groups neighbours that agree in these and turns control characters into elements.
 * Expected output is compared as an exact string, so attribute order and spacing count.
 */
#include "docx/body/body.hpp"

#include <gtest/gtest.h>

namespace docx {
namespace {

// With the defaults the run has no formatting and belongs to no tracked change.
docx::Run writer_run(std::string text, std::string rpr = "", std::shared_ptr<const std::string> wrapper = nullptr) {
    docx::Run run;
    run.text = std::move(text);
    run.rpr = std::move(rpr);
    run.wrapper = std::move(wrapper);
    return run;
}

std::string writer_document(std::string_view body) {
    return "<w:document><w:body>" + std::string(body) + "</w:body></w:document>";
}

// Equal neighbours share one w:r, but each keeps its own w:t. The space attribute appears when
// white space stands at an edge or is doubled, and a no-break space at the end counts too. Runs
// without text write nothing, not even an empty w:r.
TEST(ParagraphToXml, GroupsEqualRunsAndWritesControlElements) {
    struct Case {
        std::vector<docx::Run> runs;
        std::string xml;
    };
    const Case cases[] = {
        {{writer_run("Hello"), writer_run(" world")},
         R"(<w:p><w:r><w:t>Hello</w:t><w:t xml:space="preserve"> world</w:t></w:r></w:p>)"},
        {{writer_run("a\tb")}, "<w:p><w:r><w:t>a</w:t><w:tab/><w:t>b</w:t></w:r></w:p>"},
        {{writer_run("\n")}, "<w:p><w:r><w:br/></w:r></w:p>"},
        {{writer_run("a\fb\x0E")},
         R"(<w:p><w:r><w:t>a</w:t><w:br w:type="page"/><w:t>b</w:t><w:br w:type="column"/></w:r></w:p>)"},
        {{writer_run("two  spaces")}, R"(<w:p><w:r><w:t xml:space="preserve">two  spaces</w:t></w:r></w:p>)"},
        {{writer_run("one space")}, "<w:p><w:r><w:t>one space</w:t></w:r></w:p>"},
        {{writer_run("nbsp\xC2\xA0")}, "<w:p><w:r><w:t xml:space=\"preserve\">nbsp\xC2\xA0</w:t></w:r></w:p>"},
        {{writer_run("a<b>&c\"'")}, "<w:p><w:r><w:t>a&lt;b&gt;&amp;c\"'</w:t></w:r></w:p>"},
        {{writer_run("bold", "<w:rPr><w:b/></w:rPr>"), writer_run("plain")},
         "<w:p><w:r><w:rPr><w:b/></w:rPr><w:t>bold</w:t></w:r><w:r><w:t>plain</w:t></w:r></w:p>"},
        {{writer_run(""), writer_run("")}, "<w:p></w:p>"},
    };
    for (const Case& c : cases) {
        Paragraph paragraph;
        paragraph.runs = c.runs;
        EXPECT_EQ(paragraph.to_xml(), c.xml);
    }
}

// A wrapper is opened once for a stretch of runs with the same wrapper text and closed when the
// next run differs, so three runs end up inside one w:ins. Raw markup goes out as it was read, and
// the text of a deleted run is written as w:delText instead of w:t.
TEST(ParagraphToXml, WrapsTrackedChanges) {
    auto insertion = std::make_shared<const std::string>(R"(<w:ins w:id="1" w:author="A">)");
    auto deletion = std::make_shared<const std::string>(R"(<w:del w:id="2" w:author="B">)");
    docx::Run raw = docx::Run::from_xml(R"(<w:r><w:footnoteReference w:id="1"/></w:r>)");
    raw.wrapper = insertion;
    Paragraph paragraph;
    paragraph.start_tag = R"(<w:p w:rsidR="1">)";
    paragraph.ppr = "<w:pPr><w:jc w:val=\"center\"/></w:pPr>";
    // An equal copy of the wrapper text counts as the same change.
    paragraph.runs = {writer_run("in", "", insertion), raw,
                      writer_run("more", "", std::make_shared<const std::string>(*insertion)),
                      writer_run("out", "", deletion), writer_run("kept")};
    EXPECT_EQ(paragraph.to_xml(),
              R"(<w:p w:rsidR="1"><w:pPr><w:jc w:val="center"/></w:pPr>)"
              R"(<w:ins w:id="1" w:author="A"><w:r><w:t>in</w:t></w:r><w:r><w:footnoteReference w:id="1"/></w:r>)"
              R"(<w:r><w:t>more</w:t></w:r></w:ins>)"
              R"(<w:del w:id="2" w:author="B"><w:r><w:delText>out</w:delText></w:r></w:del>)"
              R"(<w:r><w:t>kept</w:t></w:r></w:p>)");
}

// Text can hold characters that XML cannot (pasted from elsewhere): the written
// paragraph must still parse, with vertical tab read back as a line break.
TEST(ParagraphToXml, CharactersXmlForbidsNeverReachTheOutput) {
    Paragraph paragraph;
    // The zero is added as a character because a string literal would end at it. The literals are
    // cut before "e" and "f" since both are hex digits and would be taken into the escape before
    // them.
    paragraph.runs = {writer_run(std::string("a\vb\rc") + '\0' + "d\x01\x1F" + "e\xEF\xBF\xBE" + "f\xEF\xBF\xBF")};
    const std::string xml = paragraph.to_xml();
    // Dropped characters leave no gap: c, d, e and f end up in one w:t, while vertical tab and
    // carriage return split the text into elements.
    EXPECT_EQ(xml, "<w:p><w:r><w:t>a</w:t><w:br/><w:t>b</w:t><w:cr/><w:t>cdef</w:t></w:r></w:p>");
    auto body = Body::parse(writer_document(xml));
    ASSERT_TRUE(body) << body.error();
    ASSERT_EQ(body->blocks.size(), 1u);
    // w:cr reads back as the carriage return it was written for.
    EXPECT_EQ(body->blocks[0]->paragraph()->runs.at(0).text, "a\nb\rcdef");
}

}  // namespace
}  // namespace docx

namespace docx {
namespace {

// A deletion of another author's insertion nests in it and reads back the same way.
TEST(ParagraphToXml, ADeletionNestedInAnInsertionRoundTrips) {
    const std::string xml =
        R"(<w:p><w:ins w:id="1" w:author="A"><w:r><w:t>kept</w:t></w:r><w:del w:id="2" w:author="B">)"
        R"(<w:r><w:delText>gone</w:delText></w:r></w:del><w:r><w:t>more</w:t></w:r></w:ins></w:p>)";
    auto body = Body::parse("<w:document><w:body>" + xml + "</w:body></w:document>");
    ASSERT_TRUE(body);
    const Paragraph* paragraph = body->blocks.at(0)->paragraph();
    ASSERT_NE(paragraph, nullptr);
    ASSERT_EQ(paragraph->runs.size(), 3u);
    // A nested change is held as one wrapper string with the opening tags joined, outermost first.
    // The neighbouring runs hold just the insertion tag.
    EXPECT_EQ(*paragraph->runs[1].wrapper, R"(<w:ins w:id="1" w:author="A"><w:del w:id="2" w:author="B">)");
    EXPECT_TRUE(is_deletion_wrapper(*paragraph->runs[1].wrapper));
    EXPECT_FALSE(is_deletion_wrapper(*paragraph->runs[2].wrapper));
    // To get the same XML back, the writer must keep the shared insertion open across all three
    // runs and close just the deletion after the second.
    EXPECT_EQ(paragraph->to_xml(), xml);
}

}  // namespace
}  // namespace docx
