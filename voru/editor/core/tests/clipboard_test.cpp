/*
 * Drives an Editor built from small WordprocessingML bodies through copying, cutting, pasting,
 * clipboard history, searching and typing beside tracked deletions. Most clipboard tests take the
 * same path: select, call remember_copied_selection to keep a formatted copy, move the caret, then
 * hand paste_text the plain text a system clipboard would return. When that text matches the
 * remembered copy, formatting and tables come back; when it differs, the paste is plain. Results
 * are read back as paragraph texts, run and paragraph properties, body XML, the selection and the
 * undo stack. The order matters, because the copy is taken from whatever is selected at that
 * moment.
 */
#include "docx/body/block_text.hpp"
#include "docx/body/table.hpp"
#include "voru/editor/core/editor.hpp"
#include "voru/editor/tests/editor_test_support.hpp"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace voru {
namespace {

using test::body_place;
using test::cell;
using test::cell_place;
using test::editor_of;
using test::formatted_para;
using test::para;
using test::paragraph;
using test::row;
using test::rpr_of;
using test::select;
using test::table;
using test::texts;

// A selection whose two ends are equal is a caret, so comparing with this value checks the
// position and also that nothing is left selected.
Selection clipboard_caret_at(Place place) { return {place, place}; }

// Compared as a whole string with a run's properties, so the pasted run must carry bold and
// nothing else.
constexpr std::string_view kBold = "<w:rPr><w:b/></w:rPr>";
// A section break lives in the properties of the section's last paragraph, so copying those
// properties unchanged would copy the break as well. The alignment next to it shows whether the
// remaining properties survive when the break is left out.
constexpr std::string_view kSectionEnd =
    "<w:p><w:pPr><w:jc w:val=\"right\"/>"
    "<w:sectPr><w:pgSz w:w=\"12240\" "
    "w:h=\"15840\"/></w:sectPr></w:pPr><w:r><w:t>tail</w:t></w:r></w:p>";

// Covers a copy that spans several paragraphs, where paragraph properties travel with the text.
// Pasting the same paragraphs must not duplicate a section break, which would split the document
// into more sections.
TEST(Clipboard, FormattedPasteRecreatesTheCopiedParagraphsWithoutObjectsOrSectionBreaks) {
    // A paragraph with a bold run, one holding only a symbol (raw XML), and the last
    // paragraph of a section with a tracked property change.
    Editor editor = editor_of(
        "<w:p><w:pPr><w:jc w:val=\"center\"/></w:pPr><w:r><w:rPr><w:b/></w:rPr><w:t>Hello</w:t></w:r>"
        "<w:r><w:t xml:space=\"preserve\"> world</w:t></w:r></w:p>"
        "<w:p><w:r><w:sym w:font=\"Symbol\" w:char=\"F0B7\"/></w:r></w:p>" +
        std::string(kSectionEnd) + para("XY"));
    // Both ends lie inside a paragraph: the copy starts after "He" and stops after "ta" of "tail",
    // so it holds a partial, a whole and another partial paragraph.
    select(editor, body_place(0, 2), body_place(2, 2));
    const std::optional<std::string> copied = editor.copy_text();
    ASSERT_TRUE(copied);
    // The symbol's character F0B7 appears in the plain text as U+F0B7, which is EF 82 B7 in UTF-8.
    // The formatted copy has no text for it, as the empty pieces below show.
    EXPECT_EQ(*copied, "llo world\n\xEF\x82\xB7\nta");
    editor.remember_copied_selection();
    ASSERT_TRUE(editor.copied_selection());
    ASSERT_EQ(editor.copied_selection()->paragraphs.size(), 3u);
    EXPECT_TRUE(editor.copied_selection()->paragraphs[1].pieces.empty());
    // The break is already gone from the remembered copy, so the paste has nothing to filter. The
    // alignment from the same properties is checked after the paste.
    EXPECT_EQ(editor.copied_selection()->paragraphs[2].ppr.find("w:sectPr"), std::string::npos);
    EXPECT_EQ(editor.copied_selection()->paragraphs[2].ppr.find("w:pPrChange"), std::string::npos);

    // Pasted into the middle of XY, with CR LF line ends from the system clipboard.
    editor.set_caret(body_place(3, 1), false);
    // Taken after the caret move, so the difference measured below belongs to the paste alone.
    const std::size_t depth = editor.undo_stack().size();
    // This differs from the copied text only in its line ends, CR LF against LF. It must still
    // count as the same copy, or the paste would be plain and the bold run and the alignments
    // checked below would be missing.
    ASSERT_TRUE(editor.paste_text("llo world\r\n\xEF\x82\xB7\r\nta"));
    EXPECT_EQ(editor.undo_stack().size(), depth + 1);
    // Three paragraphs are pasted but the count grows by two, from 4 to 6: the first joins the "X"
    // before the caret and the last joins the "Y" after it.
    ASSERT_EQ(texts(editor).size(), 6u);
    EXPECT_EQ(texts(editor)[3], "Xllo world");
    // The symbol's paragraph comes back empty, which keeps the paragraph count equal to that of
    // the copy.
    EXPECT_EQ(texts(editor)[4], "");
    EXPECT_EQ(texts(editor)[5], "taY");
    // With more than one paragraph copied, the one the paste starts in takes the properties of the
    // first copied paragraph. A fragment from inside one paragraph behaves differently and leaves
    // the destination's properties alone.
    EXPECT_EQ(paragraph(editor, 3).ppr, "<w:pPr><w:jc w:val=\"center\"/></w:pPr>");
    EXPECT_EQ(rpr_of(editor, 3, "llo"), kBold);
    EXPECT_EQ(rpr_of(editor, 3, " world"), "");
    EXPECT_EQ(paragraph(editor, 5).ppr, "<w:pPr><w:jc w:val=\"right\"/></w:pPr>");
    // Offset 2 lies after the pasted "ta" and before the "Y" that was already there, so typing
    // continues at the end of the paste.
    EXPECT_EQ(editor.selection(), clipboard_caret_at(body_place(5, 2)));
    // The copy's source still ends its section; nothing else does.
    std::size_t breaks = 0;
    // The search leaves out the closing bracket so that a break with attributes would be counted
    // too. The one expected hit is block 2, the paragraph that was copied from.
    for (std::size_t block = 0; block < 6; ++block)
        breaks += paragraph(editor, block).ppr.find("<w:sectPr") != std::string::npos;
    EXPECT_EQ(breaks, 1u);

    // A single undo must remove the new paragraphs and also rejoin the split "XY".
    editor.undo();
    EXPECT_EQ(texts(editor).size(), 4u);
    EXPECT_EQ(texts(editor)[3], "XY");
}

// The reverse of the case above: here the destination holds the section break. Changing its
// paragraph properties during the paste could drop the break and merge two sections.
TEST(Clipboard, PastingIntoASectionEndKeepsItsBreak) {
    Editor editor = editor_of(formatted_para("<w:i/>", "copy me") + std::string(kSectionEnd));
    select(editor, body_place(0, 0), body_place(0, 4));
    editor.remember_copied_selection();
    // Offset 4 is the end of "tail", the last place in the section.
    editor.set_caret(body_place(1, 4), false);
    ASSERT_TRUE(editor.paste_text("copy"));
    EXPECT_EQ(texts(editor)[1], "tailcopy");
    // The italic comes from the source run, while the paragraph it lands in keeps its own
    // properties.
    EXPECT_EQ(rpr_of(editor, 1, "copy"), "<w:rPr><w:i/></w:rPr>");
    EXPECT_NE(paragraph(editor, 1).ppr.find("<w:sectPr>"), std::string::npos);
}

// Without a matching copy, the text is cut at line breaks: the first line joins what stands before
// the caret and the last line joins what follows it.
TEST(Clipboard, PlainPasteSplitsLinesInTheFormattingAtTheCaret) {
    struct Case {
        std::string_view pasted;
        std::vector<std::string> paragraphs;
        Place caret;
    };
    // CR LF, a lone CR and a lone LF each count as one break. A break at the end leaves an empty
    // last line: "one\r\ntwo\r\n" gives "one", "two" and "", so "Y" stands alone in the third
    // paragraph with the caret at offset 0 before it.
    const std::vector<Case> cases = {
        {"one", {"XoneY"}, body_place(0, 4)},
        {"one\r\ntwo\r\n", {"Xone", "two", "Y"}, body_place(2, 0)},
        {"one\rtwo\nthree", {"Xone", "two", "threeY"}, body_place(2, 5)},
        {"\r\n", {"X", "Y"}, body_place(1, 0)},
    };
    for (const Case& c : cases) {
        Editor editor = editor_of(formatted_para("<w:b/>", "XY"));
        // The last copy differs from the pasted text, so the paste is plain.
        select(editor, body_place(0, 0), body_place(0, 1));
        // The remembered text is "X", which equals none of the pasted strings.
        editor.remember_copied_selection();
        editor.set_caret(body_place(0, 1), false);
        ASSERT_TRUE(editor.paste_text(c.pasted));
        EXPECT_EQ(texts(editor), c.paragraphs) << c.pasted;
        EXPECT_EQ(editor.selection(), clipboard_caret_at(c.caret)) << c.pasted;
        // Selecting, remembering a copy and moving the caret take no undo step, so the one step
        // here is the whole paste, however many paragraphs it made.
        EXPECT_EQ(editor.undo_stack().size(), 1u);
        // Checks the pasted characters together with the "X" before them: they take the bold found
        // at the caret, although the clipboard text brought no formatting.
        for (const docx::Run& run : paragraph(editor, 0).runs) EXPECT_EQ(run.rpr, kBold) << c.pasted;
    }
}

// The selection covers "old" in the only cell of the table at block 1. The new paragraph must be
// made inside that cell and not in the body around it.
TEST(Clipboard, PasteReplacesTheSelectionInACell) {
    Editor editor = editor_of(para("before") + table(row(cell(para("old text")))) + para("after"));
    select(editor, cell_place(1, 0, 0, 0, 0), cell_place(1, 0, 0, 0, 3));
    ASSERT_TRUE(editor.paste_text("new\nline"));
    // Looked up after the paste, so it reads the cell as the paste left it.
    const docx::Body* cell_body = container_of(editor.document().body, CellRef{1, 0, 0});
    ASSERT_NE(cell_body, nullptr);
    ASSERT_EQ(cell_body->blocks.size(), 2u);
    EXPECT_EQ(docx::block_text(*cell_body->blocks[0]), "new");
    // The second pasted line joins what remained after the selection: "line" and " text" give
    // "line text".
    EXPECT_EQ(docx::block_text(*cell_body->blocks[1]), "line text");
    // Removing the selected text and inserting the new text share one step, so one undo brings
    // back both.
    EXPECT_EQ(editor.undo_stack().size(), 1u);
}

// Copying with just a caret must not wipe what was copied before.
TEST(Clipboard, CopyingNothingKeepsThePreviousCopy) {
    Editor editor = editor_of(para("abc def"));
    select(editor, body_place(0, 0), body_place(0, 3));
    editor.remember_copied_selection();
    EXPECT_EQ(editor.selected_text(), "abc");
    editor.set_caret(body_place(0, 5), false);
    // With nothing selected there is no text to hand to the system clipboard, which the result
    // tells apart from an empty string.
    EXPECT_FALSE(editor.copy_text());
    EXPECT_EQ(editor.selected_text(), "");
    editor.remember_copied_selection();
    ASSERT_TRUE(editor.copied_selection());
    EXPECT_EQ(editor.copied_selection()->text, "abc");
}

// The content control at block 1 is kept as raw XML, and its text does appear in the plain copy. A
// formatted copy could not carry it, so none is remembered and the later paste works from the
// plain text.
TEST(Clipboard, CopyOverABlockKeptAsWrittenIsPastedAsPlainTextSoNoTextIsLost) {
    Editor editor = editor_of(para("one") + "<w:sdt><w:sdtContent>" + para("cell") + "</w:sdtContent></w:sdt>" +
                              para("two") + para(""));
    select(editor, body_place(0, 0), body_place(2, 3));
    const std::optional<std::string> copied = editor.copy_text();
    ASSERT_TRUE(copied);
    editor.remember_copied_selection();
    EXPECT_FALSE(editor.copied_selection());
    editor.set_caret(body_place(3, 0), false);
    ASSERT_TRUE(editor.paste_text(*copied));
    // Three lines go into the empty last paragraph, so four blocks become six: "one" fills block
    // 3, "cell" is block 4 and "two" is block 5.
    EXPECT_EQ(texts(editor).size(), 6u);
    EXPECT_EQ(texts(editor)[4], "cell");
}

// Cut as the page view does it: the copy is kept, then the selection is deleted.
std::string cut_selection(Editor& editor) {
    // Both forms of the copy must be taken before the deletion, because afterwards the selected
    // range no longer exists.
    editor.remember_copied_selection();
    const std::optional<std::string> text = editor.copy_text();
    EXPECT_TRUE(text);
    EXPECT_TRUE(editor.delete_at_caret(true, false));
    return text.value_or("");
}

// The text of each cell of the body table at `block`, row by row.
std::vector<std::vector<std::string>> cell_texts(const Editor& editor, std::size_t block) {
    std::vector<std::vector<std::string>> rows;
    const docx::Table* pasted = table_at(editor.document().body, block);
    // A block that is not a table gives an empty result, so a wrong block index shows up as a
    // failed comparison and not as a null access.
    if (!pasted) return rows;
    for (const docx::TableRow& table_row : pasted->rows) {
        rows.emplace_back();
        for (const docx::TableCell& table_cell : table_row.cells) {
            std::string text;
            for (const docx::BlockPtr& block_in_cell : table_cell.body.blocks) {
                // Marks the boundary between paragraphs in a cell, so "2" and "boxes" as two
                // paragraphs read "2|boxes" and differ from one paragraph holding "2 boxes".
                if (!text.empty()) text += '|';
                text += docx::block_text(*block_in_cell);
            }
            rows.back().push_back(text);
        }
    }
    return rows;
}

// Plain text cannot hold the column widths or the two paragraphs in the last cell, so the table
// has to come back from the remembered copy.
TEST(Clipboard, ACutTablePastesBackAsATable) {
    Editor editor = editor_of(para("before") +
                              test::two_column_table(row(cell(para("Code")) + cell(para("Qty"))) +
                                                     row(cell(para("X-1")) + cell(para("2") + para("boxes")))) +
                              para("after") + para("XY"));
    const std::string original = editor.document().body.to_xml();
    // Runs from the start of "before" in block 0 to the end of "after" in block 2, with the whole
    // table between them.
    select(editor, body_place(0, 0), body_place(2, 5));
    const std::string text = cut_selection(editor);
    // The system clipboard's text: a tab between cells, a line break after each row.
    EXPECT_EQ(text, "before\nCode\tQty\nX-1\t2 boxes\nafter");
    // The three selected blocks collapse into one empty paragraph, since the selection began and
    // ended in ordinary paragraphs.
    EXPECT_EQ(texts(editor), (std::vector<std::string>{"", "XY"}));
    const std::string cut = editor.document().body.to_xml();

    editor.set_caret(body_place(1, 1), false);
    ASSERT_TRUE(editor.paste_text(text));
    // The empty paragraph, "Xbefore", the table and "afterY": splitting "XY" around the pasted
    // blocks leaves four.
    ASSERT_EQ(editor.document().body.blocks.size(), 4u);
    EXPECT_EQ(texts(editor)[1], "Xbefore");
    EXPECT_EQ(texts(editor)[3], "afterY");
    const std::vector<std::vector<std::string>> table_texts = {{"Code", "Qty"}, {"X-1", "2|boxes"}};
    ASSERT_EQ(cell_texts(editor, 2), table_texts);
    EXPECT_EQ(editor.selection(), clipboard_caret_at(body_place(3, 5)));
    const std::string pasted = editor.document().body.to_xml();
    const std::size_t table_start = original.find("<w:tbl>");
    // The 8 is the length of the closing tag "</w:tbl>", so the cut-out string includes it.
    // Finding this string in the pasted body shows that the table's XML came back unchanged.
    const std::string table_xml = original.substr(table_start, original.find("</w:tbl>") + 8 - table_start);
    EXPECT_NE(pasted.find(table_xml), std::string::npos) << pasted;

    // Typing in the pasted table leaves the copy as it was: a second paste brings the
    // table as it was cut.
    editor.set_caret(cell_place(2, 0, 0, 0, 4), false);
    ASSERT_TRUE(editor.insert_text("!"));
    // The caret is now at the start of "afterY", so the second paste fills block 3 with "before"
    // and puts its table at block 4. The edited table stays at block 2.
    editor.set_caret(body_place(3, 0), false);
    ASSERT_TRUE(editor.paste_text(text));
    ASSERT_EQ(cell_texts(editor, 2).size(), 2u);
    EXPECT_EQ(cell_texts(editor, 2)[0][0], "Code!");
    EXPECT_EQ(cell_texts(editor, 4), table_texts);

    // Each edit is one step, and undoing brings the document back byte for byte.
    editor.undo();
    editor.undo();
    // The four steps so far are the cut, the paste, the typed "!" and the second paste. Two undos
    // take back the last two, which gives the body saved after the first paste.
    EXPECT_EQ(editor.document().body.to_xml(), pasted);
    editor.undo();
    EXPECT_EQ(editor.document().body.to_xml(), cut);
    editor.undo();
    EXPECT_EQ(editor.document().body.to_xml(), original);
}

// A copy from inside one paragraph carries runs but no paragraph properties. Style, numbering and
// alignment of the paragraph it lands in must stay, or a word pasted into a list item would turn
// the item into a heading.
TEST(Clipboard, AFragmentKeepsTheDestinationParagraph) {
    const std::string heading =
        R"(<w:p><w:pPr><w:pStyle w:val="Heading1"/></w:pPr><w:r><w:rPr><w:b/></w:rPr><w:t>Title words</w:t></w:r></w:p>)";
    const std::string bulleted =
        R"(<w:p><w:pPr><w:pStyle w:val="ListParagraph"/><w:numPr><w:ilvl w:val="0"/><w:numId w:val="1"/></w:numPr>)"
        R"(</w:pPr><w:r><w:t>item</w:t></w:r></w:p>)";
    const std::string body_text =
        R"(<w:p><w:pPr><w:jc w:val="center"/></w:pPr><w:r><w:rPr><w:i/></w:rPr><w:t>body text</w:t></w:r></w:p>)";
    struct Case {
        Place from;
        Place to;
        Place caret;
        std::string pasted_text;  // the paragraph the fragment landed in, afterwards
        std::string rpr;  // of the pasted characters
    };
    // Places name blocks in the order heading, list item, body text. Offsets 6 to 11 of "Title
    // words" give "words", which is pasted after the four characters of "item".
    const std::vector<Case> cases = {
        // A word of a heading pasted into a list item.
        {body_place(0, 6), body_place(0, 11), body_place(1, 4), "itemwords", "<w:rPr><w:b/></w:rPr>"},
        // A word of body text pasted into a heading.
        {body_place(2, 0), body_place(2, 4), body_place(0, 0), "bodyTitle words", "<w:rPr><w:i/></w:rPr>"},
    };
    for (const Case& c : cases) {
        Editor editor = editor_of(heading + bulleted + body_text);
        const std::string original = editor.document().body.to_xml();
        select(editor, c.from, c.to);
        editor.remember_copied_selection();
        const std::optional<std::string> copied = editor.copy_text();
        ASSERT_TRUE(copied);
        editor.set_caret(c.caret, false);
        // Kept as a string of its own, so the later comparison is with the properties as they were
        // before the paste.
        const std::string ppr = paragraph(editor, c.caret.pos.block).ppr.str();
        ASSERT_TRUE(editor.paste_text(*copied));
        EXPECT_EQ(texts(editor)[c.caret.pos.block], c.pasted_text);
        EXPECT_EQ(paragraph(editor, c.caret.pos.block).ppr.str(), ppr) << c.pasted_text;
        // The pasted characters keep their source formatting even next to a run that differs, such
        // as italic "body" in front of the bold heading.
        EXPECT_EQ(rpr_of(editor, c.caret.pos.block, *copied), c.rpr) << c.pasted_text;
        editor.undo();
        EXPECT_EQ(editor.document().body.to_xml(), original) << c.pasted_text;
    }
}

TEST(Clipboard, SelectedTextStaysInOneParagraph) {
    Editor editor = editor_of(para("h\xC3\xA9llo") + para("world"));
    // Offsets count characters, not bytes: 1 to 4 covers three characters, which take four bytes
    // because the accented letter needs two.
    select(editor, body_place(0, 1), body_place(0, 4));
    EXPECT_EQ(editor.selected_text(), "\xC3\xA9ll");
    select(editor, body_place(0, 1), body_place(1, 2));
    // A range over two paragraphs gives an empty selected_text, while copy_text joins the parts
    // with a line feed.
    EXPECT_EQ(editor.selected_text(), "");
    EXPECT_EQ(*editor.copy_text(), "\xC3\xA9llo\nwo");
}

TEST(ClipboardHistory, KeepsDistinctTextsNewestFirstUpToTwentyFour) {
    Editor editor = editor_of(para(""));
    editor.remember_clipboard_text("first");
    editor.remember_clipboard_text("second");
    // Remembering a text again moves it to the front and adds no second entry.
    editor.remember_clipboard_text("first");
    EXPECT_EQ(editor.clipboard_history(), (std::deque<std::string>{"first", "second"}));
    // Empty text and text made of white space alone are ignored, so the count stays at 2.
    editor.remember_clipboard_text("  \n\t");
    editor.remember_clipboard_text("");
    EXPECT_EQ(editor.clipboard_history().size(), 2u);

    // The two entries plus 23 new ones would make 25, so the oldest, "second", drops out and
    // "first" becomes the last. One more text pushes "first" out in turn.
    for (int i = 0; i < 23; ++i) editor.remember_clipboard_text("text " + std::to_string(i));
    EXPECT_EQ(editor.clipboard_history().size(), 24u);
    EXPECT_EQ(editor.clipboard_history().front(), "text 22");
    EXPECT_EQ(editor.clipboard_history().back(), "first");
    editor.remember_clipboard_text("one more");
    EXPECT_EQ(editor.clipboard_history().size(), 24u);
    EXPECT_EQ(editor.clipboard_history().back(), "text 0");
}

std::vector<std::size_t> starts(const std::vector<FindMatch>& matches) {
    std::vector<std::size_t> out;
    for (const FindMatch& match : matches) out.push_back(match.start);
    return out;
}

TEST(Find, FoldsCaseMatchesWholeWordsAndNeverOverlaps) {
    struct Case {
        std::string_view paragraph;
        std::string_view needle;
        bool match_case;
        bool whole_words;
        std::vector<std::size_t> starts;
    };
    // In the fifth case the matches at 2, 5 and 10 fail as whole words, because an underscore, a
    // digit and an accented letter beside them count as parts of a word; the one at 13 stands
    // alone. "aaaa" gives 0 and 2, as the search goes on after the end of a match. Starts are
    // counted in characters, also for accented and Greek letters.
    const std::vector<Case> cases = {
        {"An anchor", "an", false, false, {0, 3}},
        {"An anchor", "an", false, true, {0}},
        {"An anchor", "an", true, false, {3}},
        {"aaaa", "aa", false, false, {0, 2}},
        {"a_an an1 \xC3\xA9"
         "an an",
         "an",
         false,
         true,
         {13}},
        {"\xC3\x89"
         "COLE \xC3\xA9"
         "cole",
         "\xC3\xA9"
         "cole",
         false,
         false,
         {0, 6}},
        {"\xCE\xA3\xCE\xA3 \xCF\x83", "\xCF\x83", false, false, {0, 1, 3}},
        {"abc", "", false, false, {}},
        {"ab", "abc", false, false, {}},
    };
    for (const Case& c : cases) {
        Editor editor = editor_of(para(c.paragraph));
        // Whole-word matching is a setting kept in the editor, while matching case is passed with
        // the call.
        editor.set_find_whole_words(c.whole_words);
        EXPECT_EQ(starts(editor.find_text(c.needle, c.match_case)), c.starts) << c.paragraph << " / " << c.needle;
    }
}

TEST(Find, WalksTableCellsInReadingOrder) {
    Editor editor =
        editor_of(para("x an") + table(row(cell(para("an")) + cell(para("no") + para("an an")))) + para("an"));
    // A match holds its paragraph, its start and its length. Inside a cell the paragraph number
    // counts from the start of that cell, so the second paragraph of the second cell is number 1.
    const std::vector<FindMatch> expected = {
        {{std::nullopt, 0}, 2, 2},     {{CellRef{1, 0, 0}, 0}, 0, 2}, {{CellRef{1, 0, 1}, 1}, 0, 2},
        {{CellRef{1, 0, 1}, 1}, 3, 2}, {{std::nullopt, 2}, 0, 2},
    };
    EXPECT_EQ(editor.find_text("AN", false), expected);
}

// Replaces every match, last first, as a find and replace dialog does.
void replace_all(Editor& editor, std::string_view needle, std::string_view replacement) {
    // The offsets are those of the text before any replacement. Working backwards keeps the
    // remaining ones valid: replacing at 19 leaves a match at 2 where it was, while a longer word
    // put in at 2 first would move the one at 19.
    const std::vector<FindMatch> matches = editor.find_text(needle, true);
    for (auto it = matches.rbegin(); it != matches.rend(); ++it) {
        const Place from{it->paragraph.cell, {it->paragraph.block, it->start}};
        select(editor, from, Place{from.cell, {from.pos.block, it->start + it->length}});
        ASSERT_TRUE(editor.insert_text(replacement));
    }
}

TEST(Find, SkipsTextInTrackedDeletionsAndReplacingLeavesThemAlone) {
    constexpr std::string_view kDeletion =
        R"(<w:del w:id="7" w:author="Other Author" w:date="2024-01-01T00:00:00Z"><w:r><w:delText>old cat </w:delText></w:r></w:del>)";
    const std::string content = "<w:p><w:r><w:t xml:space=\"preserve\">a cat, </w:t></w:r>" + std::string(kDeletion) +
                                "<w:r><w:t>the catalogue</w:t></w:r></w:p>";
    // Runs once with plain edits and once with edits recorded as revisions, since replacing text
    // takes another form while changes are tracked.
    for (const bool tracking : {false, true}) {
        SCOPED_TRACE(tracking);
        Editor editor = editor_of(content);
        if (tracking)
            test::EditorInternals::document(editor).body.revision = docx::RevisionInfo{"Me", "2025-02-02T00:00:00Z"};
        // "a cat, " is 7 characters and the deletion 8: its "cat" at 11 is no match.
        const std::vector<FindMatch> expected = {{{std::nullopt, 0}, 2, 3}, {{std::nullopt, 0}, 19, 3}};
        // Deleted text is skipped as a match but still takes up offsets: 7 + 8 + 4 for "the " puts
        // the second match at 19.
        EXPECT_EQ(editor.find_text("cat", true), expected);
        EXPECT_TRUE(editor.find_text("old", true).empty());
        // Here the live "cat, " and the deleted "old" would have to join, and a match must not run
        // across that border.
        EXPECT_TRUE(editor.find_text("t, o", true).empty());

        replace_all(editor, "cat", "dog");
        const std::string xml = editor.document().body.to_xml();
        EXPECT_NE(xml.find(R"(<w:del w:id="7" w:author="Other Author" w:date="2024-01-01T00:00:00Z">)"),
                  std::string::npos)
            << xml;
        EXPECT_NE(xml.find(">old cat </w:delText>"), std::string::npos) << xml;
        // The deletion still holds "cat" and remains hidden from the search. With tracking on, the
        // replaced words are no longer found either.
        EXPECT_EQ(editor.find_text("cat", true).size(), 0u);
        EXPECT_EQ(editor.find_text("dog", true).size(), 2u);
    }
}

TEST(Typing, NeverGoesInsideATrackedDeletion) {
    Editor editor = editor_of(
        R"(<w:p><w:r><w:t>ab</w:t></w:r><w:del w:id="1" w:author="Other"><w:r><w:delText>cd</w:delText></w:r></w:del>)"
        R"(<w:r><w:t>ef</w:t></w:r></w:p>)");
    test::EditorInternals::document(editor).body.revision = docx::RevisionInfo{"Me", "2025-02-02T00:00:00Z"};
    editor.set_caret(body_place(0, 3), false);  // between c and d
    ASSERT_TRUE(editor.insert_text("X"));
    // Offset 3 lies inside the deleted "cd", so the new text moves to the end of the deletion. The
    // block's text counts deleted characters, which is why "cd" still shows.
    EXPECT_EQ(docx::block_text(*editor.document().body.blocks[0]), "abcdXef");
    const std::string xml = editor.document().body.to_xml();
    // The deletion must stay in one piece, not be split around the new character.
    EXPECT_NE(xml.find(R"(<w:delText>cd</w:delText>)"), std::string::npos) << xml;
}

}  // namespace
}  // namespace voru
