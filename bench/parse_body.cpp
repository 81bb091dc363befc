// Parses generated document texts of growing size and prints the speed of each, so
// that both the rate and its linearity can be read off.

#include "docx/body.hpp"

#include <chrono>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

// A document text of at least `target` bytes: headings, paragraphs of mixed runs,
// tracked changes, fields and tables with nested paragraphs.
std::string generate_document(std::size_t target) {
    std::string text =
        R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)"
        "\n"
        R"(<w:document xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main"><w:body>)";
    const std::string words[] = {"alpha", "beta", "gamma &amp; delta", "epsilon", "zeta", "eta", "theta"};
    for (std::size_t i = 0; text.size() < target; ++i) {
        switch (i % 5) {
            case 0:
                text += R"(<w:p><w:pPr><w:pStyle w:val="Heading1"/></w:pPr><w:r><w:t>Chapter )" + std::to_string(i) +
                        "</w:t></w:r></w:p>";
                break;
            case 1:
            case 2: {
                text += R"(<w:p w:rsidR="00A1B2C3"><w:pPr><w:pStyle w:val="Normal"/><w:jc w:val="both"/></w:pPr>)";
                for (int r = 0; r < 6; ++r) {
                    text += r % 2 ? "<w:r><w:rPr><w:b/><w:sz w:val=\"24\"/></w:rPr>" : "<w:r>";
                    text += "<w:t xml:space=\"preserve\">" + words[(i + r) % 7] + " " + words[(i * r) % 7] +
                            " </w:t><w:tab/><w:t>after</w:t></w:r>";
                }
                text += R"(<w:ins w:id=")" + std::to_string(i) +
                        R"(" w:author="A" w:date="2024-01-01T00:00:00Z"><w:r><w:t>new</w:t></w:r></w:ins>)";
                text += R"(<w:r><w:fldChar w:fldCharType="begin"/></w:r><w:r><w:instrText> PAGE </w:instrText></w:r>)"
                        R"(<w:r><w:fldChar w:fldCharType="separate"/></w:r><w:r><w:t>3</w:t></w:r>)"
                        R"(<w:r><w:fldChar w:fldCharType="end"/></w:r></w:p>)";
                break;
            }
            case 3:
                text += "<w:tbl><w:tblPr><w:tblW w:w=\"0\" w:type=\"auto\"/></w:tblPr>";
                for (int row = 0; row < 3; ++row) {
                    text += "<w:tr>";
                    for (int cell = 0; cell < 3; ++cell)
                        text += "<w:tc><w:tcPr><w:tcW w:w=\"3000\"/></w:tcPr><w:p><w:r><w:rPr><w:i/></w:rPr><w:t>" +
                                words[(row + cell) % 7] + "</w:t></w:r></w:p></w:tc>";
                    text += "</w:tr>";
                }
                text += "</w:tbl>";
                break;
            default:
                text += "<w:p><w:r><w:t>A plain paragraph with a line</w:t><w:br/><w:t>break in it.</w:t></w:r></w:p>";
                break;
        }
    }
    text += R"(<w:sectPr><w:pgSz w:w="11906" w:h="16838"/></w:sectPr></w:body></w:document>)";
    return text;
}

double parse_milliseconds(const std::string& text, std::size_t& blocks) {
    const auto start = std::chrono::steady_clock::now();
    auto body = docx::Body::parse(text);
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    if (!body) {
        std::fprintf(stderr, "error: %s\n", body.error().c_str());
        std::exit(1);
    }
    blocks = body->blocks.size();
    return ms;
}

}  // namespace

// For each size, one parse warms the allocator up and the best of three is reported.
int main() {
    std::printf("size MB\tblocks\tms\tMB/s\n");
    for (std::size_t megabytes : {10, 20, 40}) {
        const std::string text = generate_document(megabytes << 20);
        std::size_t blocks = 0;
        parse_milliseconds(text, blocks);
        double best = parse_milliseconds(text, blocks);
        for (int i = 0; i < 2; ++i) best = std::min(best, parse_milliseconds(text, blocks));
        const double size = static_cast<double>(text.size()) / (1 << 20);
        std::printf("%.1f\t%zu\t%.0f\t%.1f\n", size, blocks, best, size / (best / 1000.0));
    }
    return 0;
}
