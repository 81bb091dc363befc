// Backspace, Delete and replacing a selection: removing text, or with tracking on
// marking it as deleted.

#include "docx/body/body_edit.hpp"
#include "docx/body/revision_wrappers.hpp"
#include "docx/body/run_helpers.hpp"
#include "docx/body/typing.hpp"
#include "docx/xml/invariant.hpp"

#include <algorithm>

namespace docx {

namespace {

using Wrapper = std::shared_ptr<const std::string>;

std::ptrdiff_t to_diff(std::size_t i) { return static_cast<std::ptrdiff_t>(i); }

// The own deletion that a deletion of [from, to) continues: a run ending at `from`
// or starting at `to` whose wrapper is a deletion by the author; the last one wins.
Wrapper adjacent_own_deletion(const std::vector<Run>& runs, std::size_t from, std::size_t to, std::string_view author) {
    Wrapper found;
    std::size_t start = 0;
    for (const Run& run : runs) {
        const std::size_t end = start + run_char_len(run);
        if ((end == from || start == to) && run.wrapper && is_own_deletion(*run.wrapper, author)) found = run.wrapper;
        start = end;
    }
    return found;
}

// The deletion wrappers one tracked deletion hands out: its own w:del start tag,
// and that tag nested in each other author's insertion it deletes from.
class DeletionWrappers {
public:
    explicit DeletionWrappers(Wrapper deletion) : deletion_(std::move(deletion)) {}

    const Wrapper& plain() const { return deletion_; }

    const Wrapper& inside(const Wrapper& insertion) {
        for (const auto& [outer, nested] : nested_)
            if (outer == insertion) return nested;
        std::string text = *insertion;
        text += *deletion_;
        return nested_.emplace_back(insertion, std::make_shared<const std::string>(std::move(text))).second;
    }

private:
    Wrapper deletion_;
    std::vector<std::pair<Wrapper, Wrapper>> nested_;
};

// Marks the text runs of [from, to) of a paragraph as deleted: one's own insertions
// go, deletions stay as they are, everything else gets the deletion wrapper (nested
// in another author's insertion, so that its record is kept). Objects stay unmarked.
void mark_deleted(Paragraph& paragraph, std::size_t from, std::size_t to, DeletionWrappers& wrappers,
                  std::string_view author) {
    std::vector<Run>& runs = paragraph.runs;
    const std::size_t first = Paragraph::split_run_at(runs, from, false);
    const std::size_t last = Paragraph::split_run_at(runs, to, false);
    std::vector<Run> kept;
    kept.reserve(runs.size());
    for (std::size_t i = 0; i < runs.size(); ++i) {
        Run& run = runs[i];
        if (i >= first && i < last && !run.raw) {
            if (!run.wrapper) {
                run.wrapper = wrappers.plain();
            } else if (is_own_insertion(*run.wrapper, author)) {
                continue;
            } else if (is_insertion(*run.wrapper)) {
                run.wrapper = wrappers.inside(run.wrapper);
            } else if (deletion_tag(*run.wrapper).empty()) {
                run.wrapper = wrappers.plain();
            }
        }
        kept.push_back(std::move(run));
    }
    runs = std::move(kept);
    Paragraph::normalize_runs(runs);
}

}  // namespace

std::expected<Pos, DeleteRefusal> Body::delete_range(Pos a, Pos b) {
    const Pos first = std::min(a, b);
    const Pos last = std::max(a, b);
    if (!paragraph_at(blocks, first.block) || !paragraph_at(blocks, last.block))
        return std::unexpected(DeleteRefusal::EndNotParagraph);
    expect_invariant(last.block < span_index.size(), "a body has fewer span entries than blocks");

    if (revision) {
        const std::string author = author_attribute(*revision);
        Wrapper own;  // this call's w:del, made when first needed
        for (std::size_t m = first.block; m <= last.block; ++m) {
            const Paragraph* paragraph = blocks[m]->paragraph();
            if (!paragraph) continue;  // tables and kept elements are neither removed nor marked
            const std::size_t length = runs_char_len(paragraph->runs);
            const std::size_t from = m == first.block ? std::min(first.at, length) : 0;
            const std::size_t to = m == last.block ? std::min(last.at, length) : length;
            if (from >= to) continue;
            Wrapper deletion = adjacent_own_deletion(paragraph->runs, from, to, author);
            if (!deletion) {
                if (!own) own = revision_wrapper("w:del");
                deletion = own;
            } else if (!deletion->starts_with("<w:del")) {
                // Continuing a deletion nested in an insertion: the same w:del on its own.
                deletion = std::make_shared<const std::string>(deletion_tag(*deletion));
            }
            DeletionWrappers wrappers(std::move(deletion));
            mark_deleted(mutable_paragraph(blocks[m]), from, to, wrappers, author);
        }
        return first;
    }

    if (first.block == last.block) {
        Paragraph& paragraph = mutable_paragraph(blocks[first.block]);
        std::vector<Run>& runs = paragraph.runs;
        const std::size_t length = runs_char_len(runs);
        const std::size_t s = std::min(first.at, length);
        const std::size_t e = std::min(last.at, length);
        // An object that holds either end lies inside the range and goes whole; an
        // empty range removes nothing.
        const std::size_t h = Paragraph::split_run_at(runs, s, true);
        const std::size_t w = s < e ? Paragraph::split_run_at(runs, e, false) : h;
        const std::size_t pos = run_start(runs, h);
        if (h < w) {
            const Run removed = clone_run(runs[h]);
            runs.erase(runs.begin() + to_diff(h), runs.begin() + to_diff(w));
            if (runs.empty()) {
                // Keep the formatting of the deleted text for what is typed next.
                Run empty;
                if (!removed.raw) empty.start_tag = removed.start_tag;
                empty.rpr = removed.rpr;
                empty.wrapper = removed.wrapper;
                runs.push_back(std::move(empty));
            }
        }
        Paragraph::normalize_runs(runs);
        return Pos{first.block, pos};
    }

    // Joining paragraphs. The end paragraph's own section break counts too: it would
    // go with the end paragraph.
    if (range_has_section_break(blocks, first.block, last.block + 1))
        return std::unexpected(DeleteRefusal::CrossesSectionBreak);
    std::vector<Run> tail;
    {
        std::vector<Run>& runs = mutable_paragraph(blocks[last.block]).runs;
        const std::size_t k = Paragraph::split_run_at(runs, std::min(last.at, runs_char_len(runs)), false);
        tail.assign(std::make_move_iterator(runs.begin() + to_diff(k)), std::make_move_iterator(runs.end()));
    }
    Paragraph& start = mutable_paragraph(blocks[first.block]);
    const std::size_t k = Paragraph::split_run_at(start.runs, std::min(first.at, runs_char_len(start.runs)), true);
    const std::size_t pos = run_start(start.runs, k);
    Run formatting = Paragraph::run_at_offset(start.runs, pos);
    start.runs.resize(k);
    Paragraph::append_runs(start.runs, std::move(tail));
    if (start.runs.empty()) start.runs.push_back(std::move(formatting));
    Paragraph::normalize_runs(start.runs);
    blocks.erase(blocks.begin() + to_diff(first.block + 1), blocks.begin() + to_diff(last.block + 1));
    span_index.erase(span_index.begin() + to_diff(first.block + 1), span_index.begin() + to_diff(last.block + 1));
    return Pos{first.block, pos};
}

}  // namespace docx
