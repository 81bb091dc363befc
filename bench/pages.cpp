// The headless page summary of a generated long document, as a whole process (what
// `vorlan-voru --pages` costs a script) and stage by stage in this process: opening, the GUI
// context with the interface style and fonts, layout with pagination, and the summary lines.
// Each figure is printed next to the same work at a third of the size; the first layout
// on every usable core next to the same on one thread, whose pages must be the same.

#include "bench/bench_package.hpp"
#include "bench/pages_program.hpp"
#include "bench/timing.hpp"
#include "platform/cores.hpp"
#include "platform/gui_context.hpp"
#include "platform/headless_gui.hpp"
#include "platform/text_system.hpp"
#include "ui/interface_style.hpp"
#include "voru/editor/core/editor.hpp"
#include "voru/layout/pages/layout_driver.hpp"
#include "voru/layout/session/document_fonts.hpp"
#include "voru/layout/session/layout_session.hpp"
#include "voru/shell/page_summary/page_summary.hpp"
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

// Whether two layouts place every page, block and line alike, each line over the same
// characters and each glyph at the same place.
bool same_pages(const voru::LayoutResult& a, const voru::LayoutResult& b) {
    const auto& frames_a = *a.pages;
    const auto& frames_b = *b.pages;
    if (frames_a.size() != frames_b.size() || a.layout->blocks.size() != b.layout->blocks.size()) return false;
    for (std::size_t f = 0; f < frames_a.size(); ++f)
        if (frames_a[f].start_block != frames_b[f].start_block || frames_a[f].start_line != frames_b[f].start_line ||
            frames_a[f].start_y != frames_b[f].start_y || frames_a[f].end_y != frames_b[f].end_y)
            return false;
    for (std::size_t i = 0; i < a.layout->blocks.size(); ++i) {
        const voru::BlockLayout& x = a.layout->blocks[i];
        const voru::BlockLayout& y = b.layout->blocks[i];
        if (x.block_top != y.block_top || x.block_height != y.block_height ||
            x.lines.lines.size() != y.lines.lines.size())
            return false;
        for (std::size_t l = 0; l < x.lines.lines.size(); ++l) {
            const voru::LineLayout& p = x.lines.lines[l];
            const voru::LineLayout& q = y.lines.lines[l];
            const auto galley_p = p.galley();
            const auto galley_q = q.galley();
            if (p.start != q.start || p.end != q.end || p.y != q.y || p.x != q.x || !galley_p != !galley_q) return false;
            if (!galley_p) continue;
            const auto& glyphs_p = galley_p->glyphs();
            const auto& glyphs_q = galley_q->glyphs();
            if (glyphs_p.size() != glyphs_q.size()) return false;
            for (std::size_t g = 0; g < glyphs_p.size(); ++g)
                if (glyphs_p[g].x != glyphs_q[g].x || glyphs_p[g].glyph_id != glyphs_q[g].glyph_id) return false;
        }
    }
    return true;
}

// The first layout of the document, pages cut, on every usable core against the same on
// one thread: each round in a fresh session, so that nothing is kept from the one before.
void layout_threads(std::size_t pages) {
    const std::vector<std::uint8_t> bytes = bench::long_document(pages);
    auto editor = voru::Editor::open(bytes, std::nullopt, "pages.docx");
    platform::TextSystem text;
    const auto first_layout = [&](unsigned threads, voru::LayoutResult& result) {
        return bench::best_of(3, [&] {
            voru::LayoutSession session(text);
            session.threads = threads;
            const auto start = bench::Clock::now();
            result = voru::layout_document(session, editor->document(), editor->document_id(), editor->revision());
            return bench::ms_since(start);
        });
    };
    voru::LayoutResult several;
    voru::LayoutResult one;
    const double several_ms = first_layout(0, several);
    const double one_ms = first_layout(1, one);
    const bool same = same_pages(several, one);
    std::printf("first layout of %zu pages (%zu frames): %u threads %.1f ms; one thread %.1f ms; %.2fx faster; %s\n",
                pages, several.pages->size(), platform::usable_cores(), several_ms, one_ms, one_ms / several_ms,
                same ? "the same pages" : "THE PAGES DIFFER");
    if (!same) std::exit(1);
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
    layout_threads(kPages);
    return 0;
}
