/*
 * Writes the text direction of cells and works out the next one in a three-step cycle. The edit
 * passes an element, or none for the default, to set_cells_tcpr_child for the whole target, while
 * the cycle looks at the start cell alone. A cell without the element matches neither test there,
 * which leads from across back to "tbRl".
 */
#include "voru/editor/tables/cells/cell_text_direction.hpp"

#include "voru/editor/tables/frame/table_cell_ranges.hpp"

#include <optional>
#include <utility>

namespace voru {

std::expected<TableEdit, std::string> cell_text_direction_edit(std::string_view table, const TableTarget& target,
                                                               std::string_view value) {
    std::optional<std::string> element;
    if (value == "tbRl" || value == "btLr")
        element = R"(<w:textDirection w:val=")" + std::string(value) + R"("/>)";
    else if (value != "lrTb")
        return std::unexpected(std::string("Choose left to right, bottom to top or top to bottom."));
    auto edited = set_cells_tcpr_child(table, target, "w:textDirection", element);
    if (!edited) return std::unexpected(std::move(edited.error()));
    return TableEdit{std::move(*edited), target.start_row, target.start_cell};
}

std::string_view next_text_direction(std::string_view table, const TableTarget& target) {
    const auto grid = docx::TableGrid::parse(table);
    // There is no way to report an error here, so an unreadable table or a missing cell gets the
    // same answer as a cell running across.
    if (!grid || target.start_row >= grid->rows.size() || target.start_cell >= grid->rows[target.start_row].cells.size())
        return "tbRl";
    const std::string_view tcpr = cell_tcpr(table, grid->rows[target.start_row].cells[target.start_cell]);
    if (tcpr.contains(R"(w:textDirection w:val="tbRl")")) return "btLr";
    if (tcpr.contains(R"(w:textDirection w:val="btLr")")) return "lrTb";
    return "tbRl";
}

}  // namespace voru
