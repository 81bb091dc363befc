#pragma once
// Packages the benchmarks generate: a writer that already holds the content types (the
// main part's among them, as other programs that read packages need) and the package
// relationships naming word/document.xml as the main part.

#include "docx/package/zip_archive.hpp"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace bench {

// The start of a generated main part up to its w:body, and its end from the final
// section properties on.
inline constexpr std::string_view document_head =
    R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)"
    "\n"
    R"(<w:document xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main"><w:body>)";
inline constexpr std::string_view document_tail =
    R"(<w:sectPr><w:pgSz w:w="11906" w:h="16838"/></w:sectPr></w:body></w:document>)";

inline std::vector<std::uint8_t> bytes_of(std::string_view text) { return {text.begin(), text.end()}; }

inline docx::ZipWriter package_writer() {
    docx::ZipWriter writer;
    (void)writer.add_deflated(
        "[Content_Types].xml",
        bytes_of(
            R"(<?xml version="1.0"?><Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types">)"
            R"(<Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/>)"
            R"(<Default Extension="xml" ContentType="application/xml"/>)"
            R"(<Override PartName="/word/document.xml" )"
            R"(ContentType="application/vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml"/>)"
            R"(</Types>)"));
    (void)writer.add_deflated(
        "_rels/.rels",
        bytes_of(
            R"(<?xml version="1.0"?><Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)"
            R"(<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument" Target="word/document.xml"/></Relationships>)"));
    return writer;
}

// The package's bytes; a failure to write it ends the run.
inline std::vector<std::uint8_t> finished_package(docx::ZipWriter writer) {
    auto bytes = std::move(writer).finish();
    if (!bytes) {
        std::fprintf(stderr, "error: the package could not be written\n");
        std::exit(1);
    }
    return std::move(*bytes);
}

// A whole package whose main part is `main_part`; a failure to write it ends the run.
inline std::vector<std::uint8_t> package_of(std::string_view main_part) {
    docx::ZipWriter writer = package_writer();
    (void)writer.add_deflated("word/document.xml", bytes_of(main_part));
    return finished_package(std::move(writer));
}

// The package the editing benches type into: `paragraphs` justified paragraphs, each
// a plain run and a bold one.
inline std::vector<std::uint8_t> edited_text_package(std::size_t paragraphs) {
    std::string text(document_head);
    for (std::size_t i = 0; i < paragraphs; ++i) {
        text.append(R"(<w:p><w:pPr><w:jc w:val="both"/></w:pPr><w:r><w:t xml:space="preserve">Paragraph )")
            .append(std::to_string(i))
            .append(R"( of the body, </w:t></w:r><w:r><w:rPr><w:b/></w:rPr><w:t>with a bold part</w:t></w:r></w:p>)");
    }
    text += document_tail;
    return package_of(text);
}

// About twelve of these paragraphs fill an A4 page at the default style.
inline constexpr std::size_t kParagraphsPerPage = 12;

// A document of about `pages` pages of long numbered paragraphs that run on from page to page.
inline std::vector<std::uint8_t> long_document(std::size_t pages) {
    std::string text(document_head);
    const std::string words =
        "The quarterly report lists every office and its figures in plain words, so that "
        "readers who skim it still find the totals they need before the meeting starts. ";
    for (std::size_t i = 0; i < pages * kParagraphsPerPage; ++i) {
        text.append(R"(<w:p><w:r><w:t xml:space="preserve">)").append(std::to_string(i)).append(" ");
        for (int repeat = 0; repeat < 3; ++repeat) text.append(words);
        text.append("</w:t></w:r></w:p>");
    }
    text.append(document_tail);
    return package_of(text);
}

// A small table of three rows of three cells, its first row a header.
inline void append_small_table(std::string& text, std::size_t page) {
    text.append(R"(<w:tbl><w:tblPr><w:tblStyle w:val="TableGrid"/><w:tblLook w:firstRow="1" w:noVBand="1"/></w:tblPr>)")
        .append(R"(<w:tblGrid><w:gridCol w:w="3000"/><w:gridCol w:w="3000"/><w:gridCol w:w="3000"/></w:tblGrid>)");
    for (int row = 0; row < 3; ++row) {
        text.append(row == 0 ? "<w:tr><w:trPr><w:tblHeader/></w:trPr>" : "<w:tr>");
        for (int cell = 0; cell < 3; ++cell)
            text.append(R"(<w:tc><w:tcPr><w:vAlign w:val="center"/></w:tcPr><w:p><w:r><w:t>Page )")
                .append(std::to_string(page + 1))
                .append(", cell ")
                .append(std::to_string(row * 3 + cell + 1))
                .append("</w:t></w:r></w:p></w:tc>");
        text.append("</w:tr>");
    }
    text.append("</w:tbl>");
}

// A document of `pages` pages, each starting with a page break and holding twelve
// paragraphs that wrap once or twice; with `tables`, each page begins with a small table.
inline std::vector<std::uint8_t> paged_document(std::size_t pages, bool tables = false) {
    std::string text(document_head);
    for (std::size_t page = 0; page < pages; ++page) {
        if (tables) {
            text.append(R"(<w:p><w:pPr><w:pageBreakBefore/></w:pPr></w:p>)");
            append_small_table(text, page);
        }
        for (std::size_t i = 0; i < kParagraphsPerPage; ++i) {
            text.append(i == 0 && !tables ? "<w:p><w:pPr><w:pageBreakBefore/></w:pPr>" : "<w:p>")
                .append(R"(<w:r><w:t xml:space="preserve">Page )")
                .append(std::to_string(page + 1))
                .append(", paragraph ")
                .append(std::to_string(i + 1))
                .append(R"(: a sentence long enough to wrap across the width of the page a time or two, )")
                .append(R"(so that every line is laid out and painted as the window shows it.</w:t></w:r></w:p>)");
        }
    }
    text += document_tail;
    return package_of(text);
}

}  // namespace bench
