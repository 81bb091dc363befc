#include "docx/tables/table_row_moves.hpp"

#include "docx/tables/table_convert.hpp"
#include "docx/tests/table_xml_support.hpp"

#include <gtest/gtest.h>

namespace docx {
namespace {

using test::tbl;
using test::tc;
using test::tr;

// A header row, then rows keyed in column 1, each row carrying its own property so
// that a move of the whole w:tr shows.
const std::string kSortableTable =
    tbl(tr("<w:tblHeader/>", tc("", "name") + tc("", "n")) + tr(R"(<w:jc w:val="left"/>)", tc("", "x") + tc("", "10")) +
        tr("", tc("", "y") + tc("", "b")) + tr("<w:cantSplit/>", tc("", "z") + tc("", "2")) +
        tr("", tc("", "w") + tc("", "2")));

// The table text with rows 1 to 4 sorted on grid column 1.
std::string sorted(std::string_view table, bool descending, std::size_t* edit_count = nullptr) {
    const auto grid = TableGrid::parse(table);
    const auto texts = table_cell_texts(table);
    EXPECT_TRUE(grid && texts);
    if (!grid || !texts) return {};
    const TableSortContext context{*grid, 1, *texts};
    const std::vector<std::size_t> order = sorted_row_order(context, descending, {1, 2, 3, 4});
    MovedRows moves{*grid, order, 1};
    std::vector<XmlEdit> edits;
    while (auto edit = moved_rows_next(moves)) edits.push_back(std::move(*edit));
    if (edit_count) *edit_count = edits.size();
    return apply_xml_edits(table, std::move(edits));
}

TEST(SortRows, MovesWholeRowsIntoOrder) {
    const std::string ascending = sorted(kSortableTable, false);
    const Table table = test::read_table(ascending);
    // Numbers first by value (equal keys keep their order), then other texts.
    EXPECT_EQ(test::cell_texts(table), (CellTexts{{"name", "n"}, {"z", "2"}, {"w", "2"}, {"x", "10"}, {"y", "b"}}));
    EXPECT_TRUE(table.rows[0].is_header);
    EXPECT_TRUE(table.rows[1].cant_split);
    EXPECT_NE(table.rows[3].head.find("w:jc"), std::string::npos);

    const std::string descending = sorted(kSortableTable, true);
    EXPECT_EQ(test::cell_texts(test::read_table(descending)),
              (CellTexts{{"name", "n"}, {"y", "b"}, {"x", "10"}, {"z", "2"}, {"w", "2"}}));
}

TEST(SortRows, RowsAlreadyInOrderGiveNoEdits) {
    const std::string once = sorted(kSortableTable, false);
    std::size_t edits = 1;
    EXPECT_EQ(sorted(once, false, &edits), once);
    EXPECT_EQ(edits, 0u);
}

}  // namespace
}  // namespace docx
