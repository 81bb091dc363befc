// Inserts check boxes into a generated document of about 300 pages: the first one
// declares w14 on the root (the whole text is taken over again), later ones only
// look for a free w:id. Each time is printed next to one serialization and one parse
// of the same body measured in the same run.

#include "docx/document/check_boxes.hpp"

#include "bench/bench_package.hpp"
#include "bench/timing.hpp"
#include "docx/document/document.hpp"

#include <cstdio>
#include <string>

namespace {

std::string generated_text(std::size_t paragraphs) {
    std::string xml(bench::document_head);
    for (std::size_t i = 0; i < paragraphs; ++i)
        xml += R"(<w:p><w:r><w:rPr><w:b/></w:rPr><w:t xml:space="preserve">Item )" + std::to_string(i) +
               R"( of a checklist, </w:t></w:r><w:r><w:t>with a line or two of text that says what to check )"
               R"(and who checks it, long enough to fill a few lines of a page.</w:t></w:r></w:p>)";
    xml += bench::document_tail;
    return xml;
}

std::optional<docx::Document> open_document(const std::string& xml) {
    docx::ZipWriter writer = bench::package_writer();
    if (!writer.add_deflated("word/document.xml", bench::bytes_of(xml))) return std::nullopt;
    auto bytes = std::move(writer).finish();
    if (!bytes) return std::nullopt;
    auto document = docx::Document::open(std::move(*bytes));
    if (!document) return std::nullopt;
    return std::move(*document);
}

}  // namespace

int main() {
    const std::string xml = generated_text(3000);
    auto document = open_document(xml);
    if (!document) {
        std::fprintf(stderr, "error: the generated document does not open\n");
        return 1;
    }
    const double serialize = bench::best_ms(5, [&] { (void)document->body.to_xml(); });
    const double parse = bench::best_ms(5, [&] { (void)docx::Body::parse(xml); });
    const double first = bench::best_of(5, [&] {
        auto fresh = open_document(xml);
        return bench::time_ms([&] { (void)docx::insert_check_box(*fresh, 1500, 0); });
    });
    const double later = bench::best_ms(5, [&] { (void)docx::insert_check_box(*document, 10, 0); });
    std::printf("paragraphs\tMB\tto_xml ms\tparse ms\tfirst insert ms (x to_xml+parse)\tlater insert ms (x unchanged to_xml, a copy of the bytes)\n");
    std::printf("%zu\t%.1f\t%.2f\t%.2f\t%.2f (%.2f)\t%.2f (%.2f)\n", document->body.blocks.size(),
                static_cast<double>(xml.size()) / 1e6, serialize, parse, first, first / (serialize + parse), later,
                later / serialize);
    return 0;
}
