#include "docx/body/block_text.hpp"
#include "docx/document/check_boxes.hpp"
#include "voru/editor/objects/form_objects.hpp"
#include "voru/editor/objects/picture_commands.hpp"
#include "voru/editor/tests/editor_test_support.hpp"
#include "voru/panes/objects/form_object_values.hpp"
#include "voru/panes/tests/pane_test_support.hpp"
#include "voru/panes/tests/saved_package_checks.hpp"

#include <gtest/gtest.h>
#include <string>

namespace voru {
namespace {

using test::PaneBody;

constexpr const char* kSignatureLine = "X ______________________________";

// The signature block goes after the caret's outer block: a table as a whole, the
// first block without a caret. Blank fields are left out, others kept as typed.
TEST_F(PaneBody, TheSignatureLinePaneAddsTheLinesAfterTheCaretsBlock) {
    struct Case {
        const char* name;
        bool in_cell;
        bool caret;
        SignatureFields fields;
        std::vector<std::string> expected;  // the blocks from the second on
    };
    const std::string table = test::table(test::row(test::cell(test::para("cell"))));
    const std::vector<Case> cases = {
        {"all blank", false, true, {"", " ", ""}, {"", kSignatureLine, "after"}},
        {"fields kept as typed", false, true, {" Ann & Bo ", "", "a@b.example"},
         {"", kSignatureLine, " Ann & Bo ", "a@b.example", "after"}},
        {"in a cell", true, true, {"Ann", "", ""}, {"", kSignatureLine, "Ann", "after"}},
        {"no caret", false, false, {"", "", ""}, {"", kSignatureLine, "after"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Editor editor = test::editor_of((c.in_cell ? table : test::para("first")) + test::para("after"));
        if (c.caret) editor.set_caret(c.in_cell ? test::cell_place(0, 0, 0, 0, 2) : test::body_place(0, 0), false);
        open(PaneKind::SignatureLine, std::move(editor));
        state<FormObjectValues>().signature = c.fields;
        frame();
        ASSERT_TRUE(click_item("Insert signature line"));
        std::vector<std::string> texts = test::texts(*editor_);
        texts.erase(texts.begin());
        EXPECT_EQ(texts, c.expected);
        EXPECT_EQ(editor_->undo_stack().size(), 1u);
        EXPECT_EQ(state<FormObjectValues>().signature.signer, c.fields.signer);
    }
}

// The signature block, typed into the pane, survives saving and reopening.
TEST_F(PaneBody, ASignatureLineTypedIntoThePaneIsSaved) {
    const std::vector<std::uint8_t> original = test::fixture_bytes("plain.docx");
    Editor editor = test::fixture_editor("plain.docx");
    editor.set_caret(test::body_place(2, 0), false);
    open(PaneKind::SignatureLine, std::move(editor));
    frame();
    ASSERT_TRUE(type_into("##signer", "Jo <CEO> & Co"));
    ASSERT_TRUE(click_item("Insert signature line"));
    std::optional<Editor> reopened = test::saved_and_reopened(*editor_, original);
    ASSERT_TRUE(reopened);
    const std::vector<std::string> texts = test::texts(*reopened);
    EXPECT_EQ(std::vector<std::string>(texts.begin() + 3, texts.begin() + 6),
              (std::vector<std::string>{"", kSignatureLine, "Jo <CEO> & Co"}));
}

// The character a check box shows at the start of the first paragraph.
char32_t first_char(const Editor& editor) { return paragraph_chars(editor.document().body, std::nullopt, 0).at(0); }

// A click on the pane's symbols and "Tick or untick" toggles the check box beside the
// caret, one undo step a click; "Use these symbols" restyles it in its state, and a
// box showing a symbol outside the three plain check-box characters is still found.
TEST_F(PaneBody, TheCheckBoxPaneTicksAndRestylesTheBoxBesideTheCaret) {
    const std::vector<std::uint8_t> original = test::fixture_bytes("plain.docx");
    Editor editor = test::fixture_editor("plain.docx");
    ASSERT_TRUE(docx::insert_check_box(test::EditorInternals::document(editor), 0, 0));
    editor.set_caret(test::body_place(0, 1), false);  // just after the box
    open(PaneKind::CheckBoxOptions, std::move(editor));
    frame();
    ASSERT_TRUE(click_item("Tick or untick"));
    EXPECT_EQ(first_char(*editor_), U'\u2612');
    ASSERT_TRUE(click_item("Tick or untick"));
    EXPECT_EQ(first_char(*editor_), U'\u2610');
    EXPECT_EQ(editor_->undo_stack().size(), 2u);

    ASSERT_TRUE(click_item("Tick or untick"));
    ASSERT_TRUE(click_item("\u2713", {"Ticked"}));
    ASSERT_TRUE(click_item("Use these symbols"));
    EXPECT_EQ(first_char(*editor_), U'\u2713');
    std::optional<Editor> reopened = test::saved_and_reopened(*editor_, original);
    ASSERT_TRUE(reopened);
    const std::optional<std::string> run = reopened->document().body.object_run_xml(0, 0);
    ASSERT_TRUE(run);
    EXPECT_EQ(docx::check_box_state(*run), docx::CheckBoxState::Checked);
    EXPECT_EQ(docx::check_box_symbols(*run)->checked, U'\u2713');

    ASSERT_TRUE(click_item("Tick or untick"));
    EXPECT_EQ(first_char(*editor_), U'\u2610');

    editor_->set_caret(test::body_place(1, 0), false);
    editor_->clear_status();
    ASSERT_TRUE(click_item("Tick or untick"));
    EXPECT_EQ(editor_->status_message(), kNoCheckBoxAtCaret);
}

// The first text box of a document without drawings gets drawing id 1, the next id 2;
// selected, its words are edited a line a paragraph. The root declares every prefix
// the new run uses, also in a document that declared only w and r.
TEST_F(PaneBody, TheTextBoxPaneInsertsAndEditsTextBoxes) {
    const std::vector<std::uint8_t> original = test::package_bytes(test::para("first") + test::para("last"));
    Editor editor = *Editor::open(original, std::nullopt, "blank");
    editor.set_caret(test::body_place(0, 0), false);
    open(PaneKind::TextBox, std::move(editor));
    frame();
    EXPECT_EQ(state<FormObjectValues>().text_box_text, "Type your text here.");
    ASSERT_TRUE(click_item("Insert text box"));
    ASSERT_TRUE(click_item("Insert text box"));
    const std::string second = editor_->document().body.block_xml(1);
    const std::string first = editor_->document().body.block_xml(2);
    EXPECT_NE(first.find(R"(<wp:docPr id="1" name="Text Box 1"/>)"), std::string::npos) << first;
    EXPECT_NE(first.find(R"(relativeHeight="251659265")"), std::string::npos);
    EXPECT_NE(second.find(R"(<wp:docPr id="2" name="Text Box 2"/>)"), std::string::npos) << second;
    EXPECT_NE(second.find(R"(relativeHeight="251659266")"), std::string::npos);

    test::select(*editor_, test::body_place(2, 0), test::body_place(2, 1));
    frame();
    EXPECT_EQ(state<FormObjectValues>().text_box_text, "Type your text here.");
    state<FormObjectValues>().text_box_text = "one\ntwo\nthree";
    ASSERT_TRUE(click_item("Apply"));
    EXPECT_EQ(text_box_at_caret(*editor_)->second, "one\ntwo\nthree");
    EXPECT_EQ(editor_->undo_stack().size(), 3u);
    std::optional<Editor> reopened = test::saved_and_reopened(*editor_, original);
    ASSERT_TRUE(reopened);
    test::select(*reopened, test::body_place(2, 0), test::body_place(2, 1));
    EXPECT_EQ(text_box_at_caret(*reopened)->second, "one\ntwo\nthree");

    editor_->set_caret(test::body_place(0, 0), false);
    frame();
    state<FormObjectValues>().text_box_text.clear();
    frame();
    EXPECT_EQ(state<FormObjectValues>().text_box_text, "Type your text here.");
}

}  // namespace
}  // namespace voru
