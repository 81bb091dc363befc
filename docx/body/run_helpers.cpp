/*
 * Copies runs, measures them in characters and writes a single run's XML; the length functions all
 * build on run_char_len, so offsets and totals agree.
 */
#include "docx/body/run_helpers.hpp"

#include "docx/body/body.hpp"
#include "docx/body/detail/raw_run_edits.hpp"
#include "docx/xml/utf8.hpp"

namespace docx {

Run clone_run(const Run& run) { return run; }

std::vector<Run> clone_runs(const std::vector<Run>& runs) { return runs; }

std::size_t run_char_len(const Run& run) { return char_count(run.text); }

std::size_t runs_char_len(const std::vector<Run>& runs) {
    std::size_t n = 0;
    for (const Run& run : runs) n += run_char_len(run);
    return n;
}

std::size_t run_start(const std::vector<Run>& runs, std::size_t index) {
    std::size_t n = 0;
    // `index` may be at most the number of runs, which gives the whole length: lengths 3 and 4
    // give 7 for index 2.
    for (std::size_t i = 0; i < index; ++i) n += run_char_len(runs[i]);
    return n;
}

std::string text_run_xml(std::string_view text, std::string_view rpr) {
    // A one-run paragraph written by the paragraph writer, without the w:p around it.
    constexpr std::string_view kOpen = "<w:p>";
    constexpr std::string_view kClose = "</w:p>";
    Paragraph paragraph;
    Run& run = paragraph.runs.emplace_back();
    run.text = text;
    run.rpr = rpr;
    std::string xml = paragraph.to_xml();
    // The two tags take 5 + 6 characters, so an output of 11 holds no run.
    if (xml.size() == kOpen.size() + kClose.size()) {
        // Nothing written: an empty run still carries its properties.
        std::string empty = "<w:r>";
        empty.append(rpr).append("</w:r>");
        return empty;
    }
    // Cutting by length relies on the writer's w:p tag having no attributes.
    return xml.substr(kOpen.size(), xml.size() - kOpen.size() - kClose.size());
}

bool shows_structure_text(const Run& run) {
    // `raw` is tested first because the calls after it dereference it.
    return run.raw && !is_labelled_object(*run.raw) && !is_single_text_run(*run.raw) && run_char_len(run) > 0;
}

}  // namespace docx
