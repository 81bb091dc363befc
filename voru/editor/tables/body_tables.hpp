#pragma once
// Small services over the tables of the body that the table commands share: the cells
// of one grid column, the cells' plain texts in row order, the cell count of each row,
// and a table block made ready for replacing its table.

#include "docx/body/body.hpp"
#include "docx/body/table.hpp"

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace voru {

// The cells of a range of rows that cover one grid column, as (row, cell index);
// rows with no such cell are passed over. Taken from the front or from the back,
// each cell once.
class GridColumnCells {
public:
    GridColumnCells(std::span<const docx::TableRow> rows, std::size_t first_row, std::size_t end_row,
                    std::size_t column);

    std::optional<std::pair<std::size_t, std::size_t>> next();
    std::optional<std::pair<std::size_t, std::size_t>> next_back();

private:
    std::optional<std::size_t> cell_in(std::size_t row) const;

    std::span<const docx::TableRow> rows_;
    std::size_t front_;
    std::size_t back_;  // one past the last row not yet taken
    std::size_t column_;
};

// Walks a table's cells in row order.
struct TableCellCursor {
    const docx::Table* table = nullptr;
    std::size_t row = 0;
    std::size_t cell = 0;
};

// The next cell's block texts joined with a line feed; none after the last cell.
std::optional<std::string> next_table_cell_text(TableCellCursor& cursor);

// The cell texts of the whole table joined with a tab: the plain text a table block
// keeps for search and the outline.
std::string table_plain_text(const docx::Table& table);

// The number of cells of each row.
std::vector<std::size_t> table_row_cell_counts(std::span<const docx::TableRow> rows);

// The element block in the slot, made unique (copy on write) so that its table and
// text can be replaced; null when the block is a paragraph.
docx::ElementBlock* make_table_block_mut(docx::BlockPtr& slot);

}  // namespace voru
