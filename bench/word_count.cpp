// The Word count pane's count over a long document, as it runs every frame while the
// pane is open: about 300 pages of long paragraphs (bench::long_document). The same
// count over 100 pages, measured in the same run, is the baseline: 3.00 is linear.

#include "bench/bench_package.hpp"
#include "bench/timing.hpp"
#include "voru/editor/core/editor.hpp"
#include "voru/panes/text/word_count.hpp"

#include <cstdio>
#include <cstdlib>

namespace {

struct Figures {
    double count_ms = 0;
    voru::WordCount count;
};

Figures measure(std::size_t pages) {
    auto editor = voru::Editor::open(bench::long_document(pages), std::nullopt, "bench");
    if (!editor) {
        std::fprintf(stderr, "error: %s\n", editor.error().c_str());
        std::exit(1);
    }
    Figures figures;
    figures.count_ms = bench::best_ms(5, [&] { figures.count = voru::count_words(editor->document().body); });
    return figures;
}

}  // namespace

int main() {
    const std::size_t pages = 300;
    measure(pages);  // the heap grows once, before any measured run
    const Figures third = measure(pages / 3);
    const Figures whole = measure(pages);
    std::printf("words: %llu in %zu pages, %llu in %zu; paragraphs %llu\n",
                static_cast<unsigned long long>(third.count.words), pages / 3,
                static_cast<unsigned long long>(whole.count.words), pages,
                static_cast<unsigned long long>(whole.count.paragraphs));
    bench::print_scaling("word count", "pages", pages, whole.count_ms, third.count_ms);
    std::printf("goal: under 50 ms for %zu pages, so that a frame with the pane open stays smooth\n", pages);
    return 0;
}
