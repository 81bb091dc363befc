// Inserts and then updates a table of contents over a generated document: five
// headings a page (levels 1 to 3) between paragraphs of text, 1,500 headings at 300
// pages. The time at 300 pages is printed next to that at 100 pages: the work should
// grow linearly.

#include "bench/timing.hpp"
#include "docx/document/document.hpp"
#include "docx/package/blank.hpp"
#include "docx/references/table_of_contents.hpp"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

constexpr int kHeadingsPerPage = 5;

docx::Document generate_document(int pages) {
    auto opened = docx::Document::open(docx::blank_docx());
    if (!opened) std::exit(1);
    docx::Document document = std::move(*opened);
    std::string xml = document.body.to_xml();
    std::string body;
    const std::string filler(400, 'x');
    for (int i = 0; i < pages * kHeadingsPerPage; ++i) {
        body += R"(<w:p><w:pPr><w:pStyle w:val="Heading)" + std::to_string(1 + i % 3) +
                R"("/></w:pPr><w:r><w:t>Heading )" + std::to_string(i) + "</w:t></w:r></w:p>";
        body += R"(<w:p><w:r><w:t xml:space="preserve">)" + filler + "</w:t></w:r></w:p>";
    }
    const std::size_t end = xml.find("<w:sectPr");
    if (end == std::string::npos) std::exit(1);
    xml.insert(end, body);
    if (!document.body.adopt_xml(xml)) std::exit(1);
    return document;
}

// Milliseconds to insert a table of contents and then update it, the best of three.
double insert_and_update_ms(int pages) {
    double best = 0;
    for (int round = 0; round < 3; ++round) {
        docx::Document document = generate_document(pages);
        std::vector<std::uint32_t> numbers(document.body.blocks.size() + 1);
        for (std::size_t i = 0; i < numbers.size(); ++i) numbers[i] = static_cast<std::uint32_t>(1 + i / 10);
        const double ms = bench::time_ms([&] {
            if (!docx::insert_table_of_contents(document, 0, 3, numbers, 9350)) std::exit(1);
            numbers.resize(document.body.blocks.size(), numbers.back());
            if (!docx::update_table_of_contents(document, numbers, 9350)) std::exit(1);
        });
        best = round == 0 ? ms : std::min(best, ms);
    }
    return best;
}

}  // namespace

int main() {
    const double small = insert_and_update_ms(100);
    const double large = insert_and_update_ms(300);
    std::printf("table of contents: 100 pages (%d headings) %.1f ms; 300 pages (%d headings) %.1f ms\n",
                100 * kHeadingsPerPage, small, 300 * kHeadingsPerPage, large);
    std::printf("  ratio of 300 to 100 pages %.2f (linear is 3.00); goal under 150 ms at 300 pages\n", large / small);
    return 0;
}
