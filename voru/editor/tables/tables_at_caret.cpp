/*
 * Moves the caret through a table with Tab, selects parts of the table, and deletes it or replaces
 * its block. The work is done on the editor's own document_, selection_ and cell_range_. Edits
 * open a transaction before they touch the body and commit with the caret's new place settled.
 * When Tab adds a row, the table XML is edited as text, parsed back into the block by
 * replace_table_xml, and only then can put_caret_in_cell find the new row.
 */
#include "docx/tables/table_edit.hpp"
#include "docx/tables/table_grid.hpp"
#include "voru/editor/core/editor.hpp"
#include "voru/editor/tables/body_tables.hpp"

#include <algorithm>
#include <expected>
#include <memory>

namespace voru {

namespace {

constexpr std::string_view kTableUnreadable = "That table could not be read.";
constexpr std::string_view kTableIsAllThereIs = "A document needs something in it besides this table.";

// Null for an index past the end, for a block that is no element, and for an element without a
// table. The pointer is borrowed from the block, so it must not be used once the block's table has
// been replaced.
const docx::Table* table_block(const docx::Body& body, std::size_t index) {
    if (index >= body.blocks.size()) return nullptr;
    const docx::ElementBlock* element = body.blocks[index]->element();
    return element ? element->table.get() : nullptr;
}

// Selects the whole content of a cell, or puts the caret at `fallback` when the
// cell has no paragraph; false when there is nowhere to go.
bool select_cell_content(Editor& editor, const CellRef& cell, std::optional<Place> fallback) {
    const auto first = edge_paragraph_place(editor.document().body, cell, true);
    const auto last = edge_paragraph_place(editor.document().body, cell, false);
    const std::optional<Place> anchor = first ? first : fallback;
    const std::optional<Place> focus = last ? last : fallback;
    if (!anchor || !focus) return false;
    editor.select({*anchor, *focus});
    return true;
}

}  // namespace

// Moves to the neighbouring cell and selects its content. Without a neighbour, a backward Tab does
// nothing, while a forward one appends a row and puts the caret in its first cell.
void Editor::tab_in_table(bool forward) {
    if (!selection_ || !selection_->focus.cell) return;
    const CellRef here = *selection_->focus.cell;
    if (const auto next = adjacent_cell_place(document_.body, here, forward)) {
        select_cell_content(*this, *next->cell, next);
        return;
    }
    if (!forward) return;

    // Tab in the last cell: a new row below the last one.
    cell_range_.reset();
    const docx::Table* table = table_block(document_.body, here.table);
    if (!table || table->rows.empty()) return;
    const std::string xml = table->to_xml();
    const auto added = docx::insert_table_row(xml, table->rows.size() - 1, true);
    if (!added) {
        status_message_ = added.error();
        return;
    }
    // Unchanged XML ends here, before a transaction opens, so it leaves no undo step.
    if (*added == xml) return;
    std::optional<EditTransaction> edit = begin_transaction(EditKind::Untracked);
    if (!edit) return;
    // Read before the replacement, since `table` may no longer exist afterwards. The old row count
    // is also the index of the appended row: three rows are 0 to 2, and the new one is 3.
    const std::size_t new_row = table->rows.size();
    if (auto replaced = replace_table_xml(here.table, *added); !replaced) {
        status_message_ = std::move(replaced.error());
        return;
    }
    // Placing the caret in the cell settles the pending format; no cell, and it stays.
    put_caret_in_cell(here.table, new_row, 0);
    edit->commit(EditTransaction::Keep{.pending_format = true});
}

// Runs inside the caller's transaction. The XML is parsed and the index checked before the block
// is touched, so either failure leaves the document as it was.
std::expected<void, std::string> Editor::replace_table_xml(std::size_t block, std::string_view xml) {
    std::optional<docx::Table> parsed = docx::Table::parse(xml);
    if (!parsed || block >= document_.body.blocks.size()) return std::unexpected(std::string(kTableUnreadable));
    parsed->modified = true;
    docx::ElementBlock* element = make_table_block_mut(document_.body.blocks[block]);
    if (!element) return std::unexpected(std::string(kTableUnreadable));
    element->table = std::make_shared<docx::Table>(std::move(*parsed));
    // The element keeps the table's plain text beside it, which has to be renewed together with
    // the table.
    element->text = table_plain_text(*element->table);
    return {};
}

// Row and cell may lie past the end, as they can after a deletion, and are brought back to the
// nearest one there is. A table without rows leaves the selection and pending format alone, though
// the cell range is already gone.
void Editor::put_caret_in_cell(std::size_t block, std::size_t row, std::size_t cell) {
    cell_range_.reset();
    const docx::Table* table = table_block(document_.body, block);
    if (!table || table->rows.empty()) return;
    typing_marker_.reset();
    pending_format_.reset();
    const std::vector<std::size_t> counts = table_row_cell_counts(table->rows);
    // A row left without cells (its only cell lay in deleted columns) holds no place:
    // the caret goes to the nearest row above that has cells, else below, else past
    // the table.
    std::optional<std::size_t> target;
    // Counting from one above and decrementing in the condition lets the unsigned index reach row
    // 0 without wrapping. With cell counts 2, 0, 0, 3 and row 2 wanted, it tries 2, 1, then 0 and
    // stops there; a wanted cell 5 becomes cell 1.
    for (std::size_t r = std::min(row, counts.size() - 1) + 1; r-- > 0 && !target;)
        if (counts[r] > 0) target = r;
    for (std::size_t r = std::min(row, counts.size() - 1); r < counts.size() && !target; ++r)
        if (counts[r] > 0) target = r;
    std::optional<Place> place;
    if (target)
        place = Place{CellRef{block, *target, std::min(cell, counts[*target] - 1)}, {0, 0}};
    else
        place = nearest_body_paragraph_place(document_.body, block + 1, true);
    if (place) selection_ = normalize_selection({*place, *place});
}

// A cell range decides which table goes, ahead of the caret's cell.
void Editor::delete_table() {
    std::size_t index = 0;
    if (cell_range_)
        index = cell_range_->table;
    else if (selection_ && selection_->focus.cell)
        index = selection_->focus.cell->table;
    else
        return;
    docx::Body& body = document_.body;
    if (body.blocks.size() < 2 || !table_block(body, index)) {
        status_message_ = std::string(kTableIsAllThereIs);
        return;
    }
    std::optional<EditTransaction> edit = begin_transaction(EditKind::Untracked);
    if (!edit) return;
    body.blocks.erase(body.blocks.begin() + static_cast<std::ptrdiff_t>(index));
    // Erased at the same index as the block, so that the two lists stay in step.
    body.span_index.erase(index);
    // After the erase, `index` names the block that followed the table, so the search goes forward
    // from there first. The backward search starts at the block before, and the max keeps index 0
    // from wrapping.
    auto caret = nearest_body_paragraph_place(body, index, true);
    if (!caret) caret = nearest_body_paragraph_place(body, std::max<std::size_t>(index, 1) - 1, false);
    if (caret) {
        edit->commit(Selection{*caret, *caret});
    } else {
        // With no paragraph left to hold a caret, the old selection is dropped because it could
        // still point into the deleted table.
        edit->commit();
        selection_.reset();
    }
}

void Editor::select_table_part(TablePart part) {
    if (!selection_ || !selection_->focus.cell) return;
    const CellRef here = *selection_->focus.cell;
    const docx::Table* table = table_block(document_.body, here.table);
    if (!table) return;
    const std::vector<std::size_t> counts = table_row_cell_counts(table->rows);
    const std::size_t last = counts.empty() ? 0 : counts.size() - 1;
    const auto last_cell = [&](std::size_t row) {
        return row < counts.size() && counts[row] > 0 ? counts[row] - 1 : 0;
    };

    using End = std::pair<std::size_t, std::size_t>;
    std::optional<std::pair<End, End>> range;
    if (part == TablePart::Column) {
        // Columns are matched by grid column, not by position in the row. Behind a first cell that
        // spans two columns, cell 1 stands in grid column 2.
        std::size_t column = 0;
        if (here.row < table->rows.size() && here.cell < table->rows[here.row].cells.size())
            column = table->rows[here.row].cells[here.cell].grid_col;
        GridColumnCells cells(table->rows, 0, last + 1, column);
        const auto top = cells.next();
        if (!top) return;
        // If a single row has a cell in this column, nothing is left to take from the back, and
        // the top cell serves as both ends.
        range = {*top, cells.next_back().value_or(*top)};
    } else if (part == TablePart::Table) {
        range = {End{0, 0}, End{last, last_cell(last)}};
    } else if (part == TablePart::Row) {
        range = {End{here.row, 0}, End{here.row, last_cell(here.row)}};
    }
    // A range whose two ends are the same cell is not kept as a cell range; that cell's content is
    // selected instead.
    if (range && range->first != range->second) {
        cell_range_ = CellRangeSelection{here.table, range->first.first, range->first.second, range->second.first,
                                         range->second.second};
        return;
    }
    select_cell_content(*this, here, std::nullopt);
}

}  // namespace voru
