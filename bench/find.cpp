// Find over a long document: every occurrence of a common word, case folded, in a
// generated body of about 300 pages (1260 paragraphs of some 110 words, a small
// table after every 40), and Replace all of another word as the Replace pane does it.
// The same work over a third of the body, measured in the same run, is the baseline:
// 3.00 is linear. Replace all is also set against opening the document.

#include "bench/bench_package.hpp"
#include "bench/timing.hpp"
#include "voru/editor/core/editor.hpp"
#include "voru/panes/search/search_actions.hpp"

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

constexpr std::string_view kSentence =
    "The quick reader finds that the text of the report, unlike THE draft, keeps its theme: "
    "there the other clauses gather and the notes follow the tables. ";

std::vector<std::uint8_t> generate_package(std::size_t paragraphs) {
    std::string text(bench::document_head);
    for (std::size_t i = 0; i < paragraphs; ++i) {
        text += R"(<w:p><w:r><w:t xml:space="preserve">)";
        for (int s = 0; s < 4; ++s) text += kSentence;
        text += R"(</w:t></w:r><w:r><w:rPr><w:b/></w:rPr><w:t xml:space="preserve">The end of paragraph )" +
                std::to_string(i) + "</w:t></w:r></w:p>";
        if (i % 40 == 39) {
            text += "<w:tbl><w:tblPr/><w:tblGrid><w:gridCol w:w=\"4000\"/><w:gridCol w:w=\"4000\"/></w:tblGrid>";
            for (int r = 0; r < 3; ++r)
                text +=
                    "<w:tr><w:tc><w:p><w:r><w:t>the cell</w:t></w:r></w:p></w:tc>"
                    "<w:tc><w:p><w:r><w:t>of the table</w:t></w:r></w:p></w:tc></w:tr>";
            text += "</w:tbl>";
        }
    }
    text += bench::document_tail;
    return bench::package_of(text);
}

struct Figures {
    double find_ms = 0;
    std::size_t matches = 0;
    double open_ms = 0;
    double replace_ms = 0;
    std::size_t replaced = 0;
};

voru::Editor open_editor(const std::vector<std::uint8_t>& package) {
    auto editor = voru::Editor::open(package, std::nullopt, "bench");
    if (!editor) {
        std::fprintf(stderr, "error: %s\n", editor.error().c_str());
        std::exit(1);
    }
    return std::move(*editor);
}

Figures measure(std::size_t paragraphs) {
    const std::vector<std::uint8_t> package = generate_package(paragraphs);
    voru::Editor editor = open_editor(package);
    Figures figures;
    figures.find_ms = bench::best_ms(5, [&] { figures.matches = editor.find_text("the", false).size(); });
    // Each Replace all runs on a freshly opened copy; its opening is timed apart.
    figures.open_ms = bench::best_ms(5, [&] { open_editor(package); });
    figures.replace_ms = bench::best_of(5, [&] {
        voru::Editor fresh = open_editor(package);
        const auto start = bench::Clock::now();
        figures.replaced = voru::replace_all(fresh, "report", false, "record").replaced;
        return bench::ms_since(start);
    });
    return figures;
}

}  // namespace

int main() {
    const std::size_t paragraphs = 1260;
    // The heap grows once for the process: a run at the full size first, so that no
    // measured run pays for it.
    measure(paragraphs);
    const Figures third = measure(paragraphs / 3);
    const Figures whole = measure(paragraphs);
    std::printf("matches of \"the\": %zu in %zu paragraphs, %zu in %zu\n", third.matches, paragraphs / 3, whole.matches,
                paragraphs);
    bench::print_scaling("find \"the\"", "paragraphs", paragraphs, whole.find_ms, third.find_ms);
    std::printf("\"report\" replaced: %zu in %zu paragraphs, %zu in %zu\n", third.replaced, paragraphs / 3,
                whole.replaced, paragraphs);
    bench::print_scaling("replace all", "paragraphs", paragraphs, whole.replace_ms, third.replace_ms);
    std::printf("  replace all against opening the document (%.1f ms): ratio %.2f\n", whole.open_ms,
                whole.replace_ms / whole.open_ms);
    std::printf("goal: ratio under 3.6 for %zu against %zu paragraphs\n", paragraphs, paragraphs / 3);
    std::printf("peak memory %.1f MiB\n", bench::peak_rss_mib());
    return 0;
}
