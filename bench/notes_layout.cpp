// Lays out every footnote of a generated document with 30,000 footnotes of two
// paragraphs each, as the layout driver does on each change, and prints the time (best
// of several passes) next to the same work for a third of the notes.

#include "voru/layout/body/notes_layout.hpp"

#include "bench/bench_package.hpp"
#include "bench/timing.hpp"
#include "docx/document/document.hpp"
#include "docx/notes/notes.hpp"
#include "docx/package/zip_archive.hpp"
#include "platform/text_system.hpp"
#include "voru/layout/session/layout_session.hpp"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

constexpr std::size_t kNotes = 30'000;
// An A4 text column, points.
constexpr float kTextWidth = 451.0F;

// One reference per paragraph, with ids from 1 to `notes`; footnotes_text gives its notes the same
// ids, and the two must stay in step for each reference to find its note.
std::string document_text(std::size_t notes) {
    std::string xml(bench::document_head);
    for (std::size_t i = 0; i < notes; ++i) {
        xml += R"(<w:p><w:r><w:t xml:space="preserve">Paragraph )" + std::to_string(i) +
               R"( with a note.</w:t></w:r><w:r><w:rPr><w:vertAlign w:val="superscript"/></w:rPr>)"
               R"(<w:footnoteReference w:id=")" +
               std::to_string(i + 1) + R"("/></w:r></w:p>)";
    }
    return xml + std::string(bench::document_tail);
}

// The separator and continuation separator take ids -1 and 0, which is why the real notes start at
// 1. Each real note has two paragraphs with different formatting, one with space after it and one
// indented, so the layout handles more than a single plain block per note.
std::string footnotes_text(std::size_t notes) {
    std::string xml =
        R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)"
        R"(<w:footnotes xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main">)"
        R"(<w:footnote w:type="separator" w:id="-1"><w:p><w:r><w:separator/></w:r></w:p></w:footnote>)"
        R"(<w:footnote w:type="continuationSeparator" w:id="0"><w:p><w:r><w:continuationSeparator/></w:r></w:p></w:footnote>)";
    for (std::size_t i = 0; i < notes; ++i) {
        xml += R"(<w:footnote w:id=")" + std::to_string(i + 1) +
               R"("><w:p><w:pPr><w:spacing w:after="60"/></w:pPr><w:r><w:rPr><w:vertAlign w:val="superscript"/>)"
               R"(</w:rPr><w:footnoteRef/></w:r><w:r><w:t xml:space="preserve"> A footnote that cites a source )"
               R"(and explains it at some length, so that it runs over two lines of the page.</w:t></w:r></w:p>)"
               R"(<w:p><w:pPr><w:ind w:left="360"/></w:pPr><w:r><w:t>A second, shorter paragraph.</w:t></w:r></w:p>)"
               R"(</w:footnote>)";
    }
    return xml + "</w:footnotes>";
}

// Both texts are generated from the same `notes`, which keeps references and notes equal in
// number. The relationship is needed as well, because it is how the footnotes part is found from
// the main part.
std::vector<std::uint8_t> generated_package(std::size_t notes) {
    docx::ZipWriter writer = bench::package_writer();
    (void)writer.add_deflated(
        "word/_rels/document.xml.rels",
        bench::bytes_of(
            R"(<?xml version="1.0"?><Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)"
            R"(<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/footnotes" Target="footnotes.xml"/></Relationships>)"));
    (void)writer.add_deflated("word/footnotes.xml", bench::bytes_of(footnotes_text(notes)));
    (void)writer.add_deflated("word/document.xml", bench::bytes_of(document_text(notes)));
    return std::move(writer).finish().value();
}

// The time is that of the best pass, while the two counts come from the last one; the passes do
// the same work on an unchanged document, so the counts belong to either.
struct Result {
    double ms = 0;
    std::size_t notes = 0;
    std::size_t lines = 0;
};

// The session comes from the caller and serves both sizes and all passes, so anything it keeps
// from one layout is there for the next. The document is opened before timing starts, and a
// failure to open ends the program with status 1.
Result lay_out_notes(voru::LayoutSession& session, std::size_t notes) {
    auto document = docx::Document::open(generated_package(notes));
    if (!document) {
        std::fprintf(stderr, "error: %s\n", document.error().fmt().c_str());
        std::exit(1);
    }
    Result result;
    // The layout is local to the lambda, so each pass builds it anew, and both freeing it and
    // adding up its lines count towards the pass.
    result.ms = bench::best_ms(3, [&] {
        const voru::NotesLayout layout = voru::layout_notes(session, *document, kTextWidth, docx::NoteKind::Footnote);
        result.notes = layout.notes.size();
        // The lambda runs once per pass, so without this reset the total would grow with each pass
        // instead of describing one layout.
        result.lines = 0;
        for (const voru::NoteLayout& note : layout.notes) result.lines += note.galleys.size();
    });
    return result;
}

}  // namespace

int main() {
    platform::TextSystem text;
    voru::LayoutSession session(text);
    // The smaller size goes first, with exactly 10,000 notes, so linear work gives a ratio of 3.
    const Result third = lay_out_notes(session, kNotes / 3);
    const Result full = lay_out_notes(session, kNotes);
    bench::print_scaling("laid out the footnotes", "notes", kNotes, full.ms, third.ms);
    std::printf("  %zu notes in %zu lines\n", full.notes, full.lines);
    // The exit status checks the number of notes laid out, not the speed. Only the full run is
    // checked, and layout.notes has to hold just the real notes: with the two separators counted
    // in, it would be 30,002 and the program would return 1.
    return full.notes == kNotes ? 0 : 1;
}
