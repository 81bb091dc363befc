/*
 * Reduces the editor's selection state to the block and cell corners a table command works on,
 * preferring a cell range over the caret.
 */
#include "voru/editor/tables/frame/table_target.hpp"

#include <utility>

namespace voru {

std::optional<TableTarget> table_target(const Editor& editor) {
    if (const std::optional<CellRangeSelection>& range = editor.cell_range()) {
        std::pair start{range->anchor_row, range->anchor_cell};
        std::pair end{range->focus_row, range->focus_cell};
        // Pairs compare by row first: anchor (3, 0) with focus (1, 2) gives start (1, 2) and end
        // (3, 0).
        if (end < start) std::swap(start, end);
        return TableTarget{range->table, start.first, start.second, end.first, end.second};
    }
    if (!editor.selection() || !editor.selection()->focus.cell) return std::nullopt;
    const CellRef& cell = *editor.selection()->focus.cell;
    return TableTarget{cell.table, cell.row, cell.cell, cell.row, cell.cell};
}

}  // namespace voru
