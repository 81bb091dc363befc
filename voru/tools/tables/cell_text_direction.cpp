/*
 * Sets the text direction of a range of table cells, and works out which direction follows the
 * start cell's current one. Both functions read the table's XML through a parsed grid, and the
 * edit gathers its changes first and applies them together. The values next_text_direction returns
 * are all ones that cell_text_direction_edit accepts.
 */
#include "voru/tools/tables/cell_text_direction.hpp"

#include "docx/tables/table_cell_sets.hpp"
#include "docx/tables/table_edit.hpp"
#include "voru/tools/tables/table_cell_ranges.hpp"

#include <optional>
#include <utility>

namespace voru {

std::expected<TableEdit, std::string> cell_text_direction_edit(std::string_view table, const TableTarget& target,
                                                               std::string_view value) {
    // Stays empty for "lrTb", so that direction is passed on as no element at all instead of a
    // written value.
    std::optional<std::string> element;
    if (value == "tbRl" || value == "btLr")
        element = R"(<w:textDirection w:val=")" + std::string(value) + R"("/>)";
    else if (value != "lrTb")
        return std::unexpected(std::string("Choose left to right, bottom to top or top to bottom."));
    const std::vector<docx::CellPos> cells = table_cells_in_range(table, target);
    auto grid = docx::TableGrid::parse(table);
    if (!grid) return std::unexpected(std::move(grid.error()));
    // This can refuse the positions, and it must come before the loop, which indexes the grid with
    // no bounds check of its own.
    auto set = docx::collect_cell_set(grid->rows, cells);
    if (!set) return std::unexpected(std::move(set.error()));
    std::vector<docx::XmlEdit> edits;
    for (const docx::CellPos pos : *set) {
        const docx::GridCell& cell = grid->rows[pos.row].cells[pos.cell];
        if (auto edit = docx::tcpr_edit(table, cell, docx::set_tcpr_child(cell_tcpr(table, cell), "w:textDirection", element)))
            edits.push_back(std::move(*edit));
    }
    return TableEdit{docx::apply_xml_edits(table, std::move(edits)), target.start_row, target.start_cell};
}

// Steps tbRl, btLr, lrTb and round again. The match is on the exact text, so a cell without the
// element, or with any other value, goes to "tbRl", as does a start cell outside the grid.
std::string_view next_text_direction(std::string_view table, const TableTarget& target) {
    const auto grid = docx::TableGrid::parse(table);
    if (!grid || target.start_row >= grid->rows.size() || target.start_cell >= grid->rows[target.start_row].cells.size())
        return "tbRl";
    const std::string_view tcpr = cell_tcpr(table, grid->rows[target.start_row].cells[target.start_cell]);
    if (tcpr.contains(R"(w:textDirection w:val="tbRl")")) return "btLr";
    if (tcpr.contains(R"(w:textDirection w:val="btLr")")) return "lrTb";
    return "tbRl";
}

}  // namespace voru
