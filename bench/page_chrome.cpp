// Lays out the headers and footers of three visible pages of a generated 300-page
// document in 100 consecutive frames, as the page view does, through the header and
// footer cache. Prints the first frame, the mean of the frames after it, and as the
// baseline the same three pages laid out without the cache in the same run.

#include "bench/bench_package.hpp"
#include "bench/timing.hpp"
#include "docx/document/document.hpp"
#include "docx/package/zip_archive.hpp"
#include "platform/text_system.hpp"
#include "voru/layout/body/body_layout.hpp"
#include "voru/layout/pages/header_footer_cache.hpp"
#include "voru/layout/pages/header_footer_layout.hpp"
#include "voru/layout/pages/layout_driver.hpp"
#include "voru/layout/session/layout_session.hpp"
#include "voru/layout/pages/page_numbering.hpp"
#include "voru/layout/pages/pagination.hpp"

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

namespace {

// The generated body has one paragraph per page, each forced onto a new page, so this is both the
// paragraph count and the page count that main insists on.
constexpr std::size_t kPages = 300;
// Needs to be at least 2: the first frame is timed apart and the mean of the others divides by
// kFrames - 1.
constexpr std::size_t kFrames = 100;
// A zero-based index, so the visible pages are numbers 151 to 153. Being past page 1, they take
// the default header, not the first-page one. The sum with kVisible must stay within kPages,
// because the frames are indexed without a check.
constexpr std::size_t kFirstVisible = 150;
constexpr std::size_t kVisible = 3;

// The r:id values must match the Ids in the relationships part that generated_package writes. The
// r prefix is declared on this element itself. titlePg is what puts the "first" header into use on
// page 1.
constexpr std::string_view kSectPr =
    R"(<w:sectPr xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships">)"
    R"(<w:headerReference w:type="default" r:id="rIdH1"/><w:headerReference w:type="first" r:id="rIdH2"/>)"
    R"(<w:footerReference w:type="default" r:id="rIdF1"/>)"
    R"(<w:pgSz w:w="11906" w:h="16838"/><w:pgMar w:top="1440" w:bottom="1440" w:left="1440" w:right="1440")"
    R"( w:header="708" w:footer="708"/><w:titlePg/></w:sectPr>)";

// Ends with the ">" of the start tag, so it has to follow an open tag name and a space, as in
// "<w:hdr ".
constexpr std::string_view kPartHead = R"(xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main">)";

// Builds a complex field as runs: begin, instruction, separate, stored result, end. The stored
// result is 1 for every field, so a correct number on page 151 has to come from the layout, not
// from the file.
std::string page_field(std::string_view name) {
    return R"(<w:r><w:fldChar w:fldCharType="begin"/></w:r><w:r><w:instrText xml:space="preserve"> )" +
           std::string(name) +
           R"( </w:instrText></w:r><w:r><w:fldChar w:fldCharType="separate"/></w:r><w:r><w:t>1</w:t></w:r>)"
           R"(<w:r><w:fldChar w:fldCharType="end"/></w:r>)";
}

std::string header_text() {
    return "<w:hdr " + std::string(kPartHead) +
           R"(<w:p><w:pPr><w:jc w:val="right"/></w:pPr><w:r><w:t xml:space="preserve">A long report on the )"
           R"(state of things, chapter running head, page </w:t></w:r>)" +
           page_field("PAGE") + "</w:p></w:hdr>";
}

// A three-column table followed by a paragraph, so the footer costs more to lay out than the
// one-paragraph header. The columns add up to 9000 twentieths of a point, just inside the text
// width of 11906 - 2 * 1440 = 9026.
std::string footer_text() {
    return "<w:ftr " + std::string(kPartHead) +
           R"(<w:tbl><w:tblGrid><w:gridCol w:w="3000"/><w:gridCol w:w="3000"/><w:gridCol w:w="3000"/></w:tblGrid>)"
           R"(<w:tr><w:tc><w:p><w:r><w:t>Company name</w:t></w:r></w:p></w:tc><w:tc><w:p><w:r><w:t>Confidential)"
           R"(</w:t></w:r></w:p></w:tc><w:tc><w:p><w:r><w:t xml:space="preserve">Page </w:t></w:r>)" +
           page_field("PAGE") + R"(<w:r><w:t xml:space="preserve"> of </w:t></w:r>)" + page_field("NUMPAGES") +
           R"(</w:p></w:tc></w:tr></w:tbl><w:p><w:r><w:t>Printed copies are not controlled.</w:t></w:r></w:p></w:ftr>)";
}

