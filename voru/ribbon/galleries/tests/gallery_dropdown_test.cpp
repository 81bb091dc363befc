#include "voru/ribbon/galleries/control_dropdowns.hpp"

#include "docx/drawings/new_pictures.hpp"
#include "platform/headless_gui.hpp"
#include "voru/editor/tests/editor_test_support.hpp"
#include "voru/ribbon/tests/ribbon_test_support.hpp"

#include <gtest/gtest.h>
#include <imgui_internal.h>

namespace voru {
namespace {

// The picture size control opens its drop-down under it with the selected picture's size;
// a second press on the control closes it, and the click that ends that press does not
// open it again. A control without a drop-down is left to the executor.
TEST(GalleryDropdown, PictureSizeOpensWithTheSizeAndClosesOnASecondClick) {
    Editor editor = test::editor_of("<w:p>" + docx::inline_picture_run_xml("rId5", 4 * 360000, 3 * 360000, 1, "p.png") +
                                    "</w:p>");
    editor.select_exactly(Selection{test::body_place(0, 0), test::body_place(0, 1)});
    const RibbonControl& size = test::control_labelled("Picture format", "Width and height");
    EXPECT_TRUE(opens_gallery_dropdown(size));
    EXPECT_TRUE(opens_gallery_dropdown(test::control_labelled("Table design", "Table style")));
    EXPECT_FALSE(opens_gallery_dropdown(test::control_labelled("Home", "Bold")));
    RibbonState ribbon;
    platform::GuiContext gui;
    LayoutSession layout{gui.text()};
    UiRequests requests;
    ViewSettings view;
    const ButtonTarget target{ribbon, editor, layout, requests, view};
    // One frame of a stand-in for the control at the window's corner and its drop-down;
    // whether a popup is open after it.
    const auto frame = [&](bool down) {
        gui.io().MousePos = {20, 15};
        gui.io().MouseDown[0] = down;
        platform::run_headless_frame(gui, {}, [&](platform::GuiContext&, const platform::FrameRegion&) {
            ImGui::SetNextWindowPos({0, 0});
            ImGui::SetNextWindowSize({300, 200});
            ImGui::Begin("strip", nullptr, ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoSavedSettings);
            const bool clicked = ImGui::Button("control", {60, 30});
            EXPECT_FALSE(gallery_dropdown(size, clicked, target, ControlState{}));
            ImGui::End();
        });
        return !GImGui->OpenPopupStack.empty();
    };
    const auto click = [&] {
        frame(true);
        return frame(false);
    };
    EXPECT_FALSE(frame(false));
    EXPECT_TRUE(click());
    EXPECT_EQ(ribbon.picture_size, (std::pair<float, float>{4, 3}));
    EXPECT_TRUE(frame(false)) << "it stays open";
    EXPECT_FALSE(click());
    EXPECT_FALSE(frame(false));
    EXPECT_TRUE(editor.undo_stack().empty());
}

}  // namespace
}  // namespace voru
