// A document protected for filling in forms: its check boxes can be ticked and the
// text of its text content controls edited, each as an undo step that saves, and
// nothing else in it changes.

#include "docx/body/block_text.hpp"
#include "docx/document/check_boxes.hpp"
#include "voru/editor/core/form_filling.hpp"
#include "voru/editor/core/protection.hpp"
#include "voru/editor/objects/form_objects.hpp"
#include "voru/editor/tests/editor_test_support.hpp"

#include <functional>
#include <gtest/gtest.h>

namespace voru {
namespace {

using test::body_place;

// The edit kind alone restricts nothing; WordprocessingML applies it only while enforcement is on.
// form_editor uses this setting unless a test passes its own.
constexpr std::string_view kForms = R"(<w:documentProtection w:edit="forms" w:enforcement="1"/>)";
// Two runs, bold "Ann" and plain " Lee", so an edit inside this one control can cross a change of
// formatting at offset 9. It has no w:text element, unlike the next two controls, so both sorts of
// control are covered.
constexpr std::string_view kName =
    R"(<w:sdt><w:sdtPr><w:id w:val="6"/></w:sdtPr><w:sdtContent><w:r><w:rPr><w:b/></w:rPr><w:t>Ann</w:t></w:r>)"
    R"(<w:r><w:t xml:space="preserve"> Lee</w:t></w:r></w:sdtContent></w:sdt>)";
// The showingPlcHdr element marks the content as a prompt and not a value, so typing has to
// replace all ten characters and drop both the mark and the PlaceholderText style.
constexpr std::string_view kPrompt =
    R"(<w:sdt><w:sdtPr><w:id w:val="5"/><w:showingPlcHdr/><w:text/></w:sdtPr><w:sdtContent><w:r><w:rPr>)"
    R"(<w:rStyle w:val="PlaceholderText"/></w:rPr><w:t>Click here</w:t></w:r></w:sdtContent></w:sdt>)";
// Goes into the table cell, so that edits are also tried where a place needs a cell path and not
// only a block number.
constexpr std::string_view kCity =
    R"(<w:sdt><w:sdtPr><w:id w:val="7"/><w:text/></w:sdtPr><w:sdtContent><w:r><w:t>Oslo</w:t></w:r>)"
    R"(</w:sdtContent></w:sdt>)";

// "Name: Ann Lee and Click here" with the two names in controls (6 to 13, 18 to 28),
// "Agree " and a check box, and a table cell holding "City: Oslo" (Oslo in a control).
Editor form_editor(std::string_view settings = kForms) {
    const std::string body = R"(<w:p><w:r><w:t xml:space="preserve">Name: </w:t></w:r>)" + std::string(kName) +
                             R"(<w:r><w:t xml:space="preserve"> and </w:t></w:r>)" + std::string(kPrompt) +
                             "</w:p>" + test::para("Agree ") +
                             test::table(test::row(test::cell(
                                 R"(<w:p><w:r><w:t xml:space="preserve">City: </w:t></w:r>)" + std::string(kCity) + "</w:p>")));
    Editor editor = test::editor_of(body, settings);
    // The box goes straight into the document and not through an editor command, so the undo stack
    // is still empty and the tests can count steps from zero. Offset 6 is the end of "Agree " in
    // block 1, the place that box_state reads.
    EXPECT_TRUE(docx::insert_check_box(test::EditorInternals::document(editor), 1, 6));
    return editor;
}

docx::CheckBoxState box_state(const Editor& editor) {
    // If no object is left at that place the answer is NotACheckBox, so a box that was moved or
    // removed fails the comparison in the test.
    const std::optional<std::string> run = editor.document().body.object_run_xml(1, 6);
    return run ? docx::check_box_state(*run) : docx::CheckBoxState::NotACheckBox;
}

// Saves and opens the result as a new editor, which shows what reached the file and not just what
// the first editor holds in memory. The first editor keeps its undo steps and can be used further.
Editor forms_reopened(Editor& editor) {
    auto saved = editor.save_to_bytes();
    EXPECT_TRUE(saved);
    auto again = Editor::open(std::vector<std::uint8_t>(**saved), std::nullopt, "again");
    EXPECT_TRUE(again);
    // GoogleTest's ASSERT macros need a function that returns void, so a failed opening ends the
    // run here; there would be no editor to return.
    if (!again) std::abort();
    return std::move(*again);
}

// The sentence an edit was refused with; empty when it went ahead.
template <typename Result>
std::string refusal_of(const Result& done) {
    // Works with any result that tests as true on success and has an error. An edit that wrongly
    // went ahead gives an empty string, which does not match the expected sentence.
    return done ? std::string() : done.error();
}

std::string text_at(const Editor& editor, const Place& place) {
    // The block number counts within the container that the cell path leads to, so the same call
    // reads a paragraph of the body or one in a table cell.
    return docx::block_text(*container_of(editor.document().body, place.cell)->blocks.at(place.pos.block));
}

TEST(FormsProtection, ACheckBoxIsTickedSavedTickedAndUntickedByUndo) {
    Editor editor = form_editor();
    ASSERT_EQ(box_state(editor), docx::CheckBoxState::Unchecked);
    editor.set_caret(body_place(1, 6), false);
    toggle_check_box(editor);
    EXPECT_FALSE(editor.status_message());
    EXPECT_EQ(editor.undo_stack().size(), 1u);
    EXPECT_EQ(box_state(editor), docx::CheckBoxState::Checked);

    Editor again = forms_reopened(editor);
    EXPECT_EQ(box_state(again), docx::CheckBoxState::Checked);
    EXPECT_EQ(again.enforced_protection(), docx::DocumentProtection::Forms);

    // The file was saved after the tick, and the step must still be there to undo.
    editor.undo();
    EXPECT_EQ(box_state(editor), docx::CheckBoxState::Unchecked);
    editor.redo();
    EXPECT_EQ(box_state(editor), docx::CheckBoxState::Checked);
    // Typing next takes a step of its own.
    editor.set_caret(body_place(0, 9), false);
    ASSERT_TRUE(editor.insert_text("e"));
    editor.undo();
    // Had the letter joined the toggle's step, the undo would have unticked the box as well.
    EXPECT_EQ(box_state(editor), docx::CheckBoxState::Checked);
}

// An offset at either edge of a control counts as inside it for typing: at 6 and at 13 the text
// goes into the name. Deleting depends on the character that would go, so backspace at 6 and
// delete at 13 are refused, because that character lies outside.
TEST(FormsProtection, TextIsEditedInsideAControlOnly) {
    using Edit = std::function<std::expected<void, std::string>(Editor&)>;
    // The closure holds only a view of the text, so what is passed must outlive the table of
    // cases; string literals do.
    const auto type = [](std::string_view text) -> Edit { return [=](Editor& e) { return e.insert_text(text); }; };
    // Not forward means backspace, and word takes a whole word. With a selection the direction
    // makes no difference: deleting 7 to 12 of "Name: Ann Lee" leaves "Ae" with the caret at 7.
    const auto erase = [](bool forward, bool word) -> Edit {
        return [=](Editor& e) { return e.delete_at_caret(forward, word); };
    };
    const Place cell_start = test::cell_place(2, 0, 0, 0, 6);
    const Place cell_end = test::cell_place(2, 0, 0, 0, 10);
    // Anchor and focus may come in either order. In the case from 12 back to 7, "nn Le" gives way
    // to "x", which leaves "Axe" and the caret at 8.
    const struct Case {
        Place anchor, focus;
        Edit edit;
        std::string_view text;  // the paragraph after it; empty when refused
        std::size_t caret;
    } cases[] = {
        {body_place(0, 9), body_place(0, 9), type("e"), "Name: Anne Lee and Click here", 10},
        {body_place(0, 6), body_place(0, 6), type("X"), "Name: XAnn Lee and Click here", 7},
        {body_place(0, 13), body_place(0, 13), type("!"), "Name: Ann Lee! and Click here", 14},
        {body_place(0, 23), body_place(0, 23), type("Bo"), "Name: Ann Lee and Bo", 20},
        {body_place(0, 12), body_place(0, 7), type("x"), "Name: Axe and Click here", 8},
        {body_place(0, 13), body_place(0, 13), erase(false, false), "Name: Ann Le and Click here", 12},
        {body_place(0, 6), body_place(0, 6), erase(true, true), "Name:  Lee and Click here", 6},
        {body_place(0, 7), body_place(0, 12), erase(true, false), "Name: Ae and Click here", 7},
        {cell_end, cell_end, type("!"), "City: Oslo!", 11},
        {cell_start, cell_end, erase(false, false), "City: ", 6},
        // Outside a control, across its edges, or a break in it.
        {body_place(0, 2), body_place(0, 2), type("x"), "", 0},
        {body_place(0, 3), body_place(0, 3), erase(false, false), "", 0},
        {body_place(0, 6), body_place(0, 6), erase(false, false), "", 0},
        {body_place(0, 13), body_place(0, 13), erase(true, false), "", 0},
        {body_place(0, 6), body_place(0, 6), erase(false, true), "", 0},
        {body_place(0, 4), body_place(0, 8), type("x"), "", 0},
        {body_place(0, 10), body_place(0, 20), erase(false, false), "", 0},
        {body_place(0, 9), body_place(0, 9), type("a\nb"), "", 0},
        {body_place(1, 0), body_place(1, 0), type("x"), "", 0},
        {cell_start, cell_start, erase(false, false), "", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.anchor.pos.at << ".." << c.focus.pos.at << " " << c.text);
        Editor editor = form_editor();
        const std::string before = editor.document().body.to_xml();
        test::select(editor, c.anchor, c.focus);
        const auto done = c.edit(editor);
        // Empty text can stand for a refusal because every accepted case leaves at least the label
        // in its paragraph.
        if (c.text.empty()) {
            EXPECT_EQ(refusal_of(done), kEditingRestricted);
            // Comparing the XML also catches a change to formatting or to a control's properties
            // that the plain text would not show.
            EXPECT_EQ(editor.document().body.to_xml(), before);
            EXPECT_TRUE(editor.undo_stack().empty());
            continue;
        }
        ASSERT_TRUE(done) << done.error();
        EXPECT_EQ(text_at(editor, c.anchor), c.text);
        EXPECT_EQ(editor.selection(), (Selection{Place{c.anchor.cell, {c.anchor.pos.block, c.caret}},
                                                 Place{c.anchor.cell, {c.anchor.pos.block, c.caret}}}));
        EXPECT_EQ(editor.undo_stack().size(), 1u);
        EXPECT_EQ(text_at(forms_reopened(editor), c.anchor), c.text);
        editor.undo();
        // Undo has to restore the markup exactly. For the case at 23 that includes the prompt's
        // mark and style, not just the words "Click here".
        EXPECT_EQ(editor.document().body.to_xml(), before);
    }
}

// The first letter replaces the whole prompt although the caret is in the middle of it, and the
// second follows it in the same undo step. One undo therefore brings the full prompt back.
TEST(FormsProtection, TypedTextReplacesThePlaceholderAndSaves) {
    Editor editor = form_editor();
    editor.set_caret(body_place(0, 20), false);
    ASSERT_TRUE(editor.insert_text("B"));
    ASSERT_TRUE(editor.insert_text("o"));
    EXPECT_EQ(editor.undo_stack().size(), 1u);
    const std::string saved = test::saved_main_part(editor);
    EXPECT_NE(saved.find(R"(<w:sdtPr><w:id w:val="5"/><w:text/></w:sdtPr><w:sdtContent><w:r><w:t>Bo</w:t></w:r>)"),
              std::string::npos)
        << saved;
    editor.undo();
    EXPECT_EQ(test::texts(editor).front(), "Name: Ann Lee and Click here");
    editor.redo();
    EXPECT_EQ(test::texts(editor).front(), "Name: Ann Lee and Bo");
}

// Most of these selections lie inside the name control, where typing is allowed, so it is the
// command that is refused and not the place. Pasting "x" fails where typing it would work.
TEST(FormsProtection, EverythingElseIsRefused) {
    using Run = std::function<std::optional<std::string>(Editor&)>;
    // For commands that return nothing and leave their refusal in the status message. The comma
    // runs the command first and then reads the message.
    const auto reported = [](std::function<void(Editor&)> run) -> Run {
        return [=](Editor& e) { return run(e), e.status_message(); };
    };
    // For commands that hand the refusal back as an error. Success becomes nullopt, which never
    // equals the expected sentence, so a command that went ahead fails the test.
    const auto returned = [](std::function<std::expected<void, std::string>(Editor&)> run) -> Run {
        return [=](Editor& e) -> std::optional<std::string> {
            const auto done = run(e);
            return done ? std::nullopt : std::optional<std::string>(done.error());
        };
    };
    const struct {
        const char* name;
        Place anchor, focus;
        Run run;
    } cases[] = {
        {"Enter", body_place(0, 9), body_place(0, 9), returned([](Editor& e) { return e.split_paragraph(); })},
        {"paste", body_place(0, 9), body_place(0, 9), returned([](Editor& e) { return e.paste_text("x"); })},
        {"bold", body_place(0, 7), body_place(0, 12),
         reported([](Editor& e) { e.toggle_run_flag(docx::RunToggle::Bold); })},
        {"alignment", body_place(0, 9), body_place(0, 9), reported([](Editor& e) { e.set_alignment(1); })},
        {"font size", body_place(0, 7), body_place(0, 12), reported([](Editor& e) { e.step_font_size(true); })},
        {"symbols", body_place(1, 6), body_place(1, 6),
         reported([](Editor& e) { set_check_box_symbols(e, docx::CheckBoxSymbols{.checked = U'\u2611'}); })},
        {"delete selection", body_place(0, 7), body_place(0, 12),
         [](Editor& e) -> std::optional<std::string> { return refusal_of(e.delete_selection()); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Editor editor = form_editor();
        const std::string before = editor.document().body.to_xml();
        test::select(editor, c.anchor, c.focus);
        EXPECT_EQ(c.run(editor), kEditingRestricted);
        EXPECT_EQ(editor.document().body.to_xml(), before);
        EXPECT_TRUE(editor.undo_stack().empty());
    }
}

TEST(FormsProtection, UndoBringsBackFilledInValuesOnly) {
    // A step taken before the protection changed more than a form's values.
    Editor editor = form_editor("");
    editor.set_caret(body_place(0, 2), false);
    ASSERT_TRUE(editor.insert_text("zz"));
    set_document_protection(editor, docx::DocumentProtection::Forms);
    // The caret put in the control without ending the typing step as a move would.
    editor.place_selection(Selection{body_place(0, 11), body_place(0, 11)});
    // The two letters typed earlier moved the name to 8 to 15, so 11 is right after "Ann". This
    // letter must start a new step; joined to the "zz" outside the control, it could not be undone
    // by itself.
    ASSERT_TRUE(editor.insert_text("e"));
    const std::string filled = editor.document().body.to_xml();
    editor.undo();
    EXPECT_EQ(test::texts(editor).front(), "Nazzme: Ann Lee and Click here");
    // This step would take "zz" out of text that lies in no control, so it is refused and the text
    // stays.
    editor.undo();
    EXPECT_EQ(editor.status_message(), kEditingRestricted);
    EXPECT_EQ(test::texts(editor).front(), "Nazzme: Ann Lee and Click here");
    // The refused undo must leave the redo stack alone, so the "e" can still be put back.
    editor.redo();
    EXPECT_EQ(editor.document().body.to_xml(), filled);
}

}  // namespace
}  // namespace voru
