// Every control of the sixteen tabs that a click runs through the button executor, run
// once on a copy of a fixture in a headless frame: each changes the document, a view
// value or asks for a pane or file action as its label says, or says why it cannot.
// Under protection none of them changes the document.

#include "platform/gui_context.hpp"
#include "platform/headless_gui.hpp"
#include "voru/editor/core/protection.hpp"
#include "voru/editor/format/paragraphs/outline_commands.hpp"
#include "voru/editor/objects/picture_commands.hpp"
#include "voru/editor/pages/note_commands.hpp"
#include "voru/editor/references/generated_tables/authorities_commands.hpp"
#include "voru/editor/references/fields/field_commands.hpp"
#include "voru/editor/references/generated_tables/figure_tables_commands.hpp"
#include "voru/editor/references/links/hyperlink_commands.hpp"
#include "voru/editor/references/generated_tables/index_commands.hpp"
#include "voru/editor/references/generated_tables/toc_commands.hpp"
#include "voru/editor/review/comment_commands.hpp"
#include "voru/editor/tests/editor_test_support.hpp"
#include "docx/body/table.hpp"
#include "docx/tests/tracked_changes_support.hpp"
#include "voru/ribbon/executor/button_executor.hpp"
#include "voru/commands/command_bindings.hpp"
#include "voru/commands/command_registry.hpp"
#include "voru/editor/format/paragraphs/block_sort.hpp"
#include "voru/editor/format/paragraphs/list_kind.hpp"
#include "voru/editor/lists/list_commands.hpp"
#include "voru/editor/tables/table_editing.hpp"

#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <regex>
#include <set>
#include <string_view>

namespace voru {
namespace {

using test::body_place;

// A control's key in the tables below: its command, or its label when it has none.
std::string_view key_of(const RibbonControl& control) {
    // Controls sharing one command also share this key, so rows that must tell them apart are
    // keyed by label, which find_effect tries first. The view points into the control's own text
    // and is good only as long as the control is.
    return control.command.empty() ? control.label : control.command;
}

// The controls a click runs through the executor: the carried-out ones of a button-like kind.
std::vector<const RibbonControl*> executor_controls() {
    // The list holds pointers, not copies, and both tests use them after these loops end. They
    // therefore depend on ribbon_tabs() handing out storage that outlives the loops. The order is
    // that of tabs, then groups, then controls, and a control placed in two groups is listed
    // twice.
    std::vector<const RibbonControl*> controls;
    for (const RibbonTab& tab : ribbon_tabs())
        for (const RibbonGroup& group : tab.groups)
            for (const RibbonControl& control : group.controls)
                if (control_is_enabled(control) && click_runs_command({&control, false})) controls.push_back(&control);
    return controls;
}

// A fixture's copy with "committee" selected in its second paragraph ("The committee
// reviewed the draft ..."), and what a click needs around it.
struct Clicked {
    // Members are built in the order they are declared, so the GUI context has to stay above the
    // layout session, which takes its text service from it.
    platform::GuiContext gui;
    RibbonState ribbon;
    Editor editor;
    LayoutSession layout{gui.text()};
    // Filled while the click runs and emptied by taken(). The tests read it to learn which pane or
    // file action was asked for.
    UiRequests requests;
    ViewSettings view;

    // Each object opens the fixture for itself, so nothing one click does can reach the next
    // control.
    explicit Clicked(std::string_view fixture) : editor(test::fixture_editor(fixture)) {
        // The word is selected in review.docx alone. On another fixture the row's setup has to
        // place the caret or selection if its command needs one.
        if (fixture == "review.docx") select_text("committee");
    }

