#pragma once
// Headless frames of the page view in a scroll area, as the window shows it: the
// benchmarks of the page view scroll an open document through them.

#include "platform/gui_context.hpp"
#include "platform/headless_gui.hpp"
#include "voru/editor/core/editor.hpp"
#include "voru/view/page_view.hpp"

namespace bench {

class PageViewFrames {
public:
    // Without `with_page_view`, the frames hold the scroll area alone.
    PageViewFrames(voru::Editor& editor, bool with_page_view = true)
        : editor_(editor), with_page_view_(with_page_view) {}

    // One frame scrolled to `scroll` pixels from the top.
    void frame(float scroll) {
        const platform::HeadlessFrameInput input{.screen_min = {0, 0}, .screen_max = {1100, 860}};
        platform::run_headless_frame(context_, input, [&](platform::GuiContext& gui, const platform::FrameRegion& r) {
            ImGui::SetNextWindowPos(r.min);
            ImGui::SetNextWindowSize({r.max.x - r.min.x, r.max.y - r.min.y});
            ImGui::Begin("central", nullptr, ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoSavedSettings);
            ImGui::BeginChild("pages", {0, 0}, false, ImGuiWindowFlags_HorizontalScrollbar);
            if (with_page_view_) {
                const float top = ImGui::GetCursorPosY();
                voru::page_view_ui(gui, state_, editor_, 0);
                content_ = ImGui::GetCursorPosY() - top;
            }
            ImGui::SetScrollY(scroll);
            ImGui::EndChild();
            ImGui::End();
        });
    }

    // The height of the pages in the last frame.
    float content() const { return content_; }
    voru::PageViewState& state() { return state_; }

private:
    voru::Editor& editor_;
    bool with_page_view_;
    platform::GuiContext context_;
    voru::PageViewState state_;
    float content_ = 0;
};

}  // namespace bench
