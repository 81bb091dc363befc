// Types into bodies of growing size and prints the cost of a keystroke next to the
// cost of writing the whole body once: a keystroke must cost as much as its
// paragraph, whatever the size of the body.

#include "bench/timing.hpp"
#include "docx/body/body.hpp"

#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>

namespace {

std::string generate_document(std::size_t paragraphs) {
    std::string text = R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)"
                       "\n"
                       R"(<w:document xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main"><w:body>)";
    for (std::size_t i = 0; i < paragraphs; ++i) {
        text += R"(<w:p w:rsidR="00A1B2C3"><w:pPr><w:jc w:val="both"/></w:pPr>)"
                R"(<w:r><w:t xml:space="preserve">Paragraph )" +
                std::to_string(i) +
                R"( of the body, </w:t></w:r><w:r><w:rPr><w:b/></w:rPr><w:t>with a bold part</w:t></w:r>)"
                R"(<w:r><w:t xml:space="preserve"> and some more text after it.</w:t></w:r></w:p>)";
    }
    text += R"(<w:sectPr><w:pgSz w:w="11906" w:h="16838"/></w:sectPr></w:body></w:document>)";
    return text;
}

// The best of three rounds of 1,000 single characters typed at random places into a
// copy of the body. The original still holds every block, as an undo snapshot does,
// so a keystroke also copies its paragraph the first time it touches it.
double insertion_milliseconds(const docx::Body& original, bool tracked) {
    return bench::best_of(3, [&] {
        docx::Body body = original.clone_deep();
        if (tracked) body.revision = docx::RevisionInfo{"Bench", "2024-01-01T00:00:00Z"};
        std::mt19937 random(7);
        std::uniform_int_distribution<std::size_t> block(0, body.blocks.size() - 1);
        std::uniform_int_distribution<std::size_t> offset(0, 60);
        return bench::time_ms([&] {
            for (int i = 0; i < 1000; ++i) {
                if (!body.insert_text(block(random), offset(random), "x")) {
                    std::fprintf(stderr, "error: insertion refused\n");
                    std::exit(1);
                }
            }
        });
    });
}

}  // namespace

int main() {
    std::printf("paragraphs\t1000 keys ms (us per key)\t1000 tracked keys ms\tone whole to_xml ms\n");
    for (std::size_t paragraphs : {1000, 10000, 100000}) {
        auto body = docx::Body::parse(generate_document(paragraphs));
        if (!body) {
            std::fprintf(stderr, "error: %s\n", body.error().c_str());
            return 1;
        }
        const double plain = insertion_milliseconds(*body, false);
        const double tracked = insertion_milliseconds(*body, true);
        std::size_t size = 0;
        const double whole = bench::time_ms([&] { size = body->to_xml().size(); });
        std::printf("%zu\t%.2f\t%.2f\t%.1f (%zu bytes)\n", paragraphs, plain, tracked, whole, size);
    }
    return 0;
}
