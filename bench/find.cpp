// Find over a long document: every occurrence of a common word, case folded, in a
// generated body of about 300 pages (1260 paragraphs of some 110 words, a small
// table after every 40). The same search over a third of the body, measured in the
// same run, is the baseline: 3.00 is linear.

#include "bench/bench_package.hpp"
#include "bench/timing.hpp"
#include "voru/editor/core/editor.hpp"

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
    double ms = 0;
    std::size_t matches = 0;
};

Figures measure(std::size_t paragraphs) {
    auto editor = voru::Editor::open(generate_package(paragraphs), std::nullopt, "bench");
    if (!editor) {
        std::fprintf(stderr, "error: %s\n", editor.error().c_str());
        std::exit(1);
    }
    Figures figures;
    figures.ms = bench::best_ms(5, [&] { figures.matches = editor->find_text("the", false).size(); });
    return figures;
}

}  // namespace

int main() {
    const std::size_t paragraphs = 1260;
    const Figures third = measure(paragraphs / 3);
    const Figures whole = measure(paragraphs);
    std::printf("matches of \"the\": %zu in %zu paragraphs, %zu in %zu\n", third.matches, paragraphs / 3, whole.matches,
                paragraphs);
    bench::print_scaling("find \"the\"", "paragraphs", paragraphs, whole.ms, third.ms);
    std::printf("peak memory %.1f MiB\n", bench::peak_rss_mib());
    return 0;
}
