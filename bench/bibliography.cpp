// Updates the citations and the bibliography of a generated 300-page document (ten
// paragraphs a page) citing 500 sources: 500 citations, then 2,000. Every citation
// result and the bibliography are rewritten. The work beyond serializing and
// re-reading the body grows with the citations, so the ratio stays at most 4.

#include "docx/references/bibliography.hpp"

#include "bench/timing.hpp"
#include "docx/document/document.hpp"
#include "docx/fields/field_update.hpp"
#include "docx/package/blank.hpp"
#include "docx/xml/namespaces.hpp"

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

// Together these give 3,000 body paragraphs, the same in both runs, so the two timings differ only
// in the number of citations.
constexpr int kPages = 300;
constexpr int kParagraphsPerPage = 10;
constexpr int kSources = 500;

// Source i has the tag S followed by i, which the CITATION fields name. The author numbers run the
// other way, from Author500 for S0 down to Author1 for S499, so the sources are not stored in
// author order.
std::string sources_xml() {
    std::string text = R"(<?xml version="1.0"?><b:Sources StyleName="APA" xmlns:b=")";
    text.append(docx::bibliography_namespace).append("\">");
    for (int i = 0; i < kSources; ++i) {
        const std::string n = std::to_string(i);
        text += "<b:Source><b:Tag>S" + n + "</b:Tag><b:SourceType>" + (i % 2 ? "Book" : "JournalArticle") +
                "</b:SourceType><b:Author><b:Author><b:NameList><b:Person><b:Last>Author" +
                std::to_string(kSources - i) +
                "</b:Last><b:First>Ann</b:First><b:Middle>Lee</b:Middle></b:Person><b:Person><b:Last>Second" + n +
                "</b:Last><b:First>Bo</b:First></b:Person></b:NameList></b:Author></b:Author><b:Title>Title " + n +
                "</b:Title><b:Year>" + std::to_string(1950 + i % 70) +
                "</b:Year><b:Publisher>Press</b:Publisher><b:JournalName>Journal</b:JournalName><b:Volume>" + n +
                "</b:Volume><b:Pages>1-9</b:Pages></b:Source>";
    }
    return text + "</b:Sources>";
}

// Builds the text outside the document: the blank body is written out as XML, the paragraphs are
// spliced in and the body takes the result back. The sources go into the package first.
docx::Document generate_document(int citations) {
    auto opened = docx::Document::open(docx::blank_docx());
    if (!opened) std::exit(1);
    docx::Document document = std::move(*opened);
    if (!docx::write_sources_xml(document.package, sources_xml())) std::exit(1);
    std::string xml = document.body.to_xml();
    std::string body;
    const std::string filler(300, 'x');
    const int paragraphs = kPages * kParagraphsPerPage;
    // Carried across paragraphs. With 500 citations one falls in paragraphs 0, 6, 12 and so on;
    // with 2,000, in 0, 1, 3, 4, 6, 7.
    int cited = 0;
    for (int i = 0; i < paragraphs; ++i) {
        body += R"(<w:p><w:r><w:t xml:space="preserve">)" + filler + "</w:t></w:r>";
        // The citations spread evenly over the paragraphs.
        for (; cited < citations && cited * paragraphs < (i + 1) * citations; ++cited) {
            // 7 and 500 share no factor, so 500 citations name each source once, out of order (S0,
            // S7, S14), and 2,000 name each four times.
            const std::string instruction = "CITATION S" + std::to_string(cited * 7 % kSources) + " \\l 3081";
            // The result "(old)" is the marker update_ms searches for afterwards.
            body += docx::complex_field_xml(instruction, "(old)", "", false);
        }
        body += "</w:p>";
    }
    // No parentheses here, so this text cannot be mistaken for a citation's "(old)".
    const docx::FieldBlockParagraph old{"", "<w:r><w:t>old</w:t></w:r>"};
    body += docx::field_block_xml("BIBLIOGRAPHY", {}, old, false, {});
    // The section properties have to stay last in the body, so the paragraphs go in before them.
    const std::size_t end = xml.find("<w:sectPr");
    if (end == std::string::npos) std::exit(1);
    xml.insert(end, body);
    if (!document.body.adopt_xml(xml)) std::exit(1);
    return document;
}

// Each round needs a new document, since an update replaces the old results. Generating it and
// checking it stay outside time_ms.
double update_ms(int citations) {
    return bench::best_of(3, [&] {
        docx::Document document = generate_document(citations);
        const double ms = bench::time_ms([&] {
            if (docx::update_citations_and_bibliography(document) != true) std::exit(1);
        });
        // Every citation was rewritten.
        if (document.body.to_xml().find("(old)") != std::string::npos) std::exit(1);
        return ms;
    });
}

}  // namespace

int main() {
    const double small = update_ms(500);
    const double large = update_ms(2000);
    std::printf("citations and bibliography, %d pages, %d sources: 500 citations %.1f ms; 2,000 citations %.1f ms\n",
                kPages, kSources, small, large);
    // Ratio and goal are printed for the reader; the exit status does not depend on them.
    std::printf("  ratio of 2,000 to 500 citations %.2f (linear is at most 4.00); goal under 200 ms at 2,000\n",
                large / small);
    return 0;
}
