// The button executor: each kind of arm on a small document, the editing gate, the
// controls run by their label, and the view arithmetic of zoom and read mode.

#include "platform/gui_context.hpp"
#include "voru/editor/objects/picture_commands.hpp"
#include "voru/editor/tests/editor_test_support.hpp"
#include "voru/ribbon/controls/control_state.hpp"
#include "voru/ribbon/executor/button_executor.hpp"
#include "voru/ribbon/tests/ribbon_test_support.hpp"
#include "voru/editor/format/paragraphs/block_sort.hpp"

#include <functional>
#include <gtest/gtest.h>
#include <regex>

namespace voru {
namespace {

using test::body_place;

// The enforcement attribute matters in each of these: without it the file merely records the kind
// of restriction and does not apply it.
constexpr const char* kReadOnly = R"(<w:documentProtection w:edit="readOnly" w:enforcement="1"/>)";
constexpr const char* kCommentsOnly = R"(<w:documentProtection w:edit="comments" w:enforcement="1"/>)";
constexpr const char* kTrackedChangesOnly = R"(<w:documentProtection w:edit="trackedChanges" w:enforcement="1"/>)";
constexpr const char* kFormsOnly = R"(<w:documentProtection w:edit="forms" w:enforcement="1"/>)";

// "Hello world" with "Hello" selected, and what a click needs around it.
struct Clicks {
    platform::GuiContext gui;  // the clipboard
    RibbonState ribbon;
    Editor editor;
    // Members are built in the order they are declared, so `gui` has to stay above the session
    // that takes its text system from it.
    LayoutSession layout{gui.text()};
    UiRequests requests;
    ViewSettings view;

    explicit Clicks(std::string_view content = test::para("Hello world"),
                    std::optional<std::string_view> settings = std::nullopt)
        : editor(test::editor_of(content, settings)) {
        // Offsets 0 to 5 of the first block cover "Hello". Tests that need a caret or a table cell
        // set their own selection afterwards.
        test::select(editor, body_place(0, 0), body_place(0, 5));
    }