    // Replaces the selection made by the constructor, so a setup can call it several times and the
    // last call counts.
    void select_text(std::string_view text) { test::select_first(editor, text); }
    // Runs the control in a headless frame, as the chrome does when it is clicked.
    bool click(const RibbonControl& control) {
        // Stays false unless the frame's callback runs and the executor reports that it handled
        // the command, so a frame that never reached the callback also shows up as an unhandled
        // click.
        bool handled = false;
        // The command runs inside a frame because it may call ImGui. The executor gets this
        // object's own ribbon, editor, layout, requests and view, which is why the tests can read
        // the outcome from the same members afterwards.
        platform::run_headless_frame(gui, {}, [&](platform::GuiContext&, const platform::FrameRegion&) {
            handled = run_button_command({ribbon, editor, layout, requests, view}, control);
        });
        return handled;
    }
    // Takes requests until the queue has none left, in the order the queue gives them. The queue
    // is empty afterwards, so a second call returns only what was asked for since the first.
    std::vector<UiRequest> taken() {
        std::vector<UiRequest> out;
        while (std::optional<UiRequest> request = requests.take()) out.push_back(*request);
        return out;
    }
    // The main part as it would be saved. Comparing this text before and after a click shows a
    // change in the written document even where the revision or the undo stack would not tell.
    std::string saved_main_part() { return test::saved_main_part(editor); }
};

using Check = std::function<void(const Clicked&)>;
using Setup = std::function<void(Clicked&)>;

// What a control does to the document or the view, on `fixture` after `setup`.
struct Effect {
    // Either a control's label or its command. It has to match a control that exists, since the
    // end of the first test fails for a row whose key no control used.
    std::string_view key;
    // Runs last, after the general checks on status, requests, revision and undo steps, so it
    // needs to look only at what is special to this command.
    Check check;
    const char* fixture = "review.docx";
    // Runs before the revision, the undo count and the saved text are noted, so edits made here
    // are not counted as the click's own. A status message it leaves is cleared as well.
    Setup setup = {};
    // Compared exactly: with no value here, a click that leaves any message fails.
    std::optional<std::string_view> status = std::nullopt;  // the message it leaves, if any
    // Read only for rows of document_effects(). True expects exactly one more undo step than
    // before the click, false expects the same number.
    bool undo_step = true;
};

constexpr const char* kTables = "tables.docx";
// Blocks count from zero, so the table is the third block of the body.
constexpr std::size_t kRibbonFirstTable = 2;  // its block
// Finds the table anew on each call, because a check runs after the click has changed the document
// and a reference taken earlier may no longer hold.
const docx::Table& first_table(const Clicked& c) {
    const docx::Table* table = table_at(c.editor.document().body, kRibbonFirstTable);
    // A missing table cannot be reported by returning a reference, so this throws. The exception
    // leaves the test body and ends the whole test, not just the turn of one control.
    if (!table) throw std::logic_error("tables.docx's first table is gone");
    return *table;
}
// Rows and cells count from zero: 1, 1 is the second cell of the second row, which has a neighbour
// on every side in a table of three by three.
void caret_in_middle_cell(Clicked& c) { c.editor.put_caret_in_cell(kRibbonFirstTable, 1, 1); }
// The cell's properties as raw XML, so the checks search it for the element a command should
// write. The view points into the document and must not be kept across an edit.
std::string_view middle_cell_properties(const Clicked& c) { return first_table(c).rows[1].cells[1].tcpr; }

std::vector<std::string> texts(const Clicked& c) { return test::texts(c.editor); }
// Looks for the part inside one block's text at a time, so a phrase that runs over from one
// paragraph to the next is not found.
bool any_text_holds(const Clicked& c, std::string_view part) {
    return std::ranges::any_of(texts(c), [&](const std::string& text) { return text.contains(part); });
}
// review.docx is saved with change tracking on: the second paragraph as it reads with
// its tracked changes accepted.
std::string second_paragraph(const Clicked& c) {
    // With tracking on, a replaced word leaves its old text in the block as a deletion beside the
    // new text. Accepting the changes on a copy of the block's XML and parsing the result gives
    // the text a reader would end up with, while the editor's document stays untouched. The parsed
    // copy holds just that block, hence index 0.
    const docx::Body accepted = docx::test::body_of(docx::test::accept_all(c.editor.document().body.block_xml(1)));
    return docx::block_text(*accepted.blocks.at(0));
}
// The block counts from zero and the second number is a place in its text. In review.docx block 1,
// place 4 lies just after "The ", where "committee" begins.
void caret_at(Clicked& c, std::size_t block, std::size_t at) { c.editor.set_caret(body_place(block, at), false); }
void expect_flag(const Clicked& c, docx::RunToggle flag) { EXPECT_TRUE(c.editor.run_flag_active(flag)); }
void expect_rpr(const Clicked& c, std::string_view element) {
    // The run properties are printed on failure because the expected element is a piece of XML,
    // and a bare false would not show what was written instead.
    EXPECT_TRUE(test::rpr_of(c.editor, 1, "committee").contains(element)) << test::rpr_of(c.editor, 1, "committee");
}
// Levels count from zero: the outline rows expect 0 for Heading 1 and 9 for body text, so
// promoting lowers the number and demoting raises it.
std::uint8_t outline_level(const Clicked& c, std::size_t block) { return outline_levels(c.editor).at(block).level; }
// Needs a selection or caret to be set, as it reads through selection() without a test.
std::size_t focus_block(const Clicked& c) { return c.editor.selection()->focus.pos.block; }
// The font size the selection shows, in points.
float selected_size(const Clicked& c) { return c.editor.selection_format_state()->size; }

// Commands that change the document: one undo step or more, the revision rises.
std::vector<Effect> document_effects() {
    using docx::RunToggle;
    // The date replaces the selected word, so its value depends on the day of the run and only its
    // form can be tested: a day without a leading zero, a capitalised month name and a four-digit
    // year. A day written 07 fails. The closing .* is needed because regex_match must cover the
    // whole paragraph. The row's check captures the pattern by value, since it is called after
    // this function has returned.
    const std::regex today("The [1-9][0-9]? [A-Z][a-z]+ [0-9]{4} reviewed.*");
    return {
        {"edit.cut",
         [](const Clicked& c) {
             // Two spaces remain, the one before the cut word and the one after it: the cut takes
             // the word and tidies nothing around it.
             EXPECT_TRUE(second_paragraph(c).starts_with("The  reviewed"));
             EXPECT_STREQ(ImGui::GetClipboardText(), "committee");
         }},
        {"edit.pasteText", [](const Clicked& c) { EXPECT_TRUE(second_paragraph(c).starts_with("The pasted reviewed")); },
         "review.docx", [](Clicked&) { ImGui::SetClipboardText("pasted"); }},
        {"format.bold", [](const Clicked& c) { expect_flag(c, RunToggle::Bold); }},
        {"format.italic", [](const Clicked& c) { expect_flag(c, RunToggle::Italic); }},
        {"format.underline", [](const Clicked& c) { expect_flag(c, RunToggle::Underline); }},
        {"format.strikethrough", [](const Clicked& c) { expect_flag(c, RunToggle::Strike); }},
        {"format.superscript", [](const Clicked& c) { expect_flag(c, RunToggle::Superscript); }},
        {"format.subscript", [](const Clicked& c) { expect_flag(c, RunToggle::Subscript); }},
        {"format.growFont", [](const Clicked& c) { EXPECT_GT(selected_size(c), 12.0F); }},
        {"format.shrinkFont", [](const Clicked& c) { EXPECT_LT(selected_size(c), 12.0F); }},
        {"format.clear", [](const Clicked& c) { EXPECT_FALSE(c.editor.run_flag_active(RunToggle::Bold)); },
         "review.docx", [](Clicked& c) { c.editor.toggle_run_flag(RunToggle::Bold); }},
        {"format.highlight", [](const Clicked& c) { expect_rpr(c, R"(<w:highlight w:val="yellow"/>)"); }},
        {"format.color", [](const Clicked& c) { expect_rpr(c, R"(<w:color w:val="FF0000"/>)"); }},
        {"para.alignLeft", [](const Clicked& c) { EXPECT_EQ(c.editor.caret_alignment(), 0); }, "review.docx",
         [](Clicked& c) { c.editor.set_alignment(2); }},
        {"para.alignCenter", [](const Clicked& c) { EXPECT_EQ(c.editor.caret_alignment(), 1); }},
        {"para.alignRight", [](const Clicked& c) { EXPECT_EQ(c.editor.caret_alignment(), 2); }},
        {"para.justify", [](const Clicked& c) { EXPECT_EQ(c.editor.caret_alignment(), 3); }},
        {"para.shading", [](const Clicked& c) { EXPECT_TRUE(test::paragraph(c.editor, 1).ppr.contains("<w:shd ")); }},
        {"para.borders",
         [](const Clicked& c) { EXPECT_TRUE(test::paragraph(c.editor, 1).ppr.contains("<w:pBdr><w:bottom ")); }},
        {"para.bullets", [](const Clicked& c) { EXPECT_EQ(list_kind_at_selection(c.editor), ListKind::Bullet); }},
        {"para.numbering", [](const Clicked& c) { EXPECT_EQ(list_kind_at_selection(c.editor), ListKind::Numbered); }},
        {"para.indent",
         [](const Clicked& c) { EXPECT_TRUE(test::paragraph(c.editor, 1).ppr.contains(R"(w:left="720")")); }},
        {"para.outdent",
         [](const Clicked& c) { EXPECT_TRUE(test::paragraph(c.editor, 1).ppr.contains(R"(w:left="720")")); },
         "review.docx", [](Clicked& c) { change_indent(c.editor, 2); }},
        {"insert.pageBreak", [](const Clicked& c) { EXPECT_TRUE(second_paragraph(c).starts_with("The \f reviewed")); }},
        {"insert.blankPage",
         [](const Clicked& c) { EXPECT_TRUE(second_paragraph(c).starts_with("The \f\f reviewed")); }},
        {"insert.dateTime",
         [today](const Clicked& c) { EXPECT_TRUE(std::regex_match(second_paragraph(c), today)) << second_paragraph(c); }},
        {"text.nbsp",
         [](const Clicked& c) { EXPECT_TRUE(second_paragraph(c).starts_with("The \u00A0 reviewed")); }},
        {"insert.removeLink", [](const Clicked& c) { EXPECT_FALSE(hyperlink_at_caret(c.editor)); }, "fields.docx",
         [](Clicked& c) {
             // The caret where the link's run starts.
             c.select_text("the example site");
             // Collapses the selection to its start, because the row is about a caret standing in
             // a link and not about selected text.
             c.editor.set_caret(c.editor.selection()->start(), false);
             // The check expects no link at the caret, which would also hold if there had been
             // none from the start. An ASSERT in a lambda leaves only the lambda, so the main loop
             // looks for the fatal failure after the setup.
             ASSERT_TRUE(hyperlink_at_caret(c.editor));
         }},
        // The paragraph inserted as a whole: accepted it stays without its mark, rejected
        // its text goes.
        {"review.accept",
         [](const Clicked& c) {
             EXPECT_EQ(texts(c).at(4), "This whole paragraph was inserted as a tracked change.");
             // An accepted insertion keeps its text, so the text alone would not tell an accepted
             // change from a pending one. The run having lost its wrapper does.
             EXPECT_FALSE(test::paragraph(c.editor, 4).runs.front().wrapper);
         },
         "review.docx", [](Clicked& c) { caret_at(c, 4, 3); }},
        {"review.reject", [](const Clicked& c) { EXPECT_EQ(texts(c).at(4), ""); }, "review.docx",
         [](Clicked& c) { caret_at(c, 4, 3); }},
        // review.docx is saved with change tracking on: the click turns it off in the
        // settings, which no undo step covers.
        {"review.trackChanges",
         [](const Clicked& c) {
             // The new state is read from the editor, since this row is excused from the check
             // that the saved main part differs.
             EXPECT_FALSE(c.editor.tracking());
             // Without an undo step to show for it, this is the sign that the changed settings
             // still have to be saved.
             EXPECT_TRUE(c.editor.unsaved_parts());
         },
         "review.docx", {}, std::nullopt, false},
        {"references.updateToc", [](const Clicked& c) { EXPECT_TRUE(any_text_holds(c, "Summary\t")); }, "review.docx",
         [](Clicked& c) {
             // The contents are built while the heading still reads "Review", and the heading is
             // renamed afterwards, so the table is out of date when the click comes. The check
             // asks for "Summary" followed by a tab, which is how an entry of the table reads, so
             // that the renamed heading itself does not satisfy it.
             insert_toc(c.editor, c.layout);
             c.select_text("Review");
             ASSERT_TRUE(c.editor.insert_text("Summary"));
         }},
        // Without marks the index and the table hold a placeholder paragraph.
        {"references.index", [](const Clicked& c) { EXPECT_EQ(texts(c).size(), 8U); }},
        {"references.updateIndex", [](const Clicked& c) { EXPECT_TRUE(any_text_holds(c, "draft\t")); }, "review.docx",
         [](Clicked& c) {
             // The index goes in before the entry is marked, so it cannot hold "draft" until the
             // click rebuilds it. Marking first would put the entry there without the update. The
             // tab in the check tells the index entry from the word in the body text.
             insert_index(c.editor, c.layout);
             c.editor.clear_status();
             c.select_text("draft");
             mark_index_entry(c.editor, {.main = "draft"}, false);
         }},
        {"references.tableOfAuthorities", [](const Clicked& c) { EXPECT_GT(texts(c).size(), 6U); }},
        {"references.updateAuthorities",
         [](const Clicked& c) { EXPECT_TRUE(any_text_holds(c, "Committee v. Draft")); }, "review.docx",
         [](Clicked& c) {
             // The same order as for the index: the table is made while no citation is marked, and
             // the mark added afterwards is what the update has to pick up.
             insert_table_of_authorities(c.editor, c.layout);
             c.editor.clear_status();
             c.select_text("draft");
             mark_citation(c.editor, {.long_citation = "Committee v. Draft"}, false);
         }},
        {"references.updateFigures", [](const Clicked& c) { EXPECT_TRUE(any_text_holds(c, "A pie chart")); },
         "fields.docx",
         [](Clicked& c) {
             // The table is made from the caption that says "bar", and the caption is then edited
             // to say "pie", which leaves the table behind until it is updated.
             insert_table_of_figures(c.editor, "Figure", c.layout);
             c.select_text("bar");
             ASSERT_TRUE(c.editor.insert_text("pie"));
         }},
        {"references.updateFields", [](const Clicked& c) { EXPECT_FALSE(any_text_holds(c, "12/13/26")); },
         "fields.docx"},
        {"outline.promoteToHeading1", [](const Clicked& c) { EXPECT_EQ(outline_level(c, 1), 0); }},
        {"outline.demoteToBody", [](const Clicked& c) { EXPECT_EQ(outline_level(c, 0), 9); }, "review.docx",
         [](Clicked& c) { caret_at(c, 0, 0); }},
        {"outline.promote", [](const Clicked& c) { EXPECT_EQ(outline_level(c, 0), 1); }, "review.docx",
         [](Clicked& c) {
             caret_at(c, 0, 0);
             // Starts at level 2 so that one promotion ends at 1. From level 0 there would be
             // nothing higher to move to.
             set_outline_level(c.editor, 2);
         }},
        {"outline.demote", [](const Clicked& c) { EXPECT_EQ(outline_level(c, 0), 1); }, "review.docx",
         [](Clicked& c) { caret_at(c, 0, 0); }},
        {"outline.moveUp", [](const Clicked& c) { EXPECT_TRUE(texts(c).at(0).starts_with("The committee")); }},
        {"outline.moveDown", [](const Clicked& c) { EXPECT_TRUE(texts(c).at(2).starts_with("The committee")); }},
        {"Check box", [](const Clicked& c) { EXPECT_EQ(check_box_at_caret(c.editor), docx::Pos(1, 4)); }, "review.docx",
         [](Clicked& c) { caret_at(c, 1, 4); }},
        {"Tab character", [](const Clicked& c) { EXPECT_TRUE(second_paragraph(c).starts_with("The \t reviewed")); }},
        // On tables.docx's first table, three rows of three cells, from its middle cell.
        {"table.insertRowAbove", [](const Clicked& c) { EXPECT_EQ(first_table(c).rows.size(), 4U); }, kTables,
         caret_in_middle_cell},
        {"table.insertRowBelow", [](const Clicked& c) { EXPECT_EQ(first_table(c).rows.size(), 4U); }, kTables,
         caret_in_middle_cell},
        {"table.insertColumnLeft", [](const Clicked& c) { EXPECT_EQ(first_table(c).rows[0].cells.size(), 4U); },
         kTables, caret_in_middle_cell},
        {"table.insertColumnRight", [](const Clicked& c) { EXPECT_EQ(first_table(c).rows[0].cells.size(), 4U); },
         kTables, caret_in_middle_cell},
        {"table.merge", [](const Clicked& c) { EXPECT_EQ(first_table(c).rows[1].cells.size(), 2U); }, kTables,
         [](Clicked& c) {
             caret_in_middle_cell(c);
             // Selects the second and third cells of the middle row. Merging these two turns its
             // three cells into two, the number the check expects.
             c.editor.select_cells(CellRangeSelection{.table = kRibbonFirstTable, .anchor_row = 1, .anchor_cell = 1,
                                                      .focus_row = 1, .focus_cell = 2});
         }},
        {"table.split", [](const Clicked& c) { EXPECT_GT(first_table(c).rows[1].cells.size(), 3U); }, kTables,
         caret_in_middle_cell},
        {"table.splitTable", [](const Clicked& c) { EXPECT_EQ(first_table(c).rows.size(), 1U); }, kTables,
         caret_in_middle_cell},
        {"table.repeatHeader", [](const Clicked& c) { EXPECT_TRUE(first_table(c).rows[0].head.contains("<w:tblHeader")); },
         kTables, [](Clicked& c) { c.editor.put_caret_in_cell(kRibbonFirstTable, 0, 0); }},
        {"table.distributeColumns", [](const Clicked& c) { EXPECT_EQ(first_table(c).rows[1].cells.size(), 3U); },
         kTables, caret_in_middle_cell},
        // The three alignment buttons share one command: keyed by their labels.
        {"Align to top of cell", [](const Clicked& c) { EXPECT_FALSE(middle_cell_properties(c).contains(R"(<w:vAlign w:val="bottom")")); },
         kTables,
         [](Clicked& c) {
             caret_in_middle_cell(c);
             // Aligns the cell to the bottom first, so that the click has something to change. The
             // check asks only that the bottom value is gone: top is the default in
             // WordprocessingML, so leaving the element out and writing "top" mean the same.
             set_cell_vertical_alignment(c.editor, "bottom");
         }},
        {"Align to middle of cell",
         [](const Clicked& c) { EXPECT_TRUE(middle_cell_properties(c).contains(R"(<w:vAlign w:val="center")")); },
         kTables, caret_in_middle_cell},
        {"Align to bottom of cell",
         [](const Clicked& c) { EXPECT_TRUE(middle_cell_properties(c).contains(R"(<w:vAlign w:val="bottom")")); },
         kTables, caret_in_middle_cell},
        // The six style options share one command; each writes the whole look.
        {"table.look", [](const Clicked& c) { EXPECT_TRUE(first_table(c).head.contains("<w:tblLook w:val=")); },
         kTables, caret_in_middle_cell},
        {"table.borders",
         [](const Clicked& c) { EXPECT_TRUE(first_table(c).head.contains(R"(<w:insideV w:val="single" w:sz="4")")); },
         kTables, caret_in_middle_cell},
        {"table.textDirection",
         [](const Clicked& c) { EXPECT_TRUE(middle_cell_properties(c).contains(R"(<w:textDirection w:val="tbRl"/>)")); },
         kTables, caret_in_middle_cell},
    };
}

// Commands that change a view value or move the caret, but not the document.
std::vector<Effect> view_effects() {
    // The main test holds these rows to an unchanged revision, undo stack and saved main part. A
    // row with an empty check is therefore still tested: its message must match and the document
    // must stay as it was.
    return {
        {"edit.copy", [](const Clicked&) { EXPECT_STREQ(ImGui::GetClipboardText(), "committee"); }},
        {"edit.formatPainter", [](const Clicked& c) { EXPECT_TRUE(c.editor.format_painter()); }},
        {"view.marks", [](const Clicked& c) { EXPECT_TRUE(c.view.formatting_marks); }},
        {"view.ruler", [](const Clicked& c) { EXPECT_TRUE(c.view.ruler); }},
        // Without a recipient list the merge preview only says what it needs.
        {"mailings.preview", [](const Clicked& c) { EXPECT_FALSE(c.editor.mail_merge().kept_letter_body); },
         "review.docx", {}, "Select recipients first."},
        {"mailings.previous", [](const Clicked&) {}, "review.docx", {}, "Select recipients first."},
        {"mailings.next", [](const Clicked&) {}, "review.docx", {}, "Select recipients first."},
        {"view.darkMode", [](const Clicked& c) { EXPECT_TRUE(c.view.dark_mode); }},
        {"view.split", [](const Clicked& c) { EXPECT_TRUE(c.view.split_view); }},
        {"view.focus", [](const Clicked& c) { EXPECT_TRUE(c.view.focus_mode); }},
        {"view.gridlines", [](const Clicked& c) { EXPECT_FALSE(c.view.table_gridlines); }},
        {"table.viewGridlines", [](const Clicked& c) { EXPECT_FALSE(c.view.table_gridlines); }},
        // tables.docx's first table has even rows already: distributing them changes
        // nothing and takes no undo step.
        {"table.distributeRows", [](const Clicked& c) { EXPECT_EQ(first_table(c).rows.size(), 3U); }, kTables,
         caret_in_middle_cell},

        {"view.printLayout",
         [](const Clicked& c) {
             EXPECT_EQ(c.view.view_mode, ViewMode::PrintLayout);
             // Print Layout has to leave read mode too, so the setup turns on both a different
             // view mode and read mode, and the check looks at both.
             EXPECT_FALSE(c.view.read_mode);
         },
         "review.docx",
         [](Clicked& c) {
             c.view.view_mode = ViewMode::Draft;
             c.view.read_mode = true;
         }},
        {"view.vertical", [](const Clicked& c) { EXPECT_EQ(c.view.pages_across, 1U); }, "review.docx",
         [](Clicked& c) { c.view.pages_across = 2; }},
        {"view.webLayout", [](const Clicked& c) { EXPECT_EQ(c.view.view_mode, ViewMode::WebLayout); }},
        {"view.draft", [](const Clicked& c) { EXPECT_EQ(c.view.view_mode, ViewMode::Draft); }},
        {"view.outline", [](const Clicked& c) { EXPECT_EQ(c.view.view_mode, ViewMode::Outline); }},
        {"outline.close", [](const Clicked& c) { EXPECT_EQ(c.view.view_mode, ViewMode::PrintLayout); }, "review.docx",
         [](Clicked& c) { c.view.view_mode = ViewMode::Outline; }},
        {"view.onePage", [](const Clicked& c) { EXPECT_EQ(c.view.fit_request, FitRequest::WholePage); }},
        {"view.pageWidth", [](const Clicked& c) { EXPECT_EQ(c.view.fit_request, FitRequest::PageWidth); }},
        {"view.multiplePages", [](const Clicked& c) { EXPECT_EQ(c.view.pages_across, 2U); }},
        {"view.sideToSide", [](const Clicked& c) { EXPECT_EQ(c.view.pages_across, kSideToSidePages); }},
        {"view.readMode", [](const Clicked& c) { EXPECT_TRUE(c.view.read_mode); }},
        {"view.readingRoom",
         [](const Clicked& c) {
             EXPECT_TRUE(c.view.reading_room);
             // The command also brings its own tab to the front, so the ribbon's state is checked
             // beside the view's.
             EXPECT_EQ(c.ribbon.current_tab, "Reading Room");
         }},
        {"view.zoomIn", [](const Clicked& c) { EXPECT_FLOAT_EQ(c.view.zoom, 1.1F); }},
        {"view.zoomOut", [](const Clicked& c) { EXPECT_FLOAT_EQ(c.view.zoom, 0.9F); }},
        {"outline.collapse", [](const Clicked& c) { EXPECT_EQ(c.view.outline.collapsed, std::set<std::size_t>{1}); }},
        {"outline.expand", [](const Clicked& c) { EXPECT_TRUE(c.view.outline.collapsed.empty()); }, "review.docx",
         [](Clicked& c) { c.view.outline.collapsed = {1}; }},
        {"outline.firstLineOnly", [](const Clicked& c) { EXPECT_TRUE(c.view.outline.first_line_only); }},
        {"outline.showFormatting", [](const Clicked& c) { EXPECT_TRUE(c.view.outline.show_formatting); }},
        {"review.readAloud", [](const Clicked& c) { EXPECT_TRUE(c.editor.read_aloud_child()); }, "review.docx",
         [](Clicked& c) {
             // Points the editor at a script from the test data in place of a real speech program.
             // Each parent_path() drops one component, so the script is found from the folder two
             // levels above the test data. The child must still be there when the check asks for
             // it after the click.
             c.editor.set_speech_program(std::filesystem::path(VORU_TEST_DATA).parent_path().parent_path() /
                                         "editor/core/tests/data/slow_speech.sh");
         }},
        {"review.nextComment",
         [](const Clicked& c) {
             // Comments are found by their id, which is text. Going forward from the selected word
             // in the second paragraph, the next one is the comment with id "0".
             const auto reference = find_comment_reference(c.editor, "0");
             // The lookup may find nothing, and the next line reads through its result, so this
             // has to stop the check first.
             ASSERT_TRUE(reference);
             EXPECT_EQ(c.editor.selection()->focus, body_place(reference->first, reference->second));
         }},
        {"review.previousComment",
         [](const Clicked& c) {
             // The setup puts the caret at the start of block 5, and the nearest comment before
             // that place is the one with id "2".
             const auto reference = find_comment_reference(c.editor, "2");
             ASSERT_TRUE(reference);
             EXPECT_EQ(c.editor.selection()->focus, body_place(reference->first, reference->second));
         },
         "review.docx", [](Clicked& c) { caret_at(c, 5, 0); }},
        // The changes of the paragraph before it are in one kept as written (its run
        // property change is not modelled), which the change list does not reach.
        {"review.nextChange", [](const Clicked& c) { EXPECT_EQ(focus_block(c), 4U); }},
        {"review.previousChange", [](const Clicked& c) { EXPECT_EQ(focus_block(c), 4U); }, "review.docx",
         [](Clicked& c) { caret_at(c, 5, 0); }},
        {"references.nextFootnote",
         [](const Clicked& c) {
             // The caret starts at the very beginning of the document, so the next footnote is the
             // first in the list. at(0) throws if the fixture has no footnotes, where an index
             // would read past the end.
             const auto first = note_reference_positions(c.editor, docx::NoteKind::Footnote).at(0);
             EXPECT_EQ(c.editor.selection()->focus.pos, docx::Pos(first.first, first.second));
         },
         "notes.docx", [](Clicked& c) { caret_at(c, 0, 0); }},
        {"fields.next", [](const Clicked& c) { EXPECT_EQ(fields_in_selection(c.editor).size(), 1U); }, "fields.docx",
         [](Clicked& c) { c.select_text("An external"); }},
        {"fields.previous", [](const Clicked& c) { EXPECT_EQ(fields_in_selection(c.editor).size(), 1U); },
         "fields.docx", [](Clicked& c) { c.select_text("within one percent"); }},
        // Sorting needs paragraphs to sort: the selection lies in one.
        {"para.sort", [](const Clicked&) {}, "review.docx", {}, kSelectParagraphsToSort},
        {"Close Reading Room", [](const Clicked& c) { EXPECT_FALSE(c.view.reading_room); }, "review.docx",
         [](Clicked& c) { c.view.reading_room.emplace(); }},
        {"Text spacing",
         [](const Clicked& c) {
             // Guards the line below, which reads through the optional. The setup opens the
             // reading room because the option is kept inside its state and has nowhere to go
             // without it.
             ASSERT_TRUE(c.view.reading_room);
             EXPECT_TRUE(c.view.reading_room->wide_text_spacing);
         },
         "review.docx", [](Clicked& c) { c.view.reading_room.emplace(); }},
        {"mailings.highlightFields", [](const Clicked& c) { EXPECT_TRUE(c.view.merge_field_shading); }},
    };
}

// Commands that ask the shell for a pane or a file action.
const std::map<std::string_view, UiRequest>& requested() {
    // Built on the first call and shared by both uses after that, so the iterator the main test
    // gets from one call can be compared with the end() of another. Several commands may open the
    // same pane, while each command has one row. Most values are a bare action or pane that
    // converts to a request; "mailings.finish" also names the section to show.
    static const std::map<std::string_view, UiRequest> requests = {
        {"file.new", FileAction::NewDocument},
        {"file.open", FileAction::Open},
        {"file.saveAs", FileAction::SaveAs},
        {"file.options", FileAction::Options},
        {"file.print", FileAction::Print},
        {"file.saveTemplate", FileAction::SaveAsTemplate},
        {"file.exportPng", FileAction::ExportPng},
        {"file.share", FileAction::Share},
        {"insert.picture", FileAction::InsertPicture},
        {"insert.textFromFile", FileAction::TextFromFile},
        {"file.recover", PaneKind::Recover},
        {"file.versions", PaneKind::Recover},
        {"file.inspect", PaneKind::Info},
        {"file.compatibility", PaneKind::Info},
        {"file.accessibility", PaneKind::Accessibility},
        {"file.properties", PaneKind::DocumentProperties},
        {"tools.templates", PaneKind::Templates},
        {"edit.find", PaneKind::Find},
        {"edit.replace", PaneKind::Replace},
        {"para.indents", PaneKind::ParagraphSettings},
        {"styles.inspector", PaneKind::StyleInspector},
        {"insert.coverPage", PaneKind::CoverPage},
        {"insert.symbol", PaneKind::Symbol},
        {"insert.link", PaneKind::Link},
        {"insert.bookmark", PaneKind::Bookmark},
        {"insert.crossReference", PaneKind::CrossReference},
        {"insert.signatureLine", PaneKind::SignatureLine},
        {"insert.header", PaneKind::HeaderAndFooter},
        {"insert.footer", PaneKind::HeaderAndFooter},
        {"insert.pageNumber", PaneKind::HeaderAndFooter},
        {"insert.textBox", PaneKind::TextBox},
        {"Check box options", PaneKind::CheckBoxOptions},
        {"Edit text", PaneKind::TextBox},
        {"review.wordCount", PaneKind::WordCount},
        {"review.comments", PaneKind::Comments},
        {"review.newComment", PaneKind::Comments},
        {"review.changes", PaneKind::Changes},
        {"review.restrict", PaneKind::RestrictEditing},
        {"view.altTextPane", PaneKind::AltTextAndCrop},
        {"styles.pane", PaneKind::Styles},
        {"table.altText", PaneKind::AltTextAndCrop},
        {"picture.altText", PaneKind::AltTextAndCrop},
        {"picture.crop", PaneKind::AltTextAndCrop},
        {"view.navigationPane", PaneKind::Navigation},
        {"references.footnote", PaneKind::FootnotesAndEndnotes},
        {"references.endnote", PaneKind::FootnotesAndEndnotes},
        {"references.notes", PaneKind::FootnotesAndEndnotes},
        {"references.caption", PaneKind::InsertCaption},
        {"references.markEntry", PaneKind::MarkIndexEntry},
        {"references.markCitation", PaneKind::MarkCitation},
        {"references.citation", PaneKind::CitationsAndSources},
        {"references.sources", PaneKind::CitationsAndSources},
        {"design.pageBorders", PaneKind::PageBorders},
        {"mailings.envelopes", PaneKind::Envelopes},
        {"mailings.labels", PaneKind::Labels},
        {"mailings.editRecipients", PaneKind::MailMerge},
        {"mailings.addressBlock", PaneKind::MailMerge},
        {"mailings.greetingLine", PaneKind::MailMerge},
        {"mailings.insertField", PaneKind::MailMerge},
        {"mailings.rules", PaneKind::MailMerge},
        {"mailings.matchFields", PaneKind::MailMerge},
        {"mailings.findRecipient", PaneKind::MailMerge},
        {"mailings.checkErrors", PaneKind::MailMerge},
        {"mailings.finish", ShowPane{.kind = PaneKind::MailMerge, .section = "Finish"}},
        {"table.fromText", PaneKind::ConvertTableAndText},
        {"table.toText", PaneKind::ConvertTableAndText},
        {"table.properties", PaneKind::TableProperties},
        {"table.cellMargins", PaneKind::TableProperties},
        {"table.sort", PaneKind::Sort},
        {"table.formula", PaneKind::Formula},
    };
    return requests;
}

// The row of a control's label, else of its key.
const Effect* find_effect(const std::vector<Effect>& effects, std::string_view label, std::string_view key) {
    // The label goes first because it is the more exact key: "Align to top of cell" finds its own
    // row although two other buttons have the same command. The style options have no rows under
    // their labels and fall through to the shared "table.look".
    auto found = std::ranges::find(effects, label, &Effect::key);
    if (found == effects.end()) found = std::ranges::find(effects, key, &Effect::key);
    // Points into the vector passed in, so the caller has to keep that vector alive and unchanged
    // while it uses the row.
    return found == effects.end() ? nullptr : &*found;
}

// Uses EXPECT, so a difference is recorded and the loop goes on to the next control. Both numbers
// have to be taken just before the click.
void expect_unchanged(Clicked& c, std::uint64_t revision, std::size_t undo_steps) {
    EXPECT_EQ(c.editor.revision(), revision);
    EXPECT_EQ(c.editor.undo_stack().size(), undo_steps);
}

TEST(EveryRibbonControl, DoesWhatItsLabelSaysOnAFixture) {
    // Kept for the whole test, since the rows are used through pointers and the loops at the end
    // go over them again.
    const std::vector<Effect> edits = document_effects();
    const std::vector<Effect> views = view_effects();
    std::set<std::string_view> seen;
    for (const RibbonControl* control : executor_controls()) {
        const std::string_view key = key_of(*control);
        SCOPED_TRACE(std::string(control->label) + " (" + std::string(key) + ")");
        // Both names are noted because a row may be keyed by either one. This comes before the
        // count of effects below, so a control that fails there does not also make its rows look
        // left over.
        seen.insert(key);
        seen.insert(control->label);
        const Effect* edit = find_effect(edits, control->label, key);
        const Effect* view = find_effect(views, control->label, key);
        // Looked up by key only. A control without a command is still found by its label, since
        // key_of falls back to it, as with "Check box options".
        const auto request = requested().find(key);
        // Counts the tables that know the control. A new control without a row gives 0 and one
        // listed as both an edit and a request gives 2; both fail, so each control ends up with a
        // single definite expectation.
        if (int(edit != nullptr) + int(view != nullptr) + int(request != requested().end()) != 1) {
            ADD_FAILURE() << "each control needs exactly one expected effect";
            continue;
        }
        const Effect* effect = edit ? edit : view;
        // A control that only makes a request has no row with a fixture, so it runs on review.docx
        // with the word selected.
        Clicked clicked(effect ? effect->fixture : "review.docx");
        if (effect && effect->setup) effect->setup(clicked);
        // Stops when the setup failed an ASSERT, since the click would then start from the wrong
        // state. HasFatalFailure covers the whole test so far, so a failed ASSERT in an earlier
        // control's check also ends the loop here.
        ASSERT_FALSE(HasFatalFailure());
        // Drops messages from the setup, so the status compared below can only come from the
        // click.
        clicked.editor.clear_status();
        // The starting point is taken after the setup and right before the click. Taken earlier,
        // it would charge the setup's edits to the control.
        const std::uint64_t revision = clicked.editor.revision();
        const std::size_t undo_steps = clicked.editor.undo_stack().size();
        const std::string before = clicked.saved_main_part();

        const bool handled = clicked.click(*control);
        EXPECT_TRUE(handled);
        // A control that only makes a request has no row, so it must leave no message at all.
        EXPECT_EQ(clicked.editor.status_message(), effect ? effect->status : std::nullopt);
        const std::vector<UiRequest> requests = clicked.taken();
        if (request != requested().end()) {
            // Compares the whole list, so a second request or a repeated one fails as well as a
            // wrong one.
            EXPECT_EQ(requests, std::vector<UiRequest>{request->second});
        } else {
            // A command that edits or changes the view has to do it directly, without also opening
            // a pane or starting a file action.
            EXPECT_TRUE(requests.empty());
        }
        if (edit) {
            // The revision may rise by more than one within a click, so this asks only that it
            // rose, while the undo stack below is held to an exact number.
            EXPECT_GT(clicked.editor.revision(), revision);
            EXPECT_EQ(clicked.editor.undo_stack().size(), undo_steps + (edit->undo_step ? 1 : 0));
            // Change tracking is a setting: the main part stays as it was.
            if (key != "review.trackChanges") {
                EXPECT_NE(clicked.saved_main_part(), before);
            }
        } else {
            // A view command must not leave the document looking edited, nor put a step on the
            // undo stack that would undo nothing.
            expect_unchanged(clicked, revision, undo_steps);
            EXPECT_EQ(clicked.saved_main_part(), before);
        }
        if (effect) effect->check(clicked);
    }
    // Every row of the tables belongs to a control: none is left over from one removed.
    for (const std::vector<Effect>* effects : {&edits, &views})
        for (const Effect& effect : *effects) EXPECT_TRUE(seen.contains(effect.key)) << effect.key;
    // A request row left behind by a removed command would go unnoticed in the loop above, which
    // starts from the controls and not from the rows.
    for (const auto& [key, request] : requested()) EXPECT_TRUE(seen.contains(key)) << key;
}

// With the document read-only, every control the gate of its bound command refuses says
// why and changes nothing; the ones it lets through change nothing in the document either.
TEST(EveryRibbonControl, ChangesNothingInAReadOnlyDocument) {
    for (const RibbonControl* control : executor_controls()) {
        const std::string_view key = key_of(*control);
        SCOPED_TRACE(std::string(control->label) + " (" + std::string(key) + ")");
        // A fresh copy for each control, with the word selected but none of the row setups: here
        // it matters only that nothing changes, not what the command would do.
        Clicked clicked("review.docx");
        set_document_protection(clicked.editor, docx::DocumentProtection::ReadOnly);
        // Were the protection not in force, the rest would test ordinary clicks, so the test ends
        // at once.
        ASSERT_TRUE(clicked.editor.editing_blocked());
        // Opened so that closing it is something a click could really do. For a refused control,
        // the check below that it is still open shows that the view was left alone too.
        clicked.view.reading_room.emplace();
        // A path with no program behind it, so that a click on reading aloud starts no speech
        // during the test.
        clicked.editor.set_speech_program("/nonexistent/speech");
        clicked.editor.clear_status();
        // Taken after the protection is set, so that whatever setting it did to the revision or
        // the undo stack is not blamed on the click.
        const std::uint64_t revision = clicked.editor.revision();
        const std::size_t undo_steps = clicked.editor.undo_stack().size();
        const std::string before = clicked.saved_main_part();
        // The command that runs can differ from the one named in the control, as the binding is
        // chosen by command and label together. The gate is asked about the bound command, and
        // about the control's own where there is no binding.
        const std::optional<BoundCommand> bound = control_binding(control->command, control->label);
        // Asked before the click, so the answer belongs to the same state of the editor that the
        // click will meet.
        const bool refused = command_refusal(clicked.editor, bound ? bound->id : control->command).has_value();

        const bool handled = clicked.click(*control);
        // Only refused controls have a fixed result and message. Those let through may succeed or
        // leave a message of their own, so they are held just to the two checks below.
        if (refused) {
            EXPECT_FALSE(handled);
            EXPECT_EQ(clicked.editor.status_message(), kDocumentProtected);
            EXPECT_TRUE(clicked.view.reading_room);
        }
        // Applies to refused and permitted controls alike: a command that passes the gate may
        // change the view or ask for a pane, but not the protected document.
        expect_unchanged(clicked, revision, undo_steps);
        EXPECT_EQ(clicked.saved_main_part(), before);
    }
}

}  // namespace
}  // namespace voru
