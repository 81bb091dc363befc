/*
 * Keeps the caret, the selection and the range of selected cells in step with the document, and
 * lists the paragraph ranges they cover. normalize_selection clamps both ends and keeps them in
 * one container, the body or a single cell. A range of cells is held beside the selection in
 * cell_range_ and takes precedence when ranges are visited. select_exactly and place_selection
 * store what they are given, so their callers must pass places that already fit; place_selection
 * also leaves the cell range, typing marker and pending format alone.
 */
#include "voru/editor/core/editor.hpp"

#include <algorithm>
#include <functional>

namespace voru {

Selection Editor::normalize_selection(const Selection& selection) const {
    const docx::Body& body = document_.body;
    Selection result{clamp_place(body, selection.anchor), clamp_place(body, selection.focus)};
    Place& anchor = result.anchor;
    Place& focus = result.focus;
    if (anchor.cell == focus.cell) return result;
    // Worked out before the focus is overwritten, since both names refer into `result`.
    const bool focus_after = compare_places(focus, anchor) > 0;
    // The focus stops at the cell's last paragraph when it lay after the anchor, and at the first
    // when it lay before.
    if (anchor.cell) {
        // A selection that starts in a cell never leaves it.
        focus = edge_paragraph_place(body, anchor.cell, !focus_after).value_or(anchor);
        return result;
    }
    // From the body into a table: the focus goes past the table.
    const std::size_t table = focus.cell->table;
    // With the table at block 3, a focus coming from above is looked for from block 4 on, and one
    // from below from block 2 back. A table at block 0 has nothing before it, and the guard keeps
    // the index from wrapping. Where no paragraph is found, the focus falls back to the anchor.
    std::optional<Place> past;
    if (focus_after)
        past = nearest_body_paragraph_place(body, table + 1, true);
    else if (table > 0)
        past = nearest_body_paragraph_place(body, table - 1, false);
    focus = past.value_or(anchor);
    return result;
}

void Editor::set_caret(const Place& place, bool extend) {
    Selection next{place, place};
    // Extending without a selection acts as a plain caret move, as there is no anchor to keep.
    if (extend && selection_) {
        const Place& anchor = selection_->anchor;
        // The cell range is taken from the place asked for, because normalizing below pulls the
        // focus back into the anchor's cell and would lose the cell that was reached.
        if (anchor.cell && place.cell && anchor.cell->table == place.cell->table && anchor.cell != place.cell)
            cell_range_ = CellRangeSelection{anchor.cell->table, anchor.cell->row, anchor.cell->cell, place.cell->row,
                                             place.cell->cell};
        else
            cell_range_.reset();
        next.anchor = anchor;
    } else {
        cell_range_.reset();
    }
    selection_ = normalize_selection(next);
    typing_marker_.reset();
    // Compared after normalizing, so a pending format survives only when the caret really ends up
    // where the format was chosen.
    if (pending_format_ && pending_format_->place != selection_->focus) pending_format_.reset();
}

void Editor::select(const Selection& wanted) { select_exactly(normalize_selection(wanted)); }

void Editor::select_exactly(const Selection& wanted) {
    selection_ = wanted;
    cell_range_.reset();
    typing_marker_.reset();
    pending_format_.reset();
}

void Editor::place_selection(const Selection& wanted) { selection_ = wanted; }

void Editor::fit_selection() {
    // Fits the stored selection to the body as it is now, for use after a change that may have
    // removed the blocks or text it pointed at.
    if (selection_) selection_ = normalize_selection(*selection_);
}

void Editor::clear_selection() { selection_.reset(); }

void Editor::jump_to(const Selection& wanted) {
    select(wanted);
    // Counted even when the selection ends up where it was, so a repeated jump to one place can
    // still be noticed.
    ++caret_jumps_;
}

void Editor::jump_exactly_to(const Selection& wanted) {
    select_exactly(wanted);
    ++caret_jumps_;
}

void Editor::compose(std::string_view text) {
    // Empty text is stored as no composition at all, the same state end_composition leaves.
    composition_text_ = text.empty() ? std::nullopt : std::optional<std::string>(text);
}

void Editor::end_composition() { composition_text_.reset(); }

void Editor::keep_caret_x(float x) { preferred_caret_x_ = x; }

void Editor::forget_caret_x() { preferred_caret_x_.reset(); }

void Editor::select_cells(const CellRangeSelection& range) {
    const Place caret{CellRef{range.table, range.focus_row, range.focus_cell}, {0, 0}};
    select_exactly({caret, caret});
    // Set after select_exactly, which clears any cell range.
    cell_range_ = range;
}

// Moves stored positions along after `added` blocks have gone in at body index `target`: with
// target 2 and added 1, block 2 becomes 3 and block 1 stays.
void Editor::shift_selection(std::size_t target, std::size_t added) {
    const auto shift = [&](std::size_t& block) {
        if (block >= target) block += added;
    };
    // Inside a cell, pos.block counts within that cell and must not move; the index of its table
    // in the body is what shifts.
    if (selection_)
        for (Place* place : {&selection_->anchor, &selection_->focus})
            shift(place->cell ? place->cell->table : place->pos.block);
    if (cell_range_) shift(cell_range_->table);
    // The pending format's place is not shifted, so it would no longer match the caret.
    pending_format_.reset();
}

void Editor::select_all() {
    // From within a cell, only that cell's contents are selected; without a selection it is the
    // whole body.
    const std::optional<CellRef> container = selection_ ? selection_->focus.cell : std::nullopt;
    const auto first = edge_paragraph_place(document_.body, container, true);
    const auto last = edge_paragraph_place(document_.body, container, false);
    if (!first || !last) return;
    cell_range_.reset();
    selection_ = normalize_selection({*first, *last});
    typing_marker_.reset();
    pending_format_.reset();
}

std::vector<std::size_t> Editor::selected_paragraph_indices() const {
    std::vector<std::size_t> indices;
    if (!selection_) return indices;
    const docx::Body* container = container_of(document_.body, selection_->focus.cell);
    if (!container) return indices;
    // An exclusive bound, cut to the container's size so that a selection reaching past the last
    // block stays in range.
    const std::size_t last = std::min(selection_->end().pos.block + 1, container->blocks.size());
    for (std::size_t i = selection_->start().pos.block; i < last; ++i)
        if (container->blocks[i]->paragraph()) indices.push_back(i);
    return indices;
}

// False means only that `visit` asked to stop; having nothing to visit counts as a completed walk.
bool Editor::visit_selection_ranges(const std::function<bool(const SelectedRange&)>& visit) const {
    if (!selection_) return true;
    if (cell_range_) {
        // Selected cells count in full: each paragraph is given from 0 to its length, whatever the
        // text selection says, and blocks without a paragraph length are skipped.
        for (const CellRef& cell : cells_in_range(document_.body, *cell_range_)) {
            const docx::Body& container = *container_of(document_.body, cell);
            for (std::size_t block = 0; block < container.blocks.size(); ++block)
                if (const std::optional<std::size_t> length = paragraph_length(container, block))
                    if (!visit({{cell, block}, 0, *length})) return false;
        }
        return true;
    }
    const docx::Body* container = container_of(document_.body, selection_->focus.cell);
    if (!container) return true;
    const Pos start = selection_->start().pos;
    const Pos end = selection_->end().pos;
    const std::size_t last = std::min(end.block + 1, container->blocks.size());
    for (std::size_t index = start.block; index < last; ++index) {
        if (!container->blocks[index]->paragraph()) continue;
        // Start and end are passed for every block, and the range that comes back is the part of
        // this block they cover.
        const auto [from, to] = docx::Body::selected_range_in_block(container->blocks, index, start, end);
        if (!visit({{selection_->focus.cell, index}, from, to})) return false;
    }
    return true;
}

std::vector<Editor::SelectedRange> Editor::selection_ranges() const {
    std::vector<SelectedRange> ranges;
    // The callback never stops the walk, so the list is complete and the returned flag can be
    // ignored.
    visit_selection_ranges([&](const SelectedRange& range) {
        ranges.push_back(range);
        return true;
    });
    return ranges;
}

}  // namespace voru
