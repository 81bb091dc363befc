// Undo steps on an editor: 100 commands, each an undo step and one character typed
// into the middle paragraph, then 100 undos. A step copies block pointers, not
// blocks, so it costs the same share of the body at any size; the figures of a body
// three times smaller, measured in the same run, are the baseline.

#include "bench/bench_package.hpp"
#include "bench/timing.hpp"
#include "voru/editor/core/editor.hpp"

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

namespace {

struct Figures {
    double step_us = 0;
    double undo_us = 0;
};

Figures measure(std::size_t paragraphs) {
    const std::vector<std::uint8_t> bytes = bench::edited_text_package(paragraphs);
    Figures figures;
    figures.step_us = bench::best_of(3, [&] {
        auto editor = voru::Editor::open(bytes, std::nullopt, "bench");
        if (!editor) {
            std::fprintf(stderr, "error: %s\n", editor.error().c_str());
            std::exit(1);
        }
        const double steps = bench::time_ms([&] {
            for (int i = 0; i < 100; ++i) {
                std::optional<voru::EditTransaction> edit = editor->begin_transaction(voru::EditKind::Untracked);
                if (!edit || !edit->body().insert_text(paragraphs / 2, 0, "x")) std::exit(1);
            }
        });
        const double undos = bench::time_ms([&] {
            for (int i = 0; i < 100; ++i) editor->undo();
        });
        figures.undo_us = figures.undo_us == 0 ? undos * 10 : std::min(figures.undo_us, undos * 10);
        return steps * 10;
    });
    return figures;
}

}  // namespace

int main() {
    const Figures third = measure(1000);
    const Figures whole = measure(3000);
    std::printf("paragraphs\tus per step (ratio to 1000)\tus per undo (ratio to 1000)\n");
    std::printf("1000\t%.2f\t%.2f\n", third.step_us, third.undo_us);
    std::printf("3000\t%.2f (%.2f)\t%.2f (%.2f)\n", whole.step_us, whole.step_us / third.step_us, whole.undo_us,
                whole.undo_us / third.undo_us);
    std::printf("peak memory %.1f MiB\n", bench::peak_rss_mib());
    return 0;
}
