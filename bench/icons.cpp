// The icon registry built from the table (every icon parsed, flattened and its fills cut
// into trapezoids) and every icon painted once at 24 pixels, next to painting as many
// filled rectangles: the baseline measured in the same run.

#include "bench/timing.hpp"
#include "platform/headless_gui.hpp"
#include "ui/icons/icon_painting.hpp"
#include "ui/icons/icon_registry.hpp"

#include <algorithm>
#include <cstdio>

namespace {

constexpr int kRounds = 10;
constexpr float kSize = 24;
constexpr double kBuildBudgetMs = 20;

ImVec2 cell(std::size_t i) { return {float(i % 40) * kSize, float(i / 40) * kSize}; }

// The fastest of several frames' worth of `paint`, into a fresh draw list each time.
template <class Paint>
double paint_ms(platform::GuiContext& context, Paint&& paint) {
    return bench::best_of(kRounds, [&] {
        double ms = 0;
        platform::run_headless_frame(context, {}, [&](platform::GuiContext&, const platform::FrameRegion&) {
            ImDrawList& list = *ImGui::GetBackgroundDrawList();
            ms = bench::time_ms([&] { paint(list); });
        });
        return ms;
    });
}

}  // namespace

int main() {
    // The thread's CPU time beside the wall-clock time: the shared machines are often busy.
    std::size_t entries = 0;
    double build_cpu_ms = 1e9;
    const double build_ms = bench::best_ms(kRounds, [&] {
        const double start = bench::thread_cpu_ms();
        entries = ui::build_icon_registry().size();
        build_cpu_ms = std::min(build_cpu_ms, bench::thread_cpu_ms() - start);
    });
    std::printf("icon registry: %zu icons built in %.2f ms, %.2f ms of CPU (budget %.0f ms: %s)\n", entries, build_ms,
                build_cpu_ms, kBuildBudgetMs, build_ms < kBuildBudgetMs ? "within" : "OVER");

    platform::GuiContext context;
    const std::span<const ui::IconDef> table = ui::icon_table();
    ui::icon_registry();  // built before the timing, as after the first frame
    std::size_t vertices = 0;
    const double icons_ms = paint_ms(context, [&](ImDrawList& list) {
        for (std::size_t i = 0; i < table.size(); ++i) {
            const ImVec2 min = cell(i);
            ui::paint_icon(list, min, {min.x + kSize, min.y + kSize}, table[i].name, {51, 65, 85, 255}, true);
        }
        vertices = std::size_t(list.VtxBuffer.Size);
    });
    const double rects_ms = paint_ms(context, [&](ImDrawList& list) {
        for (std::size_t i = 0; i < table.size(); ++i) {
            const ImVec2 min = cell(i);
            list.AddRectFilled(min, {min.x + kSize, min.y + kSize}, IM_COL32(51, 65, 85, 255), 4);
        }
    });
    std::printf("icon painting: %zu icons %.3f ms (%zu vertices); %zu rounded rectangles %.3f ms; ratio %.1f\n",
                table.size(), icons_ms, vertices, table.size(), rects_ms, icons_ms / rects_ms);
}
