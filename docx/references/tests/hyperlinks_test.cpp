/*
 * Covers reading links out of raw run XML and writing a link to a bookmark. hyperlink_runs accepts
 * a hyperlink element, a simple field or a complex field and gives the target with the shown text;
 * parse_hyperlink_instruction and complex_field_result_xml are tested separately on instructions
 * and field markup. The insertion test closes the circle: it writes a link, parses the body again
 * and reads the same target back with hyperlink_runs.
 */
#include "docx/references/hyperlinks.hpp"

#include "docx/body/raw_runs.hpp"
#include "docx/fields/tests/field_test_support.hpp"
#include "docx/references/tests/references_test_support.hpp"
#include "docx/tests/zip_test_support.hpp"

#include <algorithm>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

namespace docx {
namespace {

using namespace test;

// These three build expected targets. The kind tells how the text is meant: the id of a
// relationship, an address written out in a field, or the name of a bookmark.
LinkTarget rel(std::string text) { return {LinkTargetKind::RelationshipId, std::move(text)}; }
LinkTarget address(std::string text) { return {LinkTargetKind::Address, std::move(text)}; }
LinkTarget anchor(std::string text) { return {LinkTargetKind::Anchor, std::move(text)}; }

TEST(Hyperlinks, ReadsEachKindOfLink) {
    struct Case {
        std::string fragment;
        std::optional<HyperlinkInfo> expected;
    };
    // When an element has both r:id and w:anchor, the relationship wins and "top" is dropped; with
    // neither there is no link. Entities are decoded in targets, a tab element reads as a tab
    // character, and an unclosed tag gives nullopt. A field without a result is still a link, with
    // empty text.
    const std::vector<Case> cases = {
        {R"(<w:hyperlink r:id="rId5" w:anchor="top"><w:r><w:t>A</w:t></w:r></w:hyperlink>)",
         HyperlinkInfo{rel("rId5"), "A"}},
        {R"(  <w:hyperlink w:anchor="R&amp;D"><w:r><w:t>A</w:t></w:r><w:r><w:tab/><w:t>B</w:t></w:r></w:hyperlink>)",
         HyperlinkInfo{anchor("R&D"), "A\tB"}},
        {R"(<w:hyperlink w:history="1"><w:r><w:t>A</w:t></w:r></w:hyperlink>)", std::nullopt},
        {R"(<w:hyperlink r:id="rId1")", std::nullopt},
        {R"(<w:fldSimple w:instr=" HYPERLINK &quot;https://example.com/a?b=1&quot; "><w:r><w:t>site</w:t></w:r></w:fldSimple>)",
         HyperlinkInfo{address("https://example.com/a?b=1"), "site"}},
        {R"(<w:fldSimple w:instr="hyperlink \l &quot;Intro&quot;"><w:r><w:t>go</w:t></w:r></w:fldSimple>)",
         HyperlinkInfo{anchor("Intro"), "go"}},
        {R"(<w:fldSimple w:instr="HYPERLINK \l"><w:r><w:t>go</w:t></w:r></w:fldSimple>)", std::nullopt},
        {R"(<w:fldSimple w:instr=" PAGE "><w:r><w:t>3</w:t></w:r></w:fldSimple>)", std::nullopt},
        {fld_char("begin") + instr(R"(HYPERLINK "https://example.com")") + fld_char("end"),
         HyperlinkInfo{address("https://example.com"), ""}},
        // A nested field's result is part of the link's text.
        {fld_char("begin") + instr(R"(HYPERLINK \l "Sec")") + fld_char("separate") + text_run("See page ") +
             complex_field(R"(PAGEREF Sec \h)", "4") + fld_char("end"),
         HyperlinkInfo{anchor("Sec"), "See page 4"}},
        {text_run("plain"), std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(hyperlink_runs(c.fragment), c.expected) << c.fragment;
}

// The links in the paragraphs of a document written by another program: one to a
// bookmark and one to an address through a relationship (the links of its table of
// contents stand in a content control, which is not a paragraph).
TEST(Hyperlinks, ReadsTheLinksOfARealDocument) {
    auto document = Document::open(test::read_test_file("fields.docx"));
    ASSERT_TRUE(document);
    std::vector<std::pair<LinkTargetKind, std::string>> targets;
    for (std::size_t i = 0; i < document->body.blocks.size(); ++i)
        for (const RawRun& run : raw_runs_with_offsets(document->body.blocks, i))
            if (auto link = hyperlink_runs(run.xml)) {
                targets.emplace_back(link->target.kind, link->target.text);
                EXPECT_FALSE(link->text.empty());
            }
    // Sorting makes the comparison independent of the order in the document. Pairs compare by kind
    // first, so the expected list relies on RelationshipId being declared before Anchor.
    std::ranges::sort(targets);
    EXPECT_EQ(targets, (std::vector<std::pair<LinkTargetKind, std::string>>{{LinkTargetKind::RelationshipId, "rId2"},
                                                                            {LinkTargetKind::Anchor, "results"}}));
}

TEST(Hyperlinks, ParsesInstructions) {
    // The keyword is matched in any case (the simple field above has it in lower case), but the
    // anchor switch is not: \L is passed over and "x" becomes an address. An empty address gives
    // way to an anchor, yet counts as an address when it stands alone. An unclosed quote runs to
    // the end of the instruction, taking \h with it, and a quote inside a bare word belongs to the
    // word.
    const std::vector<std::pair<std::string, std::optional<LinkTarget>>> cases = {
        {R"( HYPERLINK "https://a.example" \o "tip" )", address("https://a.example")},
        // Switch values are not told from arguments: a screen tip written first is taken.
        {R"(HYPERLINK \o "tip" "https://a.example")", address("tip")},
        {R"(HYPERLINK "https://a.example/unclosed \h)", address("https://a.example/unclosed \\h")},
        {R"(HYPERLINK "" \l "x")", anchor("x")},
        {R"(HYPERLINK "")", address("")},
        {R"(HYPERLINK \L "x")", address("x")},
        {R"(HYPERLINK a"b c)", address("a\"b")},
        {R"(HYPERLINK \h)", std::nullopt},
        {"", std::nullopt},
        {"REF x", std::nullopt},
    };
    for (const auto& [instruction, expected] : cases)
        EXPECT_EQ(parse_hyperlink_instruction(instruction), expected) << instruction;
}

TEST(Hyperlinks, ComplexFieldResultXml) {
    const std::string result = text_run("a") + text_run("b");
    const std::string field =
        fld_char("begin") + instr("HYPERLINK x") + fld_char("separate") + result + fld_char("end");
    EXPECT_EQ(complex_field_result_xml(field), std::optional<std::string_view>(result));
    // The first field to close decides the result; the PAGE field after it adds nothing.
    EXPECT_EQ(complex_field_result_xml(field + complex_field("PAGE", "2")), std::optional<std::string_view>(result));
    // A stray end marker first leaves the depth one lower, so no field closes.
    EXPECT_EQ(complex_field_result_xml(fld_char("end") + complex_field("PAGE", "2")), std::nullopt);
    // Without a separate marker there is no result at all, which differs from the empty result of
    // the last case.
    EXPECT_EQ(complex_field_result_xml(fld_char("begin") + instr("PAGE") + fld_char("end")), std::nullopt);
    // Separate and end in one run leave nothing between them.
    const std::string one_run = fld_char("begin") + instr("PAGE") +
                                R"(<w:r><w:fldChar w:fldCharType="separate"/><w:fldChar w:fldCharType="end"/></w:r>)";
    EXPECT_EQ(complex_field_result_xml(one_run), std::optional<std::string_view>(""));
}

TEST(Hyperlinks, InsertAnchorLink) {
    struct Case {
        std::string bookmark;
        std::string text;
        // The bars split the paragraph into runs and the braces enclose the link, which comes back
        // as a single raw run.
        std::string expected_runs;
        std::string expected_anchor;
    };
    const std::vector<Case> cases = {
        {"Intro", "the intro", "|ab|{the intro}|cd|", R"(w:anchor="Intro")"},
        {"Intro", "   ", "|ab|{Intro}|cd|", R"(w:anchor="Intro")"},
        {R"(Q"&A)", "q", "|ab|{q}|cd|", R"(w:anchor="Q&quot;&amp;A")"},
    };
    for (const Case& c : cases) {
        // Offset 2 falls inside the only run, so "abcd" has to be split around the link. The
        // second paragraph is there to show that other blocks stay as they were.
        Document doc = document_with_body(paragraph(text_run("abcd")) + paragraph(text_run("x")));
        const auto range = insert_anchor_link(doc, 0, 2, c.bookmark, c.text);
        // Blank text is replaced by the bookmark's name. The returned range covers what is shown:
        // "the intro" has 9 characters and gives {2, 11}, while three spaces fall back to "Intro"
        // and give {2, 7}. Sizes in bytes serve here because the texts are ASCII.
        const std::size_t shown = (c.text.find_first_not_of(' ') == std::string::npos ? c.bookmark : c.text).size();
        EXPECT_EQ(range, (std::pair<std::size_t, std::size_t>{2, 2 + shown})) << c.bookmark;
        const std::string xml = doc.body.to_xml();
        // The bookmark is escaped for the attribute, and the run names the Hyperlink style. That
        // style must then exist in the document, which is checked below.
        EXPECT_NE(xml.find(c.expected_anchor + R"( w:history="1"><w:r><w:rPr><w:rStyle w:val="Hyperlink"/></w:rPr>)"),
                  std::string::npos)
            << xml;
        const Body again = reparsed(doc.body);
        EXPECT_EQ(runs_of(again, 0), c.expected_runs);
        EXPECT_EQ(runs_of(again, 1), "|x|");
        EXPECT_TRUE(doc.styles.find("Hyperlink"));
        // Run 1 is the link, between "ab" and "cd". Reading it back undoes the escaping, so the
        // target equals the bookmark as it was passed in.
        const auto link = hyperlink_runs(std::string(paragraph_of(again, 0).runs[1].raw.value_or("")));
        ASSERT_TRUE(link);
        EXPECT_EQ(link->target, anchor(c.bookmark));
    }
    Document doc = document_with_body(paragraph(text_run("a")));
    // Block 5 does not exist, so nothing is inserted. The style must not be added either: a
    // refused insertion leaves no trace in the styles.
    EXPECT_EQ(insert_anchor_link(doc, 5, 0, "Intro", "x"), std::nullopt);
    EXPECT_FALSE(doc.styles.find("Hyperlink"));
}

}  // namespace
}  // namespace docx
