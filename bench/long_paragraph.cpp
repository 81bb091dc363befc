// One paragraph of 1 MB and of 4 MB of text: `vorlan-voru --pages` over it as a whole
// process, and frames of the page view scrolling through it once it is laid out, each
// size in a process of its own so that its peak memory is its own. Prints each figure at
// 4 MB next to the same at 1 MB (linear is 4.00) and the peak memory of each run.

#include "bench/bench_package.hpp"
#include "bench/page_view_frames.hpp"
#include "bench/pages_program.hpp"
#include "bench/timing.hpp"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

constexpr int kFrames = 20;

// A main part of one paragraph of `megabytes` MB of words in one run.
std::string one_paragraph(std::size_t megabytes) {
    constexpr std::string_view kWords = "words of one paragraph that never ends and goes on ";
    std::string xml(bench::document_head);
    xml += "<w:p><w:r><w:t>";
    const std::size_t end = xml.size() + megabytes * 1'000'000;
    while (xml.size() < end) xml += kWords;
    xml += "</w:t></w:r></w:p>";
    xml += bench::document_tail;
    return xml;
}

struct Frames {
    double layout_ms = 0;  // the first frames, which lay the document out
    double median_ms = 0;  // frame CPU time once laid out
    double peak_mib = 0;
};

// In a child process: opens the package, lays it out through the page view and times
// `kFrames` frames scrolling from its top to its bottom.
Frames frames_in_child(const std::vector<std::uint8_t>& package) {
    int pipe_ends[2];
    if (pipe(pipe_ends) != 0) std::exit(1);
    std::fflush(stdout);
    const pid_t child = fork();
    if (child == 0) {
        close(pipe_ends[0]);
        auto editor = voru::Editor::open(package, std::nullopt, "bench.docx");
        if (!editor) _exit(1);
        bench::PageViewFrames frames(*editor);
        Frames figures;
        const auto start = bench::Clock::now();
        frames.frame(0);
        frames.frame(0);
        figures.layout_ms = bench::ms_since(start);
        std::vector<double> times;
        for (int i = 0; i < kFrames; ++i) {
            const double frame_start = bench::thread_cpu_ms();
            frames.frame(frames.content() * static_cast<float>(i + 1) / kFrames);
            times.push_back(bench::thread_cpu_ms() - frame_start);
        }
        figures.median_ms = bench::median(times);
        if (write(pipe_ends[1], &figures, sizeof figures) != sizeof figures) _exit(1);
        _exit(0);
    }
    close(pipe_ends[1]);
    Frames figures;
    const bool read_all = read(pipe_ends[0], &figures, sizeof figures) == sizeof figures;
    close(pipe_ends[0]);
    int status = 0;
    rusage usage{};
    wait4(child, &status, 0, &usage);
    if (!read_all || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "error: the page view frames failed\n");
        std::exit(1);
    }
    figures.peak_mib = static_cast<double>(usage.ru_maxrss) / 1024.0;
    return figures;
}

struct Run {
    double pages_ms = 0;
    double pages_peak_mib = 0;
    Frames frames;
};

Run measure(std::size_t megabytes, const std::filesystem::path& folder) {
    const std::vector<std::uint8_t> package = bench::package_of(one_paragraph(megabytes));
    const std::filesystem::path path = folder / ("paragraph-" + std::to_string(megabytes) + ".docx");
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(package.data()), package.size());
    Run run;
    const auto start = bench::Clock::now();
    const bench::ProgramRun pages = bench::run_pages_program(path.string());
    run.pages_ms = bench::ms_since(start);
    if (pages.status != 0) {
        std::fprintf(stderr, "error: vorlan-voru --pages failed\n");
        std::exit(1);
    }
    run.pages_peak_mib = pages.peak_mib;
    run.frames = frames_in_child(package);
    return run;
}

}  // namespace

int main() {
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("voru-bench-paragraph-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    const Run small = measure(1, folder);
    const Run large = measure(4, folder);
    std::filesystem::remove_all(folder);
    std::printf("long paragraph: one paragraph of 1 MB and of 4 MB of text\n");
    std::printf("  vorlan-voru --pages, whole process: 1 MB %.0f ms; 4 MB %.0f ms; ratio %.2f (linear is 4.00); "
                "peak %.0f MiB and %.0f MiB\n",
                small.pages_ms, large.pages_ms, large.pages_ms / small.pages_ms, small.pages_peak_mib,
                large.pages_peak_mib);
    std::printf("  page view, first frames (layout): 1 MB %.0f ms; 4 MB %.0f ms; ratio %.2f (linear is 4.00)\n",
                small.frames.layout_ms, large.frames.layout_ms, large.frames.layout_ms / small.frames.layout_ms);
    std::printf("  page view, median frame CPU once laid out: 1 MB %.3f ms; 4 MB %.3f ms; ratio %.2f "
                "(size-independent is 1.00); peak %.0f MiB and %.0f MiB\n",
                small.frames.median_ms, large.frames.median_ms, large.frames.median_ms / small.frames.median_ms,
                small.frames.peak_mib, large.frames.peak_mib);
    std::printf("goals: --pages ratio under 4.5, frame at 4 MB under 16 ms, peak memory under 300 MB\n");
    return 0;
}
