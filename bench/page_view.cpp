// The page view scrolling through a generated document: headless frames of the page
// view in a scroll area, the document unchanged between them, the scroll moving from
// the first page to the last. Prints the median frame CPU time next to the same at a
// third of the size and next to a frame that paints no pages, and the pages painted.

#include "bench/bench_package.hpp"
#include "bench/page_view_frames.hpp"
#include "bench/timing.hpp"

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <string>
#include <vector>

namespace {

constexpr int kFrames = 100;

struct Run {
    double median_ms = 0;
    double pages_per_frame = 0;
    std::uint64_t layouts = 0;  // body layouts during the measured frames
    double pages_placed = 0;  // from the height of the pages: A4 at zoom 1 and the gaps
};

// `kFrames` frames scrolling from the top to the bottom of the document, after one that
// lays it out. Without `pages`, the frames hold the scroll area alone.
Run scroll(std::size_t pages, bool with_page_view) {
    auto editor = voru::Editor::open(bench::long_document(pages), std::nullopt, "bench.docx");
    if (!editor) {
        std::fprintf(stderr, "error: %s\n", editor.error().c_str());
        std::exit(1);
    }
    bench::PageViewFrames frames(*editor, with_page_view);
    frames.frame(0);
    frames.frame(0);
    const voru::PageViewState& state = frames.state();
    const float content = frames.content();
    const std::uint64_t layouts = state.layout_session ? state.layout_session->body_layouts : 0;
    std::vector<double> times;
    std::size_t painted = 0;
    for (int i = 0; i < kFrames; ++i) {
        const double start = bench::thread_cpu_ms();
        frames.frame(content * static_cast<float>(i + 1) / kFrames);
        times.push_back(bench::thread_cpu_ms() - start);
        painted += state.pages_painted;
    }
    Run run;
    run.median_ms = bench::median(times);
    run.pages_per_frame = static_cast<double>(painted) / kFrames;
    run.pages_placed = (content - 2 * 24 + 16) / (1122.5 + 16);
    run.layouts = (state.layout_session ? state.layout_session->body_layouts : 0) - layouts;
    return run;
}

}  // namespace

int main() {
    constexpr std::size_t kPages = 100;
    const Run whole = scroll(kPages, true);
    const Run third = scroll(kPages / 3, true);
    const Run empty = scroll(kPages, false);
    std::printf(
        "page view: %d frames scrolling a document of %.0f pages, %.2f pages painted per frame (%.2f for "
        "%.0f pages), %llu body layouts\n",
        kFrames, whole.pages_placed, whole.pages_per_frame, third.pages_per_frame, third.pages_placed,
        static_cast<unsigned long long>(whole.layouts));
    std::printf(
        "  median frame CPU time: %zu pages %.3f ms; %zu pages %.3f ms; ratio %.2f (size-independent is "
        "1.00)\n",
        kPages, whole.median_ms, kPages / 3, third.median_ms, whole.median_ms / third.median_ms);
    std::printf("  against a frame of the scroll area alone (%.3f ms): ratio %.1f\n", empty.median_ms,
                whole.median_ms / empty.median_ms);
    return 0;
}
