#include "docx/tables/table_sort.hpp"

#include <algorithm>
#include <gtest/gtest.h>
#include <numeric>
#include <utility>

namespace docx {
namespace {

// A grid row from (first grid column, span) pairs.
GridRow grid_row(std::initializer_list<std::pair<std::uint64_t, std::uint64_t>> cells) {
    GridRow row;
    for (const auto& [column, span] : cells) {
        GridCell cell;
        cell.grid_col = column;
        cell.grid_span = span;
        row.cells.push_back(cell);
    }
    return row;
}

// The row indices 0..count-1 sorted stably with the row order.
std::vector<std::size_t> sorted_rows(const TableSortContext& context, std::size_t count, bool descending) {
    std::vector<std::size_t> rows(count);
    std::iota(rows.begin(), rows.end(), std::size_t{0});
    std::ranges::stable_sort(
        rows, [&](std::size_t a, std::size_t b) { return compare_table_sort_rows(context, descending, a, b); });
    return rows;
}

// The texts in a one-column table, one row each.
std::vector<std::size_t> sorted_column(const std::vector<std::string>& cells, bool descending) {
    TableGrid grid;
    std::vector<std::vector<std::string>> texts;
    for (const std::string& text : cells) {
        grid.rows.push_back(grid_row({{0, 1}}));
        texts.push_back({text});
    }
    return sorted_rows(TableSortContext{grid, 0, texts}, cells.size(), descending);
}

TEST(TableSort, NumbersBeforeTextsAndDescendingReversesAll) {
    struct Case {
        std::vector<std::string> cells;
        std::vector<std::size_t> ascending;
        std::vector<std::size_t> descending;
    };
    const Case cases[] = {
        {{"3", "(2)", "Apple", "10", "banana"}, {1, 0, 3, 2, 4}, {4, 2, 3, 0, 1}},
        // Equal but for case: table order both ways.
        {{"apple", "Apple", "APPLE"}, {0, 1, 2}, {0, 1, 2}},
        {{"2.0", "$2", "2%"}, {0, 1, 2}, {0, 1, 2}},
        // A text that is a prefix of another comes first; the empty text before all texts.
        {{"ab", "a", "", "Ä", "b"}, {2, 1, 0, 4, 3}, {3, 4, 0, 1, 2}},
        // Mixed keys that a text comparison of numbers would turn into a cycle
        // (2 < 10 as numbers, 10 < 1a and 1a < 2 as texts) still sort consistently.
        {{"1a", "10", "2", "1a", "-1"}, {4, 2, 1, 0, 3}, {0, 3, 1, 2, 4}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(sorted_column(c.cells, false), c.ascending) << c.cells.front();
        EXPECT_EQ(sorted_column(c.cells, true), c.descending) << c.cells.front();
    }
}

TEST(TableSort, KeyIsTheFirstCellCoveringTheColumn) {
    TableGrid grid;
    grid.rows = {
        grid_row({{0, 1}, {1, 1}, {2, 1}}),  // column 1 is cell 1
        grid_row({{1, 1}, {2, 1}}),  // gridBefore 1: column 1 is cell 0
        grid_row({{0, 2}, {2, 1}}),  // a span over columns 0 and 1
        grid_row({{2, 1}}),  // nothing covers column 1
        grid_row({{0, 1}, {1, 1}}),  // its text is missing
        grid_row({{0, 1}, {1, 1}}),
    };
    const std::vector<std::vector<std::string>> texts = {
        {"a", "5", "x"}, {"2", "y"}, {"10", "z"}, {"1"}, {"0"}, {"0", "text"},
    };
    const TableSortContext context{grid, 1, texts};
    EXPECT_EQ(sorted_rows(context, grid.rows.size(), false), (std::vector<std::size_t>{1, 0, 2, 3, 4, 5}));

    // Rows beyond the grid or the texts have the empty key, which sorts after numbers.
    EXPECT_TRUE(compare_table_sort_rows(context, false, 0, 99));
    EXPECT_FALSE(compare_table_sort_rows(context, false, 99, 3));
    EXPECT_FALSE(compare_table_sort_rows(context, false, 3, 99));
    const TableSortContext short_texts{grid, 1, std::span(texts).first(1)};
    EXPECT_TRUE(compare_table_sort_rows(short_texts, false, 0, 1));

    // A column past every cell gives every row the empty key.
    const TableSortContext beyond{grid, 7, texts};
    EXPECT_EQ(sorted_rows(beyond, grid.rows.size(), true), (std::vector<std::size_t>{0, 1, 2, 3, 4, 5}));
}

}  // namespace
}  // namespace docx
