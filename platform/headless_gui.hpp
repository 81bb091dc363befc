#pragma once
// Frames of a GUI context without a window or renderer: the headless page summary and the
// GUI tests run the same frame code the window runs, and their draw data is discarded.

#include "platform/gui_context.hpp"

#include <functional>
#include <imgui.h>

namespace platform {

struct HeadlessFrameInput {
    ImVec2 screen_min{0, 0};
    ImVec2 screen_max{1600, 1200};
    float delta_time = 1.0F / 60.0F;
};

// The frame's root region: the whole screen rectangle of its input.
struct FrameRegion {
    ImVec2 min, max;
};

// Runs one frame: new frame, `body` with the context and the root region, render. A text
// system without glyph textures gets ones that nothing samples (glyphs are still rendered).
void run_headless_frame(GuiContext& context, const HeadlessFrameInput& input,
                        const std::function<void(GuiContext&, const FrameRegion&)>& body);

}  // namespace platform
