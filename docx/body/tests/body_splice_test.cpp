/*
 * Exercises edits made at a position counted in body children: finding the text offset of a child,
 * inserting or removing XML there, and refusing what cannot be applied. After each accepted edit
 * the tests read the blocks back from the same Body, and in places its XML.
 * insert_xml_at_body_child takes a number past the end as the place before the final w:sectPr,
 * while insert_body_child_xml refuses it. The functions that build paragraph XML for such inserts
 * are checked last.
 */
#include "docx/body/body_splice.hpp"

#include "docx/tests/body_test_support.hpp"

#include <gtest/gtest.h>

namespace docx {
namespace {

using test::body_of;
using test::document;

// The space keeps the end of P0 and the start of P1 one byte apart, so an offset taken from the
// wrong one is noticed.
constexpr std::string_view kTwo = "<w:p><w:r><w:t>P0</w:t></w:r></w:p> <w:p><w:r><w:t>P1</w:t></w:r></w:p>";

TEST(BodySplice, ChildOffsets) {
    const std::string text = document(kTwo);
    const auto spans = body_block_spans(text);
    ASSERT_EQ(spans.size(), 2U);
    const std::size_t sectpr = text.find("<w:sectPr");
    struct Case {
        std::size_t n;
        std::size_t offset;
    };
    // With two children, 2 and 7 both give the start of w:sectPr, which is not counted as a child.
    for (const Case& c : {Case{0, spans[0].start}, {1, spans[1].start}, {2, sectpr}, {7, sectpr}})
        EXPECT_EQ(body_child_offset(text, c.n), c.offset) << c.n;

    const std::string no_sectpr = "<w:document><w:body><w:p/></w:body></w:document>";
    EXPECT_EQ(body_child_offset(no_sectpr, 3), no_sectpr.find("</w:body>"));
    // Without a w:body there is no place to insert, which must stay distinct from offset 0.
    EXPECT_EQ(body_child_offset("<w:document/>", 0), std::nullopt);

    // A body never closed: its children are listed to the end of the text.
    EXPECT_EQ(body_block_spans("<w:document><w:body><w:p/><w:p></w:p>").size(), 2U);
}

TEST(BodySplice, InsertsAndRemoves) {
    Body body = body_of(kTwo);
    ASSERT_TRUE(insert_xml_at_body_child(body, 5, "<w:p><w:r><w:t>end</w:t></w:r></w:p>"));
    ASSERT_EQ(body.blocks.size(), 3U);
    EXPECT_EQ(test::runs_of(body, 2), "|end|");
    EXPECT_NE(body.to_xml().find("end</w:t></w:r></w:p><w:sectPr"), std::string::npos);

    body = body_of(kTwo);
    // 2 equals the number of children, the highest index accepted here: it appends after P1.
    ASSERT_TRUE(insert_body_child_xml(body, 2, "<w:p/>"));
    ASSERT_EQ(body.blocks.size(), 3U);
    EXPECT_NE(body.to_xml().find("P1</w:t></w:r></w:p><w:p"), std::string::npos);
    ASSERT_TRUE(insert_body_child_xml(body, 0, paragraph_xml({}, {}, "first")));
    EXPECT_EQ(test::runs_of(body, 0), "|first|");

    body = body_of(paragraph_xml({}, {}, "a") + "\n" + paragraph_xml({}, {}, "x") + "\n" + paragraph_xml({}, {}, "c"));
    ASSERT_TRUE(remove_body_child(body, 1));
    ASSERT_EQ(body.blocks.size(), 2U);
    EXPECT_EQ(test::runs_of(body, 0), "|a|");
    EXPECT_EQ(test::runs_of(body, 1), "|c|");

    // Only a final w:sectPr: inserting at 0 goes before it, the other two refuse.
    body = body_of("");
    // Here 0 equals the number of children too, yet this call refuses; only
    // insert_xml_at_body_child can fill a body without children.
    EXPECT_FALSE(insert_body_child_xml(body, 0, "<w:p/>"));
    EXPECT_FALSE(remove_body_child(body, 0));
    ASSERT_TRUE(insert_xml_at_body_child(body, 0, paragraph_xml({}, {}, "only")));
    ASSERT_EQ(body.blocks.size(), 1U);
    EXPECT_EQ(test::runs_of(body, 0), "|only|");
    EXPECT_TRUE(body.final_sectpr());
}

TEST(BodySplice, RefusalLeavesBodyAndBlocksUntouched) {
    const Body original = body_of(kTwo);
    const std::string before = original.to_xml();
    struct Case {
        const char* what;
        bool (*op)(Body&);
    };
    // With children 0 and 1, removing 2 and inserting at 3 are the first numbers out of range. The
    // 9 in the last case would be accepted as a position, so that refusal comes from the XML.
    const Case cases[] = {
        {"insert past the end", [](Body& b) { return insert_body_child_xml(b, 3, "<w:p/>"); }},
        {"remove past the end", [](Body& b) { return remove_body_child(b, 2); }},
        {"insert text that does not parse", [](Body& b) { return insert_body_child_xml(b, 1, "<w:p><w:r>"); }},
        {"append text that does not parse", [](Body& b) { return insert_xml_at_body_child(b, 9, "</w:body>"); }},
    };
    for (const Case& c : cases) {
        // The copy shares its blocks with the original, so the pointer checks below also catch a
        // refusal that re-parsed the same text into new blocks.
        Body body = original;
        EXPECT_FALSE(c.op(body)) << c.what;
        EXPECT_EQ(body.to_xml(), before) << c.what;
        EXPECT_EQ(body.parsed, original.parsed) << c.what;
        ASSERT_EQ(body.blocks.size(), original.blocks.size()) << c.what;
        for (std::size_t i = 0; i < body.blocks.size(); ++i) EXPECT_EQ(body.blocks[i], original.blocks[i]) << c.what;
    }
}

TEST(BodySplice, ParagraphWriters) {
    EXPECT_EQ(paragraph_xml({}, {}, ""), "<w:p></w:p>");
    EXPECT_EQ(paragraph_xml("<w:jc w:val=\"center\"/>", {}, ""), "<w:p><w:pPr><w:jc w:val=\"center\"/></w:pPr></w:p>");
    const std::string tabbed = paragraph_xml({}, "<w:b/>", "a\tb");
    // First and last match are the same, so there is one run: the tab becomes a w:tab inside it
    // and does not split it.
    EXPECT_EQ(tabbed.find("<w:r>"), tabbed.rfind("<w:r>"));
    EXPECT_NE(tabbed.find("<w:rPr><w:b/></w:rPr>"), std::string::npos);
    EXPECT_NE(tabbed.find(">a</w:t><w:tab/><w:t"), std::string::npos) << tabbed;

    const std::string lines = paragraphs_xml_from_text("one\ntwo\n");
    // The final line break opens one more, empty paragraph: "one", "two" and "".
    EXPECT_EQ(test::body_of(lines).blocks.size(), 3U);
    EXPECT_TRUE(lines.ends_with("<w:p></w:p>"));
    EXPECT_EQ(paragraphs_xml_from_text(""), "<w:p></w:p>");
}

}  // namespace
}  // namespace docx
