/*
 * Runs the ribbon's drop-down code in headless GUI frames over a document that holds one picture.
 * Each frame may click a control, then draws the open drop-down and reports whether the click was
 * taken and whether something is open. The ribbon state and the GUI context last from frame to
 * frame, so the expected results depend on the order of the calls.
 */
#include "voru/ribbon/control_dropdowns.hpp"

#include "docx/drawings/new_pictures.hpp"
#include "platform/headless_gui.hpp"
#include "voru/editor/tests/editor_test_support.hpp"
#include "voru/ribbon/tests/ribbon_test_support.hpp"

#include <gtest/gtest.h>

namespace voru {
namespace {

// The picture size control opens its drop-down with the selected picture's size, a
// second click closes it, and a button that has no drop-down is left to the executor.
TEST(ControlDropdowns, PictureSizeOpensWithTheSizeAndClosesOnASecondClick) {
    // Drawing sizes in a document are in EMU, 360000 to the centimetre, so this picture is 4 cm
    // wide and 3 cm high. It is the only content of the paragraph and takes up one position, from
    // 0 to 1.
    Editor editor = test::editor_of("<w:p>" + docx::inline_picture_run_xml("rId5", 4 * 360000, 3 * 360000, 1, "p.png") +
                                    "</w:p>");
    editor.selection = Selection{test::body_place(0, 0), test::body_place(0, 1)};
    const RibbonControl& size = test::control_labelled("Picture format", "Width and height");
    const RibbonControl& bold = test::control_labelled("Home", "Bold");
    RibbonState ribbon;
    platform::GuiContext gui;
    // The click is handled before the drawing, so a drop-down that it opens is drawn in the same
    // frame. A null control means a frame without a click.
    const auto frame = [&](const RibbonControl* clicked) {
        bool toggled = false;
        bool open = false;
        platform::run_headless_frame(gui, {}, [&](platform::GuiContext&, const platform::FrameRegion&) {
            if (clicked) toggled = toggle_control_dropdown(*clicked, ribbon, editor);
            // Drawing is expected to return false in every frame, with the drop-down open or
            // closed, as nothing is chosen in it.
            EXPECT_FALSE(control_dropdown(ribbon, editor));
            open = ribbon.open_dropdown != nullptr;
        });
        return std::pair{toggled, open};
    };
    // The extra parentheses keep the comma inside the braces from splitting the macro's arguments.
    EXPECT_EQ(frame(&bold), (std::pair{false, false}));
    EXPECT_EQ(frame(&size), (std::pair{true, true}));
    // The size is filled in on opening, in centimetres: 4 * 360000 EMU gives 4.
    EXPECT_EQ(ribbon.picture_size, (std::pair<float, float>{4, 3}));
    // The open drop-down is remembered by the address of its control record, so the record has to
    // outlive the ribbon state.
    EXPECT_EQ(ribbon.open_dropdown, &size);
    // A frame without a click leaves it open; only the second click on the same control, in the
    // next check, closes it.
    EXPECT_EQ(frame(nullptr), (std::pair{false, true}));
    EXPECT_EQ(frame(&size), (std::pair{true, false}));
    // Opening and closing must not add a step to undo.
    EXPECT_TRUE(editor.undo_stack.empty());
}

}  // namespace
}  // namespace voru
