// Editing a paragraph's run list: splitting at a character offset, the formatting
// for typed text, tidying after an edit.

#include "docx/body/body.hpp"
#include "docx/body/detail/raw_run_edits.hpp"
#include "docx/body/raw_runs.hpp"
#include "docx/body/run_helpers.hpp"
#include "docx/xml/utf8.hpp"

#include <iterator>

namespace docx {

namespace {

bool joinable(const Run& a, const Run& b) {
    return !a.raw && !b.raw && a.start_tag == b.start_tag && a.rpr == b.rpr && same_wrapper(a.wrapper, b.wrapper);
}

}  // namespace

// Makes a run boundary at `offset` and returns the index of the run after it. With "abc" and "de",
// offset 3 returns 1 and divides nothing, while offset 4 divides "de" into "d" and "e" and returns
// 2. An offset past the end returns runs.size().
std::size_t Paragraph::split_run_at(std::vector<Run>& runs, std::size_t offset, bool before_raw) {
    std::size_t c = 0;
    for (std::size_t i = 0; i < runs.size(); ++i) {
        if (c == offset) return i;
        const std::size_t n = run_char_len(runs[i]);
        if (offset < c + n) {
            if (runs[i].raw) {
                // A raw run is divided where its text allows; elsewhere it stays whole.
                auto parts = split_raw_run(runs[i], offset - c);
                // No boundary can be made inside this run, so `before_raw` picks the side of it to
                // return.
                if (!parts) return before_raw ? i : i + 1;
                runs[i] = std::move(parts->first);
                runs.insert(runs.begin() + static_cast<std::ptrdiff_t>(i) + 1, std::move(parts->second));
                return i + 1;
            }
            Run rest;
            // The offset counts characters while the string is cut by bytes, so it is converted
            // first.
            const std::size_t cut = byte_offset_of_char(runs[i].text, offset - c);
            rest.text = runs[i].text.substr(cut);
            rest.start_tag = runs[i].start_tag;
            rest.rpr = runs[i].rpr;
            rest.wrapper = runs[i].wrapper;
            runs[i].text.resize(cut);
            runs.insert(runs.begin() + static_cast<std::ptrdiff_t>(i) + 1, std::move(rest));
            return i + 1;
        }
        c += n;
    }
    return runs.size();
}

Run Paragraph::run_at_offset(const std::vector<Run>& runs, std::size_t offset) {
    Run result;
    if (runs.empty()) return result;
    const Run* source = &runs.front();
    std::size_t c = 0;
    for (const Run& run : runs) {
        const std::size_t n = run_char_len(run);
        // Picks the run that ends at or spans the offset, so typed text continues what is on its
        // left: with "ab" and "cd", offset 2 picks "ab" and offset 3 picks "cd". Offset 0 matches
        // no run and keeps the first one.
        if (c < offset && offset <= c + n) {
            source = &run;
            break;
        }
        c += n;
    }
    if (!source->raw) result.start_tag = source->start_tag;
    result.rpr = source->rpr;
    // Text next to a link is not part of it: it goes without the link's character style.
    if (source->raw && is_link_xml(*source->raw)) {
        const std::string rpr = remove_child_element(source->rpr, "w:rStyle");
        // Properties left empty become no text at all, so that joinable finds them equal to those
        // of a run that never had any.
        result.rpr = SharedText::interned(rpr == "<w:rPr></w:rPr>" ? std::string_view() : std::string_view(rpr));
    }
    return result;
}

void Paragraph::normalize_runs(std::vector<Run>& runs) {
    std::optional<Run> first_empty;
    std::vector<Run> kept;
    kept.reserve(runs.size());
    for (Run& run : runs) {
        if (!run.raw && run.text.empty()) {
            if (!first_empty) first_empty = std::move(run);
            continue;
        }
        // Comparing with the last kept run lets neighbours join across a dropped empty one: "ab",
        // "" and "cd" of equal formatting become "abcd".
        if (!kept.empty() && joinable(kept.back(), run))
            kept.back().text += run.text;
        else
            kept.push_back(std::move(run));
    }
    // If nothing else is left, the first empty run stays to carry the formatting.
    if (kept.empty() && first_empty) kept.push_back(std::move(*first_empty));
    runs = std::move(kept);
}

void Paragraph::append_runs(std::vector<Run>& runs, std::vector<Run>&& more) {
    runs.insert(runs.end(), std::make_move_iterator(more.begin()), std::make_move_iterator(more.end()));
    // Moving the elements out leaves `more` at its old size with moved-from runs, so it is
    // emptied.
    more.clear();
}

}  // namespace docx
