/*
 * Drives the index entry, citation and sources panes by synthetic clicks and typing, then looks
 * for the field codes and sources they leave in the document. Each test moves an editor over
 * "plain.docx" into the fixture, draws a frame, and keeps a reference into objects_.references,
 * through which it both reads what the pane filled in and sets values without typing. Results are
 * read from the live editor and from a copy saved and opened again, so a change that exists only
 * in memory fails.
 */
#include "docx/references/sources.hpp"
#include "voru/editor/tests/editor_test_support.hpp"
#include "voru/panes/tests/pane_test_support.hpp"
#include "voru/panes/tests/saved_package_checks.hpp"

#include <gtest/gtest.h>
#include <string>

namespace voru {
namespace {

using test::PaneBody;

bool holds(const std::string& text, std::string_view part) { return text.find(part) != std::string::npos; }

// The main entry comes from the selected words; after "Mark" the fields clear and the
// next frame proposes the selection again. A colon in the main entry is escaped, and
// with nothing selected and no entry there is nothing to mark.
TEST_F(PaneBody, TheIndexEntryPaneMarksTheSelectedWords) {
    // The package as it was opened, which saved_and_reopened needs to check that entries with
    // unchanged content are stored byte for byte as before.
    const std::vector<std::uint8_t> original = test::fixture_bytes("plain.docx");
    Editor editor = test::fixture_editor("plain.docx");
    test::select(editor, test::body_place(0, 2), test::body_place(0, 7));
    open(PaneKind::MarkIndexEntry, std::move(editor));
    // One frame must come before any click: item_id reads the ID of the window "pane", which
    // exists only once it has been drawn.
    frame();
    docx::IndexMark& entry = objects_.references.index_entry;
    EXPECT_EQ(entry.main, "plain");
    ASSERT_TRUE(type_into("##index-sub", "kind"));
    entry.bold = true;
    ASSERT_TRUE(click_item("Mark"));
    // The button acts on the release, in the last frame of the click, so the fields are seen here
    // cleared and not yet proposed again.
    EXPECT_TRUE(entry.sub.empty());
    EXPECT_FALSE(entry.bold);
    frame();
    EXPECT_EQ(entry.main, editor_->selected_text());
    // click_item draws many frames while it searches for the button, so this value reaches the
    // document only if the pane leaves a filled main entry alone.
    entry.main = "a:b";
    ASSERT_TRUE(click_item("Mark"));
    std::optional<Editor> reopened = test::saved_and_reopened(*editor_, original);
    ASSERT_TRUE(reopened);
    const std::string xml = reopened->document.body.block_xml(0);
    // A bare colon parts main entry from subentry, which is why the colon typed inside "a:b" must
    // come out as \: in the next check.
    EXPECT_TRUE(holds(xml, R"(XE "plain:kind" \b)")) << xml;
    EXPECT_TRUE(holds(xml, R"(XE "a\:b")")) << xml;

    editor_->set_caret(test::body_place(1, 0), false);
    entry = {};
    const std::size_t steps = editor_->undo_stack.size();
    ASSERT_TRUE(click_item("Mark"));
    ASSERT_TRUE(click_item("Mark all"));
    EXPECT_EQ(editor_->undo_stack.size(), steps);
}

// The category shows "Cases" first and stays after marking; the long and short
// citations clear.
TEST_F(PaneBody, TheCitationPaneMarksATableOfAuthoritiesEntry) {
    const std::vector<std::uint8_t> original = test::fixture_bytes("plain.docx");
    Editor editor = test::fixture_editor("plain.docx");
    test::select(editor, test::body_place(0, 2), test::body_place(0, 7));
    open(PaneKind::MarkCitation, std::move(editor));
    frame();
    docx::AuthorityMark& citation = objects_.references.citation;
    EXPECT_EQ(citation.long_citation, "plain");
    EXPECT_EQ(citation.category, 1);
    ASSERT_TRUE(type_into("##citation-short", "pl"));
    // Differs from the 1 the pane began with, so a category reset by marking would show.
    citation.category = 3;
    ASSERT_TRUE(click_item("Mark"));
    EXPECT_TRUE(citation.short_citation.empty());
    EXPECT_EQ(citation.category, 3);
    std::optional<Editor> reopened = test::saved_and_reopened(*editor_, original);
    ASSERT_TRUE(reopened);
    const std::string xml = reopened->document.body.block_xml(0);
    EXPECT_TRUE(holds(xml, R"(TA \l "plain" \s "pl" \c 3)")) << xml;
}

// A source needs a title before it can be added; fields the chosen type hides are
// written too. Adding takes no undo step, citing one does, and deleting takes it out.
TEST_F(PaneBody, TheSourcesPaneAddsCitesAndDeletesASource) {
    const std::vector<std::uint8_t> original = test::fixture_bytes("plain.docx");
    Editor editor = test::fixture_editor("plain.docx");
    editor.set_caret(test::body_place(2, 0), false);
    open(PaneKind::CitationsAndSources, std::move(editor));
    docx::Source& form = objects_.references.new_source;
    form.source_type = {docx::SourceType::Kind::Case, {}};
    form.journal_name = "CLR";
    form.authors = "Roe, Ann";
    frame();
    ASSERT_TRUE(click_item("Add source"));
    EXPECT_TRUE(docx::sources(editor_->document.package).empty());
    form.source_type = {docx::SourceType::Kind::Book, {}};
    ASSERT_TRUE(type_into("##field", "Fruit", {"Title, or the case or Act's name"}));
    form.year = "2020";
    const std::uint64_t revision = editor_->revision;
    ASSERT_TRUE(click_item("Add source"));
    EXPECT_EQ(form, docx::Source{});
    EXPECT_TRUE(editor_->undo_stack.empty());
    EXPECT_EQ(editor_->revision, revision + 1);
    std::optional<Editor> reopened = test::saved_and_reopened(*editor_, original);
    ASSERT_TRUE(reopened);
    // The form was given no tag, so it is read back here; the pane's rows are scoped by the same
    // tag, which lets it find their buttons below.
    const std::vector<docx::Source> sources = docx::sources(reopened->document.package);
    ASSERT_EQ(sources.size(), 1u);
    EXPECT_EQ(sources[0].title, "Fruit");
    EXPECT_EQ(sources[0].journal_name, "CLR");

    objects_.references.citation_page = "12";
    ASSERT_TRUE(click_item("Cite", {sources[0].tag}));
    EXPECT_EQ(editor_->undo_stack.size(), 1u);
    const std::string cited = editor_->document.body.block_xml(2);
    EXPECT_TRUE(holds(cited, "<w:citation/>")) << cited;
    EXPECT_TRUE(holds(cited, "CITATION " + sources[0].tag + " \\p 12 \\l 3081")) << cited;
    EXPECT_TRUE(holds(test::texts(*editor_)[2], "Roe")) << test::texts(*editor_)[2];

    ASSERT_TRUE(click_item("Delete", {sources[0].tag}));
    EXPECT_TRUE(docx::sources(editor_->document.package).empty());
    reopened = test::saved_and_reopened(*editor_, original);
    ASSERT_TRUE(reopened);
    EXPECT_TRUE(docx::sources(reopened->document.package).empty());
}

}  // namespace
}  // namespace voru
