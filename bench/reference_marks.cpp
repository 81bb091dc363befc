// The editor's reference commands over a generated document of ten paragraphs a page,
// each holding the word Paris once after the word Parisian: Mark All of an index entry,
// Mark All of a citation, and rebuilding the index those marks make. The figures at
// 300 pages are printed next to those at 100 pages, measured in the same run: the
// work should grow linearly.

#include "bench/bench_package.hpp"
#include "bench/timing.hpp"
#include "voru/editor/references/generated_tables/authorities_commands.hpp"
#include "voru/editor/references/generated_tables/index_commands.hpp"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// Shapes both the generated text and the page numbers handed to the index commands, so the two
// stay in step.
constexpr int kParagraphsPerPage = 10;

struct Figures {
    double mark_entries_ms = 0;
    double mark_citations_ms = 0;
    double update_index_ms = 0;
};

// Ends the process when the package does not open, so callers get a usable editor. The caret is
// put at a fixed place, which gives every round the same start.
voru::Editor open_editor(const std::vector<std::uint8_t>& bytes) {
    auto editor = voru::Editor::open(bytes, std::nullopt, "bench");
    if (!editor) {
        std::fprintf(stderr, "error: %s\n", editor.error().c_str());
        std::exit(1);
    }
    editor->set_caret({std::nullopt, {0, 0}}, false);
    return std::move(*editor);
}

// Stops the benchmark with an error unless the last command reported exactly this message, so no
// figures are printed for a command that did something else. A missing status counts as empty, so
// expecting "" means expecting no message.
void expect_message(const voru::Editor& editor, const std::string& message) {
    if (editor.status_message().value_or("") != message) {
        std::fprintf(stderr, "error: \"%s\" instead of \"%s\"\n", editor.status_message().value_or("").c_str(),
                     message.c_str());
        std::exit(1);
    }
}

Figures measure(int pages) {
    const int paragraphs = pages * kParagraphsPerPage;
    std::string text(bench::document_head);
    const std::string filler(250, 'x');
    for (int i = 0; i < paragraphs; ++i)
        text.append(R"(<w:p><w:r><w:t xml:space="preserve">)")
            .append(filler)
            .append(" Parisian streets of Paris, paragraph ")
            .append(std::to_string(i))
            .append("</w:t></w:r></w:p>");
    text += bench::document_tail;
    const std::vector<std::uint8_t> bytes = bench::package_of(text);
    // Page numbers by position, ten to a page: positions 0 to 9 give 1, position 10 gives 2. The
    // four positions past the paragraphs carry on the same way, so at 100 pages the last one,
    // 1003, gives page 101.
    std::vector<std::uint32_t> numbers(static_cast<std::size_t>(paragraphs) + 4);
    for (std::size_t i = 0; i < numbers.size(); ++i)
        numbers[i] = static_cast<std::uint32_t>(1 + i / kParagraphsPerPage);
    // One mark a paragraph is expected: 100 pages must report "1000 entries marked.", and any
    // other count ends the run.
    const std::string marked = std::to_string(paragraphs);

    // Starts far above any real time, so the first round replaces each figure through std::min.
    Figures best{1e18, 1e18, 1e18};
    for (int round = 0; round < 3; ++round) {
        // The commands change the document, so each round opens a fresh editor. Within a round the
        // order matters: the citations are marked in a text that already holds the index entries,
        // and the index is built after both.
        voru::Editor editor = open_editor(bytes);
        best.mark_entries_ms = std::min(
            best.mark_entries_ms, bench::time_ms([&] { voru::mark_index_entry(editor, {.main = "Paris"}, true); }));
        expect_message(editor, marked + " entries marked.");
        best.mark_citations_ms = std::min(
            best.mark_citations_ms, bench::time_ms([&] {
                voru::mark_citation(editor, {.long_citation = "Paris", .short_citation = "", .category = 1}, true);
            }));
        expect_message(editor, marked + " citations marked.");
        // Inserting the index is left out of the time. Clearing the status afterwards ensures that
        // the check below sees only what the update reports.
        voru::insert_index(editor, numbers);
        editor.clear_status();
        best.update_index_ms =
            std::min(best.update_index_ms, bench::time_ms([&] { voru::update_index(editor, numbers); }));
        expect_message(editor, "");
    }
    std::printf("  %d pages: mark all entries %.1f ms, mark all citations %.1f ms, update index %.1f ms\n", pages,
                best.mark_entries_ms, best.mark_citations_ms, best.update_index_ms);
    return best;
}

}  // namespace

int main() {
    std::printf("reference marks and the index over generated documents, %d paragraphs a page\n", kParagraphsPerPage);
    const Figures small = measure(100);
    const Figures large = measure(300);
    // Three times the pages should take about three times as long; quadratic work would show up as
    // a ratio near 9.
    std::printf(
        "  ratios of 300 to 100 pages (linear is 3): mark entries %.2f, mark citations %.2f, update index %.2f\n",
        large.mark_entries_ms / small.mark_entries_ms, large.mark_citations_ms / small.mark_citations_ms,
        large.update_index_ms / small.update_index_ms);
    return 0;
}
