#include "docx/references/sources.hpp"
#include "voru/editor/tests/editor_test_support.hpp"
#include "voru/panes/references/reference_panes_state.hpp"
#include "voru/panes/tests/pane_test_support.hpp"
#include "voru/panes/tests/saved_package_checks.hpp"

#include <gtest/gtest.h>
#include <string>

namespace voru {
namespace {

using test::PaneBody;

bool holds(const std::string& text, std::string_view part) { return text.find(part) != std::string::npos; }

// The label chosen from the list names the caption and its SEQ field; it stays chosen
// for the next caption.
TEST_F(PaneBody, TheCaptionLabelChosenFromTheListIsWritten) {
    const std::vector<std::uint8_t> original = test::fixture_bytes("plain.docx");
    Editor editor = test::fixture_editor("plain.docx");
    editor.set_caret(test::body_place(2, 0), false);
    open(PaneKind::InsertCaption, std::move(editor));
    frame();
    EXPECT_EQ(state<ReferencePanesState>().caption_label, "Figure");
    press(item_id("##caption-label"));
    press(popup_item_id("Table"));
    EXPECT_EQ(state<ReferencePanesState>().caption_label, "Table");
    ASSERT_TRUE(type_into("##caption-text", "Measured"));
    ASSERT_TRUE(click_item("Insert caption"));
    EXPECT_EQ(state<ReferencePanesState>().caption_label, "Table");
    std::optional<Editor> reopened = test::saved_and_reopened(*editor_, original);
    ASSERT_TRUE(reopened);
    EXPECT_EQ(test::texts(*reopened).at(3), "Table 1: Measured");
    EXPECT_TRUE(holds(reopened->document().body.block_xml(3), "SEQ Table")) << reopened->document().body.block_xml(3);
}

// The main entry comes from the selected words; after "Mark" the fields clear and the
// next frame proposes the selection again. A colon in the main entry is escaped, and
// with nothing selected and no entry, or an entry of white space, there is nothing to mark.
TEST_F(PaneBody, TheIndexEntryPaneMarksTheSelectedWords) {
    const std::vector<std::uint8_t> original = test::fixture_bytes("plain.docx");
    Editor editor = test::fixture_editor("plain.docx");
    test::select(editor, test::body_place(0, 2), test::body_place(0, 7));
    open(PaneKind::MarkIndexEntry, std::move(editor));
    frame();
    docx::IndexMark& entry = state<ReferencePanesState>().index_entry;
    EXPECT_EQ(entry.main, "plain");
    ASSERT_TRUE(type_into("##index-sub", "kind"));
    entry.bold = true;
    ASSERT_TRUE(click_item("Mark"));
    EXPECT_TRUE(entry.sub.empty());
    EXPECT_FALSE(entry.bold);
    frame();
    EXPECT_EQ(entry.main, editor_->selected_text());
    entry.main = "a:b";
    ASSERT_TRUE(click_item("Mark"));
    std::optional<Editor> reopened = test::saved_and_reopened(*editor_, original);
    ASSERT_TRUE(reopened);
    const std::string xml = reopened->document().body.block_xml(0);
    EXPECT_TRUE(holds(xml, R"(XE "plain:kind" \b)")) << xml;
    EXPECT_TRUE(holds(xml, R"(XE "a\:b")")) << xml;

    editor_->set_caret(test::body_place(1, 0), false);
    entry = {};
    const std::size_t steps = editor_->undo_stack().size();
    ASSERT_TRUE(click_item("Mark"));
    ASSERT_TRUE(click_item("Mark all"));
    entry.main = " \t";
    ASSERT_TRUE(click_item("Mark"));
    EXPECT_EQ(editor_->undo_stack().size(), steps);
}

// The category shows "Cases" first; marking empties the two citations and keeps the
// category chosen, for the next citation of the same kind.
TEST_F(PaneBody, TheCitationPaneMarksAnEntryAndKeepsItsCategory) {
    const std::vector<std::uint8_t> original = test::fixture_bytes("plain.docx");
    Editor editor = test::fixture_editor("plain.docx");
    test::select(editor, test::body_place(0, 2), test::body_place(0, 7));
    open(PaneKind::MarkCitation, std::move(editor));
    frame();
    docx::AuthorityMark& citation = state<ReferencePanesState>().citation;
    EXPECT_EQ(citation.long_citation, "plain");
    EXPECT_EQ(citation.category, 1);
    ASSERT_TRUE(type_into("##citation-short", "pl"));
    citation.category = 3;
    ASSERT_TRUE(click_item("Mark"));
    EXPECT_TRUE(citation.short_citation.empty());
    EXPECT_EQ(citation.category, 3);
    frame();
    EXPECT_EQ(citation.category, 3);
    std::optional<Editor> reopened = test::saved_and_reopened(*editor_, original);
    ASSERT_TRUE(reopened);
    const std::string xml = reopened->document().body.block_xml(0);
    EXPECT_TRUE(holds(xml, R"(TA \l "plain" \s "pl" \c 3)")) << xml;

    const std::size_t steps = editor_->undo_stack().size();
    citation.long_citation = "  ";
    ASSERT_TRUE(click_item("Mark all"));
    EXPECT_EQ(editor_->undo_stack().size(), steps);
}

// A source needs a title before it can be added; fields the chosen type hides are
// written too. The page field shows once there is a source to cite. Adding takes no
// undo step, citing one does, and deleting takes the source out for good but leaves its
// citation in the text.
TEST_F(PaneBody, TheSourcesPaneAddsCitesAndDeletesASource) {
    const std::vector<std::uint8_t> original = test::fixture_bytes("plain.docx");
    Editor editor = test::fixture_editor("plain.docx");
    editor.set_caret(test::body_place(2, 0), false);
    open(PaneKind::CitationsAndSources, std::move(editor));
    docx::Source& form = state<ReferencePanesState>().new_source;
    form.source_type = {docx::SourceType::Kind::Case, {}};
    form.journal_name = "CLR";
    form.authors = "Roe, Ann";
    frame();
    EXPECT_FALSE(point_of(item_id("##citation-page")));
    ASSERT_TRUE(click_item("Add source"));
    EXPECT_TRUE(docx::sources(editor_->document().package).empty());
    form.source_type = {docx::SourceType::Kind::Book, {}};
    ASSERT_TRUE(type_into("##field", "Fruit", {"Title, or the case or Act's name"}));
    form.year = "2020";
    const std::uint64_t revision = editor_->revision();
    ASSERT_TRUE(click_item("Add source"));
    EXPECT_EQ(form, docx::Source{});
    EXPECT_TRUE(editor_->undo_stack().empty());
    EXPECT_EQ(editor_->revision(), revision + 1);
    std::optional<Editor> reopened = test::saved_and_reopened(*editor_, original);
    ASSERT_TRUE(reopened);
    const std::vector<docx::Source> sources = docx::sources(reopened->document().package);
    ASSERT_EQ(sources.size(), 1u);
    EXPECT_EQ(sources[0].title, "Fruit");
    EXPECT_EQ(sources[0].journal_name, "CLR");

    ASSERT_TRUE(type_into("##citation-page", "12"));
    ASSERT_TRUE(click_item("Cite", {sources[0].tag}));
    EXPECT_EQ(editor_->undo_stack().size(), 1u);
    const std::string cited = editor_->document().body.block_xml(2);
    EXPECT_TRUE(holds(cited, "<w:citation/>")) << cited;
    EXPECT_TRUE(holds(cited, "CITATION " + sources[0].tag + " \\p \"12\" \\l 3081")) << cited;
    EXPECT_TRUE(holds(test::texts(*editor_)[2], "Roe")) << test::texts(*editor_)[2];

    ASSERT_TRUE(click_item("Delete", {sources[0].tag}));
    EXPECT_TRUE(docx::sources(editor_->document().package).empty());
    EXPECT_EQ(editor_->document().body.block_xml(2), cited);
    editor_->undo();
    EXPECT_TRUE(docx::sources(editor_->document().package).empty());
    reopened = test::saved_and_reopened(*editor_, original);
    ASSERT_TRUE(reopened);
    EXPECT_TRUE(docx::sources(reopened->document().package).empty());
}

}  // namespace
}  // namespace voru