std::vector<std::uint8_t> generated_package() {
    std::string body(bench::document_head);
    for (std::size_t i = 0; i < kPages; ++i) {
        body += R"(<w:p><w:pPr><w:pageBreakBefore/></w:pPr><w:r><w:t>Page )" + std::to_string(i + 1) +
                R"( of the generated report.</w:t></w:r></w:p>)";
    }
    // Placed last in the body, these properties govern the single section that holds all the
    // pages, so every page shares the same header and footer parts.
    body += std::string(kSectPr) + "</w:body></w:document>";
    docx::ZipWriter writer = bench::package_writer();
    (void)writer.add_deflated(
        "word/_rels/document.xml.rels",
        bench::bytes_of(
            R"(<?xml version="1.0"?><Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)"
            R"(<Relationship Id="rIdH1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/header" Target="header1.xml"/>)"
            R"(<Relationship Id="rIdH2" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/header" Target="header2.xml"/>)"
            R"(<Relationship Id="rIdF1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/footer" Target="footer1.xml"/>)"
            R"(</Relationships>)"));
    (void)writer.add_deflated("word/header1.xml", bench::bytes_of(header_text()));
    (void)writer.add_deflated("word/header2.xml", bench::bytes_of(header_text()));
    (void)writer.add_deflated("word/footer1.xml", bench::bytes_of(footer_text()));
    (void)writer.add_deflated("word/document.xml", bench::bytes_of(body));
    // finish() is called on an rvalue: the writer is spent here, so every part must be added
    // before this line.
    return std::move(writer).finish().value();
}

}  // namespace

int main() {
    platform::TextSystem text;
    voru::LayoutSession session(text);
    auto document = docx::Document::open(generated_package());
    if (!document) {
        std::fprintf(stderr, "error: %s\n", document.error().fmt().c_str());
        return 1;
    }
    // The two ones are the document id and revision. They stay fixed, and the cache below is given
    // the same pair, because the document never changes during the run.
    const voru::LayoutResult result = voru::layout_document(session, *document, 1, 1);
    // Holds plain pointers into result, which must therefore outlive the pagination.
    const voru::PageNotes notes{result.footnotes.get(), result.endnotes.get()};
    const std::vector<voru::PageFrame> frames =
        voru::paginate(result.layout->blocks, result.layout->section_setups, 0, 0, session.view, notes);
    const auto numbers = voru::number_pages(*document, result.layout->blocks, frames);
    // Besides confirming one page per paragraph, this guards the indexing of frames 150 to 152
    // below.
    if (frames.size() != kPages) {
        std::fprintf(stderr, "error: %zu pages instead of %zu\n", frames.size(), kPages);
        return 1;
    }

    // Reset at the start of each pass, so it holds the total of the latest one; the figure printed
    // at the end comes from the last uncached pass.
    std::size_t lines = 0;
    const auto frame_of_pages = [&](auto&& lay_out) {
        lines = 0;
        for (std::size_t k = kFirstVisible; k < kFirstVisible + kVisible; ++k)
            lines += lay_out(frames[k], *numbers[k]).lines.size();
    };

    voru::HeaderFooterCache cache;
    const auto cached = [&](const voru::PageFrame& frame, const voru::PageNumberInfo& info) {
        return cache.layout(session, *document, 1, 1, frame, info);
    };
    // Has to run first, on the empty cache: this frame pays for laying out the parts that later
    // frames reuse.
    const double first_ms = bench::time_ms([&] { frame_of_pages(cached); });
    double later_ms = 0;
    // Starts at 1 because the first frame is already timed, leaving 99 frames in the sum.
    for (std::size_t f = 1; f < kFrames; ++f) later_ms += bench::time_ms([&] { frame_of_pages(cached); });
    const double later_mean = later_ms / static_cast<double>(kFrames - 1);

    // Uses the same session and pages but calls the layout directly, so it adds nothing to the
    // cache's parts_laid_out count. The figure is the best of five passes, while the cached one is
    // a mean.
    const double uncached_ms = bench::best_ms(5, [&] {
        frame_of_pages([&](const voru::PageFrame& frame, const voru::PageNumberInfo& info) {
            return voru::layout_page_header_footer(session, *document, frame, info);
        });
    });

    std::printf("headers and footers of %zu visible pages of %zu, %zu frames:\n", kVisible, kPages, kFrames);
    std::printf("  first frame %.3f ms; later frames %.4f ms each (budget 0.5 ms)\n", first_ms, later_mean);
    std::printf("  baseline: one frame without the cache %.3f ms; ratio cached/uncached %.3f\n", uncached_ms,
                later_mean / uncached_ms);
    std::printf("  %zu lines per frame; %zu parts laid out in all %zu frames\n", lines, cache.parts_laid_out(),
                kFrames);
    // One header and one footer for each of three pages makes 6 layouts, all due in the first
    // frame; laying them out afresh in every frame would give 600. The exit code depends on this
    // count alone, so a missed time budget shows only in the printout.
    return cache.parts_laid_out() == 2 * kVisible ? 0 : 1;
}
