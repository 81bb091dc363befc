#pragma once
// Headless frames that draw one drop-down body in a window at the screen's top left and
// click on it where a test says.

#include "platform/headless_gui.hpp"
#include "voru/editor/tests/editor_test_support.hpp"
#include "voru/ribbon/executor/button_executor.hpp"
#include "voru/ribbon/model/ribbon_state.hpp"

#include <functional>
#include <imgui.h>

namespace voru::test {

class DropdownHarness {
public:
    explicit DropdownHarness(std::string_view content) : editor(editor_of(content)) {}

    platform::GuiContext context;
    Editor editor;
    RibbonState state;
    LayoutSession layout{context.text()};
    UiRequests requests;
    ViewSettings view;
    bool acted = false;
    ImVec2 start;  // where the body's first item goes

    // What a gallery's choice acts on.
    ButtonTarget target() { return {state, editor, layout, requests, view}; }

    // One frame of `body` with the pointer at `at` and the primary button as given.
    void frame(const std::function<void()>& body, ImVec2 at = {1500, 1100}, bool down = false) {
        context.io().MousePos = at;
        context.io().MouseDown[0] = down;
        platform::run_headless_frame(context, {}, [&](platform::GuiContext&, const platform::FrameRegion&) {
            ImGui::SetNextWindowPos({0, 0});
            ImGui::SetNextWindowSize({220, 1200});
            ImGui::Begin("dropdown", nullptr, ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoSavedSettings);
            start = ImGui::GetCursorScreenPos();
            body();
            ImGui::End();
        });
    }
    void click(const std::function<void()>& body, ImVec2 at) {
        frame(body);
        frame(body, at, true);
        frame(body, at, false);
    }
};

}  // namespace voru::test
