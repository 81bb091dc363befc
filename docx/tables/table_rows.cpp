#include "docx/tables/table_rows.hpp"

#include "docx/tables/table_grid.hpp"
#include "docx/xml/numbers.hpp"
#include "docx/xml/schema_order.hpp"

#include <algorithm>
#include <optional>
#include <vector>

namespace docx {

namespace {

constexpr std::string_view kNoSplitRow = "Choose a row below the first to split the table at.";

std::string_view rows_slice(std::string_view text, ElementSpan span) {
    return text.substr(span.start, span.end - span.start);
}

// The row's w:trHeight value, when it has one that reads.
std::optional<float> row_height(std::string_view table, const GridRow& row) {
    if (!row.trpr) return std::nullopt;
    const auto tag = find_child_start_tag(rows_slice(table, *row.trpr), "w:trHeight");
    const auto val = tag ? attribute_value(*tag, "w:val") : std::nullopt;
    return val ? read_float(*val) : std::nullopt;
}

}  // namespace

std::expected<std::string, std::string> distribute_row_heights(std::string_view table) {
    auto grid = TableGrid::parse(table);
    if (!grid) return std::unexpected(std::move(grid.error()));
    float tallest = 0;
    for (const GridRow& row : grid->rows) tallest = std::max(tallest, row_height(table, row).value_or(0));
    const std::int64_t height = round_to_int64(tallest);
    if (height <= 0) return std::string(table);

    // The whole child is replaced, so every row ends up with the same at-least height.
    std::string element = R"(<w:trHeight w:val=")";
    element.append(std::to_string(height)).append(R"("/>)");
    std::vector<XmlEdit> edits;
    for (const GridRow& row : grid->rows)
        if (auto edit = trpr_child_edit(table, row, "w:trHeight", element)) edits.push_back(std::move(*edit));
    return apply_xml_edits(table, std::move(edits));
}

std::expected<std::string, std::string> toggle_header_row(std::string_view table, std::size_t row) {
    auto grid = TableGrid::parse(table);
    if (!grid) return std::unexpected(std::move(grid.error()));
    if (row >= grid->rows.size()) return std::unexpected(std::string(kNoRowThere));
    const GridRow& target = grid->rows[row];
    const bool header = target.trpr && child_on_off(rows_slice(table, *target.trpr), "w:tblHeader").value_or(false);
    auto edit = trpr_child_edit(table, target, "w:tblHeader",
                                header ? std::nullopt : std::optional<std::string_view>("<w:tblHeader/>"));
    std::vector<XmlEdit> edits;
    if (edit) edits.push_back(std::move(*edit));
    return apply_xml_edits(table, std::move(edits));
}

std::expected<SplitTables, std::string> split_table(std::string_view table, std::size_t row) {
    auto grid = TableGrid::parse(table);
    if (!grid) return std::unexpected(std::move(grid.error()));
    if (row == 0 || row >= grid->rows.size()) return std::unexpected(std::string(kNoSplitRow));
    const std::size_t split_at = grid->rows[row].span.start;

    SplitTables tables;
    tables.first.reserve(split_at + 8);
    tables.first.append(table.substr(0, split_at)).append("</w:tbl>");

    // The second table repeats the start tag, the properties and the grid.
    std::size_t head_end = grid->start_tag_end;
    if (grid->tblpr) head_end = std::max(head_end, grid->tblpr->end);
    if (grid->tbl_grid) head_end = std::max(head_end, grid->tbl_grid->end);
    head_end = std::min(head_end, split_at);

    std::vector<XmlEdit> edits;
    // Header rows repeat only at the top of a table, and the second table starts with
    // none of them.
    for (std::size_t r = row; r < grid->rows.size(); ++r)
        if (auto edit = trpr_child_edit(table, grid->rows[r], "w:tblHeader", std::nullopt))
            edits.push_back(std::move(*edit));
    // A merge running through the split starts anew in the second table, or ends when
    // its first row there is its last.
    for (const GridCell& cell : grid->rows[row].cells) {
        if (cell.vmerge != VMerge::Continue) continue;
        const bool goes_on = merge_continues_below(*grid, row, cell.grid_col);
        const std::string tcpr = set_property_child(
            rows_slice(table, *cell.tcpr), "w:tcPr", "w:vMerge",
            goes_on ? std::optional<std::string_view>(R"(<w:vMerge w:val="restart"/>)") : std::nullopt,
            TCPR_CHILD_ORDER);
        if (auto edit = tcpr_edit(table, cell, tcpr)) edits.push_back(std::move(*edit));
    }
    for (XmlEdit& edit : edits) {
        edit.start -= split_at;
        edit.end -= split_at;
    }
    tables.second.assign(table.substr(0, head_end));
    tables.second.append(apply_xml_edits(table.substr(split_at), std::move(edits)));
    return tables;
}

}  // namespace docx
