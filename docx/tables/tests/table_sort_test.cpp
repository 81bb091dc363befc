#include "docx/tables/table_sort.hpp"

#include "docx/tables/table_convert.hpp"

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

// Text in a tracked deletion is no longer the cell's: a cell holding only deleted text
// sorts as an empty one, and a paragraph kept as written sorts by its text without its
// deletion, in both directions.
TEST(TableSort, DeletedTextIsNoKey) {
    const auto cell = [](const std::string& content) { return "<w:tc><w:p>" + content + "</w:p></w:tc>"; };
    const std::string deleted_beta =
        R"(<w:del w:id="1" w:author="A"><w:r><w:delText>beta</w:delText></w:r></w:del>)";
    // The deleted "aaa" would sort this row first.
    const std::string kept_gamma =
        R"(<w:del w:id="2" w:author="A"><w:r><w:delText>aaa</w:delText></w:r></w:del>)"
        R"(<w:r><w:rPr><w:b/><w:rPrChange w:id="3" w:author="A"><w:rPr/></w:rPrChange></w:rPr><w:t>gamma</w:t></w:r>)";
    const auto table = [&](const std::string& second) {
        return "<w:tbl><w:tblGrid><w:gridCol/></w:tblGrid><w:tr>" + cell("<w:r><w:t>alpha</w:t></w:r>") +
               "</w:tr><w:tr>" + cell(second) + "</w:tr><w:tr>" + cell(kept_gamma) + "</w:tr></w:tbl>";
    };
    for (const bool descending : {false, true}) {
        SCOPED_TRACE(descending);
        std::vector<std::vector<std::size_t>> orders;
        for (const std::string& second : {deleted_beta, std::string()}) {
            const auto grid = TableGrid::parse(table(second));
            const auto texts = table_cell_texts(table(second));
            ASSERT_TRUE(grid && texts);
            EXPECT_EQ((*texts)[2], std::vector<std::string>{"gamma"});
            orders.push_back(sorted_rows(TableSortContext{*grid, 0, *texts}, 3, descending));
        }
        EXPECT_EQ(orders[0], orders[1]);
        EXPECT_EQ(orders[0], descending ? (std::vector<std::size_t>{2, 0, 1}) : (std::vector<std::size_t>{1, 0, 2}));
    }
}

}  // namespace
}  // namespace docx
