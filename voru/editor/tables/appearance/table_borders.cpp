/*
 * Builds new table XML in which borders are changed, either by a preset on the whole table or by
 * one side on the selected cells. Both edit functions parse the table text into a grid, gather
 * edits whose positions refer to that same text, and apply them in one call at the end, so no edit
 * has to allow for another. The target's start row and cell are handed back unchanged with the new
 * XML. Errors from parsing or from collecting the cells are returned before any text is built.
 */
#include "voru/editor/tables/appearance/table_borders.hpp"

#include "docx/tables/table_cell_sets.hpp"
#include "docx/tables/table_edit.hpp"
#include "docx/xml/schema_order.hpp"
#include "voru/editor/tables/frame/table_cell_ranges.hpp"

#include <algorithm>
#include <utility>
#include <vector>

namespace voru {

namespace {

using BordersOutcome = std::expected<TableEdit, std::string>;

// The order must match TableBorderSide, because cell_border_side_edit uses the enum value as an
// index. The outer four also have to stay ahead of the inner two, since table_borders_edit tells
// them apart by index below 4.
constexpr std::array<std::string_view, 6> kSideNames = {"w:top",    "w:left",    "w:bottom",
                                                        "w:right",  "w:insideH", "w:insideV"};

// With a default CellBorderLine this gives w:sz="4" and w:color="auto", a line of half a point.
// The colour is written as it comes, without escaping, so it must already be "auto" or plain
// hexadecimal digits.
std::string line_element(std::string_view name, const CellBorderLine& line) {
    return "<" + std::string(name) + R"( w:val="single" w:sz=")" + std::to_string(line.size) +
           R"(" w:space="0" w:color=")" + line.colour + R"("/>)";
}

// The borders element with `element` set as its child `name`; a left or right line
// takes the place of a start or end one.
std::string with_border(std::string_view borders, std::string_view container, docx::OrderTable order,
                        std::string_view name, std::string_view element) {
    // Passing nullopt takes the start or end child out before the left or right one is set, so one
    // edge is not described twice under two names.
    std::string text(borders);
    if (name == "w:left") text = docx::set_property_child(text, container, "w:start", std::nullopt, order);
    if (name == "w:right") text = docx::set_property_child(text, container, "w:end", std::nullopt, order);
    return docx::set_property_child(text, container, name, element, order);
}

// The result is a view into `text`, which must outlive it. An absent element gives an empty view,
// and the callers pass that on as the starting text of a borders element still to be made.
std::string_view element_text(std::string_view text, std::optional<docx::ElementSpan> span) {
    return span ? text.substr(span->start, span->end - span->start) : std::string_view();
}

}  // namespace

// The presets are listed by name instead of falling under a default, so a compiler that checks
// enum switches can point out a newly added option. The return after the switch covers a value
// outside the enumerators.
std::optional<TableBorderSide> border_option_side(BorderOption option) {
    switch (option) {
        case BorderOption::Top: return TableBorderSide::Top;
        case BorderOption::Left: return TableBorderSide::Left;
        case BorderOption::Bottom: return TableBorderSide::Bottom;
        case BorderOption::Right: return TableBorderSide::Right;
        case BorderOption::InsideHorizontal: return TableBorderSide::InsideH;
        case BorderOption::InsideVertical: return TableBorderSide::InsideV;
        case BorderOption::None:
        case BorderOption::Outside:
        case BorderOption::All:
        case BorderOption::Inside: return std::nullopt;
    }
    return std::nullopt;
}

BordersOutcome table_borders_edit(std::string_view table, const TableTarget& target, BorderOption preset) {
    if (border_option_side(preset)) return std::unexpected(std::string("Choose all, none, outside or inside borders."));
    const bool outer = preset == BorderOption::All || preset == BorderOption::Outside;
    const bool inner = preset == BorderOption::All || preset == BorderOption::Inside;
    std::string borders = "<w:tblBorders>";
    // All six sides are written, the unwanted ones as "nil", so the new element fully replaces the
    // old one. Outside, for example, gives lines for indexes 0 to 3 and "nil" for the two inside
    // ones. The empty braces stand for the default line, automatic colour at size 4.
    for (std::size_t side = 0; side < kSideNames.size(); ++side) {
        const bool on = side < 4 ? outer : inner;
        borders += on ? line_element(kSideNames[side], {}) : "<" + std::string(kSideNames[side]) + R"( w:val="nil"/>)";
    }
    borders += "</w:tblBorders>";
    auto grid = docx::TableGrid::parse(table);
    if (!grid) return std::unexpected(std::move(grid.error()));
    std::vector<docx::XmlEdit> edits{grid->tblpr_child_edit("w:tblBorders", borders)};
    // Outside and Inside skip this step, so borders set on single cells stay in force under those
    // two presets. A cell for which tcpr_edit gives nothing adds no edit.
    if (preset == BorderOption::All || preset == BorderOption::None)
        for (const docx::GridRow& row : grid->rows)
            for (const docx::GridCell& cell : row.cells)
                if (auto edit = docx::tcpr_edit(table, cell, docx::set_tcpr_child(cell_tcpr(table, cell), "w:tcBorders", std::nullopt)))
                    edits.push_back(std::move(*edit));
    return TableEdit{docx::apply_xml_edits(table, std::move(edits)), target.start_row, target.start_cell};
}

