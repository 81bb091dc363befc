/*
 * Finds the cells that cover a grid column, reads out cell texts in row order and prepares a table
 * block for change. The column walker and the text cursor both keep their place between calls and
 * refer to rows they do not own, so the table must stay alive and unchanged during a walk.
 */
#include "voru/editor/tables/body_tables.hpp"

#include "docx/body/block_text.hpp"

namespace voru {

// The end row is cut to the number of rows, so a caller may pass a larger one. A first row at or
// past the end gives an empty walk.
GridColumnCells::GridColumnCells(std::span<const docx::TableRow> rows, std::size_t first_row, std::size_t end_row,
                                 std::size_t column)
    : rows_(rows), front_(first_row), back_(std::min(end_row, rows.size())), column_(column) {}

std::optional<std::size_t> GridColumnCells::cell_in(std::size_t row) const {
    const std::vector<docx::TableCell>& cells = rows_[row].cells;
    // A cell covers the half-open range from its first column: one at column 2 with span 3 covers
    // 2, 3 and 4, but not 5.
    for (std::size_t c = 0; c < cells.size(); ++c)
        if (cells[c].grid_col <= column_ && column_ < cells[c].grid_col + cells[c].grid_span) return c;
    return std::nullopt;
}

std::optional<std::pair<std::size_t, std::size_t>> GridColumnCells::next() {
    while (front_ < back_) {
        const std::size_t row = front_++;
        if (auto cell = cell_in(row)) return std::pair(row, *cell);
    }
    return std::nullopt;
}

// Both directions narrow the same range, so calls to next and next_back can be mixed without a row
// coming up twice.
std::optional<std::pair<std::size_t, std::size_t>> GridColumnCells::next_back() {
    while (front_ < back_) {
        const std::size_t row = --back_;
        if (auto cell = cell_in(row)) return std::pair(row, *cell);
    }
    return std::nullopt;
}

std::optional<std::string> next_table_cell_text(TableCellCursor& cursor) {
    if (!cursor.table) return std::nullopt;
    const std::vector<docx::TableRow>& rows = cursor.table->rows;
    // A loop, not a single test, because rows without cells may follow one another.
    while (cursor.row < rows.size() && cursor.cell >= rows[cursor.row].cells.size()) {
        ++cursor.row;
        cursor.cell = 0;
    }
    if (cursor.row >= rows.size()) return std::nullopt;
    // The cell index moves on here, so the next call continues after this cell. A cell with no
    // blocks gives an empty string, which differs from the nullopt at the end.
    const docx::Body& body = rows[cursor.row].cells[cursor.cell++].body;
    std::string text;
    for (std::size_t i = 0; i < body.blocks.size(); ++i) {
        if (i > 0) text += '\n';
        text += docx::block_text(*body.blocks[i]);
    }
    return text;
}

std::string table_plain_text(const docx::Table& table) {
    std::string text;
    TableCellCursor cursor{&table};
    // A flag is needed because the text may still be empty after the first cell: an empty cell
    // followed by "a" must give a tab and then "a".
    bool first = true;
    while (auto cell = next_table_cell_text(cursor)) {
        if (!first) text += '\t';
        text += *cell;
        first = false;
    }
    return text;
}

std::vector<std::size_t> table_row_cell_counts(std::span<const docx::TableRow> rows) {
    std::vector<std::size_t> counts;
    counts.reserve(rows.size());
    for (const docx::TableRow& row : rows) counts.push_back(row.cells.size());
    return counts;
}

docx::ElementBlock* make_table_block_mut(docx::BlockPtr& slot) {
    // Tested before make_mut so that a shared paragraph block is not copied for nothing. The slot
    // itself must not be null.
    if (!slot->element()) return nullptr;
    return &*std::get<docx::ElementBox>(docx::Block::make_mut(slot).content);
}

}  // namespace voru
