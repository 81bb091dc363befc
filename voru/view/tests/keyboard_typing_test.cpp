/*
 * Checks what single keys, typed characters and input-method events do to the text, the caret and
 * the undo steps. Most tests press keys in a rig that runs whole frames; two pass lists of events
 * straight to apply_keyboard_events, for input that the rig's one-character typing does not
 * produce. Both ways end in the same editor calls, and an edit that is refused comes back as a
 * message with the document unchanged. A caret has to be set first, because without a selection
 * the keys change nothing.
 */
#include "docx/body/block_text.hpp"
#include "docx/xml/utf8.hpp"
#include "voru/editor/tests/editor_test_support.hpp"
#include "voru/editor/text/autocorrect_switches.hpp"
#include "voru/view/keyboard_input.hpp"
#include "voru/view/tests/keyboard_test_support.hpp"
#include "voru/view/keyboard/typed_text.hpp"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace voru {
namespace {

using test::body_place;
using test::editor_of;
using test::KeyboardRig;
using test::para;
using test::texts;

Selection caret_at(Place place) { return {place, place}; }

// Curling the quote is a step on top of the typing. The first undo gives back the straight quote,
// and the second removes all of "don'", which was typed as one step.
TEST(KeyboardTyping, ApostropheAfterALetterCurlsAndOneUndoStraightensIt) {
    KeyboardRig rig(editor_of(para("")));
    rig.editor.set_caret(body_place(0, 0), false);
    rig.type("don'");
    EXPECT_EQ(texts(rig.editor)[0], "don\u2019");
    EXPECT_EQ(rig.editor.selection(), caret_at(body_place(0, 4)));
    rig.editor.undo();  // Ctrl+Z
    EXPECT_EQ(texts(rig.editor)[0], "don'");
    rig.editor.undo();
    EXPECT_EQ(texts(rig.editor)[0], "");

    // The letter after the quote is a step of its own.
    rig.type("don't");
    EXPECT_EQ(texts(rig.editor)[0], "don\u2019t");
    // Takes away only the "t". If the letter had joined an older step, this undo would reach the
    // quote as well.
    rig.editor.undo();
    EXPECT_EQ(texts(rig.editor)[0], "don\u2019");
    rig.editor.undo();
    EXPECT_EQ(texts(rig.editor)[0], "don'");
}

TEST(KeyboardTyping, QuotesOpenOrCloseByTheCharacterBefore) {
    struct Case {
        std::string before;
        std::string typed;
        std::string result;
    };
    // A quote closes after a letter or a digit and opens after a bracket, a dash, a space or at
    // the start of the paragraph.
    const std::vector<Case> cases = {
        {"it", "'", "it\u2019"}, {"(", "'", "(\u2018"},    {"", "\"", "\u201C"},  {"a \u2014", "'", "a \u2014\u2018"},
        {"4", "\"", "4\u201D"},  {"x ", "\"", "x \u201C"}, {"-", "'", "-\u2018"},
    };
    for (const Case& c : cases) {
        KeyboardRig rig(editor_of(para(c.before)));
        rig.editor.set_caret(body_place(0, docx::char_count(c.before)), false);
        rig.type(c.typed);
        EXPECT_EQ(texts(rig.editor)[0], c.result) << c.before;
    }

    // With smart quotes off the quote stays straight.
    KeyboardRig rig(editor_of(para("it")));
    rig.editor.set_autocorrect(AutoCorrectSwitch::SmartQuotes, false);
    rig.editor.set_caret(body_place(0, 2), false);
    rig.type("'");
    EXPECT_EQ(texts(rig.editor)[0], "it'");
}

TEST(KeyboardTyping, ControlCharactersAreDroppedAndLongerTextGoesInAsItIs) {
    Editor editor = editor_of(para("ab"));
    editor.set_caret(body_place(0, 2), false);
    // The bytes C2 85 are the UTF-8 form of U+0085, a control character outside ASCII, so a check
    // for bytes below 0x20 would not catch it. "'x" arrives as one text of two characters, and its
    // quote stays straight because only a lone quotation mark curls.
    const std::vector<KeyboardEvent> events = {TypedText{"\a"}, TypedText{"\xC2\x85"}, TypedText{"'x"},
                                               TypedText{"\"\a"}};
    // No value means that no event was refused; dropping a control character is not a refusal.
    EXPECT_EQ(apply_keyboard_events(editor, {}, events), std::nullopt);
    // The last text is one quotation mark once its bell is dropped: it curls.
    EXPECT_EQ(texts(editor)[0], "ab'x\u201D");
}

TEST(KeyboardTyping, EnterSplitsShiftEnterBreaksTheLineAndParagraphEdgesJoin) {
    KeyboardRig rig(editor_of(para("onetwo") + para("three")));
    // Enter would capitalise the paragraph's first word.
    rig.editor.set_autocorrect(AutoCorrectSwitch::SentenceCaps, false);
    rig.editor.set_caret(body_place(0, 3), false);
    rig.press(ImGuiKey_Enter);
    EXPECT_EQ(texts(rig.editor), (std::vector<std::string>{"one", "two", "three"}));
    EXPECT_EQ(rig.editor.selection(), caret_at(body_place(1, 0)));

    // At the start of a paragraph Backspace joins it to the one before, and the caret stays at the
    // seam, after "one".
    rig.press(ImGuiKey_Backspace);
    EXPECT_EQ(texts(rig.editor), (std::vector<std::string>{"onetwo", "three"}));
    EXPECT_EQ(rig.editor.selection(), caret_at(body_place(0, 3)));

    rig.editor.set_caret(body_place(0, 6), false);
    // Delete at the end of a paragraph joins in the other direction, drawing the next one up.
    rig.press(ImGuiKey_Delete);
    EXPECT_EQ(texts(rig.editor), (std::vector<std::string>{"onetwothree"}));

    rig.editor.set_caret(body_place(0, 3), false);
    rig.press(ImGuiKey_Enter, {.shift = true});
    EXPECT_EQ(texts(rig.editor), (std::vector<std::string>{"one\ntwothree"}));
    // The line break counts as one character, so the caret moves from 3 to 4 within the same
    // paragraph.
    EXPECT_EQ(rig.editor.selection(), caret_at(body_place(0, 4)));

    // Ctrl+Enter does nothing here; Ctrl+Backspace deletes a word.
    rig.press(ImGuiKey_Enter, {.ctrl = true});
    EXPECT_EQ(texts(rig.editor).size(), 1u);
    // Position 12 is the end: three letters, the break and the eight of "twothree". The word
    // deletion stops at the break and leaves it in place.
    rig.editor.set_caret(body_place(0, 12), false);
    rig.press(ImGuiKey_Backspace, {.ctrl = true});
    EXPECT_EQ(texts(rig.editor), (std::vector<std::string>{"one\n"}));
}

TEST(KeyboardTyping, TabInsertsATabOutsideTablesAndShiftTabDoesNothing) {
    KeyboardRig rig(editor_of(para("ab")));
    rig.editor.set_caret(body_place(0, 1), false);
    // Both combinations run before the plain Tab, so that a tab inserted by either would show in
    // the unchanged text.
    rig.press(ImGuiKey_Tab, {.shift = true});
    rig.press(ImGuiKey_Tab, {.ctrl = true});
    EXPECT_EQ(texts(rig.editor)[0], "ab");
    rig.press(ImGuiKey_Tab);
    EXPECT_EQ(texts(rig.editor)[0], "a\tb");
}

TEST(KeyboardTyping, KeysWithoutASelectionDoNothing) {
    KeyboardRig rig(editor_of(para("ab")));
    rig.editor.clear_selection();
    // The revision is compared as well as the selection, to catch an edit that happens to leave no
    // visible trace.
    const std::uint64_t revision = rig.editor.revision();
    for (ImGuiKey key : {ImGuiKey_Enter, ImGuiKey_Backspace, ImGuiKey_Delete, ImGuiKey_Tab, ImGuiKey_RightArrow})
        rig.press(key);
    rig.type("x");
    EXPECT_EQ(rig.editor.revision(), revision);
    EXPECT_FALSE(rig.editor.selection());
    EXPECT_FALSE(rig.message);
}

TEST(KeyboardTyping, RefusalsBecomeTheFramesMessage) {
    // The first paragraph ends a section: Delete at its end would remove the break.
    KeyboardRig rig(editor_of("<w:p><w:pPr><w:sectPr/></w:pPr><w:r><w:t>ab</w:t></w:r></w:p>" + para("cd")));
    rig.editor.set_caret(body_place(0, 2), false);
    rig.press(ImGuiKey_Delete);
    EXPECT_EQ(texts(rig.editor), (std::vector<std::string>{"ab", "cd"}));
    // An assertion that ends the test, because the next line reads the value inside the optional.
    ASSERT_TRUE(rig.message);
    EXPECT_FALSE(rig.message->empty());
}

TEST(KeyboardTyping, TrackingRecordsTypingAndDeleting) {
    KeyboardRig rig(editor_of(para("abc")));
    test::EditorInternals::document(rig.editor).body.revision = docx::RevisionInfo{"Ada", "2024-05-01T09:30:00Z"};
    rig.editor.set_caret(body_place(0, 3), false);
    // New text at the end is recorded as an insertion. The Backspace below it removes "a", which
    // was there before tracking began, so it has to be recorded as a deletion.
    rig.type("d");
    rig.editor.set_caret(body_place(0, 1), false);
    rig.press(ImGuiKey_Backspace);
    const std::string xml = rig.editor.document().body.block_xml(0);
    EXPECT_NE(xml.find("<w:ins "), std::string::npos) << xml;
    EXPECT_NE(xml.find("<w:del "), std::string::npos) << xml;
    EXPECT_NE(xml.find("w:author=\"Ada\""), std::string::npos) << xml;
}

TEST(KeyboardTyping, InputMethodTextIsShownWhileComposedAndInsertedWhenCommitted) {
    Editor editor = editor_of(para("ab"));
    editor.set_caret(body_place(0, 2), false);
    // Stores a column by hand, so the check below can tell whether an input-method event clears
    // it.
    editor.keep_caret_x(40);
    std::vector<KeyboardEvent> events = {ImePreedit{"ni"}};
    apply_keyboard_events(editor, {}, events);
    EXPECT_EQ(editor.composition_text(), "ni");
    EXPECT_EQ(editor.preferred_caret_x(), 40);  // input-method events keep the column

    // An empty preedit ends the composition without inserting anything.
    events = {ImePreedit{""}};
    apply_keyboard_events(editor, {}, events);
    EXPECT_FALSE(editor.composition_text());

    // Commits that hold only a carriage return or a line feed close the composition but add no
    // text and split no paragraph.
    events = {ImePreedit{"ni"}, ImeCommit{"\r"}, ImeCommit{"\n"}};
    apply_keyboard_events(editor, {}, events);
    EXPECT_FALSE(editor.composition_text());
    EXPECT_EQ(texts(editor)[0], "ab");

    // The commit replaces the composed "ni" rather than following it. Its two characters move the
    // caret from 2 to 4, again counted in characters and not bytes.
    events = {ImePreedit{"ni"}, ImeCommit{"\u65E5\u672C"}};
    apply_keyboard_events(editor, {}, events);
    EXPECT_EQ(texts(editor)[0], "ab\u65E5\u672C");
    EXPECT_EQ(editor.selection(), caret_at(body_place(0, 4)));
}

}  // namespace
}  // namespace voru
