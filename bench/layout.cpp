// Opens a generated document of about 300 pages (varied paragraphs, list items, 80 tables
// and 1,000 footnotes), lays it out through the layout driver, paginates it and prints each
// stage's time next to the same work at a third of the size; then types one character
// in its middle and prints the time of the layout and pagination that follow, which
// lay out again only the paragraph typed into and keep the pages; and last adds a line
// to a paragraph on page 2 (taken away again, untimed, after each round) and prints the
// time of the layout and pagination after it, which move the blocks below and cut the
// pages again from page 2 until they begin as they did; and the same after Enter in that
// paragraph (joined again after each round), which adds a block.

#include "bench/bench_package.hpp"
#include "bench/timing.hpp"
#include "docx/document/document.hpp"
#include "docx/package/zip_archive.hpp"
#include "platform/text_system.hpp"
#include "voru/layout/body/line_memo.hpp"
#include "voru/layout/pages/layout_driver.hpp"
#include "voru/layout/session/layout_session.hpp"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr std::size_t kPages = 300;
constexpr int kRounds = 3;
// The stages that take milliseconds run more often: their best time is what a frame costs.
constexpr int kQuickRounds = 15;

constexpr std::string_view kWords = "alpha beta gamma delta epsilon zeta eta theta iota kappa lambda mu ";

std::string document_text(std::size_t pages) {
    const std::string words(kWords);
    std::string xml(bench::document_head);
    std::size_t note = 0;
    for (std::size_t i = 0; i < pages * 15; ++i) {
        std::string text;
        for (std::size_t w = 0; w < 2 + i % 5; ++w) text += words;
        switch (i % 9) {
            case 3:
            case 4:
                xml += R"(<w:p><w:pPr><w:numPr><w:ilvl w:val="0"/><w:numId w:val="1"/></w:numPr></w:pPr><w:r><w:t>)" +
                       text + "</w:t></w:r></w:p>";
                break;
            case 6:
                xml += R"(<w:p><w:pPr><w:spacing w:before="240" w:after="120"/><w:jc w:val="both"/></w:pPr>)"
                       R"(<w:r><w:rPr><w:b/></w:rPr><w:t xml:space="preserve">)" +
                       text + "</w:t></w:r></w:p>";
                break;
            case 2:
            case 7:
                xml +=
                    R"(<w:p><w:r><w:t xml:space="preserve">)" + text +
                    R"(</w:t></w:r><w:r><w:rPr><w:vertAlign w:val="superscript"/></w:rPr><w:footnoteReference w:id=")" +
                    std::to_string(++note) + R"("/></w:r></w:p>)";
                break;
            default:
                xml += R"(<w:p><w:r><w:t xml:space="preserve">)" + text + "</w:t></w:r></w:p>";
        }
        if (i % 56 == 30) {
            xml += "<w:tbl>";
            for (int row = 0; row < 4; ++row) {
                xml += "<w:tr>";
                for (int cell = 0; cell < 3; ++cell) xml += "<w:tc><w:p><w:r><w:t>cell text</w:t></w:r></w:p></w:tc>";
                xml += "</w:tr>";
            }
            xml += "</w:tbl>";
        }
    }
    return xml + std::string(bench::document_tail);
}

// Every note the body refers to: two paragraphs in nine hold a reference.
std::string footnotes_text(std::size_t pages) {
    const std::size_t paragraphs = pages * 15;
    const std::size_t notes = paragraphs / 9 * 2 + (paragraphs % 9 > 2 ? 1 : 0) + (paragraphs % 9 > 7 ? 1 : 0);
    std::string xml = R"(<w:footnotes xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main">)";
    for (std::size_t i = 1; i <= notes; ++i) {
        xml += R"(<w:footnote w:id=")" + std::to_string(i) +
               R"("><w:p><w:r><w:t>A footnote with a few words.</w:t></w:r></w:p></w:footnote>)";
    }
    return xml + "</w:footnotes>";
}

constexpr std::string_view kNumbering =
    R"(<w:numbering xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main">)"
    R"(<w:abstractNum w:abstractNumId="1"><w:lvl w:ilvl="0"><w:start w:val="1"/><w:numFmt w:val="decimal"/>)"
    R"(<w:lvlText w:val="%1."/><w:pPr><w:ind w:left="720" w:hanging="360"/></w:pPr></w:lvl></w:abstractNum>)"
    R"(<w:num w:numId="1"><w:abstractNumId w:val="1"/></w:num></w:numbering>)";

std::vector<std::uint8_t> generated_package(std::size_t pages) {
    docx::ZipWriter writer = bench::package_writer();
    (void)writer.add_deflated(
        "word/_rels/document.xml.rels",
        bench::bytes_of(
            R"(<?xml version="1.0"?><Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)"
            R"(<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/footnotes" Target="footnotes.xml"/>)"
            R"(<Relationship Id="rId2" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/numbering" Target="numbering.xml"/>)"
            R"(</Relationships>)"));
    (void)writer.add_deflated("word/footnotes.xml", bench::bytes_of(footnotes_text(pages)));
    (void)writer.add_deflated("word/numbering.xml", bench::bytes_of(kNumbering));
    (void)writer.add_deflated("word/document.xml", bench::bytes_of(document_text(pages)));
    return bench::finished_package(std::move(writer));
}

docx::Document open_document(const std::vector<std::uint8_t>& bytes) {
    auto document = docx::Document::open(bytes);
    if (!document) {
        std::fprintf(stderr, "error: %s\n", document.error().fmt().c_str());
        std::exit(1);
    }
    return std::move(*document);
}

// One kind of edit, its layout and pagination timed; the counts are those of the last round.
struct EditFigures {
    double ms = 0;
    std::uint64_t rebuilt = 0;  // blocks laid out again
    std::uint64_t paginations = 0;  // whole paginations
    std::uint64_t placed = 0;  // blocks the pages were cut again over
};

