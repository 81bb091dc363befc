/*
 * Tests the accessibility check, the document inspection and the style inspection, partly by
 * calling their functions on documents built from XML strings or read from fixtures, and partly by
 * clicking buttons in a drawn pane. The pane tests open a pane with an editor, draw a frame so
 * that its buttons exist, click one and then look at the editor that the fixture class holds. Many
 * expected values are positions of top-level blocks counted from 0, so adding a paragraph to a
 * test body shifts them. Messages are compared whole and must match the checked code's wording
 * exactly.
 */
#include "docx/review/comments.hpp"
#include "voru/editor/review/comment_commands.hpp"
#include "voru/editor/review/document_inspection.hpp"
#include "voru/editor/tests/editor_test_support.hpp"
#include "voru/panes/inspect/accessibility_check.hpp"
#include "voru/panes/inspect/style_inspection.hpp"
#include "voru/panes/tests/pane_test_support.hpp"
#include "voru/panes/tests/saved_package_checks.hpp"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace voru {
namespace {

using test::para;
using test::PaneBody;

// Makes a heading by outline level alone, without a style. The XML counts levels from 0, so level
// 1 is written as 0 and level 3 as 2. The level must be at least 1, as 0 would wrap round to a
// huge unsigned number.
std::string inspected_heading(unsigned level, std::string_view text) {
    return "<w:p><w:pPr><w:outlineLvl w:val=\"" + std::to_string(level - 1) + "\"/></w:pPr><w:r><w:t>" +
           std::string(text) + "</w:t></w:r></w:p>";
}

// Builds a paragraph holding one inline drawing. The second argument replaces the picture inside
// it, so a shape can be tested with the same missing description. Both arguments go into the XML
// unescaped, so a quote or an ampersand in the description would break it.
std::string picture(std::string_view descr, std::string_view graphic = "<pic:pic/>") {
    return "<w:p><w:r><w:drawing><wp:inline><wp:extent cx=\"9525\" cy=\"9525\"/><wp:docPr id=\"1\" name=\"P\" descr=\"" +
           std::string(descr) + "\"/><a:graphic><a:graphicData>" + std::string(graphic) +
           "</a:graphicData></a:graphic></wp:inline></w:drawing></w:r></w:p>";
}

const std::string kEmpty = "<w:p/>";
const std::string kHeaderRow = "<w:tr><w:trPr><w:tblHeader/></w:trPr><w:tc><w:p/></w:tc></w:tr>";
const std::string kPlainRow = "<w:tr><w:tc><w:p/></w:tc></w:tr>";
const std::string kNoAltText = "A picture has no alt text.";
const std::string kNoHeader = "A table has no header row.";
const std::string kSpacing = "Empty paragraphs are used for spacing; use space before or after instead.";

// Compares the whole list for each body, so an extra issue, a missing one or a wrong order fails
// as well as a wrong message.
TEST(AccessibilityCheck, FindsWhatAScreenReaderWouldMiss) {
    struct Case {
        const char* name;
        std::string body;
        std::vector<AccessibilityIssue> issues;
    };
    // Two rows, neither of them marked as a header.
    const std::string wide_table = test::table(kPlainRow + kPlainRow);
    // A run of empty paragraphs gives one issue, placed at its second paragraph: in "three empty
    // in a row" the empties are blocks 1 to 3 and the issue is at 2. A lone empty paragraph is no
    // issue, and a table between two of them keeps them from counting as a pair. A heading is
    // measured against the nearest heading before it, so in "levels 1 2 1 3" block 4 is compared
    // with block 3, past the level 2 at block 1. The first heading has nothing to skip from.
    const Case cases[] = {
        {"alt text of spaces", picture("   ") + para("a"), {{0, kNoAltText}}},
        {"described picture", picture("A chart") + para("a"), {}},
        {"shape without a picture", picture("", "<wps:wsp/>") + para("a"), {}},
        {"header row first", test::table(kHeaderRow + kPlainRow) + para("a"), {}},
        {"header switched off still counts", test::table("<w:tr><w:trPr><w:tblHeader w:val=\"0\"/></w:trPr><w:tc><w:p/></w:tc></w:tr>"), {}},
        {"header row later only", test::table(kPlainRow + kHeaderRow) + para("a"), {{0, kNoHeader}}},
        {"no header row", para("a") + wide_table, {{1, kNoHeader}}},
        {"levels 1 then 3", inspected_heading(1, "a") + inspected_heading(3, "b"), {{1, "Heading 3 follows Heading 1, skipping a level."}}},
        {"levels 1 2 1 3", inspected_heading(1, "a") + inspected_heading(2, "b") + para("t") + inspected_heading(1, "c") + inspected_heading(3, "d"),
         {{4, "Heading 3 follows Heading 1, skipping a level."}}},
        {"first heading at level 3", inspected_heading(3, "a") + inspected_heading(4, "b"), {}},
        {"three empty in a row", para("a") + kEmpty + kEmpty + kEmpty + para("b"), {{2, kSpacing}}},
        {"two separate pairs", kEmpty + kEmpty + para("a") + kEmpty + kEmpty, {{1, kSpacing}, {4, kSpacing}}},
        {"a table ends the row", kEmpty + wide_table + kEmpty, {{1, kNoHeader}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(accessibility_issues(test::editor_of(c.body)), c.issues);
    }
}

// The fixtures' pictures all have alt text; of their tables only one marks a header row.
TEST(AccessibilityCheck, FixtureDocumentsWithAltTextAndAHeaderRowPass) {
    for (const char* name : {"pictures.docx", "tables.docx"}) {
        SCOPED_TRACE(name);
        const Editor editor = test::fixture_editor(name);
        std::size_t tables = 0;
        // The condition adds 1 for a block that is a table and 0 for anything else.
        for (const docx::BlockPtr& block : editor.document().body.blocks)
            tables += block->element() && block->element()->table;
        std::size_t without_header = 0;
        for (const AccessibilityIssue& issue : accessibility_issues(editor)) {
            EXPECT_NE(issue.message, kNoAltText);
            without_header += issue.message == kNoHeader;
        }
        // The one table with a header row is taken off the total. Without tables the expected
        // number is 0, since 0 - 1 would wrap round in an unsigned type.
        EXPECT_EQ(without_header, tables > 0 ? tables - 1 : 0);
    }
}

// The table is block 1 and gives the only issue, whose button has row index 0. The caret starts in
// block 0, so that landing at the start of block 2 shows it moved past the table, with one caret
// jump recorded.
TEST_F(PaneBody, GoToATableIssuePutsTheCaretAfterTheTable) {
    open(PaneKind::Accessibility, test::editor_of(para("a") + test::table(kPlainRow) + para("after")));
    editor_->set_caret(test::body_place(0, 1), false);
    frame();
    ASSERT_TRUE(click_item("Go to", {0}));
    EXPECT_EQ(editor_->selection()->focus, test::body_place(2, 0));
    EXPECT_TRUE(editor_->selection()->collapsed());
    EXPECT_EQ(editor_->caret_jumps(), 1U);
}

// A document with one of each thing an inspection removes, and a hidden run in a table
// cell, which is left alone.
Editor inspected_document() {
    Editor editor = test::editor_of(
        para("Comment on this") + test::formatted_para("<w:vanish/>", "secret") +
        test::formatted_para(R"(<w:vanish w:val="0"/>)", "shown") +
        test::table(test::row(test::cell(test::formatted_para("<w:vanish/>", "cell secret")))) +
        R"(<w:p><w:ins w:id="7" w:author="A" w:date="2024-01-01T00:00:00Z"><w:r><w:t>added</w:t></w:r></w:ins></w:p>)" +
        R"(<w:p><w:pPr><w:sectPr><w:headerReference w:type="default" r:id="rId7"/><w:footerReference w:type="default" r:id="rId8"/><w:pgSz w:w="11906"/></w:sectPr></w:pPr></w:p>)" +
        para("end"),
        "");
    // The comment is posted on the selection, here the first seven characters, "Comment", so the
    // selection has to be made first.
    test::select(editor, test::body_place(0, 0), test::body_place(0, 7));
    post_comment(editor, "Said");
    return editor;
}

TEST(DocumentInspection, EachRemovalTakesOutWhatItNamesAndNothingElse) {
    // The hidden text counts once: neither the run with vanish set to 0 nor the one in the table
    // cell adds to it. The header and the footer reference count separately, which makes 2.
    const InspectionCounts all{.comments = 1, .tracked_changes = 1, .hidden_text = 1, .headers_and_footers = 2};
    ASSERT_EQ(inspection_counts(inspected_document()), all);
    struct Case {
        const char* name;
        void (*remove)(Editor&);
        InspectionCounts after;
    };
    // The numbers follow the order of the fields: comments, tracked changes, hidden text, headers
    // and footers. Each row is the full set {1, 1, 1, 2} with only its own category at 0.
    const Case cases[] = {
        {"comments", remove_all_comments, {0, 1, 1, 2}},
        {"tracked changes", accept_all_changes, {1, 0, 1, 2}},
        {"hidden text", remove_hidden_text, {1, 1, 0, 2}},
        {"headers and footers", remove_header_footer_references, {1, 1, 1, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh document for each case, so that one removal cannot hide what another does.
        Editor editor = inspected_document();
        // Read after the document is set up, so that steps left by posting the comment do not
        // count towards the one step expected of the removal.
        const std::size_t steps = editor.undo_stack().size();
        c.remove(editor);
        EXPECT_EQ(inspection_counts(editor), c.after);
        EXPECT_EQ(editor.undo_stack().size(), steps + 1);
        const std::vector<std::string> texts = test::texts(editor);
        // The paragraph "secret" is there once as long as the hidden text count is 1 and gone when
        // it is 0, so the count serves as the expected number of paragraphs.
        EXPECT_EQ(std::count(texts.begin(), texts.end(), "secret"), c.after.hidden_text);
        EXPECT_EQ(std::count(texts.begin(), texts.end(), "shown"), 1);
        // The text in the cell must survive even the removal of hidden text. The page size shows
        // that taking out the references leaves the rest of the section's properties in place.
        const std::string saved = test::saved_main_part(editor);
        EXPECT_NE(saved.find("cell secret"), std::string::npos);
        EXPECT_NE(saved.find("<w:pgSz"), std::string::npos);
    }
}

TEST_F(PaneBody, InfoOffersRemoveAllOnlyWhereThereIsSomethingAndConverts) {
    open(PaneKind::Info, inspected_document());
    frame();
    ASSERT_TRUE(click_item("Remove all", {"Hidden text"}));
    EXPECT_EQ(inspection_counts(*editor_).hidden_text, 0u);
    // With the count at 0 the row stays but draws no button, so the id that was just clicked is no
    // longer found.
    EXPECT_FALSE(point_of(item_id("Remove all", {"Hidden text"})));

    // The document was built with empty settings, so it starts without a mode. Converting sets 15,
    // which meets the pane's limit for current rules, and the button goes away.
    EXPECT_EQ(compatibility_mode(*editor_), std::nullopt);
    ASSERT_TRUE(click_item("Convert"));
    EXPECT_EQ(compatibility_mode(*editor_), 15u);
    EXPECT_FALSE(point_of(item_id("Convert")));
}

// Only a run's own w:vanish hides it: values that switch it off keep the run.
TEST(DocumentInspection, HiddenTextIsWhatTheRunsOwnVanishSwitchesOn) {
    struct Case {
        const char* vanish;
        bool removed;
    };
    const Case cases[] = {
        {"<w:vanish/>", true},
        {R"(<w:vanish w:val="1"/>)", true},
        {R"(<w:vanish w:val="true"/>)", true},
        {R"(<w:vanish w:val="on"/>)", true},
        {R"(<w:vanish w:val="0"/>)", false},
        {R"(<w:vanish w:val="off"/>)", false},
        {R"(<w:vanish w:val="false"/>)", false},
    };
    // The count and the removal are checked on the same run "b", so they cannot disagree about
    // which values hide it. The runs around it must stay, leaving "ac".
    for (const Case& c : cases) {
        SCOPED_TRACE(c.vanish);
        Editor editor = test::editor_of("<w:p><w:r><w:t>a</w:t></w:r><w:r><w:rPr>" + std::string(c.vanish) +
                                        "</w:rPr><w:t>b</w:t></w:r><w:r><w:t>c</w:t></w:r></w:p>");
        EXPECT_EQ(inspection_counts(editor).hidden_text, c.removed ? 1u : 0u);
        remove_hidden_text(editor);
        EXPECT_EQ(test::texts(editor)[0], c.removed ? "ac" : "abc");
    }
}

// While changes are tracked, hidden text is marked deleted rather than taken out.
TEST(DocumentInspection, HiddenTextRemovedWhileTrackingIsADeletion) {
    Editor editor = test::editor_of(test::formatted_para("<w:vanish/>", "secret"));
    // A revision set on the body is what makes the edits that follow tracked; it is set directly
    // here, past the editor's commands.
    test::EditorInternals::document(editor).body.revision = docx::RevisionInfo{"Me", "2025-02-02T00:00:00Z"};
    remove_hidden_text(editor);
    const std::string xml = editor.document().body.block_xml(0);
    // The space after "w:del" matters: without it the search would also match "w:delText".
    EXPECT_NE(xml.find("<w:del "), std::string::npos) << xml;
    EXPECT_NE(xml.find("secret</w:delText>"), std::string::npos) << xml;
    // The run marked as deleted keeps its vanish and still counts, so the number does not fall to
    // 0 as it does without tracking.
    EXPECT_EQ(inspection_counts(editor).hidden_text, 1u);
}

// "Remove all" on copies of the fixtures: each takes out what it names, in the undo
// steps it should, and the saved copy reads back with only that gone: the other counts,
// the text and every part it did not change stay as they were.
TEST_F(PaneBody, RemoveAllOnFixturesTakesOutOnlyItsCategory) {
    struct Case {
        const char* fixture;
        const char* category;
        bool hide_a_word;  // plain.docx has no hidden text of its own
        // A pointer to the count under test lets one loop check that this count becomes 0 and the
        // others stay.
        std::size_t InspectionCounts::*count;
        std::size_t undo_steps;
    };
    // The number of steps depends on the category: removing the comments of review.docx is
    // expected to take 3, the other removals 1.
    const Case cases[] = {
        {"review.docx", "Comments", false, &InspectionCounts::comments, 3},
        {"review.docx", "Tracked changes", false, &InspectionCounts::tracked_changes, 1},
        {"plain.docx", "Hidden text", true, &InspectionCounts::hidden_text, 1},
        {"sections.docx", "Headers and footers", false, &InspectionCounts::headers_and_footers, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.category);
        const std::vector<std::uint8_t> original = test::fixture_bytes(c.fixture);
        Editor editor = test::fixture_editor(c.fixture);
        std::vector<std::string> texts = test::texts(editor);
        if (c.hide_a_word) {
            test::select(editor, test::body_place(2, 0), test::body_place(2, 4));
            editor.apply_run_format({docx::RunFormatChange::Property{"w:vanish", "<w:vanish/>"}});
            // The list was read before the word was hidden and serves as the text expected after
            // the removal, so it loses the same four characters that were selected.
            texts[2].erase(0, 4);
        }
        const InspectionCounts before = inspection_counts(editor);
        // Stops a case whose fixture has nothing to remove, which would otherwise prove nothing.
        ASSERT_GT(before.*c.count, 0u);
        // Taken after the word is hidden, so that the formatting step is not counted as part of
        // the removal.
        const std::size_t steps = editor.undo_stack().size();
        // The editor is moved into the pane here; from now on only editor_ may be used.
        open(PaneKind::Info, std::move(editor));
        frame();
        ASSERT_TRUE(click_item("Remove all", {std::string_view(c.category)}));
        InspectionCounts expected = before;
        expected.*c.count = 0;
        EXPECT_EQ(inspection_counts(*editor_), expected);
        EXPECT_EQ(editor_->undo_stack().size(), steps + c.undo_steps);
        // Accepting tracked changes may alter the text itself, so the texts are compared for the
        // other categories only.
        if (c.count != &InspectionCounts::tracked_changes) EXPECT_EQ(test::texts(*editor_), texts);
        std::optional<Editor> reopened = test::saved_and_reopened(*editor_, original);
        ASSERT_TRUE(reopened);
        EXPECT_EQ(inspection_counts(*reopened), expected);
    }
}

// The header and footer parts stay in the package, so one Undo brings every reference back.
TEST(DocumentInspection, UndoBringsTheHeaderAndFooterReferencesBack) {
    Editor editor = test::fixture_editor("sections.docx");
    const InspectionCounts before = inspection_counts(editor);
    // All six references go in one removal, so the single undo below has to restore six.
    ASSERT_EQ(before.headers_and_footers, 6u);
    remove_header_footer_references(editor);
    editor.undo();
    EXPECT_EQ(inspection_counts(editor), before);
}

// A value that is not a number, or is empty, reads as no mode rather than as 0, and a leading plus
// sign is accepted: "+15" gives 15.
TEST(DocumentInspection, ReadsTheCompatibilityMode) {
    const auto compat = [](std::string_view value) {
        return R"(<w:compat><w:compatSetting w:name="compatibilityMode" w:uri="u" w:val=")" + std::string(value) +
               R"("/></w:compat>)";
    };
    struct Case {
        std::string settings;
        std::optional<unsigned> mode;
    };
    const Case cases[] = {
        {compat("14"), 14}, {compat("+15"), 15}, {compat("x"), std::nullopt}, {compat(""), std::nullopt},
        {"<w:compat/>", std::nullopt}, {"", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.settings);
        EXPECT_EQ(compatibility_mode(test::editor_of(para("a"), c.settings)), c.mode);
    }
}

TEST(StyleInspection, NamesTheStyleAndWhatIsSetDirectly) {
    struct Case {
        const char* name;
        std::string body;
        StyleInspection inspection;
    };
    // The test document defines no style "Heading1", so its id stands in for the name, and a
    // paragraph without a style gives "Normal". The style reference itself is not listed as a
    // direct property, and the names keep the order of the XML: "spacing" before "jc".
    const Case cases[] = {
        {"missing style shows its id",
         R"(<w:p><w:pPr><w:pStyle w:val="Heading1"/></w:pPr><w:r><w:t>a</w:t></w:r></w:p>)", {"Heading1", {}, {}}},
        {"no style at all", para("a"), {"Normal", {}, {}}},
        {"direct properties",
         R"(<w:p><w:pPr><w:pStyle w:val="X"/><w:spacing w:after="0"/><w:jc w:val="center"/></w:pPr><w:r><w:rPr><w:b/><w:sz w:val="30"/></w:rPr><w:t>a</w:t></w:r></w:p>)",
         {"X", {"spacing", "jc"}, {"b", "sz"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Editor editor = test::editor_of(c.body);
        editor.set_caret(test::body_place(0, 0), false);
        EXPECT_EQ(inspect_caret_style(editor), c.inspection);
    }
}

TEST_F(PaneBody, ClearParagraphFormattingKeepsTheStyleAndTheRuns) {
    open(PaneKind::StyleInspector,
         test::editor_of(R"(<w:p><w:pPr><w:pStyle w:val="X"/><w:jc w:val="center"/></w:pPr><w:r><w:rPr><w:b/></w:rPr><w:t>a</w:t></w:r></w:p>)"));
    // The pane describes the paragraph at the caret, so the caret is set before the frame that
    // draws the button.
    editor_->set_caret(test::body_place(0, 0), false);
    frame();
    ASSERT_TRUE(click_item("Clear paragraph formatting"));
    EXPECT_EQ(test::paragraph(*editor_, 0).ppr, R"(<w:pPr><w:pStyle w:val="X"/></w:pPr>)");
    EXPECT_EQ(inspect_caret_style(*editor_).text_properties, std::vector<std::string>{"b"});
    // Only the style reference is left, which is not direct formatting, so the pane has nothing to
    // clear and draws no button.
    EXPECT_FALSE(point_of(item_id("Clear paragraph formatting")));
}

}  // namespace
}  // namespace voru
