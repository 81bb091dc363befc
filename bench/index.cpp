// Builds an index from XE marks spread over a generated 300-page document (ten
// paragraphs a page), once with 3,000 marks and once with 10,000 over the same
// paragraphs. About 2,000 main entries, a third of the marks with subentries, some
// bold. The ratio of the two times should stay near 3.3 (linear in the marks).

#include "docx/references/index.hpp"

#include "bench/bench_package.hpp"
#include "bench/timing.hpp"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

constexpr int kPages = 300;
constexpr int kParagraphsPerPage = 10;
constexpr int kParagraphs = kPages * kParagraphsPerPage;

std::string generate_document(int marks) {
    std::string xml(bench::document_head);
    const std::string filler(300, 'x');
    for (int p = 0; p < kParagraphs; ++p) {
        xml += R"(<w:p><w:r><w:t xml:space="preserve">)" + filler + "</w:t></w:r>";
        for (int m = p; m < marks; m += kParagraphs) {
            const int word = (m * 7919) % 2000;
            xml += docx::xe_field_xml(docx::IndexMark{.main = "Term " + std::to_string(word),
                                                      .sub = m % 3 == 0 ? "aspect " + std::to_string(m % 17) : "",
                                                      .cross_reference = {},
                                                      .bold = m % 11 == 0,
                                                      .italic = false});
        }
        xml += "</w:p>";
    }
    xml += bench::document_tail;
    return xml;
}

double build_ms(int marks) {
    const std::string xml = generate_document(marks);
    std::vector<std::uint32_t> pages(kParagraphs);
    for (int p = 0; p < kParagraphs; ++p) pages[p] = static_cast<std::uint32_t>(1 + p / kParagraphsPerPage);
    std::size_t paragraphs = 0;
    const double ms = bench::best_ms(3, [&] {
        const docx::IndexBlocks blocks = docx::build_index_blocks(xml, true, true, pages, 4140);
        if (blocks.paragraphs.empty() || blocks.missing_pages) std::exit(1);
        paragraphs = blocks.paragraphs.size();
    });
    std::printf("  %d marks over %zu KiB: %zu index paragraphs, %.1f ms\n", marks, xml.size() / 1024, paragraphs, ms);
    return ms;
}

}  // namespace

int main() {
    std::printf("index from XE marks over %d pages\n", kPages);
    const double small = build_ms(3000);
    const double large = build_ms(10000);
    std::printf("  ratio of 10,000 to 3,000 marks %.2f (linear is 3.33); goal under 200 ms at 10,000\n", large / small);
    return 0;
}
