// The headless page summary of a generated long document, as a whole process (what
// `vorlan-voru --pages` costs a script) and stage by stage in this process: opening, the GUI
// context with the interface style and fonts, layout with pagination, and the summary lines.
// Each figure is printed next to the same work at a third of the size.

#include "bench/bench_package.hpp"
#include "bench/pages_program.hpp"
#include "bench/timing.hpp"
#include "platform/gui_context.hpp"
#include "platform/headless_gui.hpp"
#include "ui/interface_style.hpp"
#include "voru/editor/core/editor.hpp"
#include "voru/layout/session/document_fonts.hpp"
#include "voru/shell/page_summary.hpp"
#include "voru/shell/startup.hpp"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

struct Stages {
    double process = 0, open = 0, context = 0, layout = 0, lines = 0;
    std::size_t frames = 0;
};

Stages measure(std::size_t pages, const std::filesystem::path& folder) {
    const std::vector<std::uint8_t> bytes = bench::long_document(pages);
    const std::filesystem::path path = folder / ("pages-" + std::to_string(pages) + ".docx");
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    Stages stages;
    stages.process = bench::best_ms(3, [&] {
        if (bench::run_pages_program(path.string()).status != 0) {
            std::fprintf(stderr, "error: vorlan-voru --pages failed\n");
            std::exit(1);
        }
    });
    stages.open = bench::best_ms(3, [&] { (void)voru::Editor::open(bytes, std::nullopt, "pages.docx"); });
    stages.context = bench::best_ms(3, [&] {
        platform::GuiContext context;
        ui::apply_ui_style(context);
        voru::install_fonts(context.text());
        context.build_atlas();
    });
    auto editor = voru::Editor::open(bytes, std::nullopt, "pages.docx");
    platform::GuiContext context;
    ui::apply_ui_style(context);
    voru::install_fonts(context.text());
    std::vector<std::string> texts;
    stages.layout = bench::best_ms(3, [&] {
        platform::run_headless_frame(context, {},
                                     [&](platform::GuiContext& frame, const platform::FrameRegion& region) {
                                         texts = voru::page_texts(frame, region, *editor);
                                     });
    });
    stages.frames = texts.size();
    std::string out;
    stages.lines = bench::best_ms(3, [&] {
        out.clear();
        for (std::size_t i = 0; i < texts.size(); ++i) out += voru::page_summary_line(i + 1, texts[i]);
    });
    return stages;
}

}  // namespace

int main() {
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("voru-bench-pages-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    constexpr std::size_t kPages = 300;
    const Stages whole = measure(kPages, folder);
    const Stages third = measure(kPages / 3, folder);
    std::filesystem::remove_all(folder);
    std::printf("pages: %zu frames from a %zu-page document (%zu from a third of it)\n", whole.frames, kPages,
                third.frames);
    bench::print_scaling("vorlan-voru --pages, whole process", "pages", kPages, whole.process, third.process);
    bench::print_scaling("  opening", "pages", kPages, whole.open, third.open);
    bench::print_scaling("  GUI context, interface style and fonts", "pages", kPages, whole.context, third.context);
    bench::print_scaling("  layout, pagination and page texts", "pages", kPages, whole.layout, third.layout);
    bench::print_scaling("  summary lines", "pages", kPages, whole.lines, third.lines);
    return 0;
}
