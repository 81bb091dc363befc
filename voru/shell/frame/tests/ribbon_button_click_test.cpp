// A ribbon button clicked in the document's chrome runs its command on the document.

#include "voru/editor/tests/editor_test_support.hpp"
#include "voru/shell/tests/pointer_search.hpp"

#define GLFW_INCLUDE_NONE
#include <GLFW/glfw3.h>
#include <gtest/gtest.h>

namespace voru {
namespace {

// Presses and releases the pointer on a Home tab control of the strip's second row.
void click_home_control(test::Frames& frames, std::string_view label) {
    ASSERT_TRUE(test::control_point(frames, test::control_labelled("Home", label), 2)) << label;
    test::click_here(frames);
}

TEST(RibbonButtonClick, BoldOnTheHomeTabBoldsTheSelection) {
    test::Frames frames;
    App& app = frames.app;
    app.editor.emplace(test::editor_of(test::para("Hello world")));
    test::select(*app.editor, test::body_place(0, 0), test::body_place(0, 5));
    click_home_control(frames, "Bold");
    EXPECT_TRUE(app.editor->run_flag_active(docx::RunToggle::Bold));
    EXPECT_EQ(test::rpr_of(*app.editor, 0, " world"), "");
    EXPECT_EQ(app.editor->undo_stack().size(), 1U);
}

// Bold, Italic, Underline and Centre clicked with the pointer, then an undo, give the
// file that the same Editor operations called directly give. (The top bar's Undo button
// is not drawn yet, so the undo is the window's Ctrl+Z; Bullets has no operation yet.)
TEST(RibbonButtonClick, ClickedFormattingSavesAsTheEditorOperationsDo) {
    test::Frames frames;
    App& app = frames.app;
    app.editor.emplace(test::fixture_editor("plain.docx"));
    test::select_first(*app.editor, "ordinary");
    for (std::string_view label : {"Bold", "Italic", "Underline", "Centre"}) {
        click_home_control(frames, label);
        ASSERT_FALSE(::testing::Test::HasFatalFailure());
    }
    EXPECT_EQ(app.editor->caret_alignment(), 1);
    frames.frame({GLFW_KEY_Z}, true);
    EXPECT_EQ(app.editor->undo_stack().size(), 3U);

    Editor direct = test::fixture_editor("plain.docx");
    test::select_first(direct, "ordinary");
    direct.toggle_run_flag(docx::RunToggle::Bold);
    direct.toggle_run_flag(docx::RunToggle::Italic);
    direct.toggle_run_flag(docx::RunToggle::Underline);
    direct.set_alignment(1);
    direct.undo();
    EXPECT_EQ(app.editor->selection(), direct.selection());
    EXPECT_EQ(app.editor->caret_alignment(), 0) << "the undo took the centring back";
    for (const docx::RunToggle flag : {docx::RunToggle::Bold, docx::RunToggle::Italic, docx::RunToggle::Underline})
        EXPECT_TRUE(app.editor->run_flag_active(flag));
    EXPECT_EQ(test::saved_main_part(*app.editor), test::saved_main_part(direct));
}

}  // namespace
}  // namespace voru
