// A ribbon button clicked in the document's chrome runs its command on the document.

#include "voru/editor/tests/editor_test_support.hpp"
#include "voru/ribbon/ribbon_records.hpp"
#include "voru/shell/tests/app_frames.hpp"
#include "voru/shell/tests/ribbon_clicks.hpp"

#include <gtest/gtest.h>

namespace voru {
namespace {

TEST(RibbonButtonClick, BoldOnTheHomeTabBoldsTheSelection) {
    test::Frames frames;
    App& app = frames.app;
    app.editor.emplace(test::editor_of(test::para("Hello world")));
    test::select(*app.editor, test::body_place(0, 0), test::body_place(0, 5));
    // The search leaves the pointer hovering over the button, which is why the click below takes
    // no position; moving the pointer in between would click elsewhere.
    const std::optional<ImVec2> bold = test::control_point(frames, test::control_labelled("Home", "Bold"), 2);
    ASSERT_TRUE(bold);
    test::click_here(frames);
    EXPECT_TRUE(app.editor->run_flag_active(docx::RunToggle::Bold));
    // Places 0 to 5 cover only "Hello", so " world" must have become a run of its own with no
    // properties.
    EXPECT_EQ(test::rpr_of(*app.editor, 0, " world"), "");
    EXPECT_EQ(app.editor->undo_stack.size(), 1U);
}

}  // namespace
}  // namespace voru
