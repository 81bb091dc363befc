/*
 * Types text character by character into small documents and checks what autocorrect makes of it
 * once a word ends. Input takes the path of real typing: the rig feeds a frame, the page view's
 * keyboard handling edits the document, and the tests read back text, caret, run formatting or
 * XML. A correction is expected to be an undo step apart from the typing that set it off, which
 * several tests show by undoing one step at a time. Switches and change tracking have to be set
 * before the typing they are meant to affect.
 */
#include "docx/body/block_text.hpp"
#include "docx/fields/field_update.hpp"
#include "docx/xml/utf8.hpp"
#include "voru/editor/tests/editor_test_support.hpp"
#include "voru/editor/text/autocorrect_switches.hpp"
#include "voru/view/tests/keyboard_test_support.hpp"

#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

namespace voru {
namespace {

using test::body_place;
using test::cell_place;
using test::editor_of;
using test::KeyboardRig;
using test::para;
using test::texts;

Selection caret_at(Place place) { return {place, place}; }

// A rig whose only paragraph holds `before` with the caret at its end.
struct TypingCase {
    // Paragraph text in place before typing starts; it is not typed, so no word in it has been
    // ended by a key.
    std::string before;
    std::string typed;
    std::string result;
    // A switch to turn off before typing. Left empty, the editor keeps the switches it starts
    // with.
    std::optional<AutoCorrectSwitch> off = std::nullopt;
};

// Gives each case a fresh editor, so no switch, undo step or caret carries over from the case
// before.
std::string typed_into(const TypingCase& c) {
    KeyboardRig rig(editor_of(para(c.before)));
    if (c.off) rig.editor.set_autocorrect(*c.off, false);
    // Places count characters, not bytes, hence char_count rather than the string's size.
    rig.editor.set_caret(body_place(0, docx::char_count(c.before)), false);
    rig.type(c.typed);
    return texts(rig.editor)[0];
}

// The typed word and its correction have the same length, so the caret belongs at 4 + 4 = 8 both
// before and after the undo.
TEST(KeyboardAutocorrect, MisspellingIsFixedAndOneUndoGivesBackWhatWasTyped) {
    KeyboardRig rig(editor_of(para("see ")));
    rig.editor.set_caret(body_place(0, 4), false);
    rig.type("teh ");
    EXPECT_EQ(texts(rig.editor)[0], "see the ");
    EXPECT_EQ(rig.editor.selection(), caret_at(body_place(0, 8)));
    // Takes back only the correction; the typed word and the space that ended it stay.
    rig.editor.undo();  // Ctrl+Z
    EXPECT_EQ(texts(rig.editor)[0], "see teh ");
    EXPECT_EQ(rig.editor.selection(), caret_at(body_place(0, 8)));
    // The next character starts a step of its own: the correction stays undone.
    rig.type("x");
    EXPECT_EQ(texts(rig.editor)[0], "see teh x");
    // Removes just the "x". Had it joined the earlier typing step, "teh " would have gone with it.
    rig.editor.undo();
    EXPECT_EQ(texts(rig.editor)[0], "see teh ");
}

TEST(KeyboardAutocorrect, TypedWordsAreCorrectedWhenTheirWordEnds) {
    // Rows with a switch come in pairs with rows without one, to show which switch governs a
    // change: "1/2" still becomes a fraction with Replacements off and stays only with Fractions
    // off. In "teh cat" the space ends the first word, which is both respelled and capitalised.
    // Misspellings inside a web address, a mail address or words joined by a slash are left alone,
    // even at the start of a paragraph. A dash with no word before it, as in "- b ", stays a
    // hyphen.
    const std::vector<TypingCase> cases = {
        {"see you on ", "monday.", "see you on Monday."},
        {"", "teh cat", "The cat"},
        {"so ", "(c) ", "so \u00A9 "},
        {"so ", "(c).", "so \u00A9."},
        {"so ", "(c)", "so (c)"},  // the closing bracket ends the word but is no part of it yet
        {"so ", "(TM) ", "so \u2122 "},
        {"so ", "1/2 ", "so \u00BD "},
        {"so ", "1/2 ", "so \u00BD ", AutoCorrectSwitch::Replacements},
        {"so ", "(c) ", "so (c) ", AutoCorrectSwitch::Replacements},
        {"so ", "1/2 ", "so 1/2 ", AutoCorrectSwitch::Fractions},
        {"so ", "--> ", "so \u2192 "},
        {"", "www.teh.com ", "www.teh.com "},
        {"", "teh@example.com ", "teh@example.com "},
        {"", "teh/thier ", "teh/thier "},
        {"so ", "well--known ", "so well\u2014known "},
        {"so ", "word... ", "so word\u2026 "},
        {"x ", "a - b ", "x a \u2013 b "},
        {"x ", "a -- b ", "x a \u2013 b "},
        {"x ", "a - b ", "x a - b ", AutoCorrectSwitch::Dashes},
        {"", "- b ", "- b "},
        {"so ", "teh ", "so teh ", AutoCorrectSwitch::Replacements},
        {"", "hello world", "Hello world"},
        {"", "hello world", "hello world", AutoCorrectSwitch::SentenceCaps},
    };
    for (const TypingCase& c : cases)
        EXPECT_EQ(typed_into(c), c.result) << "'" << c.before << "' + '" << c.typed << "'";
}

TEST(KeyboardAutocorrect, OrdinalSuffixesAreRaised) {
    struct Case {
        std::string typed;
        // The text whose run properties are looked up: the suffix alone where it should be raised,
        // number and suffix together where nothing should change.
        std::string suffix;
        bool raised;
    };
    // The suffix has to fit the number: 111 takes "th" because it ends in 11, and for the same
    // reason "11st" is refused while "21st" is raised. Capital suffixes and a number as long as
    // the last one are left plain. The comma after "21st" shows that a space is not the only
    // character that ends the word.
    const std::vector<Case> cases = {
        {"2nd ", "nd", true},   {"111th ", "th", true}, {"21st,", "st", true},
        {"2th ", "2th", false}, {"11st ", "11st", false}, {"12nd ", "12nd", false},
        {"2ND ", "2ND", false}, {"99999999999999999999th ", "99999999999999999999th", false},
    };
    for (const Case& c : cases) {
        KeyboardRig rig(editor_of(para("the ")));
        rig.editor.set_caret(body_place(0, 4), false);
        rig.type(c.typed);
        const std::string rpr = test::rpr_of(rig.editor, 0, c.suffix);
        EXPECT_EQ(rpr.find("superscript") != std::string::npos, c.raised) << c.typed << " " << rpr;
        // The caret is back after the word-ending character, and typing goes on plain.
        EXPECT_EQ(rig.editor.selection(), caret_at(body_place(0, 4 + docx::char_count(c.typed)))) << c.typed;
    }
    KeyboardRig rig(editor_of(para("the ")));
    rig.editor.set_autocorrect(AutoCorrectSwitch::Ordinals, false);
    rig.editor.set_caret(body_place(0, 4), false);
    rig.type("2nd ");
    // With the switch off the whole text can be looked up as one piece and carries no run
    // properties at all.
    EXPECT_EQ(test::rpr_of(rig.editor, 0, "the 2nd "), "");
}

// Enter makes two undo steps, the correction first and the split second. The first undo therefore
// joins the paragraphs again with "the" still corrected, and only the second brings back "teh".
// The word "see" keeps its small letter because Enter looks at the last word only.
TEST(KeyboardAutocorrect, EnterCorrectsTheLastWordBeforeSplitting) {
    KeyboardRig rig(editor_of(para("see teh")));
    rig.editor.set_caret(body_place(0, 7), false);
    rig.press(ImGuiKey_Enter);
    EXPECT_EQ(texts(rig.editor), (std::vector<std::string>{"see the", ""}));
    EXPECT_EQ(rig.editor.selection(), caret_at(body_place(1, 0)));
    rig.editor.undo();
    EXPECT_EQ(texts(rig.editor), (std::vector<std::string>{"see the"}));
    rig.editor.undo();
    EXPECT_EQ(texts(rig.editor), (std::vector<std::string>{"see teh"}));
}

// Only the cell's first word depends on the switch. The "teh" after "cat." starts a new sentence
// and gets its capital in both rounds, because sentence capitals stay on.
TEST(KeyboardAutocorrect, CellsCapitaliseTheirFirstWordOnlyWithCellCapitals) {
    for (const bool cell_caps : {true, false}) {
        KeyboardRig rig(editor_of(test::two_column_table(test::row(test::cell(para("")) + test::cell(para(""))))));
        rig.editor.set_autocorrect(AutoCorrectSwitch::CellCaps, cell_caps);
        rig.editor.set_caret(cell_place(0, 0, 0, 0, 0), false);
        rig.type("teh cat. teh ");
        const std::string text =
            docx::block_text(*container_of(rig.editor.document().body, CellRef{0, 0, 0})->blocks[0]);
        EXPECT_EQ(text, cell_caps ? "The cat. The " : "the cat. The ");
    }
}

TEST(KeyboardAutocorrect, AFieldResultIsNeverRewritten) {
    // A correction that would reach the field's markers is left out, so the field
    // stays whole, and text and caret stay as typed.
    KeyboardRig rig(editor_of("<w:p>" + docx::complex_field_xml("DATE", "teh", "", false) + "</w:p>"));
    // The field's result counts as ordinary characters in a place, so 3 is the position right
    // after "teh".
    rig.editor.set_caret(body_place(0, 3), false);
    rig.type(" ");
    EXPECT_EQ(texts(rig.editor)[0], "teh ");
    EXPECT_EQ(rig.editor.selection(), caret_at(body_place(0, 4)));
    // The text alone could not show that the field kept its result, so the XML is searched for the
    // untouched run.
    EXPECT_NE(rig.editor.document().body.block_xml(0).find("<w:t>teh</w:t>"), std::string::npos);
    // One undo removes the space, which shows that the skipped correction left no step of its own.
    rig.editor.undo();
    EXPECT_EQ(texts(rig.editor)[0], "teh");

    // A word typed after the field is corrected as anywhere else.
    rig.editor.set_caret(body_place(0, 3), false);
    // The leading space parts the new word from the field's result. Three characters of result and
    // seven typed ones put the caret at 10.
    rig.type(" thier ");
    EXPECT_EQ(texts(rig.editor)[0], "teh their ");
    EXPECT_EQ(rig.editor.selection(), caret_at(body_place(0, 10)));
}

TEST(KeyboardAutocorrect, WithTrackingTheCaretStaysAfterTheTypedCharacter) {
    // Own typing is a tracked insertion, which the correction changes in place.
    KeyboardRig typed(editor_of(para("")));
    // Edits are recorded as tracked changes once the body has a revision, with this author and
    // time.
    test::EditorInternals::document(typed.editor).body.revision = docx::RevisionInfo{"Ada", "2024-05-01T09:30:00Z"};
    typed.editor.set_caret(body_place(0, 0), false);
    typed.type("so teh x");
    EXPECT_EQ(texts(typed.editor)[0], "So the x");
    // Respelling a word inside the author's own insertion leaves no deletion behind, unlike the
    // second half of this test.
    EXPECT_EQ(typed.editor.document().body.block_xml(0).find("<w:del "), std::string::npos);

    // Text that was there is deleted as a tracked change and stays in the text, so the
    // caret moves past it and the next character follows the space.
    KeyboardRig kept(editor_of(para("so teh")));
    test::EditorInternals::document(kept.editor).body.revision = docx::RevisionInfo{"Ada", "2024-05-01T09:30:00Z"};
    kept.editor.set_caret(body_place(0, 6), false);
    // The space ends the existing word and sets off the correction; the "x" then shows where the
    // caret was left.
    kept.type(" x");
    const std::string xml = kept.editor.document().body.block_xml(0);
    EXPECT_NE(xml.find("<w:del "), std::string::npos) << xml;
    EXPECT_NE(xml.find("<w:ins "), std::string::npos) << xml;
    // The deleted letters are still part of this text, so only its ending is compared.
    const std::string text = texts(kept.editor)[0];
    EXPECT_TRUE(text.ends_with(" x")) << text;
}

}  // namespace
}  // namespace voru
