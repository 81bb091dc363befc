/*
 * Exercises run formatting through the public editor calls and compares the resulting w:rPr markup
 * as text. A format chosen at a caret is followed from waiting list to typed run, while one given
 * to selected text is checked in the document and on the undo stack. The remaining tests cover how
 * underline and double underline interact, which run answers for a selection, and how font sizes
 * step.
 */
#include "docx/body/block_text.hpp"
#include "voru/editor/core/editor.hpp"
#include "voru/editor/tests/editor_test_support.hpp"

#include <gtest/gtest.h>

namespace voru {
namespace {

using docx::RunFormatChange;
using docx::RunToggle;
using test::body_place;
using test::editor_of;
using test::formatted_para;
using test::para;
using test::select;

// Returns a reference into the document, so it is fetched afresh after each edit and not kept.
const std::vector<docx::Run>& runs_of(const Editor& editor, std::size_t block) {
    return docx::test::paragraph_of(editor.document().body, block).runs;
}

TEST(RunFormatting, AtACaretTheFormatWaitsForTextTypedThere) {
    Editor editor = editor_of(para("plain"));
    editor.set_caret(body_place(0, 5), false);
    const std::string before = editor.document().body.block_xml(0);
    const std::uint64_t revision = editor.revision();

    editor.toggle_run_flag(RunToggle::Bold);
    editor.toggle_run_flag(RunToggle::Italic);
    // Choosing a format at a caret is not an edit: markup, undo stack and revision must all stay
    // as they were.
    EXPECT_EQ(editor.document().body.block_xml(0), before);
    EXPECT_TRUE(editor.undo_stack().empty());
    EXPECT_EQ(editor.revision(), revision);
    ASSERT_TRUE(editor.pending_format());
    EXPECT_EQ(editor.pending_format()->changes.size(), 2u);
    // The text at the caret is plain, so this answer can come only from the waiting toggle.
    EXPECT_TRUE(editor.run_flag_active(RunToggle::Bold));

    ASSERT_TRUE(editor.insert_text("ab"));
    // The typed text becomes a run of its own with both waiting formats, and typing uses the list
    // up.
    ASSERT_EQ(runs_of(editor, 0).size(), 2u);
    EXPECT_EQ(runs_of(editor, 0)[1].text, "ab");
    EXPECT_EQ(runs_of(editor, 0)[1].rpr, "<w:rPr><w:b/><w:i/></w:rPr>");
    EXPECT_FALSE(editor.pending_format());

    // Chosen at one place, then the caret moves: the text typed elsewhere stays plain,
    // and only what was chosen at the new place waits.
    editor.set_caret(body_place(0, 2), false);
    editor.toggle_run_flag(RunToggle::Bold);
    // Moving the caret is enough to drop the waiting bold, before anything else is chosen.
    editor.set_caret(body_place(0, 1), false);
    EXPECT_FALSE(editor.pending_format());
    editor.toggle_run_flag(RunToggle::Italic);
    ASSERT_EQ(editor.pending_format()->changes.size(), 1u);
    // The waiting italic belonged to offset 1. Text typed at offset 3 therefore joins the plain
    // run, giving "pla" + "x" + "in".
    editor.set_caret(body_place(0, 3), false);
    ASSERT_TRUE(editor.insert_text("x"));
    EXPECT_EQ(runs_of(editor, 0)[0].text, "plaxin");
    EXPECT_EQ(runs_of(editor, 0)[0].rpr, "");
}

TEST(RunFormatting, ValuesAreWrittenCheckedAndInvalidOnesChangeNothing) {
    struct Case {
        RunFormatChange change;
        const char* written;  // null: nothing changes
    };
    // Sizes are written in half-points after clamping: 10.25 rounds to 21, 2000 is held at 1638
    // and gives 3276, and 0.2 is raised to 1 and gives 2. Colours lose their leading hash signs
    // and become upper case, and any that are not six hex digits here are refused. Markup
    // characters in a highlight name are refused, but in a font name they are escaped.
    const Case cases[] = {
        {{RunFormatChange::Size{10.25F}}, R"(<w:sz w:val="21"/><w:szCs w:val="21"/>)"},
        {{RunFormatChange::Size{2000.0F}}, R"(<w:sz w:val="3276"/><w:szCs w:val="3276"/>)"},
        {{RunFormatChange::Size{0.2F}}, R"(<w:sz w:val="2"/>)"},
        {{RunFormatChange::Colour{"##00ff00"}}, R"(<w:color w:val="00FF00"/>)"},
        {{RunFormatChange::Colour{"12345"}}, nullptr},
        {{RunFormatChange::Colour{R"(000000"/><w:b/>)"}}, nullptr},
        {{RunFormatChange::Highlight{R"(yellow" x=")"}}, nullptr},
        {{RunFormatChange::Font{R"(A&B "C")"}}, R"(<w:rFonts w:ascii="A&amp;B &quot;C&quot;")"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.written ? c.written : "refused");
        // A new editor for each row keeps the undo count and the starting markup independent of
        // the rows before.
        Editor editor = editor_of(para("text"));
        select(editor, body_place(0, 0), body_place(0, 4));
        const std::string before = editor.document().body.block_xml(0);
        editor.apply_run_format(c.change);
        if (!c.written) {
            EXPECT_EQ(editor.document().body.block_xml(0), before);
            EXPECT_TRUE(editor.undo_stack().empty());
            // Nor does it wait at a caret.
            editor.set_caret(body_place(0, 1), false);
            editor.apply_run_format(c.change);
            EXPECT_FALSE(editor.pending_format());
            continue;
        }
        // Only a part of the properties is looked for, because one change can write further
        // elements or attributes beside it.
        EXPECT_NE(runs_of(editor, 0)[0].rpr.find(c.written), std::string::npos) << runs_of(editor, 0)[0].rpr;
        EXPECT_EQ(editor.undo_stack().size(), 1u);
        EXPECT_EQ(editor.selection(), (Selection{body_place(0, 0), body_place(0, 4)}));
    }
}

TEST(RunFormatting, UnderlineCountsADoubleUnderline) {
    // Over double-underlined text underline is on, so toggling removes the underline.
    Editor editor = editor_of(formatted_para(R"(<w:u w:val="double"/>)", "dd") + para("plain"));
    select(editor, body_place(0, 0), body_place(0, 2));
    EXPECT_TRUE(editor.run_flag_active(RunToggle::Underline));
    editor.toggle_run_flag(RunToggle::Underline);
    // The double underline was the only property, so the emptied w:rPr must disappear too.
    EXPECT_EQ(runs_of(editor, 0)[0].rpr, "");

    // A selection where only some runs are underlined switches underline on in one
    // step; the double underline stays.
    editor.undo();
    select(editor, body_place(0, 0), body_place(1, 5));
    EXPECT_FALSE(editor.run_flag_active(RunToggle::Underline));
    editor.toggle_run_flag(RunToggle::Underline);
    // The undo above took the first step off the stack, so the one counted here is the new toggle.
    EXPECT_EQ(editor.undo_stack().size(), 1u);
    // The double-underlined run already counts as underlined and is left alone; only the plain run
    // receives a single line.
    EXPECT_EQ(runs_of(editor, 0)[0].rpr, R"(<w:rPr><w:u w:val="double"/></w:rPr>)");
    EXPECT_EQ(runs_of(editor, 1)[0].rpr, R"(<w:rPr><w:u w:val="single"/></w:rPr>)");

    // At a caret after double underline was chosen, underline turns it off first.
    editor.undo();
    editor.set_caret(body_place(1, 0), false);
    editor.toggle_run_flag(RunToggle::DoubleUnderline);
    editor.toggle_run_flag(RunToggle::Underline);
    // The three changes are double on, double off and single on. The order matters because later
    // changes override earlier ones when the text is typed.
    ASSERT_EQ(editor.pending_format()->changes.size(), 3u);
    const auto& last = std::get<RunFormatChange::Toggle>(editor.pending_format()->changes[2].change);
    const auto& middle = std::get<RunFormatChange::Toggle>(editor.pending_format()->changes[1].change);
    EXPECT_EQ(middle.toggle, RunToggle::DoubleUnderline);
    EXPECT_FALSE(middle.on);
    EXPECT_EQ(last.toggle, RunToggle::Underline);
    EXPECT_TRUE(last.on);
}

// The Underline command, whichever way it is given: double underline becomes single in
// one step, single goes off, none becomes single.
TEST(RunFormatting, UnderlineCommandMakesADoubleUnderlineSingle) {
    struct Case {
        const char* rpr;
        const char* after;
    };
    // The first row is where this command differs from toggle_run_flag, which removes a double
    // underline. The other two rows behave as a plain toggle.
    const Case cases[] = {
        {R"(<w:u w:val="double"/>)", R"(<w:rPr><w:u w:val="single"/></w:rPr>)"},
        {R"(<w:u w:val="single"/>)", ""},
        {"", R"(<w:rPr><w:u w:val="single"/></w:rPr>)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rpr);
        Editor editor = editor_of(formatted_para(c.rpr, "dd"));
        select(editor, body_place(0, 0), body_place(0, 2));
        editor.toggle_underline();
        EXPECT_EQ(runs_of(editor, 0)[0].rpr, c.after);
        // One step even for double to single: removing the double line and adding the single one
        // separately would need two undos.
        EXPECT_EQ(editor.undo_stack().size(), 1u);
    }

    // At a caret after double underline was chosen, the text typed there is single.
    Editor editor = editor_of(para("plain"));
    editor.set_caret(body_place(0, 5), false);
    editor.toggle_run_flag(RunToggle::DoubleUnderline);
    editor.toggle_underline();
    // Both flags are asked, since the earlier choice of double underline is still in the waiting
    // list and has to be overruled by the later off.
    EXPECT_TRUE(editor.run_flag_active(RunToggle::Underline));
    EXPECT_FALSE(editor.run_flag_active(RunToggle::DoubleUnderline));
    ASSERT_TRUE(editor.insert_text("ab"));
    EXPECT_EQ(runs_of(editor, 0)[1].rpr, R"(<w:rPr><w:u w:val="single"/></w:rPr>)");
}

TEST(RunFormatting, ElementsSwitchOnTheirOwnValue) {
    // Both elements are present but switched off by their values, so testing only for presence
    // would take them for on.
    Editor editor = editor_of(formatted_para(R"(<w:b w:val="0"/><w:smallCaps w:val="false"/>)", "text"));
    select(editor, body_place(0, 0), body_place(0, 4));
    EXPECT_FALSE(editor.run_flag_active(RunToggle::Bold));
    editor.toggle_run_flag(RunToggle::Bold);
    editor.toggle_run_element("w:smallCaps");
    // Switching on replaces each old element with a bare one and does not add a second next to it.
    EXPECT_EQ(runs_of(editor, 0)[0].rpr, "<w:rPr><w:b/><w:smallCaps/></w:rPr>");
    editor.toggle_run_element("w:smallCaps");
    EXPECT_EQ(runs_of(editor, 0)[0].rpr, "<w:rPr><w:b/></w:rPr>");
    // Bold on, small capitals on and small capitals off are three separate steps.
    EXPECT_EQ(editor.undo_stack().size(), 3u);
}

TEST(RunFormatting, TheRunAtTheStartAnswersForTheSelection) {
    const std::string two_runs =
        R"(<w:p><w:r><w:t>ab</w:t></w:r><w:r><w:rPr><w:b/><w:sz w:val="20"/></w:rPr><w:t>cd</w:t></w:r></w:p>)";
    Editor editor = editor_of(two_runs + para("next"));
    const std::string bold = R"(<w:rPr><w:b/><w:sz w:val="20"/></w:rPr>)";

    // Offset 2 is where the plain run ends and the bold one begins. The selection covers only
    // "cd", so the bold run has to answer.
    select(editor, body_place(0, 2), body_place(0, 4));
    EXPECT_EQ(editor.selection_run_properties(), bold);
    // Across two paragraphs the run at the start still answers, here the plain "ab".
    select(editor, body_place(0, 0), body_place(1, 2));
    EXPECT_EQ(editor.selection_run_properties(), "");
    editor.set_caret(body_place(0, 3), false);
    EXPECT_EQ(editor.selection_run_properties(), bold);
    editor.pick_up_format();
    EXPECT_EQ(editor.format_painter(), bold);

    // Sizes and colours waiting at the caret show in the state the ribbon reads.
    auto state = editor.selection_format_state();
    ASSERT_TRUE(state);
    EXPECT_TRUE(state->bold);
    // w:sz holds half-points, so 20 means 10 points.
    EXPECT_EQ(state->size, 10.0F);
    // At a caret the new size only waits: the next ladder entry after 10 is 10.5, and the run
    // itself keeps its 10.
    editor.step_font_size(true);
    editor.apply_run_format({RunFormatChange::Colour{"#ff0000"}});
    // The state has to be read again because the earlier one is a copy that does not follow later
    // changes.
    state = editor.selection_format_state();
    EXPECT_EQ(state->size, 10.5F);
    EXPECT_EQ(state->colour, "FF0000");

    select(editor, body_place(0, 2), body_place(0, 4));
    editor.step_font_size(false);
    // The step down starts from the run's own 10 points and gives 9, written as 18. Had the
    // waiting 10.5 reached the text, the result would have been 10.
    EXPECT_EQ(runs_of(editor, 0)[1].rpr, R"(<w:rPr><w:b/><w:sz w:val="18"/><w:szCs w:val="18"/></w:rPr>)");
}

TEST(RunFormatting, FontSizesStepAlongTheLadder) {
    struct Case {
        float from;
        bool grow;
        float to;
    };
    // Covers both ends of the ladder and the gaps in it: 10.2 lies between entries, 100 comes back
    // down to the top entry, and 5 jumps up to the lowest one.
    const Case cases[] = {
        {8, false, 7},   {1.5F, false, 1},     {1, false, 1},      {72, true, 90},   {80, true, 90},
        {85, true, 100}, {10.2F, true, 10.5F}, {10.5F, false, 10}, {100, false, 72}, {5, true, 8},
    };
    for (const Case& c : cases)
        EXPECT_EQ(stepped_font_size(c.from, c.grow), c.to) << c.from << (c.grow ? " grown" : " shrunk");
}

}  // namespace
}  // namespace voru
