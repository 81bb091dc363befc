// Numbers the footnote marks of a generated document of 99,990 paragraphs with 5,000
// footnotes in ten sections, the way layout asks for them, and prints the time it
// takes (best of several passes) next to the same work on a third of the paragraphs.

#include "bench/bench_package.hpp"
#include "bench/timing.hpp"
#include "docx/document/document.hpp"
#include "docx/notes/notes.hpp"
#include "docx/package/zip_archive.hpp"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// Divisible by three, so the baseline in main gets exactly 33,330 paragraphs and a linear cost
// shows as a ratio of 3.
constexpr std::size_t kParagraphs = 99'990;
constexpr std::size_t kNoteEvery = 20;  // 5,000 notes
// Counted in paragraphs. The full document has breaks after paragraphs 10,000 to 90,000 and a
// shorter last section, ten in all; the third has breaks after 10,000, 20,000 and 30,000, so four.
constexpr std::size_t kSectionEvery = 10'000;

std::string generated_text(std::size_t paragraphs) {
    std::string xml = R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)"
                      "\n"
                      R"(<w:document xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main"><w:body>)";
    for (std::size_t i = 0; i < paragraphs; ++i) {
        xml += R"(<w:p><w:pPr><w:pStyle w:val="Normal"/>)";
        // A w:sectPr inside a paragraph's properties makes that paragraph the last of its section.
        // The second test keeps the final paragraph from closing one when the total is a multiple
        // of kSectionEvery, since the body's own w:sectPr would then describe an extra section
        // with no paragraphs.
        if ((i + 1) % kSectionEvery == 0 && i + 1 < paragraphs)
            xml += R"(<w:sectPr><w:footnotePr><w:numRestart w:val="eachSect"/></w:footnotePr></w:sectPr>)";
        xml += R"(</w:pPr><w:r><w:t xml:space="preserve">Paragraph )" + std::to_string(i) +
               R"( of a long text, long enough to fill a few lines.</w:t></w:r>)";
        // Paragraph 0 has the first note, with id 1, and paragraph 99,980 the last, with id 5,000.
        // The third of the size gets 1,667 notes.
        if (i % kNoteEvery == 0)
            xml += R"(<w:r><w:rPr><w:rStyle w:val="FootnoteReference"/></w:rPr><w:footnoteReference w:id=")" +
                   std::to_string(i / kNoteEvery + 1) + R"("/></w:r>)";
        xml += R"(<w:r><w:t xml:space="preserve"> The rest is plain text.</w:t></w:r></w:p>)";
    }
    // The last section's properties stand at the end of the body and must repeat the restart. Its
    // notes run from paragraph 90,000 to 99,980, so the last mark is the 500th of its section,
    // which is d in lower-case Roman.
    xml += R"(<w:sectPr><w:footnotePr><w:numRestart w:val="eachSect"/></w:footnotePr>)"
           R"(<w:pgSz w:w="11906" w:h="16838"/></w:sectPr></w:body></w:document>)";
    return xml;
}

// Numbering draws on two parts: the settings give the number format for the whole document, while
// the sections in the main part give only the restart. The relationship is what ties the settings
// part to the document.
std::vector<std::uint8_t> generated_package(std::size_t paragraphs) {
    docx::ZipWriter writer = bench::package_writer();
    (void)writer.add_deflated(
        "word/_rels/document.xml.rels",
        bench::bytes_of(
            R"(<?xml version="1.0"?><Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)"
            R"(<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/settings" Target="settings.xml"/></Relationships>)"));
    (void)writer.add_deflated(
        "word/settings.xml",
        bench::bytes_of(
            R"(<?xml version="1.0"?><w:settings xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main">)"
            R"(<w:footnotePr><w:numFmt w:val="lowerRoman"/></w:footnotePr></w:settings>)"));
    (void)writer.add_deflated("word/document.xml", bench::bytes_of(generated_text(paragraphs)));
    return std::move(writer).finish().value();
}

// Milliseconds to number the footnote marks of a document of `paragraphs` paragraphs
// (best of five); `last` gets the text of the last mark.
double number_marks_ms(std::size_t paragraphs, std::string& last, std::size_t& count) {
    // Generating and opening the package stay outside the timed passes below.
    auto document = docx::Document::open(generated_package(paragraphs));
    if (!document) {
        std::fprintf(stderr, "error: %s\n", document.error().fmt().c_str());
        std::exit(1);
    }
    // Declared outside the timed lambda so that the marks of the last pass are still there to be
    // counted.
    std::vector<docx::NoteMark> marks;
    const double best = bench::best_ms(5, [&] { marks = docx::note_marks(*document, docx::NoteKind::Footnote); });
    // Calling back() on an empty vector is undefined, so a document without marks gives an empty
    // text and a count of 0.
    last = marks.empty() ? "" : marks.back().text;
    count = marks.size();
    return best;
}

}  // namespace

int main() {
    std::string last;
    std::size_t notes = 0;
    const double third_ms = number_marks_ms(kParagraphs / 3, last, notes);
    // Both calls write to the same two variables, so the full size has to run second for the line
    // printed below to describe it.
    const double ms = number_marks_ms(kParagraphs, last, notes);
    bench::print_scaling("numbered the footnote marks", "paragraphs", kParagraphs, ms, third_ms);
    std::printf("  %zu notes in %zu sections, the last mark %s\n", notes, (kParagraphs - 1) / kSectionEvery + 1,
                last.c_str());
    return 0;
}
