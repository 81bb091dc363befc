/*
 * Turns four margins in centimetres into one w:tblCellMar element and swaps it into the table's
 * properties; the target only supplies the row and cell for the caret.
 */
#include "voru/editor/tables/cells/cell_margins.hpp"

#include "docx/tables/table_grid.hpp"
#include "docx/xml/units.hpp"
#include "voru/editor/tables/rows_columns/table_sizes.hpp"

#include <algorithm>

namespace voru {

namespace {

// The order pairs each name with the same index in the caller's array, and is also the order the
// file format's schema sets for these elements.
constexpr std::array<std::string_view, 4> kMarginSides{"top", "left", "bottom", "right"};

}  // namespace

std::expected<TableEdit, std::string> cell_margins_edit(std::string_view table, const TableTarget& target,
                                                        const std::array<float, 4>& centimetres) {
    auto grid = docx::TableGrid::parse(table);
    if (!grid) return std::unexpected(std::move(grid.error()));
    std::string element = "<w:tblCellMar>";
    for (std::size_t i = 0; i < kMarginSides.size(); ++i) {
        // One inch, 2.54 cm, is 1440 twips. A margin over the limit is cut to it, not refused.
        const std::uint32_t twips = std::min(docx::centimetres_to_unsigned_twips(centimetres[i]), kMaxTableLength);
        element.append("<w:").append(kMarginSides[i]).append(R"( w:w=")").append(std::to_string(twips));
        element.append(R"(" w:type="dxa"/>)");
    }
    element.append("</w:tblCellMar>");
    const docx::TblPrChange change{"w:tblCellMar", element};
    return TableEdit{docx::apply_xml_edits(table, {grid->tblpr_edit({&change, 1})}), target.start_row,
                     target.start_cell};
}

}  // namespace voru
