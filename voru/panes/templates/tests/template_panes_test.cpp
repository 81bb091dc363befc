#include "docx/body/building_blocks.hpp"
#include "docx/format/style_edit.hpp"
#include "voru/editor/format/styles/template_styles.hpp"
#include "voru/editor/objects/building_block_commands.hpp"
#include "voru/editor/tests/editor_test_support.hpp"
#include "voru/panes/templates/template_panes.hpp"
#include "voru/panes/templates/template_panes_state.hpp"
#include "voru/panes/tests/pane_test_support.hpp"
#include "voru/panes/tests/saved_package_checks.hpp"

#include <gtest/gtest.h>
#include <string>

namespace voru {
namespace {

using test::PaneBody;

// A styles part of paragraph styles given as (id, name) pairs.
std::string styles_of(std::initializer_list<std::pair<std::string_view, std::string_view>> styles) {
    std::string xml = R"(<w:styles xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main">)";
    for (const auto& [id, name] : styles) {
        xml.append(R"(<w:style w:type="paragraph" w:styleId=")").append(id).append(R"("><w:name w:val=")");
        xml.append(name).append(R"("/></w:style>)");
    }
    return xml + "</w:styles>";
}

std::string styled_para(std::string_view style, std::string_view text) {
    return "<w:p><w:pPr><w:pStyle w:val=\"" + std::string(style) + "\"/></w:pPr><w:r><w:t>" + std::string(text) +
           "</w:t></w:r></w:p>";
}

Editor template_editor(std::initializer_list<std::pair<std::string_view, std::string_view>> styles) {
    Editor editor = test::editor_of(test::para("template"));
    EXPECT_TRUE(docx::set_styles_xml(test::EditorInternals::document(editor), styles_of(styles)));
    return editor;
}

std::string style_of(const Editor& editor, std::size_t block) {
    return test::paragraph(editor, block).style.value_or("");
}

// Without a name nothing is saved and the status says why. A building block saved from
// the selection is listed, inserted after the caret's block and deleted from its row;
// the package stays sound throughout.
TEST_F(PaneBody, TheQuickPartsPaneSavesInsertsAndDeletes) {
    const std::vector<std::uint8_t> original = test::fixture_bytes("plain.docx");
    Editor editor = test::fixture_editor("plain.docx");
    test::select(editor, test::body_place(2, 0), test::body_place(2, 3));
    const std::size_t blocks = editor.document().body.blocks.size();
    open(PaneKind::QuickParts, std::move(editor));
    frame();
    ASSERT_TRUE(click_item("Save to AutoText"));
    EXPECT_EQ(editor_->status_message(), kBuildingBlockRefused);
    EXPECT_TRUE(docx::building_blocks(editor_->document().package).empty());
    ASSERT_TRUE(type_into("##quick-part-name", "Kept"));
    ASSERT_TRUE(click_item("Save to Quick Parts"));
    EXPECT_TRUE(state<TemplatePanesState>().quick_part_name.empty());
    ASSERT_EQ(docx::building_blocks(editor_->document().package).size(), 1u);
    std::optional<Editor> reopened = test::saved_and_reopened(*editor_, original);
    ASSERT_TRUE(reopened);
    ASSERT_EQ(docx::building_blocks(reopened->document().package).size(), 1u);
    EXPECT_EQ(docx::building_blocks(reopened->document().package)[0].name, "Kept");

    editor_->set_caret(test::body_place(0, 0), false);
    ASSERT_TRUE(click_item("Kept##insert", {"docParts", "Kept"}));
    EXPECT_EQ(editor_->document().body.blocks.size(), blocks + 1);
    EXPECT_EQ(test::texts(*editor_)[1], test::texts(*editor_)[3]);
    ASSERT_TRUE(click_item("Delete", {"docParts", "Kept"}));
    EXPECT_TRUE(docx::building_blocks(editor_->document().package).empty());
    EXPECT_TRUE(test::saved_and_reopened(*editor_, original));
}

// The pane's button asks the shell for the template file; the styles then taken into
// a fixture survive saving and reopening.
TEST_F(PaneBody, TemplateStylesTakenIntoADocumentAreSaved) {
    const std::vector<std::uint8_t> original = test::fixture_bytes("plain.docx");
    open(PaneKind::Templates, test::fixture_editor("plain.docx"));
    frame();
    ASSERT_TRUE(click_item("Update styles from a template"));
    EXPECT_EQ(requests_.take_first<FileAction>(), UiRequest(FileAction::TemplateStyles));
    const Editor source = template_editor({{"BigQuote", "Big quote"}});
    take_template_styles(state<TemplatePanesState>().templates, *editor_, source.document(), "house.dotx");
    std::optional<Editor> reopened = test::saved_and_reopened(*editor_, original);
    ASSERT_TRUE(reopened);
    const docx::Styles& styles = reopened->document().styles;
    ASSERT_TRUE(styles.find("BigQuote"));
    EXPECT_EQ(styles.styles[*styles.find("BigQuote")].name, "Big quote");
}

// Importing proposes the template's heading 2 for "My Heading 2" and its title for
// "Book Title", skips the styles the template has, and "Move all" moves both; a style
// without a proposal stays listed.
TEST_F(PaneBody, TheTemplatesPaneMatchesAndMovesTheDocumentsOwnStyles) {
    Editor editor = test::editor_of(styled_para("MyHeading2", "a") + styled_para("BookTitle", "b") +
                                    styled_para("Normal", "c") + styled_para("Aside", "d"));
    ASSERT_TRUE(docx::set_styles_xml(
        test::EditorInternals::document(editor),
        styles_of(
            {{"MyHeading2", "My Heading 2"}, {"BookTitle", "Book Title"}, {"Normal", "Normal"}, {"Aside", "Aside"}})));
    const Editor source = template_editor({{"Normal", "Normal"}, {"H2", "heading 2"}, {"Title", "Title"}});
    open(PaneKind::Templates, std::move(editor));
    take_template_styles(state<TemplatePanesState>().templates, *editor_, source.document(), "Report.dotx");
    const TemplateValues& values = state<TemplatePanesState>().templates;
    EXPECT_EQ(values.message, "The styles from Report.dotx are now this document's.");
    EXPECT_EQ(values.matches, (std::vector<StyleMatch>{{"MyHeading2", "H2"}, {"BookTitle", "Title"}, {"Aside", ""}}));
    EXPECT_TRUE(editor_->undo_stack().empty());
    EXPECT_TRUE(editor_->unsaved_parts());
    frame();
    ASSERT_TRUE(click_item("Move all 2"));
    EXPECT_EQ(style_of(*editor_, 0), "H2");
    EXPECT_EQ(style_of(*editor_, 1), "Title");
    EXPECT_EQ(style_of(*editor_, 3), "Aside");
    EXPECT_EQ(values.matches, (std::vector<StyleMatch>{{"Aside", ""}}));
}

// With one match set, its own row moves it; "Put the styles back" after two imports
// brings back the styles from before the second one.
TEST_F(PaneBody, TheTemplatesPaneMovesOneStyleAndPutsTheStylesBack) {
    Editor editor = test::editor_of(styled_para("MyHeading2", "a") + styled_para("Aside", "b"));
    ASSERT_TRUE(docx::set_styles_xml(test::EditorInternals::document(editor),
                                     styles_of({{"MyHeading2", "My Heading 2"}, {"Aside", "Aside"}})));
    open(PaneKind::Templates, std::move(editor));
    TemplateValues& values = state<TemplatePanesState>().templates;
    take_template_styles(values, *editor_, template_editor({{"Other", "Other"}}).document(), "first.dotx");
    const std::string after_first = docx::styles_xml(editor_->document());
    take_template_styles(values, *editor_, template_editor({{"H2", "Heading 2"}}).document(), "second.dotx");
    frame();
    ASSERT_TRUE(point_of(item_id("Move", {0})));
    EXPECT_FALSE(point_of(item_id("Move all 1")));
    ASSERT_TRUE(click_item("Move", {0}));
    EXPECT_EQ(style_of(*editor_, 0), "H2");
    EXPECT_EQ(values.matches, (std::vector<StyleMatch>{{"Aside", ""}}));
    ASSERT_TRUE(click_item("Put the styles back"));
    EXPECT_EQ(docx::styles_xml(editor_->document()), after_first);
    EXPECT_FALSE(values.styles_before);
    EXPECT_FALSE(values.message);
}

// The styles kept aside and the matches belong to the document they were made for: in
// another document the pane offers neither.
TEST_F(PaneBody, TheStylesKeptAsideStayWithTheirDocument) {
    open(PaneKind::Templates, test::editor_of(styled_para("MyHeading2", "a")));
    TemplateValues& values = state<TemplatePanesState>().templates;
    take_template_styles(values, *editor_, template_editor({{"H2", "Heading 2"}}).document(), "report.dotx");
    frame();
    ASSERT_TRUE(point_of(item_id("Put the styles back")));
    open(PaneKind::Templates, test::editor_of(styled_para("MyHeading2", "b")));
    const std::string before = docx::styles_xml(editor_->document());
    frame();
    EXPECT_FALSE(point_of(item_id("Put the styles back")));
    EXPECT_FALSE(point_of(item_id("Move", {0})));
    EXPECT_EQ(docx::styles_xml(editor_->document()), before);
    EXPECT_TRUE(values.styles_before);
}

// A file that is not a package with styles is refused with the one message, and the
// document and the last import stay as they were.
TEST_F(PaneBody, ATemplateWithoutStylesChangesNothing) {
    open(PaneKind::Templates, test::editor_of(styled_para("Aside", "a")));
    TemplateValues& values = state<TemplatePanesState>().templates;
    values.styles_before = "kept";
    const std::string before = docx::styles_xml(editor_->document());
    take_template_styles(values, *editor_, test::editor_of(test::para("no styles")).document(), "plain.docx");
    EXPECT_EQ(values.message, kTemplateNotUsable);
    EXPECT_EQ(values.styles_before, "kept");
    EXPECT_EQ(docx::styles_xml(editor_->document()), before);
    EXPECT_FALSE(editor_->unsaved_parts());
}

}  // namespace
}  // namespace voru
