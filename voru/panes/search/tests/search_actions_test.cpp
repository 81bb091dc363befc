/*
 * Checks the actions behind the Find, Replace, Go to and Navigation panes straight on an Editor,
 * without drawing a pane. Each editor is built from paragraph markup; matches from find_text are
 * selected with select_match or replaced with replace_current and replace_all. The outcome is then
 * read back as plain text, selection, undo steps, messages and, where structure matters, the saved
 * markup. A place in the body is a block index and a text offset, both counted from zero.
 */
#include "voru/panes/search/search_actions.hpp"

#include "docx/tests/text_counting.hpp"
#include "voru/editor/tests/editor_test_support.hpp"
#include "voru/panes/tests/kept_paragraphs_fixture.hpp"

#include <algorithm>
#include <gtest/gtest.h>
#include <tuple>

namespace voru {
namespace {

using test::body_place;
using test::editor_of;
using test::para;

// The level goes in as a direct outline level counted from zero, so no heading style is needed.
// The text is put into the markup unescaped, so it must not hold characters such as & or <.
std::string searched_heading(int level, std::string_view text) {
    return "<w:p><w:pPr><w:outlineLvl w:val=\"" + std::to_string(level) + "\"/></w:pPr><w:r><w:t>" +
           std::string(text) + "</w:t></w:r></w:p>";
}

TEST(SearchActions, StatusLineAndStepping) {
    struct Case {
        const char* text;
        std::size_t count, position;
        std::optional<std::string> line;
    };
    // An empty field gives no line at all, while one holding only blanks gives a sentence with
    // nothing quoted. Positions count from zero and are shown from one, so position 1 of 3 reads
    // "2 of 3"; position 20 of 12 is shown as the last, 12. A single match shows no position.
    const Case cases[] = {
        {"", 0, 0, std::nullopt},
        {"  ", 0, 0, "Nothing matches"},
        {"cat ", 0, 0, "Nothing matches cat"},  // quoted as typed, without trailing blanks
        {" a b\t ", 0, 0, "Nothing matches  a b"},
        {"cat", 1, 5, "1 match"},
        {"cat", 3, 1, "2 of 3 matches"},
        {"cat", 12, 20, "12 of 12 matches"},  // fewer matches since: clamped for display
    };
    for (const Case& c : cases) EXPECT_EQ(find_status_line(c.text, c.count, c.position), c.line) << c.text;

    // Stepping wraps at both ends: forward from 2 in a list of 3 gives 0, and back from 0 gives 2.
    EXPECT_EQ(stepped_position(2, 3, true), 0u);
    EXPECT_EQ(stepped_position(0, 3, false), 2u);
    EXPECT_EQ(stepped_position(0, 3, true), 1u) << "the first Next selects the second match";
    // Back from 20 in a list of 5 gives 4, the last match. Clamping to 4 first and then stepping
    // would give 3.
    EXPECT_EQ(stepped_position(20, 5, false), 4u) << "a stale position never leaves the list";
}

TEST(SearchActions, SelectingAMatchIsNoEdit) {
    Editor editor = editor_of(para("one cat two") + test::table(test::row(test::cell(para("a cat")))));
    const auto matches = editor.find_text("cat", false);
    // The second match is used by index below, so the test must stop here if the table cell was
    // not searched.
    ASSERT_EQ(matches.size(), 2u);
    const std::uint64_t revision = editor.revision();
    select_match(editor, matches[1]);
    // The table is block 1. In its cell's "a cat" the match covers offsets 2 up to 5, the end
    // being exclusive.
    EXPECT_EQ(editor.selection(), (Selection{test::cell_place(1, 0, 0, 0, 2), test::cell_place(1, 0, 0, 0, 5)}));
    EXPECT_EQ(editor.caret_jumps(), 1U);
    // Going to a match moves only the selection: a new revision or an undo step would mean the
    // document counted as changed.
    EXPECT_EQ(editor.revision(), revision);
    EXPECT_TRUE(editor.undo_stack().empty());
}

TEST(SearchActions, ReplaceOnlyReplacesASelectedMatch) {
    Editor editor = editor_of(para("cat dog cat"));
    editor.set_caret(body_place(0, 0), false);
    // The caret selects nothing: the first click selects the match at the position.
    replace_current(editor, "cat", false, 1, "cow");
    EXPECT_EQ(test::texts(editor), std::vector<std::string>{"cat dog cat"});
    EXPECT_EQ(editor.selected_text(), "cat");
    // The matches start at 0 and 8, and position 1 means the second of them.
    EXPECT_EQ(editor.selection()->start(), body_place(0, 8));
    // The second replaces it; the match now at that position is selected.
    replace_current(editor, "CAT", false, 1, "cow");
    // The selected "cat" still counts as a match for "CAT", because letter case is ignored when
    // match_case is false.
    EXPECT_EQ(test::texts(editor), std::vector<std::string>{"cat dog cow"});
    EXPECT_EQ(editor.selection()->start(), body_place(0, 0)) << "one match left: the position is clamped";
    // Two clicks but one undo step: the first click only selected.
    EXPECT_EQ(editor.undo_stack().size(), 1u);
    // An empty replacement deletes the match.
    replace_current(editor, "cat", false, 0, "");
    // The previous call left the match at 0 selected, so this one deletes it at once. The space
    // after it stays.
    EXPECT_EQ(test::texts(editor), std::vector<std::string>{" dog cow"});
}

TEST(SearchActions, ReplaceAllIsOneUndoStep) {
    struct Case {
        std::string document;
        const char* find;
        bool match_case;
        const char* replacement;
        std::size_t replaced;
        std::vector<std::string> after;
    };
    // Matches do not overlap: "aaaa" holds "aa" twice, at 0 and 2, and becomes "bb". With
    // match_case only the two lowercase words go; "Cat  CAT" keeps both spaces around the gap, and
    // the second paragraph stays as an empty one.
    const Case cases[] = {
        {para("aaa"), "a", false, "aa", 3, {"aaaaaa"}},  // inserted text is not searched again
        {para("aaaa"), "aa", false, "b", 2, {"bb"}},
        {para("Cat cat CAT") + para("cat"), "cat", true, "", 2, {"Cat  CAT", ""}},
        {para("Cat cat CAT"), "cat", false, "dog", 3, {"dog dog dog"}},
        {para("none here"), "cat", false, "dog", 0, {"none here"}},
    };
    for (const Case& c : cases) {
        Editor editor = editor_of(c.document);
        // The caret stands at offset 1, past the start of a match at 0. That match must be
        // replaced too, so Replace all may not begin at the caret.
        editor.set_caret(body_place(0, 1), false);
        EXPECT_EQ(replace_all(editor, c.find, c.match_case, c.replacement).replaced, c.replaced) << c.document;
        EXPECT_EQ(test::texts(editor), c.after) << c.document;
        // A run that replaces nothing must leave no undo step, or the next undo would seem to do
        // nothing.
        EXPECT_EQ(editor.undo_stack().size(), c.replaced ? 1u : 0u) << c.document;
        editor.undo();
        EXPECT_EQ(test::texts(editor), test::texts(editor_of(c.document))) << "one step undoes it all";
    }
}

TEST(SearchActions, ReplaceAllReachesTableCells) {
    Editor editor = editor_of(para("x") + test::table(test::row(test::cell(para("x and x")))));
    // One match is in the body paragraph and two are in the cell, which makes 3. The replacement
    // holds no "x", so the searches below tell replaced matches from missed ones.
    EXPECT_EQ(replace_all(editor, "x", false, "yy").replaced, 3u);
    EXPECT_EQ(editor.find_text("yy", false).size(), 3u);
    EXPECT_TRUE(editor.find_text("x", false).empty());
}

// Text a field shows as its result, or a hyperlink as its text, is kept whole by the
// body: deleting any of it deletes the field or link. Such matches are listed and gone
// to like the others; Replace all leaves them as they are and counts them in its
// sentence, a match in a paragraph kept as written counted once, with those paragraphs.
TEST(SearchActions, MatchesInAFieldResultOrALinkAreLeftAsTheyAre) {
    // Shows as "Page 7 of 7". The 7 at offset 5 is the field's result and the 7 at offset 10 is
    // plain text; the instruction PAGE is not part of the text.
    const std::string page_field =
        R"(<w:p><w:r><w:t xml:space="preserve">Page </w:t></w:r><w:r><w:fldChar w:fldCharType="begin"/></w:r>)"
        R"(<w:r><w:instrText> PAGE </w:instrText></w:r><w:r><w:fldChar w:fldCharType="separate"/></w:r>)"
        R"(<w:r><w:t>7</w:t></w:r><w:r><w:fldChar w:fldCharType="end"/></w:r><w:r><w:t xml:space="preserve"> of 7</w:t></w:r></w:p>)";
    // Shows as "see more or more": the first "more" is the link's text, the second is plain.
    const std::string link = R"(<w:p><w:r><w:t xml:space="preserve">see </w:t></w:r><w:hyperlink w:anchor="x">)"
                             R"(<w:r><w:t>more</w:t></w:r></w:hyperlink><w:r><w:t xml:space="preserve"> or more</w:t></w:r></w:p>)";
    // The counterpart to the field and link: the second "cat" lies between bookmark marks, which
    // do not stop it from being replaced.
    const std::string bookmark = R"(<w:p><w:r><w:t>cat</w:t></w:r><w:bookmarkStart w:id="0" w:name="b"/>)"
                                 R"(<w:r><w:t>cat</w:t></w:r><w:bookmarkEnd w:id="0"/></w:p>)";
    // The recorded formatting change keeps the whole paragraph as written, so its link match has
    // two reasons to be left but may be counted under only one.
    const std::string kept_link =
        R"(<w:p><w:r><w:rPr><w:b/><w:rPrChange w:id="1" w:author="A"><w:rPr/></w:rPrChange></w:rPr>)"
        R"(<w:t xml:space="preserve">x </w:t></w:r><w:hyperlink w:anchor="y"><w:r><w:t>more</w:t></w:r></w:hyperlink></w:p>)";
    constexpr std::string_view kOneInAStructure = "1 more is in a field result or link text, which can't be replaced here";
    struct Case {
        std::string document;
        const char* find;
        std::size_t found, replaced;
        std::vector<std::string> after;
        std::string line;
        const char* kept;  // what the saved part still holds
    };
    // "e 7" starts in plain text at offset 3 and ends inside the field's result, and that overlap
    // is enough to leave the whole match. In the case with the kept link, 3 found are 1 replaced,
    // 1 in the kept paragraph and 1 in a link; the reasons come in that order, joined by a
    // semicolon. When nothing is left over, the line is just "Replaced 2", without a full stop.
    const Case cases[] = {
        {page_field, "7", 2, 1, {"Page 7 of 8"}, "Replaced 1; " + std::string(kOneInAStructure) + ".",
         "<w:instrText> PAGE </w:instrText>"},
        {page_field, "e 7", 1, 0, {"Page 7 of 7"}, "Replaced 0; " + std::string(kOneInAStructure) + ".",
         "<w:instrText> PAGE </w:instrText>"},
        {link, "more", 2, 1, {"see more or 8"}, "Replaced 1; " + std::string(kOneInAStructure) + ".",
         "<w:hyperlink w:anchor=\"x\">"},
        {link + link, "more", 4, 2, {"see more or 8", "see more or 8"},
         "Replaced 2; 2 more are in field results or link text, which can't be replaced here.",
         "<w:hyperlink w:anchor=\"x\">"},
        {kept_link + link, "more", 3, 1, {"x more", "see more or 8"},
         "Replaced 1; 1 more is in a paragraph with tracked formatting changes, which can't be edited here: accept or "
         "reject those changes first; " +
             std::string(kOneInAStructure) + ".",
         "<w:hyperlink w:anchor=\"y\">"},
        {bookmark, "cat", 2, 2, {"88"}, "Replaced 2", "<w:bookmarkEnd w:id=\"0\"/>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        Editor editor = editor_of(c.document);
        // Every match is listed and gone to, in a field or link as elsewhere.
        const std::vector<FindMatch> matches = editor.find_text(c.find, false);
        EXPECT_EQ(matches.size(), c.found);
        // Going through the matches before replacing is sound because selecting edits nothing, so
        // their offsets still hold.
        for (const FindMatch& match : matches) {
            select_match(editor, match);
            EXPECT_EQ(*editor.selection(),
                      (Selection{{match.paragraph.cell, {match.paragraph.block, match.start}},
                                 {match.paragraph.cell, {match.paragraph.block, match.start + match.length}}}));
            EXPECT_EQ(editor.selected_text(), c.find);
        }
        const ReplaceAllResult result = replace_all(editor, c.find, false, "8");
        EXPECT_EQ(result.replaced, c.replaced);
        EXPECT_EQ(result.line(), c.line);
        // Replace all reports through its result alone; a status message would tell the user the
        // same thing twice.
        EXPECT_FALSE(editor.status_message()) << "the result line says it all";
        EXPECT_EQ(test::texts(editor), c.after);
        EXPECT_EQ(editor.undo_stack().size(), c.replaced ? 1u : 0u);
        // The plain text would read the same if a field or link had been flattened into ordinary
        // text, so the saved markup is checked for the structure itself.
        EXPECT_NE(test::saved_main_part(editor).find(c.kept), std::string::npos);
    }

    // Replace on a selected match in the field's result selects the next match instead.
    Editor editor = editor_of(page_field);
    // Offsets 5 to 6 are the 7 that the field shows.
    test::select(editor, body_place(0, 5), body_place(0, 6));
    replace_current(editor, "7", false, 1, "8");
    EXPECT_EQ(test::texts(editor), std::vector<std::string>{"Page 7 of 7"});
    EXPECT_EQ(editor.status_message(), "This match is in a field result or link text, which can't be replaced here.");
    EXPECT_TRUE(editor.undo_stack().empty());
    // Index 1 in the list of matches is the plain 7 at offset 10.
    EXPECT_EQ(editor.selection()->start(), body_place(0, 10));
}

// With change tracking on, each replaced match stays as a tracked deletion followed by a
// tracked insertion, and one undo takes them all back.
TEST(SearchActions, ReplaceAllWithTrackingRecordsEachReplacement) {
    Editor editor = editor_of(para("a cat and a cat") + para("cat"));
    // A revision author and date on the body turn tracking on. They are set before the saved part
    // is taken, so the comparison after the undo sees only what the replacing did.
    test::EditorInternals::document(editor).body.revision = docx::RevisionInfo{"Me", "2025-02-02T00:00:00Z"};
    const std::string before = test::saved_main_part(editor);
    EXPECT_EQ(replace_all(editor, "cat", false, "dog").replaced, 3u);
    const std::string saved = test::saved_main_part(editor);
    EXPECT_EQ(docx::test::occurrences(saved, "<w:delText>cat</w:delText>"), 3u);
    EXPECT_EQ(docx::test::occurrences(saved, "<w:t>dog</w:t>"), 3u);
    EXPECT_EQ(docx::test::occurrences(saved, "<w:ins "), 3u);
    // The space after the tag name matters: without it each w:delText would be counted as a
    // deletion too.
    EXPECT_EQ(docx::test::occurrences(saved, "<w:del "), 3u);
    EXPECT_EQ(editor.undo_stack().size(), 1u);
    editor.undo();
    // Comparing the whole saved part shows that the undo removes the revision marks as well as
    // restoring the text.
    EXPECT_EQ(test::saved_main_part(editor), before);
}

// Paragraphs kept as written are searched like the others: every occurrence the page
// shows is listed, and going to one selects it where it is, which painting shows and
// editing refuses.
TEST(Find, MatchesInKeptParagraphsAreListedAndGoneTo) {
    Editor editor = editor_of(test::kLumenBody);
    // Counting the word in the painted text gives a total that does not come from the search, so a
    // match the search misses or invents shows up.
    std::size_t painted = 0;
    for (const std::string& text : test::painted_texts(editor.document()))
        painted += docx::test::occurrences(text, "lumen");
    const std::vector<FindMatch> matches = editor.find_text("LUMEN", false);
    EXPECT_EQ(matches.size(), painted);
    // Paragraph, start and whether it is kept, in reading order.
    const std::vector<std::tuple<std::size_t, std::size_t, bool>> expected = {
        {0, 0, false}, {0, 14, false}, {1, 5, true}, {1, 20, true},
        {2, 7, true},  {3, 6, true},   {4, 5, true}, {5, 5, false},
    };
    // The loop reads the expected row by the match's index, so the counts must agree first.
    ASSERT_EQ(matches.size(), expected.size());
    const std::string before = test::saved_main_part(editor);
    for (std::size_t i = 0; i < matches.size(); ++i) {
        const auto [block, start, kept] = expected[i];
        SCOPED_TRACE(i);
        // No cell means a body paragraph; 5 is the length of "lumen".
        EXPECT_EQ(matches[i], (FindMatch{{std::nullopt, block}, start, 5, kept}));
        select_match(editor, matches[i]);
        EXPECT_EQ(*editor.selection(), (Selection{body_place(block, start), body_place(block, start + 5)}));
        EXPECT_EQ(editor.selected_text(), "lumen");
        // The range worked out for the block must be the match itself, for example 20 to 25 in
        // block 1, in kept paragraphs as in plain ones.
        EXPECT_EQ(docx::Body::selected_range_in_block(editor.document().body.blocks, block,
                                                      editor.selection()->start().pos, editor.selection()->end().pos),
                  (std::pair<std::size_t, std::size_t>{start, start + 5}));
        // Only kept paragraphs are typed over. In a plain one the typing would go through, and the
        // comparison with the earlier saved part would fail.
        if (!kept) continue;
        // Typing over it changes nothing and says why.
        EXPECT_FALSE(editor.insert_text("x"));
        EXPECT_EQ(test::saved_main_part(editor), before);
    }
}

// Replace all replaces the matches in plain paragraphs and says, in the result line,
// how many it left in paragraphs kept as written and why; those stay as written.
TEST(Replace, AllSaysWhatItLeft) {
    constexpr std::string_view kCannotEdit = ", which can't be edited here: accept or reject those changes first.";
    struct Case {
        std::string body;
        std::size_t replaced;
        std::string line;
    };
    // The first body holds 8 matches, 3 in plain paragraphs and 5 in kept ones. The wording
    // follows the kind of change and the number of matches left: "2 more are in paragraphs", but
    // "1 more is in a paragraph".
    const Case cases[] = {
        {test::kLumenBody, 3,
         "Replaced 3; 5 more are in paragraphs with tracked changes" + std::string(kCannotEdit)},
        {test::kLumenPlain + test::kLumenFormatChange, 2,
         "Replaced 2; 2 more are in paragraphs with tracked formatting changes" + std::string(kCannotEdit)},
        {test::kLumenMove + test::kLumenPlain, 2,
         "Replaced 2; 1 more is in a paragraph with tracked changes" + std::string(kCannotEdit)},
        {test::kLumenPlain, 2, "Replaced 2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        Editor editor = editor_of(c.body);
        // Counted before replacing, so that what is left afterwards can be compared with what the
        // search itself had marked as kept.
        const auto kept = static_cast<std::size_t>(std::ranges::count_if(editor.find_text("lumen", false), &FindMatch::kept));
        const ReplaceAllResult result = replace_all(editor, "lumen", false, "lamp");
        EXPECT_EQ(result.replaced, c.replaced);
        EXPECT_EQ(result.line(), c.line);
        EXPECT_EQ(editor.find_text("lamp", false).size(), c.replaced);
        const std::vector<FindMatch> left = editor.find_text("lumen", false);
        EXPECT_EQ(left.size(), kept);
        EXPECT_TRUE(std::ranges::all_of(left, &FindMatch::kept));
        // Each kept paragraph that went into the body must be found in the saved part exactly as
        // it was written. Bodies without it skip the check.
        for (const std::string& paragraph : {test::kLumenFormatChange, test::kLumenMark, test::kLumenMove})
            if (c.body.contains(paragraph)) EXPECT_TRUE(test::saved_main_part(editor).contains(paragraph));
    }

    // Replace on a selected match in a kept paragraph leaves it and says why.
    Editor editor = editor_of(test::kLumenFormatChange);
    select_match(editor, editor.find_text("lumen", false).front());
    replace_current(editor, "lumen", false, 0, "lamp");
    // The single Replace uses the same reason as the result line, but speaks of "This match" and
    // gives no count.
    EXPECT_EQ(editor.status_message(),
              "This match is in a paragraph with tracked formatting changes" + std::string(kCannotEdit));
    EXPECT_TRUE(editor.undo_stack().empty());
    EXPECT_EQ(editor.find_text("lumen", false).size(), 2u);
}

TEST(SearchActions, RequestedPage) {
    using Result = std::expected<std::optional<unsigned>, std::string>;
    // There are three outcomes: blank gives success without a page, so there is nothing to go to
    // and nothing to complain about; a whole number from one up gives the page; the rest gives the
    // message. Blanks around the number and a leading plus are accepted. A number too large for
    // the type is refused, not wrapped round to some other page.
    const std::pair<const char*, Result> cases[] = {
        {"", std::nullopt},
        {"   ", std::nullopt},
        {" 7 ", 7u},
        {"+3", 3u},
        {"0", std::unexpected(std::string(kTypeAPageNumber))},
        {"-2", std::unexpected(std::string(kTypeAPageNumber))},
        {"x", std::unexpected(std::string(kTypeAPageNumber))},
        {"3.5", std::unexpected(std::string(kTypeAPageNumber))},
        {"99999999999999999999999", std::unexpected(std::string(kTypeAPageNumber))},
    };
    for (const auto& [field, result] : cases) EXPECT_EQ(requested_page(field), result) << field;
}

TEST(SearchActions, CurrentHeadingIsTheLastAtOrAboveTheCaret) {
    // Blocks in order: 0 "before", 1 "One", 2 "text", 3 the table, 4 "Two", 5 the blank heading.
    Editor editor = editor_of(para("before") + searched_heading(0, "One") + para("text") +
                              test::table(test::row(test::cell(para("in a cell")))) + searched_heading(1, "  Two  ") +
                              searched_heading(2, "   "));
    const std::vector<HeadingRow> headings = document_headings(editor);
    // A row holds the block, the level and the trimmed text. The blank heading in block 5 has no
    // row.
    EXPECT_EQ(headings, (std::vector<HeadingRow>{{1, 0, "One"}, {4, 1, "Two"}})) << "blank headings are passed over";
    EXPECT_EQ(current_heading(editor, headings), std::nullopt) << "no caret";
    // The expected number is an index into the headings, not a block. In block 5 the caret stands
    // on the blank heading, so the answer is still row 1, "Two"; before the first heading there is
    // none.
    const std::pair<Place, std::optional<std::size_t>> cases[] = {
        {body_place(0, 2), std::nullopt},
        {body_place(1, 0), 0u},
        {body_place(2, 1), 0u},
        {test::cell_place(3, 0, 0, 0, 1), 0u},  // the table's own position counts
        {body_place(4, 0), 1u},
        {body_place(5, 0), 1u},
    };
    for (const auto& [place, expected] : cases) {
        editor.set_caret(place, false);
        EXPECT_EQ(current_heading(editor, headings), expected) << place.pos.block;
    }
}

// The navigation pane lists a heading by the text the page shows: without its tracked
// deletions, kept as written or not.
TEST(SearchActions, HeadingsReadTheirShownText) {
    const std::string deleted = R"(<w:del w:id="1" w:author="A"><w:r><w:delText>Old </w:delText></w:r></w:del>)";
    const std::string level = R"(<w:pPr><w:outlineLvl w:val="0"/></w:pPr>)";
    // Both headings start with the deleted "Old ". The second also carries a recorded formatting
    // change, which makes it a paragraph kept as written.
    Editor editor = editor_of("<w:p>" + level + deleted + "<w:r><w:t>Title</w:t></w:r></w:p>" + "<w:p>" + level +
                              deleted +
                              R"(<w:r><w:rPr><w:b/><w:rPrChange w:id="2" w:author="A"><w:rPr/></w:rPrChange></w:rPr>)"
                              R"(<w:t>Kept</w:t></w:r></w:p>)");
    EXPECT_EQ(document_headings(editor), (std::vector<HeadingRow>{{0, 0, "Title"}, {1, 0, "Kept"}}));
}

}  // namespace
}  // namespace voru
