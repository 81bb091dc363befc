// Builds the export drawing of a generated document of about 300 pages (prose
// paragraphs with bold words, a dot-leader tab now and then, a small table every forty
// paragraphs), once laid out: pagination, page numbers, decorations and every painter,
// as each PDF export after the first runs. Prints the time and the items next to the
// same work for a third of the document.

#include "bench/bench_package.hpp"
#include "bench/timing.hpp"
#include "docx/document/document.hpp"
#include "platform/text_system.hpp"
#include "voru/export/export_drawing.hpp"
#include "voru/layout/pages/layout_driver.hpp"

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

constexpr std::size_t kParagraphs = 4'000;

const char* const kWords[] = {"layout", "paragraph", "the", "of",         "document", "a",  "measure", "line",  "text",
                              "and",    "width",     "in",  "characters", "page",     "to", "break",   "style", "run"};

std::string cell(const std::string& text) {
    return "<w:tc><w:tcPr><w:tcW w:w=\"3000\" w:type=\"dxa\"/></w:tcPr><w:p><w:r><w:t>" + text +
           "</w:t></w:r></w:p></w:tc>";
}

docx::Document generated_document(std::size_t paragraphs) {
    std::string text(bench::document_head);
    std::size_t seed = 0;
    for (std::size_t i = 0; i < paragraphs; ++i) {
        text += "<w:p><w:pPr><w:tabs><w:tab w:val=\"right\" w:leader=\"dot\" w:pos=\"8000\"/></w:tabs></w:pPr>";
        const std::size_t words = 40 + i % 60;
        std::string plain;
        for (std::size_t w = 0; w < words; ++w, ++seed) {
            const std::string word = kWords[seed % std::size(kWords)];
            if (seed % 23 == 0) {
                text += "<w:r><w:t xml:space=\"preserve\">" + plain + "</w:t></w:r>";
                text += "<w:r><w:rPr><w:b/></w:rPr><w:t xml:space=\"preserve\">" + word + " </w:t></w:r>";
                plain.clear();
            } else {
                plain += word + " ";
            }
        }
        text += "<w:r><w:t xml:space=\"preserve\">" + plain + "</w:t></w:r>";
        if (i % 4 == 0) text += "<w:r><w:tab/><w:t>" + std::to_string(i) + "</w:t></w:r>";
        text += "</w:p>";
        if (i % 40 == 39) {
            text += "<w:tbl><w:tblGrid><w:gridCol w:w=\"3000\"/><w:gridCol w:w=\"3000\"/></w:tblGrid>";
            for (int row = 0; row < 3; ++row)
                text += "<w:tr>" + cell("cell " + std::to_string(row)) + cell("value " + std::to_string(i)) + "</w:tr>";
            text += "</w:tbl>";
        }
    }
    text += bench::document_tail;
    auto document = docx::Document::open(bench::package_of(text));
    if (!document) {
        std::fprintf(stderr, "error: the generated document does not open\n");
        std::exit(1);
    }
    return *std::move(document);
}

struct Figures {
    double ms = 0;
    std::size_t pages = 0;
    std::size_t items = 0;
};

// A document with its own text system and session, so that each keeps its layout cached.
struct Subject {
    explicit Subject(std::size_t paragraphs) : document(generated_document(paragraphs)) {}

    Figures time_export() {
        Figures figures;
        figures.ms = bench::best_ms(5, [&] {
            const voru::PaintList pages =
                voru::paint_document_for_export(session, document, 1, 1, voru::MarkupMode::NoMarkup);
            figures.pages = pages.size();
            figures.items = 0;
            for (const voru::PaintPage& page : pages) figures.items += page.items.size();
        });
        return figures;
    }

    platform::TextSystem text;
    voru::LayoutSession session{text};
    docx::Document document;
};

}  // namespace

int main() {
    Subject large(kParagraphs);
    Subject small(kParagraphs / 3);
    // The first exports lay the documents out; the timed ones find their layouts cached.
    for (Subject* subject : {&large, &small})
        (void)voru::paint_document_for_export(subject->session, subject->document, 1, 1, voru::MarkupMode::NoMarkup);
    const Figures third = small.time_export();
    const Figures whole = large.time_export();
    bench::print_scaling("export paint list after layout", "paragraphs", kParagraphs, whole.ms, third.ms);
    std::printf("export paint list: %zu pages, %zu items (%zu pages, %zu items at a third)\n", whole.pages, whole.items,
                third.pages, third.items);
}
