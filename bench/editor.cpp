// Typing in the editor: 1,000 characters typed one at a time into the middle of a
// generated document of about 300 pages, the caret set again after every tenth so that
// each ten make one undo step, then every step undone. A keystroke copies one
// paragraph and a step one list of block pointers, so the figures of a body three
// times smaller, measured in the same run, are the baseline. The memory figure is the
// growth of the resident set while typing.

#include "voru/editor/core/editor.hpp"

#include "bench/bench_package.hpp"
#include "bench/timing.hpp"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

namespace {

constexpr int kKeystrokes = 1000;
constexpr int kKeystrokesPerStep = 10;

// The resident set now, in MiB.
double rss_mib() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0) return std::stod(line.substr(6)) / 1024.0;
    return 0;
}

struct Figures {
    double keystroke_us = 0;
    double undo_us = 0;
    double growth_mib = 0;
};

Figures measure(std::size_t paragraphs) {
    const std::vector<std::uint8_t> bytes = bench::edited_text_package(paragraphs);
    Figures best;
    for (int round = 0; round < 3; ++round) {
        auto editor = voru::Editor::open(bytes, std::nullopt, "bench");
        if (!editor) {
            std::fprintf(stderr, "error: %s\n", editor.error().c_str());
            std::exit(1);
        }
        editor->set_caret({std::nullopt, {paragraphs / 2, 10}}, false);
        const double before = rss_mib();
        const double typing = bench::time_ms([&] {
            for (int i = 0; i < kKeystrokes; ++i) {
                if (i % kKeystrokesPerStep == 0) editor->set_caret(editor->selection()->focus, false);
                if (!editor->insert_text("x")) std::exit(1);
            }
        });
        const double growth = rss_mib() - before;
        if (editor->undo_stack().size() != kKeystrokes / kKeystrokesPerStep) {
            std::fprintf(stderr, "error: %zu undo steps\n", editor->undo_stack().size());
            std::exit(1);
        }
        const double undoing = bench::time_ms([&] {
            while (!editor->undo_stack().empty()) editor->undo();
        });
        const Figures figures{typing * 1000 / kKeystrokes, undoing * 1000 * kKeystrokesPerStep / kKeystrokes, growth};
        if (round == 0 || figures.keystroke_us < best.keystroke_us) best.keystroke_us = figures.keystroke_us;
        if (round == 0 || figures.undo_us < best.undo_us) best.undo_us = figures.undo_us;
        if (round == 0 || figures.growth_mib < best.growth_mib) best.growth_mib = figures.growth_mib;
    }
    return best;
}

}  // namespace

int main() {
    const Figures third = measure(1000);
    const Figures whole = measure(3000);
    std::printf("paragraphs\tus per keystroke (ratio to 1000)\tus per undo (ratio to 1000)\tMiB grown typing\n");
    std::printf("1000\t%.2f\t%.2f\t%.1f\n", third.keystroke_us, third.undo_us, third.growth_mib);
    std::printf("3000\t%.2f (%.2f)\t%.2f (%.2f)\t%.1f\n", whole.keystroke_us, whole.keystroke_us / third.keystroke_us,
                whole.undo_us, whole.undo_us / third.undo_us, whole.growth_mib);
    std::printf("goals at 3000: under 50 us per keystroke, under 1000 us per undo, under 10 MiB grown\n");
    std::printf("peak memory %.1f MiB\n", bench::peak_rss_mib());
    return 0;
}