// Starts from the borders already present and replaces only the requested side, so the other sides
// keep their lines. For a selection of two rows by two cells, Top writes w:top on the upper two
// cells only, while InsideH writes w:bottom on the upper two and w:top on the lower two.
BordersOutcome cell_border_side_edit(std::string_view table, const TableTarget& target, TableBorderSide side,
                              const CellBorderLine& line) {
    const std::vector<docx::CellPos> cells = table_cells_in_range(table, target);
    auto grid = docx::TableGrid::parse(table);
    if (!grid) return std::unexpected(std::move(grid.error()));
    const std::string_view name = kSideNames[static_cast<std::size_t>(side)];
    std::vector<docx::XmlEdit> edits;
    if (cells.empty()) {
        const std::string_view tblpr = element_text(table, grid->tblpr);
        // The span found here counts from the start of `tblpr`, not of the table, so the text has
        // to be cut from `tblpr`.
        const std::string_view borders = element_text(tblpr, docx::find_child_element(tblpr, "w:tblBorders"));
        const std::string changed =
            with_border(borders, "w:tblBorders", docx::TBLBORDERS_CHILD_ORDER, name, line_element(name, line));
        edits.push_back(grid->tblpr_child_edit("w:tblBorders", changed));
        return TableEdit{docx::apply_xml_edits(table, std::move(edits)), target.start_row, target.start_cell};
    }
    auto set = docx::collect_cell_set(grid->rows, cells);
    if (!set) return std::unexpected(std::move(set.error()));
    // Binary search needs the collected set in ascending order. A position past the end of a row
    // is simply not found, which lets the test for a right neighbour go without a bounds check.
    const auto selected = [&](std::size_t row, std::size_t cell) {
        return std::ranges::binary_search(*set, docx::CellPos{row, cell});
    };
    // Whether the cell of row `row` over grid column `column` is selected.
    const auto selected_over = [&](std::size_t row, std::uint64_t column) {
        // Rows are matched by grid column because cell indexes differ between rows once cells span
        // columns. Under a row whose single cell spans columns 0 to 2, the cell at column 2 has
        // index 2, yet its upper neighbour has index 0.
        const auto& row_cells = grid->rows[row].cells;
        for (std::size_t c = 0; c < row_cells.size(); ++c)
            if (row_cells[c].grid_col <= column && row_cells[c].grid_col + row_cells[c].grid_span > column)
                return selected(row, c);
        return false;
    };
    for (const docx::CellPos pos : *set) {
        const docx::GridCell& cell = grid->rows[pos.row].cells[pos.cell];
        // The row and cell tests come first so that the unsigned subtraction cannot wrap in the
        // first row or cell. Neighbours above and below are looked up over the cell's first grid
        // column alone.
        const bool above = pos.row > 0 && selected_over(pos.row - 1, cell.grid_col);
        const bool below = pos.row + 1 < grid->rows.size() && selected_over(pos.row + 1, cell.grid_col);
        const bool left = pos.cell > 0 && selected(pos.row, pos.cell - 1);
        const bool right = selected(pos.row, pos.cell + 1);
        std::vector<std::string_view> sides;
        switch (side) {
            case TableBorderSide::Top: if (!above) sides.push_back("w:top"); break;
            case TableBorderSide::Left: if (!left) sides.push_back("w:left"); break;
            case TableBorderSide::Bottom: if (!below) sides.push_back("w:bottom"); break;
            case TableBorderSide::Right: if (!right) sides.push_back("w:right"); break;
            // A line between two selected cells is written on both of them, as the bottom of one
            // and the top of the other, so the two cells agree on their shared edge.
            case TableBorderSide::InsideH:
                if (above) sides.push_back("w:top");
                if (below) sides.push_back("w:bottom");
                break;
            case TableBorderSide::InsideV:
                if (left) sides.push_back("w:left");
                if (right) sides.push_back("w:right");
                break;
        }
        if (sides.empty()) continue;
        const std::string_view tcpr = cell_tcpr(table, cell);
        std::string borders(element_text(tcpr, docx::find_child_element(tcpr, "w:tcBorders")));
        // Each pass works on the result of the one before, so a cell in the middle of a selection
        // receives both of its inside lines in a single edit.
        for (const std::string_view element_name : sides)
            borders = with_border(borders, "w:tcBorders", docx::TCBORDERS_CHILD_ORDER, element_name,
                                  line_element(element_name, line));
        if (auto edit = docx::tcpr_edit(table, cell, docx::set_tcpr_child(tcpr, "w:tcBorders", borders)))
            edits.push_back(std::move(*edit));
    }
    return TableEdit{docx::apply_xml_edits(table, std::move(edits)), target.start_row, target.start_cell};
}

}  // namespace voru
