/*
 * Drives one ImGui frame from input to finished draw data, with the caller's body run between
 * NewFrame and Render. Fonts and glyph textures are made ready first.
 */
#include "platform/headless_gui.hpp"

#include "platform/glyph_textures.hpp"

#include <algorithm>

namespace platform {

void run_headless_frame(GuiContext& context, const HeadlessFrameInput& input,
                        const std::function<void(GuiContext&, const FrameRegion&)>& body) {
    ImGuiIO& io = context.io();
    // An inverted rectangle gives a size of 0, not a negative one.
    io.DisplaySize = ImVec2(std::max(input.screen_max.x - input.screen_min.x, 0.0F),
                            std::max(input.screen_max.y - input.screen_min.y, 0.0F));
    // ImGui asserts that time moves forward between frames.
    io.DeltaTime = input.delta_time > 0 ? input.delta_time : 1.0F / 60.0F;
    // As the window's renderer does: pages of small text hold more vertices than 16-bit
    // indices reach.
    io.BackendFlags |= ImGuiBackendFlags_RendererHasVtxOffset;
    if (!context.text().has_glyph_textures()) context.text().set_glyph_textures(make_glyph_textures(context));
    // Must come before NewFrame, which expects a built atlas.
    context.build_atlas();
    context.text().begin_frame();
    ImGui::NewFrame();
    if (body) body(context, FrameRegion{input.screen_min, input.screen_max});
    ImGui::Render();
}

}  // namespace platform
