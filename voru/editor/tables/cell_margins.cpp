/*
 * Turns four margins given in centimetres into a w:tblCellMar element in the table's properties.
 * Each length is rounded to whole twips and limited before it is written, and margins set on
 * single cells are not touched.
 */
#include "voru/editor/tables/cell_margins.hpp"

#include "docx/tables/table_grid.hpp"
#include "voru/editor/tables/table_sizes.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

namespace voru {

namespace {

// A twip is a twentieth of a point, so an inch of 2.54 cm has 1440 of them and a centimetre about
// 566.93.
constexpr float kTwipsPerCentimetre = 566.93F;
constexpr std::array<std::string_view, 4> kMarginSides{"top", "left", "bottom", "right"};

}  // namespace

// For example, 0.19 cm gives 107.7 and so 108 twips. Negative lengths give 0 and infinity gives
// the largest value; the limits are tested before the cast because converting a float outside the
// range is undefined.
std::uint32_t centimetres_to_twips(float centimetres) {
    if (!(centimetres > 0)) return 0;  // NaN as well
    const float twips = std::round(centimetres * kTwipsPerCentimetre);
    // 2^32 is the first float past the range; every float below it fits.
    if (twips >= 4294967296.0F) return std::numeric_limits<std::uint32_t>::max();
    return static_cast<std::uint32_t>(twips);
}

std::expected<TableEdit, std::string> cell_margins_edit(std::string_view table, const TableTarget& target,
                                                        const std::array<float, 4>& centimetres) {
    auto grid = docx::TableGrid::parse(table);
    if (!grid) return std::unexpected(std::move(grid.error()));
    std::string element = "<w:tblCellMar>";
    // The caller's array must follow the order of kMarginSides: top, left, bottom, right. A margin
    // of zero is written out as 0, not omitted.
    for (std::size_t i = 0; i < kMarginSides.size(); ++i) {
        const std::uint32_t twips = std::min(centimetres_to_twips(centimetres[i]), kMaxTableLength);
        element.append("<w:").append(kMarginSides[i]).append(R"( w:w=")").append(std::to_string(twips));
        element.append(R"(" w:type="dxa"/>)");
    }
    element.append("</w:tblCellMar>");
    const docx::TblPrChange change{"w:tblCellMar", element};
    return TableEdit{docx::apply_xml_edits(table, {grid->tblpr_edit({&change, 1})}), target.start_row,
                     target.start_cell};
}

}  // namespace voru