    // Builds a bare control from a command and a label. That is enough here, because
    // run_button_command finds the binding from these two alone and never looks at the kind or
    // size.
    bool click(CommandId command, std::string_view label = "") {
        const RibbonControl control{.label = label, .command = command};
        return run_button_command({ribbon, editor, layout, requests, view}, control);
    }
    // Takes until the queue has nothing more to give, so the requests returned here are no longer
    // waiting when a test calls this again.
    std::vector<UiRequest> taken() {
        std::vector<UiRequest> out;
        while (std::optional<UiRequest> request = requests.take()) out.push_back(*request);
        return out;
    }
};

// Every row gets a fresh document and view, so the rows can stand in any order. The loop compares
// the result, the queued requests, the undo steps and the status message for each of them; a row's
// own check adds what is particular to its command.
TEST(ButtonExecutor, EachKindOfArm) {
    struct Case {
        CommandId command;
        // What run_button_command returns. True means that the command was found and run, not that
        // it changed something: "table.shading" is handled and still leaves the text alone.
        bool handled;
        std::vector<UiRequest> requests;
        // Counted from an empty undo stack, so this is exactly what the one click added.
        std::size_t undo_steps;
        std::function<void(const Editor&, const ViewSettings&)> check;
    };
    // Looks only at the text; that no undo step was made is covered by the row's count of 0.
    const auto unchanged = [](const Editor& e, const ViewSettings&) {
        EXPECT_EQ(test::texts(e), std::vector<std::string>{"Hello world"});
    };
    const Case cases[] = {
        // Editing commands: one undo step each.
        {"format.bold",
         true,
         {},
         1,
         [](const Editor& e, const ViewSettings&) { EXPECT_TRUE(e.run_flag_active(docx::RunToggle::Bold)); }},
        {"para.alignCenter",
         true,
         {},
         1,
         [](const Editor& e, const ViewSettings&) { EXPECT_EQ(e.caret_alignment(), 1); }},
        {"insert.pageBreak",
         true,
         {},
         1,
         [](const Editor& e, const ViewSettings&) { EXPECT_EQ(test::texts(e), std::vector<std::string>{"\f world"}); }},
        {"text.nbsp",
         true,
         {},
         1,
         [](const Editor& e, const ViewSettings&) {
             // The no-break space takes the place of the selected "Hello". The ordinary space
             // before "world" was not selected and stays, so two different spaces stand side by
             // side.
             EXPECT_EQ(test::texts(e), std::vector<std::string>{"\u00A0 world"});
         }},
        {"insert.dateTime",
         true,
         {},
         1,
         [](const Editor& e, const ViewSettings&) {
             // The inserted date depends on the day of the run, so only its shape is tested: a day
             // without a leading zero, a capitalised month name and a four-digit year. regex_match
             // wants the whole text to fit, which also proves that "Hello" was replaced and "
             // world" kept.
             EXPECT_TRUE(std::regex_match(test::texts(e).at(0), std::regex("[1-9][0-9]? [A-Z][a-z]+ [0-9]{4} world")))
                 << test::texts(e).at(0);
         }},
        // The format painter picks the selection's formatting up, with no undo step.
        {"edit.formatPainter",
         true,
         {},
         0,
         [](const Editor& e, const ViewSettings&) { EXPECT_TRUE(e.format_painter()); }},
        // View values: no undo step.
        {"view.ruler", true, {}, 0, [](const Editor&, const ViewSettings& v) { EXPECT_TRUE(v.ruler); }},
        {"table.viewGridlines",
         true,
         {},
         0,
         [](const Editor&, const ViewSettings& v) { EXPECT_FALSE(v.table_gridlines); }},
        {"view.sideToSide",
         true,
         {},
         0,
         [](const Editor&, const ViewSettings& v) {
             // Both values are needed: the number of pages side by side, and the request to fit
             // the zoom to them.
             EXPECT_EQ(v.pages_across, kSideToSidePages);
             EXPECT_EQ(v.fit_request, FitRequest::WholePage);
         }},
        {"view.draft",
         true,
         {},
         0,
         [](const Editor&, const ViewSettings& v) { EXPECT_EQ(v.view_mode, ViewMode::Draft); }},
        {"mailings.highlightFields",
         true,
         {},
         0,
         [](const Editor&, const ViewSettings& v) { EXPECT_TRUE(v.merge_field_shading); }},
        // Panes and file actions are queued for the shell.
        {"review.wordCount", true, {PaneKind::WordCount}, 0, unchanged},
        {"file.inspect", true, {PaneKind::Info}, 0, unchanged},
        {"file.print", true, {FileAction::Print}, 0, unchanged},
        {"insert.picture", true, {FileAction::InsertPicture}, 0, unchanged},
        {"mailings.envelopes", true, {PaneKind::Envelopes}, 0, unchanged},
        {"mailings.recipients", true, {PaneKind::MailMerge}, 0, unchanged},
        {"table.toText", true, {PaneKind::ConvertTableAndText}, 0, unchanged},
        // No arm: not handled, nothing happens.
        {"format.nothing", false, {}, 0, unchanged},
        {"Format.bold", false, {}, 0, unchanged},
        // A colour command without a colour chosen changes nothing.
        {"table.shading", true, {}, 0, unchanged},
        {"", false, {}, 0, unchanged},
    };
    for (const Case& c : cases) {
        // All rows share the same expectations below, so the trace is what names the failing
        // command.
        SCOPED_TRACE(c.command);
        Clicks clicks;
        EXPECT_EQ(clicks.click(c.command), c.handled);
        EXPECT_EQ(clicks.taken(), c.requests);
        EXPECT_EQ(clicks.editor.undo_stack().size(), c.undo_steps);
        // A command with nothing bound to it is still asked for a refusal. Editing is not blocked
        // here, so there is no reason to show and even the unhandled rows have to leave the
        // message unset.
        EXPECT_FALSE(clicks.editor.status_message());
        c.check(clicks.editor, clicks.view);
    }
}

TEST(ButtonExecutor, CutAndPasteGoThroughTheClipboardAsTheKeysDo) {
    Clicks clicks;
    EXPECT_TRUE(clicks.click("edit.cut"));
    EXPECT_EQ(test::texts(clicks.editor), std::vector<std::string>{" world"});
    // Read through ImGui rather than the editor, to show that the cut text reached the clipboard
    // shared with the keys.
    EXPECT_STREQ(ImGui::GetClipboardText(), "Hello");
    // After the cut the text is " world", six characters long, so offset 6 is its end and the
    // paste has to give " worldHello".
    clicks.editor.set_caret(body_place(0, 6), false);
    EXPECT_TRUE(clicks.click("edit.pasteText"));
    EXPECT_EQ(test::texts(clicks.editor), std::vector<std::string>{" worldHello"});
    // One step for the cut and one for the paste; moving the caret between them adds none.
    EXPECT_EQ(clicks.editor.undo_stack().size(), 2U);
}

// The button's rule is Ctrl+U's and the menu's: a double underline becomes a single
// one, which the next click takes off.
TEST(ButtonExecutor, UnderlineTurnsADoubleUnderlineSingle) {
    // The paragraph is just "Hello", so the selection made by the constructor covers all of the
    // underlined text.
    Clicks clicks(test::formatted_para(R"(<w:u w:val="double"/>)", "Hello"));
    EXPECT_TRUE(clicks.click("format.underline"));
    // Both flags are tested after the first click, since a rule that simply took the underline off
    // would also clear the double one.
    EXPECT_FALSE(clicks.editor.run_flag_active(docx::RunToggle::DoubleUnderline));
    EXPECT_TRUE(clicks.editor.run_flag_active(docx::RunToggle::Underline));
    EXPECT_TRUE(clicks.click("format.underline"));
    EXPECT_FALSE(clicks.editor.run_flag_active(docx::RunToggle::Underline));
}

TEST(ButtonExecutor, AProtectedDocumentRefusesEditingButtonsOnly) {
    struct Case {
        const char* settings;
        CommandId command;
        // Filled in only where the command is empty. Such a row is judged by the command its label
        // is bound to, which is why "Tab character" is refused like any typing.
        std::string_view label;
        // Serves twice: as the expected result of the click, and to choose between no status
        // message and the protection's sentence.
        bool runs;
    };
    const Case cases[] = {
        {kReadOnly, "format.bold", "", false},
        {kReadOnly, "edit.cut", "", false},
        {kReadOnly, "edit.pasteText", "", false},
        {kReadOnly, "insert.pageBreak", "", false},
        {kReadOnly, "", "Tab character", false},
        {kReadOnly, "", "Check box", false},
        {kReadOnly, "view.ruler", "", true},
        {kReadOnly, "file.print", "", true},
        {kReadOnly, "edit.copy", "", true},
        {kReadOnly, "review.wordCount", "", true},
        {kReadOnly, "review.newComment", "", false},
        {kCommentsOnly, "review.newComment", "", true},
        {kCommentsOnly, "review.nextComment", "", true},
        {kCommentsOnly, "review.trackChanges", "", false},
    };
    for (const Case& c : cases) {
        // Joins command, label and settings, because the same command appears under different
        // restrictions and some rows have no command at all.
        SCOPED_TRACE(std::string(c.command) + std::string(c.label) + c.settings);
        Clicks clicks(test::para("Hello world"), c.settings);
        // Opened so that the check further down can show that no row closes it.
        clicks.view.reading_room.emplace();
        EXPECT_EQ(clicks.click(c.command, c.label), c.runs);
        // Holds for the rows that run as well: none of them changes the body text or adds an undo
        // step, not even the new comment under comments-only protection.
        EXPECT_EQ(test::texts(clicks.editor), std::vector<std::string>{"Hello world"});
        EXPECT_TRUE(clicks.editor.undo_stack().empty());
        // Guards the last row above all, where a refused "review.trackChanges" must not have
        // switched tracking on.
        EXPECT_FALSE(clicks.editor.tracking());
        EXPECT_EQ(clicks.view.reading_room.has_value(), true);
        if (c.runs)
            EXPECT_FALSE(clicks.editor.status_message());
        else
            EXPECT_EQ(clicks.editor.status_message(),
                      "This document is protected. Review, Restrict editing turns it off.");
    }
}

// A control known by its label goes by the rule of the command it is bound to: under
// every restriction the tab shows these enabled, and a click opens the check box
// options, widens the Reading Room's text and leaves the Reading Room.
TEST(ButtonExecutor, LabelControlsThatChangeNoTextWorkUnderEveryRestriction) {
    for (const char* settings : {kReadOnly, kCommentsOnly, kTrackedChangesOnly, kFormsOnly}) {
        SCOPED_TRACE(settings);
        Clicks clicks(test::para("Hello world"), settings);
        clicks.view.reading_room.emplace();
        // Read once the Reading Room is open, because the facts are taken from the view and the
        // controls tested below include that room's own.
        const EditorFacts facts = read_editor_facts(clicks.editor, clicks.view);
        const auto click = [&](std::string_view tab, std::string_view label) {
            // Fetches the control from the ribbon's own records instead of making one up, so its
            // real command and label are what gets tested.
            const RibbonControl& control = test::control_labelled(tab, label);
            // Ties the drawn state to the executor: a control that looks enabled but is refused on
            // a click would fail here or in the caller's check of the result.
            EXPECT_TRUE(control_state(control, clicks.ribbon, clicks.editor, facts).enabled) << label;
            return run_button_command({clicks.ribbon, clicks.editor, clicks.layout, clicks.requests, clicks.view},
                                      control);
        };
        EXPECT_TRUE(click("Insert", "Check box options"));
        EXPECT_EQ(clicks.taken(), std::vector<UiRequest>{PaneKind::CheckBoxOptions});
        EXPECT_TRUE(click("Reading Room", "Text spacing"));
        ASSERT_TRUE(clicks.view.reading_room);
        EXPECT_TRUE(clicks.view.reading_room->wide_text_spacing);
        // Has to come last, since the text spacing before it needs an open room.
        EXPECT_TRUE(click("Reading Room", "Close Reading Room"));
        EXPECT_FALSE(clicks.view.reading_room);
        EXPECT_FALSE(clicks.editor.status_message());
        EXPECT_EQ(test::texts(clicks.editor), std::vector<std::string>{"Hello world"});
        EXPECT_TRUE(clicks.editor.undo_stack().empty());
    }
}

// While a merge preview shows a recipient's letter, editing buttons and typing are
// refused with the preview's sentence, under a restriction too; viewing still works.
TEST(ButtonExecutor, AMergePreviewRefusesEditingWithItsOwnSentence) {
    using Settings = std::optional<std::string_view>;
    // Runs once without a restriction and once under comments-only protection, to show that the
    // preview's refusal does not depend on the document's settings.
    for (const Settings settings : {Settings(), Settings(kCommentsOnly)}) {
        Clicks clicks(test::para("Hello world"), settings);
        // A kept body is what marks the preview as on, so a stub is enough and no merge has to be
        // run.
        test::EditorInternals::mail_merge(clicks.editor).kept_letter_body = "<w:document/>";
        EXPECT_FALSE(clicks.click("format.bold"));
        // This is not the protection's sentence, so in the second round it also proves that the
        // preview's reason comes before the restriction's.
        EXPECT_EQ(clicks.editor.status_message(), "Preview results is on. Turn it off to edit the letter.");
        // Comments-only protection alone would let this command run; the preview takes that
        // exception away.
        EXPECT_FALSE(clicks.click("review.newComment"));
        EXPECT_FALSE(clicks.editor.insert_text("x"));
        EXPECT_TRUE(clicks.click("view.ruler"));
        EXPECT_EQ(test::texts(clicks.editor), std::vector<std::string>{"Hello world"});
        EXPECT_TRUE(clicks.editor.undo_stack().empty());
        test::EditorInternals::mail_merge(clicks.editor).kept_letter_body.reset();
        // With the preview gone only the settings count: bold runs in the unrestricted document
        // and stays refused under comments-only protection.
        EXPECT_EQ(clicks.click("format.bold"), !settings.has_value());
    }
}

TEST(ButtonExecutor, ACheckBoxGoesInAtTheCaretButNotIntoACell) {
    Clicks body;
    body.editor.set_caret(body_place(0, 5), false);
    EXPECT_TRUE(body.click("", "Check box"));
    // The box stands at offset 5, where the caret was before the click, and is still found with
    // the caret now behind it.
    EXPECT_EQ(check_box_at_caret(body.editor), docx::Pos(0, 5));
    EXPECT_EQ(body.editor.undo_stack().size(), 1U);
    EXPECT_TRUE(body.editor.unsaved_parts());

    Clicks cell(test::table(test::row(test::cell(test::para("Cell")))));
    const Place in_cell = test::cell_place(0, 0, 0, 0, 1);
    cell.editor.select_exactly(Selection{in_cell, in_cell});
    // Taken after the cell is selected, so only the click could make the number differ.
    const std::uint64_t revision = cell.editor.revision();
    // The click counts as handled although nothing is inserted: the label was found, and the
    // status message tells the user why the box did not go in.
    EXPECT_TRUE(cell.click("", "Check box"));
    EXPECT_EQ(cell.editor.status_message(), kNotInTableCell);
    EXPECT_EQ(cell.editor.revision(), revision);
    EXPECT_TRUE(cell.editor.undo_stack().empty());
}

TEST(ButtonExecutor, ControlsRunByTheirLabel) {
    Clicks clicks;
    EXPECT_TRUE(clicks.click("", "Check box options"));
    EXPECT_TRUE(clicks.click("", "Edit text"));
    EXPECT_EQ(clicks.taken(), (std::vector<UiRequest>{PaneKind::CheckBoxOptions, PaneKind::TextBox}));

    // Each value differs from the one its control resets it to, so a click that did nothing would
    // show: 700 against 520 for the width, and 2 and 3 against 0.
    clicks.view.reading_room = ReadingRoom{.column_width = 700, .first_setting = 2, .second_setting = 3};
    EXPECT_TRUE(clicks.click("", "Line focus"));
    EXPECT_TRUE(clicks.click("", "Page colour"));
    EXPECT_TRUE(clicks.click("", "Column width"));
    // An ASSERT rather than an EXPECT, because the lines after it dereference the room.
    ASSERT_TRUE(clicks.view.reading_room);
    EXPECT_EQ(clicks.view.reading_room->second_setting, 0);
    EXPECT_EQ(clicks.view.reading_room->first_setting, 0);
    // The width of a freshly made ReadingRoom, which is where the reset takes its value from.
    EXPECT_EQ(clicks.view.reading_room->column_width, 520.0f);
    EXPECT_TRUE(clicks.click("", "Close Reading Room"));
    EXPECT_FALSE(clicks.view.reading_room);
    // Once it is closed its controls do nothing, but the click counts as handled.
    EXPECT_TRUE(clicks.click("", "Line focus"));
    EXPECT_FALSE(clicks.view.reading_room);
    // A label no control is run by: nothing to do.
    EXPECT_FALSE(clicks.click("", "Paste"));
}

TEST(ButtonExecutor, ZoomStepsByTenthsWithinItsRange) {
    // Each step ends on a whole tenth: 0.55 goes up to 0.7, not to 0.65. The range runs from 0.5
    // to 3.0, so 2.95 stops at 3.0, and a zoom already at its limit stays there while the click
    // still counts as handled.
    const std::tuple<float, bool, float> cases[] = {
        {0.55f, true, 0.7f}, {3.0f, true, 3.0f}, {0.5f, false, 0.5f}, {1.0f, false, 0.9f}, {2.95f, true, 3.0f},
    };
    for (const auto& [zoom, in, expected] : cases) {
        Clicks clicks;
        clicks.view.zoom = zoom;
        EXPECT_TRUE(clicks.click(in ? "view.zoomIn" : "view.zoomOut"));
        // Tenths such as 0.7 have no exact float form, so the comparison allows for rounding.
        EXPECT_FLOAT_EQ(clicks.view.zoom, expected) << zoom << (in ? " in" : " out");
    }
}

TEST(ButtonExecutor, ReadModeAndTheReadingRoomSwitchBack) {
    Clicks clicks;
    // Starts from a fit that read mode does not use, to show that leaving it asks for the page
    // width and does not bring the earlier request back.
    clicks.view.fit_request = FitRequest::WholePage;
    clicks.click("view.readMode");
    EXPECT_EQ(clicks.view.pages_across, 2U);
    EXPECT_EQ(clicks.view.fit_request, FitRequest::TwoPages);
    clicks.click("view.readMode");
    EXPECT_FALSE(clicks.view.read_mode);
    EXPECT_EQ(clicks.view.pages_across, 1U);
    EXPECT_EQ(clicks.view.fit_request, FitRequest::PageWidth);

    clicks.click("view.readingRoom");
    EXPECT_TRUE(clicks.view.reading_room);
    EXPECT_EQ(clicks.ribbon.current_tab, "Reading Room");
    // Moves to another tab before the second click: closing the room must leave the user on the
    // tab they are on.
    clicks.ribbon.current_tab = "View";
    clicks.click("view.readingRoom");
    EXPECT_FALSE(clicks.view.reading_room);
    EXPECT_EQ(clicks.ribbon.current_tab, "View");
}

TEST(ButtonExecutor, OutlineCollapseMarksTheHeadingAtTheCaret) {
    Clicks clicks(test::para("One") + test::table(test::row(test::cell(test::para("Cell")))));
    // The paragraph "One" is block 0, so the table is block 1 and the caret sits inside its only
    // cell.
    const Place in_cell = test::cell_place(1, 0, 0, 0, 1);
    clicks.editor.select_exactly(Selection{in_cell, in_cell});
    clicks.click("outline.collapse");
    // The outline records the index of the body block that holds the caret, here 1 for the table,
    // not a place within the cell.
    EXPECT_EQ(clicks.view.outline.collapsed, std::set<std::size_t>{1});
    clicks.click("outline.expand");
    // Expanding from the same caret has to find the same index again, or the entry would stay in
    // the set.
    EXPECT_TRUE(clicks.view.outline.collapsed.empty());
}

}  // namespace
}  // namespace voru
