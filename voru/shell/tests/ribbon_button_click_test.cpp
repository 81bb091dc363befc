// A ribbon button clicked in the document's chrome runs its command on the document.

#include "voru/editor/tests/editor_test_support.hpp"
#include "voru/ribbon/ribbon_records.hpp"
#include "voru/shell/tests/app_frames.hpp"

#include <gtest/gtest.h>
#include <imgui_internal.h>

namespace voru {
namespace {

const RibbonControl& control_labelled(std::string_view tab_name, std::string_view label) {
    for (const RibbonTab& tab : ribbon_tabs())
        if (tab.name == tab_name)
            for (const RibbonGroup& group : tab.groups)
                for (const RibbonControl& control : group.controls)
                    if (control.label == label) return control;
    throw std::logic_error("no such control");
}

// The ribbon strip's window, as the last frame drew it.
const ImGuiWindow* strip_window() {
    for (const ImGuiWindow* window : ImGui::GetCurrentContext()->Windows)
        if (std::string_view(window->Name).starts_with("##top-panel/##ribbon-strip")) return window;
    return nullptr;
}

// Where the pointer hovers `control` in the strip's second row of controls: found by
// moving the pointer along the row, frame by frame, until the control's own item is
// hovered.
std::optional<ImVec2> second_row_point(test::Frames& frames, const RibbonControl& control) {
    frames.frame();
    const ImGuiWindow* strip = strip_window();
    if (!strip) return std::nullopt;
    const void* address = &control;
    const ImGuiID id = ImHashStr("##control", 0, ImHashData(&address, sizeof(address), strip->ID));
    // Below the group's space of 4, the first row of 32 and the gap of 2.
    const float y = strip->Pos.y + 4 + 32 + 2 + 16;
    for (float x = strip->Pos.x + 4; x < strip->Pos.x + strip->Size.x; x += 8) {
        frames.context.io().MousePos = {x, y};
        frames.frame();
        if (ImGui::GetCurrentContext()->HoveredId == id) return ImVec2{x, y};
    }
    return std::nullopt;
}

TEST(RibbonButtonClick, BoldOnTheHomeTabBoldsTheSelection) {
    test::Frames frames;
    App& app = frames.app;
    app.editor.emplace(test::editor_of(test::para("Hello world")));
    test::select(*app.editor, test::body_place(0, 0), test::body_place(0, 5));
    const std::optional<ImVec2> bold = second_row_point(frames, control_labelled("Home", "Bold"));
    ASSERT_TRUE(bold);
    ImGuiIO& io = frames.context.io();
    io.MouseDown[0] = true;
    frames.frame();
    io.MouseDown[0] = false;
    frames.frame();
    EXPECT_TRUE(app.editor->run_flag_active(docx::RunToggle::Bold));
    EXPECT_EQ(test::rpr_of(*app.editor, 0, " world"), "");
    EXPECT_EQ(app.editor->undo_stack.size(), 1U);
}

}  // namespace
}  // namespace voru