struct Figures {
    double open_ms = 0;
    double full_ms = 0;  // notes, body and pagination, a session with nothing kept
    double paginate_ms = 0;  // pagination alone
    double again_ms = 0;  // the next revision with every block kept, and pagination
    EditFigures keystroke;  // one character typed in the middle
    EditFigures taller;  // a line added to a paragraph on page 2
    EditFigures split;  // that paragraph split (Enter)
    std::size_t blocks = 0;
    std::size_t pages = 0;
};

// The document laid out and cut into pages through the layout driver.
std::size_t lay_out_and_paginate(voru::LayoutSession& session, const docx::Document& document, std::uint64_t revision) {
    return voru::layout_document(session, document, 1, revision).pages->size();
}

Figures measure(std::size_t pages) {
    const std::vector<std::uint8_t> bytes = generated_package(pages);
    Figures figures;
    figures.open_ms = bench::best_ms(kRounds, [&] { (void)open_document(bytes); });
    docx::Document document = open_document(bytes);
    figures.blocks = document.body.blocks.size();

    platform::TextSystem text;
    voru::LayoutSession session(text);
    std::uint64_t revision = 0;
    figures.full_ms = bench::best_of(kRounds, [&] {
        session.line_memo.reset();
        return bench::time_ms([&] { figures.pages = lay_out_and_paginate(session, document, ++revision); });
    });
    const voru::LayoutResult laid_out = voru::layout_document(session, document, 1, revision);
    figures.paginate_ms = bench::best_ms(kQuickRounds, [&] {
        (void)voru::paginate(laid_out.layout->blocks, laid_out.layout->section_setups, 0, 0, session.view,
                             {laid_out.footnotes.get(), laid_out.endnotes.get()});
    });
    figures.again_ms = bench::best_ms(kQuickRounds, [&] { (void)lay_out_and_paginate(session, document, ++revision); });

    // Each round times one edit; `undo`, where given, takes it back after the round, untimed,
    // so that every round times the same work.
    const auto edit_rounds = [&](const auto& edit, const auto& undo) {
        EditFigures out;
        out.ms = bench::best_of(kQuickRounds, [&] {
            edit();
            const std::uint64_t built = session.line_memo->built();
            const std::uint64_t cut = session.layout_cache->paginations;
            const std::uint64_t placed = session.layout_cache->blocks_paginated;
            const double ms = bench::time_ms([&] { (void)lay_out_and_paginate(session, document, ++revision); });
            out.rebuilt = session.line_memo->built() - built;
            out.paginations = session.layout_cache->paginations - cut;
            out.placed = session.layout_cache->blocks_paginated - placed;
            if (undo()) (void)lay_out_and_paginate(session, document, ++revision);
            return ms;
        });
        return out;
    };
    const auto nothing_to_undo = [] { return false; };
    figures.keystroke =
        edit_rounds([&] { (void)document.body.insert_text(document.body.blocks.size() / 2, 0, "x"); }, nothing_to_undo);
    // Block 23 is a plain paragraph on page 2; the words twice take more than a line, so
    // that every round makes it taller, and taking them away again after the round makes
    // it as it was.
    const std::string longer = std::string(kWords) + std::string(kWords);
    figures.taller = edit_rounds([&] { (void)document.body.insert_text(23, 0, longer); },
                                 [&] {
                                     return document.body.delete_range({23, 0}, {23, longer.size()}).has_value();
                                 });
    // Enter after the first letter of that paragraph: a plain paragraph more, joined to it
    // again after the round.
    figures.split = edit_rounds([&] { (void)document.body.split_paragraph(23, 1); },
                                [&] { return document.body.merge_with_previous(24); });
    return figures;
}

}  // namespace

int main() {
    const Figures third = measure(kPages / 3);
    const Figures whole = measure(kPages);
    std::printf("generated document: about %zu pages (%zu frames), %zu blocks\n", kPages, whole.pages, whole.blocks);
    bench::print_scaling("open", "pages", kPages, whole.open_ms, third.open_ms);
    bench::print_scaling("full layout and pagination", "pages", kPages, whole.full_ms, third.full_ms);
    bench::print_scaling("pagination alone", "pages", kPages, whole.paginate_ms, third.paginate_ms);
    bench::print_scaling("layout and pagination with every block kept", "pages", kPages, whole.again_ms,
                         third.again_ms);
    bench::print_scaling("layout and pagination after one keystroke", "pages", kPages, whole.keystroke.ms,
                         third.keystroke.ms);
    std::printf(
        "blocks laid out again after the keystroke: %llu of %zu, whole paginations %llu; keystroke / full "
        "layout and pagination %.3f\n",
        static_cast<unsigned long long>(whole.keystroke.rebuilt), whole.blocks,
        static_cast<unsigned long long>(whole.keystroke.paginations), whole.keystroke.ms / whole.full_ms);
    const auto print_cut = [&](const char* after, const EditFigures& edit) {
        std::printf("after %s: whole paginations %llu, blocks the pages were cut again over %llu of %zu\n", after,
                    static_cast<unsigned long long>(edit.paginations), static_cast<unsigned long long>(edit.placed),
                    whole.blocks);
    };
    bench::print_scaling("layout and pagination after a line added on page 2", "pages", kPages, whole.taller.ms,
                         third.taller.ms);
    print_cut("the line added", whole.taller);
    bench::print_scaling("layout and pagination after Enter on page 2", "pages", kPages, whole.split.ms,
                         third.split.ms);
    print_cut("Enter", whole.split);
    std::printf("peak memory: %.1f MiB\n", bench::peak_rss_mib());
    return 0;
}
