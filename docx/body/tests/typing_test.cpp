/*
 * Checks typing, paragraph splitting, run lookup and revision wrappers on small bodies built from
 * WordprocessingML strings. A typical case edits a Body in place, then compares its runs, wrappers
 * and tags with expected text, in which runs_of sets "|" around the runs. Several cases also send
 * the edited body through test::reparsed or Body::parse, so what is written must read back.
 * Offsets count characters within one paragraph, and a later call in a case works on the offsets
 * that the earlier ones left.
 */
#include "docx/body/typing.hpp"

#include "docx/body/body.hpp"
#include "docx/tests/body_test_support.hpp"
#include "docx/xml/lexer.hpp"

#include <gtest/gtest.h>

namespace docx {
namespace {

using test::body_of;
using test::runs_of;

// Only the start tag: markup that uses it must close the insertion itself. The author differs from
// the default of tracked(), which makes this someone else's insertion.
constexpr std::string_view kOtherTypedInsertion = R"(<w:ins w:id="5" w:author="Other" w:date="2020-01-01T00:00:00Z">)";

// The revision is set once the body is built, so `content` itself gains no wrapper. The fixed date
// lets whole wrappers be compared as text.
Body tracked(std::string_view content, std::string author = "Author") {
    Body body = body_of(content);
    body.revision = RevisionInfo{std::move(author), "2024-05-06T07:08:09Z"};
    return body;
}

// The result refers into `body`, so it must not be kept across an edit. `at` throws for a missing
// run, which fails the test instead of reading past the runs.
const Run& run_of(const Body& body, std::size_t block, std::size_t run) {
    return test::paragraph_of(body, block).runs.at(run);
}

// Each search starts one character after the last hit, so hits may overlap: "aa" counts twice in
// "aaa".
std::size_t typed_count_of(std::string_view text, std::string_view part) {
    std::size_t n = 0;
    for (std::size_t at = text.find(part); at != std::string_view::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

TEST(RevisionWrapper, StampsIdAuthorAndDateEscaped) {
    Body body = body_of("<w:p/>");
    EXPECT_FALSE(body.revision_wrapper("w:ins"));
    body.revision = RevisionInfo{R"(A "B" & <c>)", "2024-05-06T07:08:09Z"};
    // Each wrapper takes the current id and raises the counter: 7 goes to the insertion, 8 to the
    // deletion, and 9 is left.
    body.next_id = 7;
    const auto wrapper = body.revision_wrapper("w:ins");
    ASSERT_TRUE(wrapper);
    EXPECT_EQ(*wrapper, R"(<w:ins w:id="7" w:author="A &quot;B&quot; &amp; &lt;c&gt;" w:date="2024-05-06T07:08:09Z">)");
    EXPECT_EQ(*body.revision_wrapper("w:del"),
              R"(<w:del w:id="8" w:author="A &quot;B&quot; &amp; &lt;c&gt;" w:date="2024-05-06T07:08:09Z">)");
    EXPECT_EQ(body.next_id, 9u);
}

// A cell body is handed its table's tracking settings as a copy: changing or ending
// the copy's leaves the original's as they were.
TEST(RevisionWrapper, ACopiedBodyTracksOnItsOwn) {
    Body body = tracked("<w:p/>");
    Body copy = body.clone_deep();
    copy.revision->author = "Other";
    EXPECT_EQ(body.revision->author, "Author");
    // Assignment must carry the settings too: it puts "Author" back over the "Other" set on the
    // copy.
    copy = body;
    EXPECT_EQ(copy.revision->author, "Author");
    copy.revision.reset();
    ASSERT_TRUE(body.revision);
    EXPECT_NE(body.revision_wrapper("w:ins")->find(R"(w:author="Author")"), std::string::npos);
    EXPECT_FALSE(copy.revision_wrapper("w:ins"));
}

TEST(InsertText, UntrackedTextTakesTheFormattingBeforeTheCaret) {
    Body body = body_of(R"(<w:p><w:r><w:rPr><w:b/></w:rPr><w:t>Bold</w:t></w:r><w:r><w:t>plain</w:t></w:r></w:p>)"
                        "<w:p/><w:tbl/>");
    using Range = std::pair<std::size_t, std::size_t>;
    // "ér" is three bytes in UTF-8 but two characters, so the range that starts at 4 ends at 6.
    // Offset 4 is the end of "Bold", and the text joins that run, not "plain".
    EXPECT_EQ(body.insert_text(0, 4, "ér"), Range(4, 6));
    EXPECT_EQ(runs_of(body, 0), "|Boldér|plain|");
    // Nothing stands before offset 0, so the first run lends its formatting.
    EXPECT_EQ(body.insert_text(0, 0, "<"), Range(0, 1));
    EXPECT_EQ(runs_of(body, 0), "|<Boldér|plain|");
    // An offset past the end is brought back to it: "<Boldér" has 7 characters and "plain" has 5,
    // so the text starts at 12.
    EXPECT_EQ(body.insert_text(0, 99, "!"), Range(12, 13));
    EXPECT_EQ(runs_of(body, 0), "|<Boldér|plain!|");
    // A paragraph without runs gets a plain run.
    EXPECT_EQ(body.insert_text(1, 0, "new"), Range(0, 3));
    EXPECT_EQ(run_of(body, 1, 0).start_tag, "<w:r>");
    EXPECT_EQ(run_of(body, 1, 0).rpr, "");
    // Block 2 is a table and 3 lies past the last block; both are refused.
    EXPECT_FALSE(body.insert_text(2, 0, "x"));
    EXPECT_FALSE(body.insert_text(3, 0, "x"));
    const Body saved = test::reparsed(body);
    EXPECT_EQ(runs_of(saved, 0), "|<Boldér|plain!|");
    EXPECT_EQ(run_of(saved, 0, 0).rpr, "<w:rPr><w:b/></w:rPr>");
}

TEST(InsertText, UntrackedTextInsideAnInsertionStaysOutsideIt) {
    Body body =
        body_of(std::string("<w:p>") + std::string(kOtherTypedInsertion) + "<w:r><w:t>abcd</w:t></w:r></w:ins></w:p>");
    ASSERT_TRUE(body.insert_text(0, 2, "X"));
    // With tracking off the new run has no wrapper, so the other author's insertion has to be cut
    // in two around it.
    EXPECT_EQ(runs_of(body, 0), "|ab|X|cd|");
    EXPECT_FALSE(run_of(body, 0, 1).wrapper);
    // The wrappers are shared pointers, so this asks for the same string in both halves, not just
    // equal text.
    EXPECT_EQ(run_of(body, 0, 0).wrapper, run_of(body, 0, 2).wrapper);
    EXPECT_EQ(typed_count_of(body.to_xml(), "<w:ins "), 2u);
}

TEST(InsertText, TrackedTypingExtendsOnlyOnesOwnInsertion) {
    Body body = tracked(std::string("<w:p><w:r><w:t>plain</w:t></w:r>") + std::string(kOtherTypedInsertion) +
                        "<w:r><w:t>abcd</w:t></w:r></w:ins></w:p>");
    body.next_id = 20;
    // Offset 5 ends "plain", which has no wrapper, so a new insertion takes id 20. Offset 6 then
    // ends the "a" just typed, and "b" shares its wrapper.
    ASSERT_TRUE(body.insert_text(0, 5, "a"));
    ASSERT_TRUE(body.insert_text(0, 6, "b"));
    // One insertion, one id: the counter rose once.
    EXPECT_EQ(runs_of(body, 0), "|plain|ab|abcd|");
    EXPECT_EQ(body.next_id, 21u);
    const auto own = run_of(body, 0, 1).wrapper;
    ASSERT_TRUE(own);
    EXPECT_TRUE(own->starts_with(R"(<w:ins w:id="20" w:author="Author")"));

    // At offset 0 of a paragraph that starts with the own insertion: a new one.
    Body start = tracked("<w:p><w:r><w:t>x</w:t></w:r></w:p>");
    ASSERT_TRUE(start.insert_text(0, 1, "a"));
    // No run begins before offset 0, so there is none to extend and a second id is taken.
    ASSERT_TRUE(start.insert_text(0, 0, "b"));
    EXPECT_EQ(runs_of(start, 0), "|b|x|a|");
    EXPECT_NE(*run_of(start, 0, 0).wrapper, *run_of(start, 0, 2).wrapper);
    EXPECT_EQ(start.next_id, 3u);

    // Inside another author's insertion: split around a new own insertion.
    ASSERT_TRUE(body.insert_text(0, 9, "Z"));
    EXPECT_EQ(runs_of(body, 0), "|plain|ab|ab|Z|cd|");
    EXPECT_EQ(*run_of(body, 0, 2).wrapper, kOtherTypedInsertion);
    EXPECT_EQ(*run_of(body, 0, 4).wrapper, kOtherTypedInsertion);
    EXPECT_TRUE(run_of(body, 0, 3).wrapper->starts_with(R"(<w:ins w:id="21" w:author="Author")"));

    const std::string xml = body.to_xml();
    EXPECT_EQ(typed_count_of(xml, R"(w:author="Other")"), 2u);
    const Body saved = test::reparsed(body);
    EXPECT_EQ(runs_of(saved, 0), "|plain|ab|ab|Z|cd|");
}

TEST(InsertText, TrackedTypingAfterADeletionStartsAnInsertion) {
    Body body = tracked("<w:p><w:r><w:t>abc</w:t></w:r></w:p>");
    // A tracked deletion keeps "b" in the paragraph under a w:del wrapper, so offsets still count
    // it and 2 is the end of the deleted run.
    ASSERT_TRUE(body.delete_range(Pos{0, 1}, Pos{0, 2}));
    ASSERT_TRUE(body.insert_text(0, 2, "X"));
    EXPECT_EQ(runs_of(body, 0), "|a|b|X|c|");
    EXPECT_TRUE(run_of(body, 0, 1).wrapper->starts_with("<w:del "));
    EXPECT_TRUE(run_of(body, 0, 2).wrapper->starts_with("<w:ins "));
}

// An author whose name holds ">" (a mail address) still matches the wrappers written
// for it after a save, and the saved document stays readable.
TEST(InsertText, AnAuthorWithAngleBracketsSurvivesASave) {
    Body body = tracked("<w:p><w:r><w:t>x</w:t></w:r></w:p>", "Ann <ann@example.org>");
    ASSERT_TRUE(body.insert_text(0, 1, "a"));
    Body saved = test::reparsed(body);
    // The same author must be set here, because an insertion counts as one's own by its author
    // attribute.
    saved.revision = body.revision;
    const auto wrapper = run_of(saved, 0, 1).wrapper;
    ASSERT_TRUE(wrapper);
    EXPECT_EQ(*wrapper, *run_of(body, 0, 1).wrapper);
    // The date follows the author in the tag, so reading it shows that the brackets in the name
    // did not end the tag early.
    EXPECT_EQ(attribute_value(*wrapper, "w:date"), "2024-05-06T07:08:09Z");
    // Typing on joins the insertion read back from the file.
    ASSERT_TRUE(saved.insert_text(0, 2, "b"));
    EXPECT_EQ(runs_of(saved, 0), "|x|ab|");
    const Body again = test::reparsed(saved);
    EXPECT_EQ(runs_of(again, 0), "|x|ab|");
    EXPECT_NE(again.to_xml().find(R"(w:author="Ann &lt;ann@example.org&gt;")"), std::string::npos);
}

// Pasted text may hold any control character; the document must still save and open.
TEST(InsertText, PastedControlCharactersKeepTheDocumentReadable) {
    Body body = body_of("<w:p><w:r><w:t>ab</w:t></w:r></w:p>");
    std::string pasted = "x";
    // The loop starts at 1, so the pasted text holds no NUL.
    for (char c = 1; c < 0x20; ++c) pasted += c;
    pasted += "\xEF\xBF\xBE\xEF\xBF\xBFy";
    ASSERT_TRUE(body.insert_text(0, 1, pasted));
    const std::string xml = body.to_xml();
    EXPECT_TRUE(Body::parse(xml)) << xml;
    // Tabs and breaks stay; a vertical tab is a line break like a line feed.
    EXPECT_EQ(typed_count_of(xml, "<w:br/>"), 2u);
    EXPECT_EQ(typed_count_of(xml, "<w:tab/>"), 1u);
    EXPECT_EQ(typed_count_of(xml, "<w:cr/>"), 1u);
    // "y" runs on into the "b" after the caret, and nothing stands before it in its w:t: the
    // characters XML does not allow left no trace there.
    EXPECT_NE(xml.find("<w:t>yb</w:t>"), std::string::npos);
}

TEST(SplitParagraph, MovesTheTailAndTheSectionBreakToTheSecondPart) {
    const std::string sectpr = R"(<w:sectPr><w:type w:val="continuous"/></w:sectPr>)";
    Body body = body_of(R"(<w:p w14:paraId="1A2B" w:rsidR="3" w14:textId="77" w14:other="x">)"
                        R"(<w:pPr><w:pStyle w:val="Heading1"/>)" +
                        sectpr + R"(</w:pPr><w:r><w:rPr><w:i/></w:rPr><w:t>Hello</w:t></w:r></w:p><w:tbl/>)");
    ASSERT_TRUE(body.split_paragraph(0, 2));
    ASSERT_EQ(body.blocks.size(), 3u);
    EXPECT_EQ(runs_of(body, 0), "|He|");
    EXPECT_EQ(runs_of(body, 1), "|llo|");
    const Paragraph& first = test::paragraph_of(body, 0);
    const Paragraph& second = test::paragraph_of(body, 1);
    EXPECT_EQ(first.start_tag, R"(<w:p w14:paraId="1A2B" w:rsidR="3" w14:textId="77" w14:other="x">)");
    // w14:other has the same prefix as the two ids and yet stays, so the prefix alone must not
    // decide what is dropped.
    EXPECT_EQ(second.start_tag, R"(<w:p w:rsidR="3" w14:other="x">)");
    EXPECT_EQ(first.ppr, R"(<w:pPr><w:pStyle w:val="Heading1"/></w:pPr>)");
    EXPECT_EQ(second.ppr, R"(<w:pPr><w:pStyle w:val="Heading1"/>)" + sectpr + "</w:pPr>");
    // `style` is held apart from `ppr`, so it has to be copied as well.
    EXPECT_EQ(second.style, "Heading1");
    EXPECT_EQ(run_of(body, 1, 0).rpr, "<w:rPr><w:i/></w:rPr>");
    // span_index stays in step with the blocks: the new paragraph has no entry, and the table, now
    // at index 2, still has entry 1.
    EXPECT_FALSE(body.span_index[1]);
    EXPECT_EQ(body.span_index[2], 1u);
    EXPECT_FALSE(body.split_paragraph(2, 0));
    EXPECT_FALSE(body.split_paragraph(3, 0));

    const Body saved = test::reparsed(body);
    ASSERT_EQ(saved.blocks.size(), 3u);
    EXPECT_EQ(test::paragraph_of(saved, 1).start_tag, second.start_tag);
}

TEST(SplitParagraph, TheSecondPartDropsOnlyTheParagraphIds) {
    struct Case {
        std::string tag;
        std::string second;
    };
    for (const Case& c : {Case{R"(<w:p w14:textId='7' w14:paraId = '1'>)", "<w:p w14:paraId = '1'>"},
                          Case{R"(<w:p w14:paraId='1' w14:textId="7" w:rsidR="3">)", R"(<w:p w:rsidR="3">)"},
                          Case{R"(<w:p w:rsidR="3">)", R"(<w:p w:rsidR="3">)"}}) {
        SCOPED_TRACE(c.tag);
        Body body = body_of(c.tag + "<w:r><w:t>ab</w:t></w:r></w:p>");
        ASSERT_TRUE(body.split_paragraph(0, 1));
        EXPECT_EQ(test::paragraph_of(body, 0).start_tag, c.tag);
        EXPECT_EQ(test::paragraph_of(body, 1).start_tag, c.second);
        // A cut that left half a value or a stray quote in the tag would fail to parse here.
        EXPECT_TRUE(Body::parse(body.to_xml()));
    }
}

TEST(SplitParagraph, EmptyPartsKeepTheFormattingAtTheCaret) {
    Body body = body_of(R"(<w:p><w:r><w:rPr><w:b/></w:rPr><w:t>ab</w:t></w:r><w:r><w:rPr><w:i/></w:rPr>)"
                        R"(<w:t>cd</w:t></w:r></w:p>)");
    // 99 is cut to 4, the end of the text. Splitting there first leaves the paragraph at block 0
    // for the split at its start.
    ASSERT_TRUE(body.split_paragraph(0, 99));
    ASSERT_TRUE(body.split_paragraph(0, 0));
    ASSERT_EQ(body.blocks.size(), 3u);
    EXPECT_EQ(runs_of(body, 0), "||");
    // A part left without runs gets an empty run with the formatting at the caret: bold at the
    // start, italic at the end.
    EXPECT_EQ(run_of(body, 0, 0).rpr, "<w:rPr><w:b/></w:rPr>");
    EXPECT_EQ(runs_of(body, 1), "|ab|cd|");
    EXPECT_EQ(runs_of(body, 2), "||");
    EXPECT_EQ(run_of(body, 2, 0).rpr, "<w:rPr><w:i/></w:rPr>");
    // Typing into the new empty paragraph uses that formatting.
    ASSERT_TRUE(body.insert_text(2, 0, "x"));
    EXPECT_EQ(run_of(body, 2, 0).rpr, "<w:rPr><w:i/></w:rPr>");
}

TEST(SplitParagraph, AnObjectHoldingTheOffsetStaysInTheFirstPart) {
    Body body = body_of(R"(<w:p><w:r><w:t>a</w:t></w:r><w:r><w:footnoteReference w:id="12"/></w:r>)"
                        R"(<w:r><w:t>b</w:t></w:r></w:p>)");
    // "a" ends at offset 1, so 2 belongs to the footnote reference, which goes whole to the first
    // part.
    ASSERT_TRUE(body.split_paragraph(0, 2));
    EXPECT_EQ(runs_of(body, 0), "|a|{12}|");
    EXPECT_EQ(runs_of(body, 1), "|b|");
}

TEST(RunsInRange, GivesTheRunsUnderASelectionOrBeforeACaret) {
    Body body = body_of(R"(<w:p><w:r><w:t>ab</w:t></w:r><w:r><w:rPr><w:b/></w:rPr><w:t>cd</w:t></w:r>)"
                        R"(<w:r><w:rPr><w:i/></w:rPr><w:t>ef</w:t></w:r></w:p><w:p/><w:tbl/>)");
    // "ab" covers offsets 0 to 2, "cd" 2 to 4 and "ef" 4 to 6. An empty result means that no run
    // was returned.
    const auto texts = [&](std::size_t block, std::size_t from, std::size_t to) {
        std::string out;
        for (const docx::Run* run : body.runs_in_range(block, from, to)) out += run->text + "|";
        return out;
    };
    EXPECT_EQ(texts(0, 1, 3), "ab|cd|");
    // Runs that only touch the selection's edges, "ab" at 2 and "ef" at 4, are left out.
    EXPECT_EQ(texts(0, 2, 4), "cd|");
    EXPECT_EQ(texts(0, 3, 99), "cd|ef|");
    // With equal ends the range is a caret, which takes the run before it.
    EXPECT_EQ(texts(0, 2, 2), "ab|");
    EXPECT_EQ(texts(0, 3, 3), "cd|");
    EXPECT_EQ(texts(0, 0, 0), "ab|");
    // A start above the end counts as a caret at the start, and 5 lies in "ef".
    EXPECT_EQ(texts(0, 5, 1), "ef|");
    EXPECT_EQ(texts(1, 0, 0), "");
    EXPECT_EQ(texts(2, 0, 0), "");
    EXPECT_EQ(texts(3, 0, 0), "");
}

// A keystroke costs time in proportion to its paragraph: nothing walks or writes
// the whole body.
TEST(InsertText, CostDoesNotGrowWithTheBody) {
    std::string content;
    for (int i = 0; i < 20000; ++i) content += "<w:p><w:r><w:t>Paragraph text of moderate length.</w:t></w:r></w:p>";
    Body body = body_of(content);
    // The snapshot shares its block pointers with the body until an edit gives the body its own
    // copy of a block; the count below relies on that.
    const Body snapshot = body.clone_deep();
    const std::uint64_t serialized = paragraph_serializations();
    // Steps of 19 reach 1000 different paragraphs, the last being 999 * 19 = 18981, below 20000.
    for (std::size_t i = 0; i < 1000; ++i) ASSERT_TRUE(body.insert_text(i * 19, 4, "x"));
    // Each keystroke copies its own paragraph once and writes nothing; bench/edit_body
    // times it against writing the whole body.
    EXPECT_EQ(paragraph_serializations(), serialized);
    EXPECT_EQ(body.parsed, snapshot.parsed);
    std::size_t copied = 0;
    // Compares pointers, not contents, so each replaced block adds one.
    for (std::size_t i = 0; i < body.blocks.size(); ++i) copied += body.blocks[i] != snapshot.blocks[i];
    EXPECT_EQ(copied, 1000u);
}

TEST(RangeHasSectionBreak, LooksAtParagraphsAndElementsInTheRange) {
    Body body = body_of(R"(<w:p/><w:p><w:pPr><w:sectPr/></w:pPr></w:p><w:p/>)"
                        R"(<w:sdt><w:sdtContent><w:p><w:pPr><w:sectPr/></w:pPr></w:p></w:sdtContent></w:sdt>)");
    // `to` is outside the range: the break in block 1 is missed by [0, 1) and found by [0, 2).
    EXPECT_FALSE(range_has_section_break(body.blocks, 0, 1));
    EXPECT_TRUE(range_has_section_break(body.blocks, 0, 2));
    EXPECT_FALSE(range_has_section_break(body.blocks, 2, 3));
    // An end of 9 is cut to the four blocks, and a break nested inside block 3 counts for that
    // whole element.
    EXPECT_TRUE(range_has_section_break(body.blocks, 2, 9));
    EXPECT_FALSE(range_has_section_break(body.blocks, 3, 3));
}

}  // namespace
}  // namespace docx
