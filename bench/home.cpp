// Runs windowless frames of the App's per-frame update with no document open, so that the
// Home page draws, with 50 recent two-page documents listed (the first frame reads
// recent.json, looks each file up and opens the first four for their cards' previews), and
// prints the first frame, then the worst and the median of the others. The baseline,
// measured in the same run, is the same frames with an empty recent list.

#include "bench/bench_package.hpp"
#include "bench/timing.hpp"
#include "platform/headless_gui.hpp"
#include "ui/interface_style.hpp"
#include "voru/home/recent/recent_files.hpp"
#include "voru/layout/session/document_fonts.hpp"
#include "voru/shell/frame/frame_update.hpp"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

constexpr int kFrames = 100;
constexpr std::size_t kDocuments = 50;

struct Run {
    double first_ms = 0;  // builds the font atlas, reads recent.json, makes the previews
    double worst_ms = 0;  // of the frames after it
    double median_ms = 0;
};

Run run_frames(const std::filesystem::path& settings) {
    platform::GuiContext context;
    ui::apply_ui_style(context);
    voru::install_fonts(context.text());
    voru::App app;
    const voru::FrameServices services{.getenv = [settings](const char* name) -> std::optional<std::string> {
                                           if (std::string_view(name) == "VORLAN_VORU_CONFIG") return settings.string();
                                           return std::nullopt;
                                       },
                                       .store = nullptr};
    const platform::HeadlessFrameInput input{.screen_min = {0, 0}, .screen_max = {1100, 860}};
    std::vector<double> times;
    for (int i = 0; i < kFrames; ++i) {
        platform::WindowFrame frame;
        const double start = bench::thread_cpu_ms();
        platform::run_headless_frame(context, input, [&](platform::GuiContext& gui, const platform::FrameRegion&) {
            voru::update_frame(app, gui, frame, services);
        });
        times.push_back(bench::thread_cpu_ms() - start);
    }
    const double first = times.front();
    times.erase(times.begin());
    return {first, *std::ranges::max_element(times), bench::median(times)};
}

}  // namespace

int main() {
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("voru-bench-home-" + std::to_string(getpid()));
    const std::filesystem::path listed = folder / "listed";
    const std::filesystem::path empty = folder / "empty";
    std::filesystem::create_directories(listed);
    for (std::size_t i = 0; i < kDocuments; ++i) {
        const std::filesystem::path file = folder / "Documents" / ("Report " + std::to_string(i) + ".docx");
        std::filesystem::create_directories(file.parent_path());
        const std::vector<std::uint8_t> bytes = bench::paged_document(2);
        std::ofstream(file, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        voru::record_recent_file(listed, file, 1700000000 + static_cast<std::int64_t>(i));
    }
    const Run with_list = run_frames(listed);
    const Run without = run_frames(empty);
    std::filesystem::remove_all(folder);
    std::printf(
        "home: %d frames of the Home page, %zu documents listed: first %.3f ms CPU, then worst %.3f ms, median "
        "%.3f ms; empty list first %.3f ms, then worst %.3f ms, median %.3f ms; ratio of worst frames %.2f\n",
        kFrames, kDocuments, with_list.first_ms, with_list.worst_ms, with_list.median_ms, without.first_ms,
        without.worst_ms, without.median_ms, with_list.worst_ms / without.worst_ms);
    return 0;
}
