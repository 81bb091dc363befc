// Builds the lines of every paragraph of a generated document at page width: prose in
// mixed runs, tabbed lines with leaders and list items, about 367 words a page. Prints
// the time and characters per second at 100 and at 300 pages.

#include "bench/bench_package.hpp"
#include "bench/timing.hpp"
#include "docx/body/body.hpp"
#include "docx/styles/style_resolution.hpp"
#include "docx/styles/styles.hpp"
#include "platform/text_system.hpp"
#include "voru/layout/session/layout_session.hpp"
#include "voru/layout/text/line_building.hpp"
#include "voru/layout/text/paragraph_runs.hpp"

#include <cstdio>
#include <string>

namespace {

// Turns a page count into a word target for body_xml: 100 pages ask for 36,700 words, 300 for
// 110,100.
constexpr std::size_t kWordsPerPage = 367;
// An A4 text column: 451 pt at 4/3 px per point.
constexpr float kColumnWidth = 601.0F;

const char* const kWords[] = {"layout", "paragraph", "the", "of",         "document", "a",  "measure", "line",  "text",
                              "and",    "width",     "in",  "characters", "page",     "to", "break",   "style", "run"};

// The caller keeps `seed` across calls, so each run goes on through kWords where the last one
// stopped and the text doesn't restart at "layout". No space follows the last word; a caller
// joining two runs adds it.
std::string words(std::size_t count, std::size_t& seed) {
    std::string out;
    for (std::size_t i = 0; i < count; ++i) {
        if (i != 0) out += ' ';
        out += kWords[seed++ % std::size(kWords)];
    }
    return out;
}

// `text` goes into the XML unescaped, so it must hold no markup characters. Preserving space keeps
// the blank at a run's end, which separates its last word from the next run's first.
std::string run(std::string_view rpr, const std::string& text) {
    return "<w:r>" + std::string(rpr) + "<w:t xml:space=\"preserve\">" + text + "</w:t></w:r>";
}

// Paragraphs of about `pages` pages: every fourth a tabbed line, every sixth a list item.
std::string body_xml(std::size_t pages) {
    std::string xml(bench::document_head);
    std::size_t seed = 0;
    std::size_t words_written = 0;
    // Stops at the first paragraph to reach the target, so the text overshoots by at most 59
    // words.
    for (std::size_t p = 0; words_written < pages * kWordsPerPage; ++p) {
        // Tested before the list case, so it takes the paragraphs that match both, such as 11 and
        // 23. Of each twelve paragraphs three are tabbed, one (5, 17, 29) is a list item and eight
        // are prose.
        if (p % 4 == 3) {
            // The stop at 9000 twentieths of a point is 450 pt, or 600 px, just inside
            // kColumnWidth.
            xml += "<w:p><w:pPr><w:tabs><w:tab w:val=\"right\" w:leader=\"dot\" w:pos=\"9000\"/></w:tabs></w:pPr>";
            xml += run("", words(4, seed));
            xml += "<w:r><w:tab/><w:t>";
            xml += std::to_string(p);
            xml += ".50</w:t><w:tab/></w:r>";
            xml += run("", words(2, seed));
            xml += "</w:p>";
            // Four words, the number and two words.
            words_written += 7;
        } else if (p % 6 == 5) {
            xml +=
                "<w:p><w:pPr><w:numPr><w:ilvl w:val=\"0\"/><w:numId w:val=\"1\"/></w:numPr>"
                "<w:ind w:left=\"720\" w:hanging=\"360\"/></w:pPr>" +
                run("", words(18, seed)) + "</w:p>";
            words_written += 18;
        } else {
            xml += "<w:p><w:pPr><w:jc w:val=\"" + std::string(p % 3 == 0 ? "both" : "left") + "\"/></w:pPr>" +
                   run("<w:rPr><w:sz w:val=\"24\"/></w:rPr>", words(30, seed) + " ") +
                   run("<w:rPr><w:b/><w:sz w:val=\"24\"/></w:rPr>", words(6, seed) + " ") +
                   run("<w:rPr><w:i/></w:rPr>", words(24, seed)) + "</w:p>";
            words_written += 60;
        }
    }
    return xml + std::string(bench::document_tail);
}

struct Result {
    double ms = 0;
    std::size_t chars = 0;
    std::size_t lines = 0;
};

// Parsing happens before the timing starts; a body that fails to parse gives an all-zero result.
Result build_lines(voru::LayoutSession& session, std::size_t pages) {
    const auto body = docx::Body::parse(body_xml(pages));
    if (!body) {
        std::fprintf(stderr, "%s\n", body.error().c_str());
        return {};
    }
    const docx::Styles styles = docx::Styles::parse("<w:styles/>");
    Result result;
    result.ms = bench::best_ms(3, [&] {
        // Every round starts the counts again, so they describe one pass over the document and not
        // the sum of three.
        result.chars = 0;
        result.lines = 0;
        for (const docx::BlockPtr& block : body->blocks) {
            const docx::Paragraph* paragraph = block->paragraph();
            if (!paragraph) continue;
            const std::optional<std::string_view> style =
                paragraph->style ? std::optional<std::string_view>(*paragraph->style) : std::nullopt;
            const docx::ParagraphProps props = docx::resolve_paragraph_props(styles, style, paragraph->ppr);
            const voru::ParagraphRuns runs = voru::collect_paragraph_runs(session, styles, *paragraph, props);
            const voru::ParagraphLines lines =
                voru::layout_runs(session, runs.runs, runs.mark, props, kColumnWidth, {});
            result.lines += lines.lines.size();
            // The end of the last line serves as the paragraph's character count; back() needs
            // layout_runs to have returned at least one line.
            result.chars += lines.lines.back().next();
        }
    });
    return result;
}

}  // namespace

int main() {
    platform::TextSystem text;
    voru::LayoutSession session(text);
    const Result third = build_lines(session, 100);
    const Result full = build_lines(session, 300);
    bench::print_scaling("line building", "pages", 300, full.ms, third.ms);
    // Characters per millisecond over 1,000 are millions per second: 1,000,000 characters in 50 ms
    // give 20.
    std::printf("line building: %zu characters in %zu lines, %.1f million characters per second\n", full.chars,
                full.lines, static_cast<double>(full.chars) / full.ms / 1000.0);
    return 0;
}
