/*
 * Checks the case commands on real editors built from small paragraphs, from the mapping of single
 * characters up to whole commands. The tests select by block and character offset, run a command,
 * then compare the text, the selection and the undo stack. Together they pin down that lengths and
 * runs survive a change, that text before the selection counts as context, and that a command with
 * nothing to do leaves no trace.
 */
#include "voru/editor/format/characters/change_case.hpp"

#include "docx/body/block_text.hpp"
#include "docx/xml/utf8.hpp"
#include "voru/editor/tests/editor_test_support.hpp"

#include <gtest/gtest.h>

namespace voru {
namespace {

using test::body_place;
using test::editor_of;
using test::para;

// Uses at(), so a wrong block number throws and does not read past the end.
std::string case_text_of(const Editor& editor, std::size_t block) {
    return docx::block_text(*editor.document().body.blocks.at(block));
}

// Offsets count characters from the start of the block, and equal start and end positions give a
// collapsed caret.
void select(Editor& editor, std::size_t from_block, std::size_t from, std::size_t to_block, std::size_t to) {
    editor.select_exactly(Selection{body_place(from_block, from), body_place(to_block, to)});
}

TEST(ChangeCase, MapsOneCharacterForOneInTheRootLocale) {
    struct Case {
        char32_t c;
        bool upper;
        char32_t expected;
    };
    // The rows marked as kept have a full mapping of two characters. Taking such a mapping would
    // shift the offsets behind it, so the character has to come back unchanged.
    const Case cases[] = {
        {U'a', true, U'A'},
        {U'Z', false, U'z'},
        {U'1', true, U'1'},
        {U'ß', true, U'ß'},  // upper case is "SS": kept
        {U'\u1E9E', false, U'ß'},  // capital sharp s
        {U'i', true, U'I'},  // no Turkish dotted capital in the root locale
        {U'\u0130', false, U'\u0130'},  // lower case is i with a combining dot: kept
        {U'\u0131', true, U'I'},
        {U'Σ', false, U'σ'},
        {U'é', true, U'É'},
    };
    for (const Case& c : cases)
        EXPECT_EQ(case_map_char(c.c, c.upper), c.expected) << static_cast<unsigned>(c.c) << c.upper;
}

TEST(ChangeCase, ModesOverAWholeParagraph) {
    struct Case {
        std::string_view mode;
        std::string_view text;
        std::string_view expected;
    };
    // These rows fix where words and sentences start. Straight and curly apostrophes stay inside a
    // word, while a hyphen begins a new one. A leading digit uses up the word start, so "2nd"
    // keeps its small n, but a digit or quotation mark does not use up a sentence start: "3
    // APPLES" becomes "3 Apples".
    const Case cases[] = {
        {"capitalise", "hello wORLD o'neil", "Hello World O'neil"},
        {"capitalise", "rock\u2019n 2nd-rate", "Rock\u2019n 2nd-Rate"},
        {"sentence", "HELLO. WORLD? yes", "Hello. World? Yes"},
        {"sentence", "\"WHY\" NOT! 3 APPLES", "\"Why\" not! 3 Apples"},
        {"toggle", "Hello", "hELLO"},
        {"upper", "straße", "STRAßE"},
        {"lower", "ÀBC\u1E9E", "àbcß"},
        {"anything else", "a. b", "A. B"},
    };
    for (const Case& c : cases) {
        Editor editor = editor_of(para(c.text));
        // Selection offsets are characters and not bytes: "straße" has 6 characters but 7 bytes in
        // UTF-8.
        const std::size_t length = docx::char_count(c.text);
        select(editor, 0, 0, 0, length);
        change_case(editor, c.mode);
        EXPECT_EQ(case_text_of(editor, 0), c.expected) << c.mode << ": " << c.text;
        EXPECT_EQ(editor.selection(), (Selection{body_place(0, 0), body_place(0, length)}));
        EXPECT_EQ(editor.undo_stack().size(), 1U);
    }
}

TEST(ChangeCase, TheTextBeforeTheSelectionDecidesWordAndSentenceStarts) {
    Editor editor = editor_of(para("HELLO world") + para("ABC DEF. GHI") + para("XYZ"));
    // The selection begins at the first L, in the middle of a word. Since "HE" stands before it,
    // that L is no word start and becomes small, while the unselected "HE" stays as it is.
    select(editor, 0, 2, 0, 11);
    change_case(editor, "capitalise");
    EXPECT_EQ(case_text_of(editor, 0), "HEllo World");
    // Each paragraph starts a sentence, even the first one in its middle.
    select(editor, 1, 4, 2, 3);
    change_case(editor, "sentence");
    EXPECT_EQ(case_text_of(editor, 1), "ABC Def. Ghi");
    EXPECT_EQ(case_text_of(editor, 2), "Xyz");
    // A single undo must bring back both paragraphs, which shows that the change across them was
    // one step.
    editor.undo();
    EXPECT_EQ(case_text_of(editor, 1), "ABC DEF. GHI");
    EXPECT_EQ(case_text_of(editor, 2), "XYZ");
}

TEST(ChangeCase, KeepsRunsTheirFormattingAndObjects) {
    const std::string picture =
        R"(<w:r><w:drawing><wp:inline><a:graphic><pic:pic/></a:graphic></wp:inline></w:drawing></w:r>)";
    const std::string content =
        "<w:p><w:r><w:t xml:space=\"preserve\">plain </w:t></w:r>"
        "<w:r><w:rPr><w:b/></w:rPr><w:t>bold</w:t></w:r>" +
        picture + "<w:r><w:t xml:space=\"preserve\"> end</w:t></w:r></w:p>";
    Editor editor = editor_of(content);
    // The picture takes up one offset: 6 for "plain ", 4 for "bold", 1 for the picture and 4 for "
    // end" make 15. The range starts inside the first run, so only "in " of it changes.
    select(editor, 0, 3, 0, 15);
    change_case(editor, "upper");
    const docx::Paragraph& paragraph = *editor.document().body.blocks[0]->paragraph();
    // Still four runs: the partly selected first run was not split.
    ASSERT_EQ(paragraph.runs.size(), 4U);
    EXPECT_EQ(paragraph.runs[0].text, "plaIN ");
    EXPECT_EQ(paragraph.runs[1].text, "BOLD");
    EXPECT_EQ(paragraph.runs[1].rpr, "<w:rPr><w:b/></w:rPr>");
    // The picture's markup must come through byte for byte, with none of its element names changed
    // in case.
    EXPECT_EQ(paragraph.runs[2].raw, picture);
    EXPECT_EQ(paragraph.runs[3].text, " END");
}

TEST(ChangeCase, ShiftF3CyclesTheWordAtTheCaret) {
    Editor editor = editor_of(para("a word here") + para("straße"));
    // Offset 4 is inside "word", which covers 2 to 6. The first call selects the word, and the
    // later calls work on that selection.
    select(editor, 0, 4, 0, 4);
    for (std::string_view expected : {"a Word here", "a WORD here", "a word here", "a Word here"}) {
        cycle_change_case(editor);
        EXPECT_EQ(case_text_of(editor, 0), expected);
        EXPECT_EQ(editor.selection(), (Selection{body_place(0, 2), body_place(0, 6)}));
    }
    EXPECT_EQ(editor.undo_stack().size(), 4U);
    // ß has no one-character upper case, and the cycle still comes round.
    select(editor, 1, 0, 1, 0);
    // "STRAßE" still holds a small letter but has to count as upper case. Otherwise the next step
    // would ask for upper case again and the cycle would stay there.
    for (std::string_view expected : {"Straße", "STRAßE", "straße"}) {
        cycle_change_case(editor);
        EXPECT_EQ(case_text_of(editor, 1), expected);
    }
}

TEST(ChangeCase, CaretWordIsTheWordItIsInOrTouches) {
    struct Case {
        std::string_view text;
        std::size_t at;
        std::size_t from;
        std::size_t to;
    };
    // Each row gives the caret offset and the expected selection. Equal from and to values mean
    // that the caret stays collapsed.
    const Case cases[] = {
        {"hello world", 5, 0, 5},  // just after a word: that word alone
        {"hello world", 6, 6, 11},  // at a word's start
        {"o'neil x", 3, 0, 6},  // an apostrophe is part of the word
        {"a  b", 2, 2, 2},  // between two spaces: nothing
        {"", 0, 0, 0},
    };
    for (const Case& c : cases) {
        Editor editor = editor_of(para(c.text));
        select(editor, 0, c.at, 0, c.at);
        select_word_at_caret(editor);
        EXPECT_EQ(editor.selection(), (Selection{body_place(0, c.from), body_place(0, c.to)})) << c.text << c.at;
    }
}

// Covers two ways of having nothing to do: a word without letters, and a caret that touches no
// word.
TEST(ChangeCase, NothingToChangeTakesNoStep) {
    Editor editor = editor_of(para("123 456") + para("a  b"));
    select(editor, 0, 1, 0, 1);
    cycle_change_case(editor);  // digits only
    select(editor, 1, 2, 1, 2);
    change_case(editor, "upper");  // between two spaces
    cycle_change_case(editor);
    EXPECT_EQ(case_text_of(editor, 0), "123 456");
    EXPECT_EQ(case_text_of(editor, 1), "a  b");
    EXPECT_TRUE(editor.undo_stack().empty());
    // The revision is checked as well as the undo stack, so an edit that changed the document
    // without recording a step would also fail here.
    EXPECT_EQ(editor.revision(), 0U);
}

TEST(ChangeCase, RestrictedEditingRefuses) {
    // The second argument supplies document settings that enforce read-only protection.
    Editor editor = editor_of(para("text"), R"(<w:documentProtection w:edit="readOnly" w:enforcement="1"/>)");
    select(editor, 0, 0, 0, 4);
    change_case(editor, "upper");
    EXPECT_EQ(case_text_of(editor, 0), "text");
    // change_case returns nothing, so the refusal can be seen only in the unchanged text and the
    // status message.
    EXPECT_EQ(editor.status_message(), "Editing is restricted in this document.");
}

}  // namespace
}  // namespace voru
