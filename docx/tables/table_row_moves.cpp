/*
 * Sorts row indices and then hands out, one call at a time, the edits that write each moved row's
 * text over the place it goes to. Copies are taken from the unchanged grid source, so the edits
 * have to be collected to the end and applied together.
 */
#include "docx/tables/table_row_moves.hpp"

#include "docx/xml/invariant.hpp"

#include <algorithm>
#include <string>

namespace docx {

std::vector<std::size_t> sorted_row_order(const TableSortContext& context, bool descending,
                                          std::vector<std::size_t> rows) {
    std::stable_sort(rows.begin(), rows.end(),
                     [&](std::size_t a, std::size_t b) { return compare_table_sort_rows(context, descending, a, b); });
    return rows;
}

std::optional<XmlEdit> moved_rows_next(MovedRows& state) {
    for (; state.position < state.order.size(); ++state.position) {
        const std::size_t target = state.base + state.position;
        const std::size_t source = state.order[state.position];
        // With base 2 and order 4, 3, 2, row 3 keeps its place and only places 2 and 4 get edits.
        if (source == target) continue;
        const std::size_t rows = state.grid.rows.size();
        expect_invariant(target < rows && source < rows, "a moved row and its place lie in the table");
        const ElementSpan to = state.grid.rows[target].span;
        const ElementSpan from = state.grid.rows[source].span;
        // Returning skips the loop's own increment, so without this step the next call would
        // repeat the same edit.
        ++state.position;
        return XmlEdit{to.start, to.end, std::string(state.grid.source.substr(from.start, from.end - from.start))};
    }
    return std::nullopt;
}

}  // namespace docx
