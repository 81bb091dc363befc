// Finds and updates the fields of a generated document: 17 paragraphs a page, each
// with a bookmark and one field (a SEQ caption, or a REF or PAGEREF to the bookmark
// before it), about 5,000 fields and 5,000 bookmarks at 300 pages. The time of 300
// pages is printed next to that of 100 pages: the work should grow linearly.

#include "bench/timing.hpp"
#include "docx/fields/field_update.hpp"

#include <cstdio>
#include <string>

namespace {

// Times reading, updating and rewriting the fields of one document string at two sizes. main calls
// update for each size; update generates the XML once, outside the timing, and each timed pass
// parses the fields, works out the text edits and applies them to that same unchanged string. The
// counts printed are those of the last pass.
constexpr int kParagraphsPerPage = 17;

// The field is five sibling runs: begin, instruction, separate, stored result, end. Both arguments
// go into the XML unescaped, so they must not contain & or <.
std::string field(const std::string& instruction, const std::string& result) {
    return R"(<w:r><w:fldChar w:fldCharType="begin"/></w:r><w:r><w:instrText xml:space="preserve"> )" + instruction +
           R"( </w:instrText></w:r><w:r><w:fldChar w:fldCharType="separate"/></w:r><w:r><w:t>)" + result +
           R"(</w:t></w:r><w:r><w:fldChar w:fldCharType="end"/></w:r>)";
}

std::string generate_document(int pages) {
    std::string xml = R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)"
                      R"(<w:document xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main"><w:body>)";
    const std::string filler(300, 'x');
    for (int i = 0; i < pages * kParagraphsPerPage; ++i) {
        const std::string id = std::to_string(i);
        xml += R"(<w:p><w:bookmarkStart w:id=")" + id + R"(" w:name="_Ref)" + id + R"("/><w:r><w:t>Item )" + id +
               "</w:t></w:r>" + R"(<w:bookmarkEnd w:id=")" + id + R"("/><w:r><w:t xml:space="preserve"> )" + filler +
               " </w:t></w:r>";
        // Paragraph 1 gets REF _Ref0 and paragraph 2 gets PAGEREF _Ref1; paragraph 3 starts the
        // cycle again with a SEQ.
        const std::string previous = "_Ref" + std::to_string(i == 0 ? 0 : i - 1);
        switch (i % 3) {
            case 0:
                xml += field(R"(SEQ Figure \* ARABIC)", "9");
                break;
            case 1:
                xml += field("REF " + previous + R"( \h)", "old");
                break;
            default:
                // The stored 0 is a page number that page_of in update cannot return, since its
                // pages start at 1.
                xml += field("PAGEREF " + previous + R"( \h)", "0");
        }
        xml += "</w:p>";
    }
    return xml + R"(<w:sectPr><w:pgSz w:w="11906" w:h="16838"/></w:sectPr></w:body></w:document>)";
}

struct Run {
    double ms = 0;
    std::size_t fields = 0;
    std::size_t edits = 0;
};

Run update(int pages) {
    const std::string xml = generate_document(pages);
    const docx::PageNumberProvider page_of = [](std::size_t block) -> std::optional<std::string> {
        // Blocks 0 to 16 give page 1 and block 17 gives page 2, so no layout is needed.
        return std::to_string(block / kParagraphsPerPage + 1);
    };
    Run run;
    run.ms = bench::best_ms(5, [&] {
        run.fields = docx::parse_fields(xml).size();
        const auto edits = docx::update_fields_in_xml(xml, page_of, std::nullopt);
        run.edits = edits.size();
        const std::string updated = docx::apply_text_edits(xml, edits);
        // The filler alone is 300 characters a paragraph and the field results are short, so
        // output under half the input's size means body text was lost.
        if (updated.size() < xml.size() / 2) std::printf("unexpected result size\n");
    });
    return run;
}

}  // namespace

int main() {
    const Run small = update(100);
    const Run large = update(300);
    std::printf("fields: 100 pages, %zu fields, %zu edits: %.2f ms\n", small.fields, small.edits, small.ms);
    std::printf("fields: 300 pages, %zu fields, %zu edits: %.2f ms (ratio to 100 pages %.2f, linear is 3.00)\n",
                large.fields, large.edits, large.ms, large.ms / small.ms);
    std::printf("peak RSS %.1f MiB\n", bench::peak_rss_mib());
    return 0;
}
