// Lists the raw runs and the plain text of every paragraph of a generated document
// of about 300 pages, the way layout and the page view read them, and prints the
// time it takes (best of several passes) next to the same work on a third of it.

#include "docx/xml/fragments.hpp"

#include "bench/timing.hpp"
#include "docx/body/body.hpp"
#include "docx/body/raw_runs.hpp"

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

// About ten paragraphs a page, each with plain and formatted runs, a bookmark, a
// field, a hyperlink and, every tenth one, a picture.
std::string generated_text(std::size_t paragraphs) {
    std::string xml = R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)"
                      "\n"
                      R"(<w:document xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main"><w:body>)";
    for (std::size_t i = 0; i < paragraphs; ++i) {
        const std::string n = std::to_string(i);
        xml += R"(<w:p><w:pPr><w:pStyle w:val="Normal"/><w:tabs><w:tab w:val="left" w:pos="720"/></w:tabs></w:pPr>)"
               R"(<w:r><w:t xml:space="preserve">Paragraph )" +
               n +
               R"( of a long text &amp; its notes, </w:t></w:r>)"
               R"(<w:bookmarkStart w:id=")" +
               n + R"(" w:name="b)" + n +
               R"("/>)"
               R"(<w:r><w:rPr><w:b/></w:rPr><w:t>some of it bold,</w:t><w:tab/></w:r><w:bookmarkEnd w:id=")" +
               n +
               R"("/>)"
               R"(<w:r><w:fldChar w:fldCharType="begin"/></w:r><w:r><w:instrText> PAGE </w:instrText></w:r>)"
               R"(<w:r><w:fldChar w:fldCharType="separate"/></w:r><w:r><w:t>7</w:t></w:r>)"
               R"(<w:r><w:fldChar w:fldCharType="end"/></w:r>)"
               R"(<w:hyperlink w:anchor="b)" +
               n + R"("><w:r><w:t>a link</w:t></w:r></w:hyperlink>)";
        if (i % 10 == 0)
            xml += R"(<w:r><w:drawing><wp:inline><wp:extent cx="914400" cy="914400"/><wp:docPr id="1" name="P"/>)"
                   R"(<a:graphic><a:graphicData><pic:pic><pic:blipFill><a:blip r:embed="rId5"/></pic:blipFill>)"
                   R"(</pic:pic></a:graphicData></a:graphic></wp:inline></w:drawing></w:r>)";
        xml += R"(<w:r><w:t xml:space="preserve"> and the rest plain, with enough words that a page holds )"
               R"(only about ten such paragraphs: it goes on about the weather, the harvest, the roads to )"
               R"(the market and the prices there, the letters that came and went, and the plans for the )"
               R"(next season, in sentences long enough to fill five lines of a page.</w:t></w:r></w:p>)";
    }
    xml += R"(<w:sectPr><w:pgSz w:w="11906" w:h="16838"/></w:sectPr></w:body></w:document>)";
    return xml;
}

}  // namespace

int main() {
    constexpr std::size_t kParagraphs = 3000;
    std::size_t raw_runs = 0;
    std::size_t text_bytes = 0;
    std::size_t megabytes_x10 = 0;
    // Milliseconds to read the runs and text of every paragraph (best of five).
    const auto read_ms = [&](std::size_t paragraphs) {
        const std::string xml = generated_text(paragraphs);
        const auto body = docx::Body::parse(xml);
        if (!body) {
            std::fprintf(stderr, "error: %s\n", body.error().c_str());
            std::exit(1);
        }
        megabytes_x10 = xml.size() / 100'000;
        return bench::best_ms(5, [&] {
            raw_runs = text_bytes = 0;
            for (std::size_t i = 0; i < body->blocks.size(); ++i) {
                raw_runs += docx::raw_runs_with_offsets(body->blocks, i).size();
                const auto& span = body->spans()[*body->span_index[i]];
                text_bytes +=
                    docx::xml_fragment_text(body->source_between(span.start, span.end))
                        .size();
            }
        });
    };
    const double third_ms = read_ms(kParagraphs / 3);
    const double ms = read_ms(kParagraphs);
    bench::print_scaling("raw runs and paragraph texts", "paragraphs", kParagraphs, ms, third_ms);
    std::printf("  %.1f MB of text, %zu raw runs, %zu KB of plain text; budget 100 ms\n",
                static_cast<double>(megabytes_x10) / 10, raw_runs, text_bytes / 1024);
    return 0;
}
