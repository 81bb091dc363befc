#include "platform/headless_gui.hpp"

#include <algorithm>

namespace platform {

void run_headless_frame(GuiContext& context, const HeadlessFrameInput& input,
                        const std::function<void(GuiContext&, const FrameRegion&)>& body) {
    ImGuiIO& io = context.io();
    io.DisplaySize = ImVec2(std::max(input.screen_max.x - input.screen_min.x, 0.0F),
                            std::max(input.screen_max.y - input.screen_min.y, 0.0F));
    io.DeltaTime = input.delta_time > 0 ? input.delta_time : 1.0F / 60.0F;
    context.build_atlas();
    context.text().begin_frame();
    ImGui::NewFrame();
    if (body) body(context, FrameRegion{input.screen_min, input.screen_max});
    ImGui::Render();
}

}  // namespace platform
