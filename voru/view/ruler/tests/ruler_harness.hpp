#pragma once
// A page view's layout with the ruler drawn over it in headless frames: the pointer and
// the buttons as a test puts them, the band at the top of the screen.

#include "voru/view/ruler/ruler.hpp"
#include "voru/view/tests/page_view_harness.hpp"

#include <string>
#include <string_view>

namespace voru::test {

class RulerHarness : public PageViewHarness {
public:
    explicit RulerHarness(std::string_view content, float zoom = 1) : PageViewHarness(content) {
        session.view.zoom = zoom;
        lay_out();
        editor.select_exactly(Selection{body_place(0, 0), body_place(0, 0)});
        ruler({1, 1});
    }

    RulerMemory memory;
    std::optional<double> hint_left;

    RulerGeometry geometry() const { return ruler_geometry(scene.frames.at(0), scene.view, 0); }

    // One frame with the pointer at `at` and the buttons as given.
    void ruler(ImVec2 at, bool left = false, bool right = false, bool ctrl = false) {
        ImGuiIO& io = context.io();
        io.MousePos = at;
        io.MouseDown[0] = left;
        io.MouseDown[1] = right;
        io.KeyCtrl = ctrl;
        const std::uint64_t revision = editor.revision();
        platform::run_headless_frame(context, {}, [&](platform::GuiContext&, const platform::FrameRegion&) {
            ImGui::SetNextWindowPos(ImVec2(0, 0));
            ImGui::SetNextWindowSize(ImVec2(1600, 1200));
            ImGui::Begin("window", nullptr, ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoSavedSettings);
            hint_left = paint_ruler(*ImGui::GetWindowDrawList(), editor, memory,
                                    {scene.frames, scene.layout.layout->blocks, scene.view, {0, 0, 1600, 1200}});
            ImGui::End();
        });
        if (editor.revision() != revision) lay_out();
    }
    void press(ImVec2 at, bool right = false) {
        ruler(at, !right, right);
        ruler(at);
    }
    // Held at `from`, moved to `to` in two steps, let go there.
    void drag_to(ImVec2 from, ImVec2 to, bool ctrl = false) {
        ruler(from, true, false, ctrl);
        ruler({(from.x + to.x) / 2, (from.y + to.y) / 2}, true, false, ctrl);
        ruler(to, true, false, ctrl);
        ruler(to, false, false, ctrl);
    }

    std::string ppr() const { return editor.document().body.blocks.at(0)->paragraph()->ppr.str(); }
};

}  // namespace voru::test
