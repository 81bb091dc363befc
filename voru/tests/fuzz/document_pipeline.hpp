#pragma once
// One input taken as the main part of a package that also holds a PNG and a JPEG
// picture (relationships rId10 and rId11), then opened as the program opens a file and
// either laid out and paginated as `--pages` does or exported to PDF in memory. A
// document that opens must give at least one page, and its PDF must be a whole file.
// The libFuzzer targets call these, and so does the unit test that replays the
// committed corpora. A broken invariant aborts.

#include "docx/package/zip_archive.hpp"
#include "voru/editor/core/editor.hpp"
#include "voru/export/pdf/document_pdf.hpp"
#include "voru/layout/tests/picture_files.hpp"
#include "voru/shell/page_summary/document_page_texts.hpp"
#include "voru/shell/page_summary/page_summary.hpp"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace voru::fuzz {

inline void check_document(bool holds) {
    if (!holds) std::abort();
}

inline std::vector<std::uint8_t> bytes_of(std::string_view text) { return {text.begin(), text.end()}; }

// The package's bytes, the input as its main part.
inline std::vector<std::uint8_t> package_around(std::string_view main_part) {
    docx::ZipWriter writer;
    const std::string type = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/";
    (void)writer.add_deflated(
        "[Content_Types].xml",
        bytes_of(R"(<?xml version="1.0"?><Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types"/>)"));
    (void)writer.add_deflated("_rels/.rels",
                            bytes_of(R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)"
                                     R"(<Relationship Id="rId1" Type=")" +
                                     type + R"(officeDocument" Target="word/document.xml"/></Relationships>)"));
    (void)writer.add_deflated("word/document.xml", bytes_of(main_part));
    (void)writer.add_deflated(
        "word/_rels/document.xml.rels",
        bytes_of(R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)"
                 R"(<Relationship Id="rId10" Type=")" +
                 type + R"(image" Target="media/a.png"/><Relationship Id="rId11" Type=")" + type +
                 R"(image" Target="media/b.jpeg"/></Relationships>)"));
    static const std::string png = test::png_file(3, 2);
    static const std::string jpeg = test::jpeg_file(2, 3);
    (void)writer.add_deflated("word/media/a.png", bytes_of(png));
    (void)writer.add_deflated("word/media/b.jpeg", bytes_of(jpeg));
    auto bytes = std::move(writer).finish();
    check_document(bytes.has_value());
    return std::move(*bytes);
}

inline void run_document_pages(std::string_view input) {
    static platform::GuiContext context;
    static std::uint64_t document_id = 0;
    auto editor = Editor::open(package_around(input), std::nullopt, "fuzz.docx");
    if (!editor) return;
    const platform::FrameRegion region{{0, 0}, {1600, 1200}};
    const std::vector<std::string> texts =
        document_page_texts(context, region, editor->document(), ++document_id, editor->revision());
    check_document(!texts.empty());
    for (std::size_t i = 0; i < texts.size(); ++i) check_document(!page_summary_line(i + 1, texts[i]).empty());
}

inline void run_document_pdf(std::string_view input) {
    static platform::TextSystem text;
    static std::uint64_t document_id = 0;
    LayoutSession session(text);
    const auto pdf = export_document_pdf(session, package_around(input), ++document_id, "fuzz", MarkupMode::AllMarkup);
    if (!pdf) return;
    check_document(!pdf->drawing.empty());
    check_document(pdf->bytes.starts_with("%PDF-") && pdf->bytes.ends_with("%%EOF"));
}

}  // namespace voru::fuzz
