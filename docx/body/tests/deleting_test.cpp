/*
 * Checks Body::delete_range with and without change tracking. Untracked, it takes the characters
 * out and joins the paragraphs at both ends; tracked, it wraps runs in w:del and keeps paragraphs
 * and tables; a refusal leaves the body as it was. The tests build a body from XML, call track()
 * first if changes are to be recorded, and compare the returned caret and the runs, which runs_of
 * writes between bars with objects in braces. In the tracked tests the wrappers and next_id show
 * how many changes were recorded, and several tests read the written XML back to see that the runs
 * survive saving.
 */
#include "docx/body/body.hpp"
#include "docx/body/typing.hpp"
#include "docx/tests/body_test_support.hpp"

#include <gtest/gtest.h>

namespace docx {
namespace {

using test::body_of;
using test::runs_of;

// A start tag only: the test's XML has to close it. It is compared as a whole with a run's
// wrapper, so a kept wrapper must match to the character. Its w:id also sets where new ids start,
// which the last test counts on.
constexpr std::string_view kOtherInsertion = R"(<w:ins w:id="5" w:author="Other" w:date="2020-01-01T00:00:00Z">)";
constexpr std::string_view kOtherDeletion = R"(<w:del w:id="6" w:author="Other" w:date="2020-01-01T00:00:00Z">)";
// The break sits in the properties of a paragraph, so losing that paragraph or its properties
// would lose the break.
constexpr std::string_view kSectionBreak = R"(<w:pPr><w:sectPr><w:type w:val="nextPage"/></w:sectPr></w:pPr>)";

void track(Body& body) { body.revision = RevisionInfo{"Author", "2024-05-06T07:08:09Z"}; }

// The text goes in unescaped, and ppr must be a whole w:pPr element, which belongs before the
// runs.
std::string text_paragraph(std::string_view text, std::string_view ppr = {}) {
    std::string xml = "<w:p>";
    xml.append(ppr).append("<w:r><w:t>").append(text).append("</w:t></w:r></w:p>");
    return xml;
}

// Gives "none" for a run without a wrapper, so that each case compares as a string. A run index
// past the end throws through at().
std::string wrapper_of(const Body& body, std::size_t block, std::size_t run) {
    const auto& wrapper = test::paragraph_of(body, block).runs.at(run).wrapper;
    return wrapper ? *wrapper : std::string("none");
}

TEST(DeleteRange, RefusalsChangeNothingAndReadAsSentences) {
    const std::string tbl = "<w:tbl><w:tr><w:tc><w:p/></w:tc></w:tr></w:tbl>";
    struct Case {
        std::string content;
        // The ends come in either order; the first two cases are the same range both ways round,
        // untracked and tracked.
        Pos a, b;
        bool tracked;
        DeleteRefusal refusal;
    };
    // The third case ends in block 1 of a body with one block, which is refused like an end in a
    // table. In the fifth, the break is in a paragraph inside the content control that lies
    // between the ends. The section break cases are all untracked, since only there are paragraphs
    // joined; the tracked counterpart below goes through.
    for (const Case& c : {
             Case{text_paragraph("ab") + tbl, {0, 1}, {1, 0}, false, DeleteRefusal::EndNotParagraph},
             Case{text_paragraph("ab") + tbl, {1, 0}, {0, 1}, true, DeleteRefusal::EndNotParagraph},
             Case{text_paragraph("ab"), {0, 1}, {1, 0}, false, DeleteRefusal::EndNotParagraph},
             // A section break in the start paragraph, between, or in the end paragraph.
             Case{text_paragraph("ab", kSectionBreak) + text_paragraph("cd"),
                  {0, 1},
                  {1, 1},
                  false,
                  DeleteRefusal::CrossesSectionBreak},
             Case{text_paragraph("ab") + "<w:sdt><w:sdtContent>" + text_paragraph("s", kSectionBreak) +
                      "</w:sdtContent></w:sdt>" + text_paragraph("cd"),
                  {2, 1},
                  {0, 1},
                  false,
                  DeleteRefusal::CrossesSectionBreak},
             Case{text_paragraph("ab") + text_paragraph("cd", kSectionBreak) + text_paragraph("ef"),
                  {0, 1},
                  {1, 1},
                  false,
                  DeleteRefusal::CrossesSectionBreak},
         }) {
        SCOPED_TRACE(c.content);
        Body body = body_of(c.content);
        if (c.tracked) track(body);
        const Body before = body.clone_deep();
        const std::uint32_t next_id = body.next_id;
        const auto result = body.delete_range(c.a, c.b);
        ASSERT_FALSE(result);
        EXPECT_EQ(result.error(), c.refusal);
        EXPECT_EQ(body.blocks, before.blocks);
        // The span index ties each block to its place in the source, so it must be unchanged along
        // with the blocks.
        EXPECT_EQ(body.span_index, before.span_index);
        EXPECT_EQ(body.next_id, next_id);
    }
    EXPECT_EQ(refusal_message(DeleteRefusal::EndNotParagraph),
              "The selection ends in a table or a paragraph kept exactly as written, so nothing was deleted.");
    EXPECT_EQ(refusal_message(DeleteRefusal::CrossesSectionBreak),
              "That would remove a section break, so nothing was deleted. Delete up to it instead.");
}

TEST(DeleteRange, UntrackedInsideOneParagraph) {
    const std::string content = R"(<w:p><w:r><w:t>Hello</w:t></w:r><w:r><w:footnoteReference w:id="12"/></w:r>)"
                                R"(<w:r><w:rPr><w:b/></w:rPr><w:t>wörld</w:t></w:r></w:p>)";
    struct Case {
        Pos a, b;
        // The lower end of the range, moved back to the start of an object it cuts into: offset 6
        // is inside the note reference "12", so the caret comes back at 5. That holds for the
        // empty range {0, 6} to {0, 6} too, which deletes nothing.
        std::size_t caret;
        // The runs left over. From 9 back to 4, the "o" of Hello, the whole reference and "wö" go,
        // leaving Hell and rld. An end of 99 is cut to the length 12, so only the final "d" goes.
        // The ö counts as one character.
        std::string runs;
    };
    // Offsets: Hello [0,5), the note reference "12" [5,7), wörld [7,12).
    for (const Case& c : {Case{{0, 1}, {0, 3}, 1, "|Hlo|{12}|wörld|"}, Case{{0, 9}, {0, 4}, 4, "|Hell|rld|"},
                          Case{{0, 6}, {0, 8}, 5, "|Hello|örld|"}, Case{{0, 6}, {0, 6}, 5, "|Hello|{12}|wörld|"},
                          Case{{0, 11}, {0, 99}, 11, "|Hello|{12}|wörl|"}}) {
        SCOPED_TRACE(c.runs);
        Body body = body_of(content);
        const auto result = body.delete_range(c.a, c.b);
        ASSERT_TRUE(result);
        EXPECT_EQ(*result, (Pos{0, c.caret}));
        EXPECT_EQ(runs_of(body, 0), c.runs);
        EXPECT_EQ(runs_of(test::reparsed(body), 0), c.runs);
    }
}

TEST(DeleteRange, UntrackedDeletingEverythingKeepsTheFirstRunsFormatting) {
    Body body = body_of(std::string("<w:p>") + std::string(kOtherInsertion) +
                        R"(<w:r w:rsidR="9"><w:rPr><w:i/></w:rPr><w:t>ab</w:t></w:r></w:ins>)"
                        R"(<w:r><w:footnoteReference w:id="3"/></w:r></w:p>)");
    // "ab" takes [0, 2) and the reference "3" takes [2, 3), so this is everything in the
    // paragraph.
    ASSERT_EQ(*body.delete_range(Pos{0, 0}, Pos{0, 3}), (Pos{0, 0}));
    // One empty run stays behind, with the start tag, formatting and wrapper of the first run, for
    // text typed next.
    ASSERT_EQ(test::paragraph_of(body, 0).runs.size(), 1u);
    const docx::Run& run = test::paragraph_of(body, 0).runs[0];
    EXPECT_EQ(run.text, "");
    EXPECT_FALSE(run.raw);
    EXPECT_EQ(run.start_tag, R"(<w:r w:rsidR="9">)");
    EXPECT_EQ(run.rpr, "<w:rPr><w:i/></w:rPr>");
    EXPECT_EQ(*run.wrapper, kOtherInsertion);
}

TEST(DeleteRange, UntrackedAcrossParagraphsJoinsThemAndDropsWhatLiesBetween) {
    Body body =
        body_of(R"(<w:p><w:pPr><w:jc w:val="center"/></w:pPr><w:r><w:rPr><w:b/></w:rPr><w:t>abc</w:t></w:r></w:p>)"
                "<w:tbl><w:tr><w:tc><w:p/></w:tc></w:tr></w:tbl>" +
                text_paragraph("def", R"(<w:pPr><w:jc w:val="right"/></w:pPr>)") + text_paragraph("last"));
    // The ends are given backwards. "ab" of block 0 is joined with "ef" of block 2; the table
    // between them and the second paragraph go, so four blocks become two.
    const auto result = body.delete_range(Pos{2, 1}, Pos{0, 2});
    ASSERT_TRUE(result);
    EXPECT_EQ(*result, (Pos{0, 2}));
    ASSERT_EQ(body.blocks.size(), 2u);
    EXPECT_EQ(runs_of(body, 0), "|ab|ef|");
    // The joined paragraph keeps the properties of the start paragraph, not the right alignment of
    // the end one.
    EXPECT_EQ(test::paragraph_of(body, 0).ppr, R"(<w:pPr><w:jc w:val="center"/></w:pPr>)");
    EXPECT_EQ(body.span_index.size(), 2u);
    // The paragraph "last" is now block 1 but still points at its own source span, number 3.
    EXPECT_EQ(body.span_index[1], 3u);

    // Everything of the start paragraph gone: its formatting stays for typing.
    Body whole = body_of(R"(<w:p><w:r><w:rPr><w:b/></w:rPr><w:t>abc</w:t></w:r></w:p>)" + text_paragraph("def"));
    ASSERT_EQ(*whole.delete_range(Pos{0, 0}, Pos{1, 3}), (Pos{0, 0}));
    ASSERT_EQ(whole.blocks.size(), 1u);
    ASSERT_EQ(runs_of(whole, 0), "||");
    EXPECT_EQ(test::paragraph_of(whole, 0).runs[0].rpr, "<w:rPr><w:b/></w:rPr>");
}

TEST(DeleteRange, TrackedMarksTextAndRemovesOnlyOnesOwnInsertions) {
    Body body = body_of(R"(<w:p><w:r><w:t>plain</w:t></w:r>)" + std::string(kOtherDeletion) +
                        R"(<w:r><w:delText>gone</w:delText></w:r></w:del><w:r><w:footnoteReference w:id="3"/></w:r>)"
                        R"(<w:r><w:t>end</w:t></w:r></w:p>)");
    track(body);
    ASSERT_TRUE(body.insert_text(0, 2, "NEW"));
    // The text of the other author's deletion counts in positions too: gone takes [8, 12), the
    // reference [12, 13) and end [13, 16).
    ASSERT_EQ(runs_of(body, 0), "|pl|NEW|ain|gone|{3}|end|");
    // Read after the insertion, so this is the id the deletion below will take.
    const std::uint32_t next_id = body.next_id;
    const auto result = body.delete_range(Pos{0, 1}, Pos{0, 99});
    ASSERT_TRUE(result);
    EXPECT_EQ(*result, (Pos{0, 1}));
    // The own insertion went; the other author's deletion is untouched; the object is
    // deleted with the text around it.
    EXPECT_EQ(runs_of(body, 0), "|p|lain|gone|{3}|end|");
    EXPECT_EQ(wrapper_of(body, 0, 0), "none");
    EXPECT_TRUE(
        wrapper_of(body, 0, 1).starts_with(R"(<w:del w:id=")" + std::to_string(next_id) + R"(" w:author="Author")"));
    EXPECT_EQ(wrapper_of(body, 0, 2), kOtherDeletion);
    // The other author's deletion splits the range, yet the runs on both sides carry the same
    // wrapper: it is one change with one id, so next_id goes up by one only.
    EXPECT_EQ(wrapper_of(body, 0, 3), wrapper_of(body, 0, 1));
    EXPECT_EQ(wrapper_of(body, 0, 4), wrapper_of(body, 0, 1));
    EXPECT_EQ(body.next_id, next_id + 1);
    EXPECT_EQ(runs_of(test::reparsed(body), 0), "|p|lain|gone|{3}|end|");
}

TEST(DeleteRange, TrackedBackspaceTwiceGivesOneDeletion) {
    Body body = body_of(text_paragraph("abcd"));
    track(body);
    // Each deletion touches the one before it, so it must extend that one instead of starting a
    // second change.
    ASSERT_EQ(*body.delete_range(Pos{0, 3}, Pos{0, 4}), (Pos{0, 3}));
    ASSERT_EQ(*body.delete_range(Pos{0, 2}, Pos{0, 3}), (Pos{0, 2}));
    // And Delete forward from just before it.
    ASSERT_EQ(*body.delete_range(Pos{0, 1}, Pos{0, 2}), (Pos{0, 1}));
    EXPECT_EQ(runs_of(body, 0), "|a|bcd|");
    const std::string xml = body.to_xml();
    // The first and the last match are at the same place, so there is no second w:del.
    EXPECT_EQ(xml.find("<w:del "), xml.rfind("<w:del "));
    // The document has no ids of its own, so the first change took 1; the two later deletions took
    // none.
    EXPECT_EQ(body.next_id, 2u);
}

TEST(DeleteRange, TrackedAcrossParagraphsKeepsParagraphsAndTables) {
    Body body = body_of(text_paragraph("abc", kSectionBreak) + "<w:tbl><w:tr><w:tc><w:p/></w:tc></w:tr></w:tbl>" +
                        text_paragraph("def"));
    track(body);
    // The start paragraph holds a section break, which an untracked deletion would refuse.
    // Tracked, no paragraph is removed, so "bc" and "d" are marked and the table between them
    // stays as it is.
    const auto result = body.delete_range(Pos{2, 1}, Pos{0, 1});
    ASSERT_TRUE(result);
    EXPECT_EQ(*result, (Pos{0, 1}));
    ASSERT_EQ(body.blocks.size(), 3u);
    EXPECT_EQ(runs_of(body, 0), "|a|bc|");
    EXPECT_EQ(runs_of(body, 2), "|d|ef|");
    // One change across the paragraphs: the same shared wrapper.
    EXPECT_EQ(test::paragraph_of(body, 0).runs[1].wrapper, test::paragraph_of(body, 2).runs[0].wrapper);
    EXPECT_EQ(body.next_id, 2u);
    EXPECT_NE(body.to_xml().find("<w:sectPr>"), std::string::npos);
}

// Deleting text another author inserted keeps the insertion around the deletion, so
// that rejecting every change does not bring the text back as if never inserted.
TEST(DeleteRange, TrackedDeletionOfAnotherAuthorsInsertionKeepsItsRecord) {
    Body body = body_of(std::string("<w:p><w:r><w:t>x</w:t></w:r>") + std::string(kOtherInsertion) +
                        "<w:r><w:t>abc</w:t></w:r></w:ins></w:p>");
    track(body);
    // "x" takes [0, 1) and "abc" takes [1, 4), so the range covers "x" and "ab" and stops inside
    // the insertion.
    ASSERT_TRUE(body.delete_range(Pos{0, 0}, Pos{0, 3}));
    ASSERT_EQ(runs_of(body, 0), "|x|ab|c|");
    const std::string own = wrapper_of(body, 0, 0);
    ASSERT_TRUE(own.starts_with("<w:del "));
    // A wrapper lists its start tags from the outside in: first the insertion, then the deletion
    // inside it. The remaining "c" has the insertion alone.
    EXPECT_EQ(wrapper_of(body, 0, 1), std::string(kOtherInsertion) + own);
    EXPECT_EQ(wrapper_of(body, 0, 2), kOtherInsertion);

    const std::string xml = body.to_xml();
    // The insertion stays one element around the deletion nested in it.
    EXPECT_NE(xml.find(std::string(kOtherInsertion) + own +
                       "<w:r><w:delText>ab</w:delText></w:r></w:del><w:r><w:t>c</w:t></w:r></w:ins>"),
              std::string::npos)
        << xml;
    // It reads back editable, with the same wrappers.
    auto reread = Body::parse(xml);
    ASSERT_TRUE(reread);
    EXPECT_EQ(runs_of(*reread, 0), "|x|ab|c|");
    EXPECT_EQ(wrapper_of(*reread, 0, 1), std::string(kOtherInsertion) + own);

    // Backspace on continues the same deletion; text typed after it is a new insertion.
    ASSERT_TRUE(body.delete_range(Pos{0, 3}, Pos{0, 4}));
    // "c" was at offset 3, right after the deleted "ab", and joins that run with the same wrapper
    // and no new id.
    EXPECT_EQ(runs_of(body, 0), "|x|abc|");
    EXPECT_EQ(wrapper_of(body, 0, 1), std::string(kOtherInsertion) + own);
    // Offset 4 is the end of the deleted text. The new run must not take over its wrapper, or the
    // typed text would count as deleted.
    ASSERT_TRUE(body.insert_text(0, 4, "Z"));
    EXPECT_EQ(runs_of(body, 0), "|x|abc|Z|");
    EXPECT_TRUE(wrapper_of(body, 0, 2).starts_with("<w:ins "));
    EXPECT_EQ(body.next_id, 8u);  // the file's w:id 5, then one deletion and one insertion
}

}  // namespace
}  // namespace docx
