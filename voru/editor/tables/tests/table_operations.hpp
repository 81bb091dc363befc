/*
 * Pairs table commands with a readable name, so that a test can keep them in a list of cases, run
 * each through the same call and print the name when one fails. Every entry is a compile-time
 * constant holding a plain function pointer, so it carries no state: what a command works on comes
 * from the selection set in the editor beforehand.
 */
#pragma once
// The table operations the table tests run by case, each with a name for the trace.

#include "voru/editor/tables/table_editing.hpp"

#include <string_view>

namespace voru::test {

struct TableOperation {
    std::string_view name;
    void (*run)(Editor&);
};

inline constexpr TableOperation kInsertRowAbove{"insert row above", insert_table_row_above};
inline constexpr TableOperation kInsertRowBelow{"insert row below", insert_table_row_below};
// The column insert also takes a side, so a lambda fixes it. It must capture nothing, or it would
// not convert to the function pointer in `run`.
inline constexpr TableOperation kInsertColumnLeft{"insert column left",
                                                  [](Editor& e) { insert_table_column(e, ColumnSide::Left); }};
inline constexpr TableOperation kInsertColumnRight{"insert column right",
                                                   [](Editor& e) { insert_table_column(e, ColumnSide::Right); }};
inline constexpr TableOperation kDistributeRows{"distribute rows", distribute_table_rows};
inline constexpr TableOperation kDistributeColumns{"distribute columns", distribute_table_columns};
inline constexpr TableOperation kDeleteRow{"delete rows", delete_table_row};
inline constexpr TableOperation kDeleteColumn{"delete columns", delete_table_column};
inline constexpr TableOperation kMerge{"merge cells", merge_table_cells};
inline constexpr TableOperation kSplit{"split cells", split_table_cells};
inline constexpr TableOperation kSplitTable{"split table", split_table};

}  // namespace voru::test
