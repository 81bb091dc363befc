// Runs 200 windowless frames of the App's per-frame update with a generated 100-page
// document open and nothing changing, and prints the median CPU time of a frame and the
// pages the page view painted in it. The baseline, measured in the same run, is the same
// frames without a document. Then the same document's frames with the ribbon collapsed,
// the baseline of what drawing the ribbon's strip adds.

#include "bench/bench_package.hpp"
#include "bench/timing.hpp"
#include "platform/headless_gui.hpp"
#include "ui/interface_style.hpp"
#include "voru/layout/session/document_fonts.hpp"
#include "voru/shell/frame_update.hpp"

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <optional>
#include <string>
#include <vector>

namespace {

constexpr std::size_t kPages = 100;
constexpr int kWarmUpFrames = 10;
constexpr int kFrames = 200;

struct Run {
    double median_ms = 0;
    double pages_painted = 0;  // per measured frame
    std::uint64_t layouts = 0;  // body layouts during the measured frames
};

// The median CPU time of one frame of the update, after a few frames to settle.
Run run_frames(std::optional<voru::Editor> editor, bool ribbon_collapsed = false) {
    platform::GuiContext context;
    ui::apply_ui_style(context);
    voru::install_fonts(context.text());
    voru::App app;
    app.editor = std::move(editor);
    app.ribbon.collapsed = ribbon_collapsed;
    const voru::FrameServices services{.getenv = [](const char*) -> std::optional<std::string> { return std::nullopt; },
                                       .store = nullptr};
    const platform::HeadlessFrameInput input{.screen_min = {0, 0}, .screen_max = {1100, 860}};
    std::vector<double> times;
    std::size_t painted = 0;
    const auto layouts = [&] {
        return app.page_views.layout_session ? app.page_views.layout_session->body_layouts : 0;
    };
    std::uint64_t layouts_before = 0;
    for (int i = 0; i < kWarmUpFrames + kFrames; ++i) {
        if (i == kWarmUpFrames) layouts_before = layouts();
        platform::WindowFrame frame;
        const double start = bench::thread_cpu_ms();
        platform::run_headless_frame(context, input, [&](platform::GuiContext& gui, const platform::FrameRegion&) {
            voru::update_frame(app, gui, frame, services);
        });
        if (i < kWarmUpFrames) continue;
        times.push_back(bench::thread_cpu_ms() - start);
        painted += app.page_views.pages_painted;
    }
    return {bench::median(times), static_cast<double>(painted) / kFrames, layouts() - layouts_before};
}

}  // namespace

int main() {
    const auto open = [] { return voru::Editor::open(bench::paged_document(kPages), std::nullopt, "Generated.docx"); };
    auto editor = open();
    auto editor_without_ribbon = open();
    if (!editor || !editor_without_ribbon) {
        std::fprintf(stderr, "error: %s\n", (editor ? editor_without_ribbon : editor).error().c_str());
        return 1;
    }
    const Run with_document = run_frames(std::move(*editor));
    const Run without = run_frames(std::nullopt);
    const Run ribbon_collapsed = run_frames(std::move(*editor_without_ribbon), true);
    if (with_document.pages_painted < 1) {
        std::fprintf(stderr, "error: the page view painted no pages\n");
        return 1;
    }
    std::printf(
        "frame: %d frames, %zu-page document open %.3f ms CPU (median), %.2f pages painted per frame, %llu "
        "body layouts; no document %.3f ms; ratio %.2f\n",
        kFrames, kPages, with_document.median_ms, with_document.pages_painted,
        static_cast<unsigned long long>(with_document.layouts), without.median_ms,
        with_document.median_ms / without.median_ms);
    std::printf(
        "frame: Home ribbon strip drawn %.3f ms CPU (median); ribbon collapsed %.3f ms; the strip adds %.3f ms; "
        "ratio %.2f\n",
        with_document.median_ms, ribbon_collapsed.median_ms, with_document.median_ms - ribbon_collapsed.median_ms,
        with_document.median_ms / ribbon_collapsed.median_ms);
    return 0;
}
