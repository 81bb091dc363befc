// Backspace, Delete and replacing a selection: removing text, or with tracking on
// marking it as deleted.

#include "docx/body/body_edit.hpp"
#include "docx/body/detail/raw_run_edits.hpp"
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

// Whether a tracked deletion must give this run in its range a deletion wrapper, as
// opposed to removing it (one's own insertion) or leaving it (already deleted).
bool takes_deletion(const Run& run, std::string_view author) {
    return !run.wrapper || (!is_own_insertion(*run.wrapper, author) && deletion_tag(*run.wrapper).empty());
}

// Puts a run in a deletion. An object is written in the form a deletion holds; one
// without run content (a bookmark, a range mark) deletes nothing and stays as it is.
void put_in_deletion(Run& run, const Wrapper& wrapper) {
    if (run.raw) {
        if (!has_run_content(*run.raw)) return;
        auto deleted = deleted_form(*run.raw);
        expect_invariant(deleted.has_value(), "a tracked deletion marks only objects it checked");
        run.raw = std::move(*deleted);
    }
    run.wrapper = wrapper;
}

// Why a tracked deletion of [from, to) of these runs could not be recorded, if it
// could not: an end cuts through an item that cannot be divided there, or the range
// holds an object a deletion cannot hold. Nothing is changed.
std::optional<DeleteRefusal> tracked_refusal(const std::vector<Run>& runs, std::size_t from, std::size_t to,
                                             std::string_view author) {
    if (cuts_undividable_run(runs, from) || cuts_undividable_run(runs, to))
        return DeleteRefusal::CutsUndividableContent;
    std::vector<Run> copy = clone_runs(runs);
    const std::size_t first = Paragraph::split_run_at(copy, from, true);
    const std::size_t last = Paragraph::split_run_at(copy, to, false);
    for (std::size_t i = first; i < last; ++i) {
        const Run& run = copy[i];
        if (run.raw && takes_deletion(run, author) && has_run_content(*run.raw) && !deleted_form(*run.raw))
            return DeleteRefusal::CannotRecordDeletion;
    }
    return std::nullopt;
}

// Marks the runs of [from, to) of a paragraph as deleted, objects included: one's own
// insertions go, deletions stay as they are, everything else gets the deletion
// wrapper (nested in another author's insertion, so that its record is kept). An
// object that an end cuts into goes whole, as it does when tracking is off.
void mark_deleted(Paragraph& paragraph, std::size_t from, std::size_t to, DeletionWrappers& wrappers,
                  std::string_view author) {
    std::vector<Run>& runs = paragraph.runs;
    const std::size_t first = Paragraph::split_run_at(runs, from, true);
    const std::size_t last = Paragraph::split_run_at(runs, to, false);
    std::vector<Run> kept;
    kept.reserve(runs.size());
    for (std::size_t i = 0; i < runs.size(); ++i) {
        Run& run = runs[i];
        if (i >= first && i < last) {
            if (!run.wrapper) {
                put_in_deletion(run, wrappers.plain());
            } else if (is_own_insertion(*run.wrapper, author)) {
                continue;
            } else if (is_insertion(*run.wrapper)) {
                put_in_deletion(run, wrappers.inside(run.wrapper));
            } else if (deletion_tag(*run.wrapper).empty()) {
                put_in_deletion(run, wrappers.plain());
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

    // The range of paragraph m that a tracked deletion covers.
    const auto tracked_range = [&](std::size_t m, const Paragraph& paragraph) {
        const std::size_t length = runs_char_len(paragraph.runs);
        const std::size_t from = m == first.block ? std::min(first.at, length) : 0;
        const std::size_t to = m == last.block ? std::min(last.at, length) : length;
        return std::pair{from, to};
    };

    if (revision) {
        const std::string author = author_attribute(*revision);
        // Everything is checked before anything changes: a deletion is recorded whole
        // or refused.
        for (std::size_t m = first.block; m <= last.block; ++m) {
            const Paragraph* paragraph = blocks[m]->paragraph();
            if (!paragraph) continue;
            const auto [from, to] = tracked_range(m, *paragraph);
            if (from >= to) continue;
            if (auto refusal = tracked_refusal(paragraph->runs, from, to, author)) return std::unexpected(*refusal);
        }
        Wrapper own;  // this call's w:del, made when first needed
        for (std::size_t m = first.block; m <= last.block; ++m) {
            const Paragraph* paragraph = blocks[m]->paragraph();
            if (!paragraph) continue;  // tables and kept elements are neither removed nor marked
            const auto [from, to] = tracked_range(m, *paragraph);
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
        const std::vector<Run>& current = blocks[first.block]->paragraph()->runs;
        const std::size_t length = runs_char_len(current);
        const std::size_t s = std::min(first.at, length);
        const std::size_t e = std::min(last.at, length);
        if (s < e && (cuts_undividable_run(current, s) || cuts_undividable_run(current, e)))
            return std::unexpected(DeleteRefusal::CutsUndividableContent);
        std::vector<Run>& runs = mutable_paragraph(blocks[first.block]).runs;
        // Text kept as written is divided at the ends; an object showing a label that
        // holds either end lies inside the range and goes whole; an empty range
        // removes nothing.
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
    {
        const std::vector<Run>& start_runs = blocks[first.block]->paragraph()->runs;
        const std::vector<Run>& end_runs = blocks[last.block]->paragraph()->runs;
        if (cuts_undividable_run(start_runs, std::min(first.at, runs_char_len(start_runs))) ||
            cuts_undividable_run(end_runs, std::min(last.at, runs_char_len(end_runs))))
            return std::unexpected(DeleteRefusal::CutsUndividableContent);
    }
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
    span_index.erase(first.block + 1, last.block + 1);
    return Pos{first.block, pos};
}

}  // namespace docx
