/*
 * Changes how a table's width is found, its row heights and its column widths by editing the table
 * properties, the grid, and the row and cell properties as XML text. Each operation parses the
 * grid, gathers edits whose offsets refer to the unedited table, and applies them together through
 * one helper that leaves the caret at the target's start. Where an operation sets both column and
 * cell widths, the cells' are summed from the same list of grid widths, so the two agree.
 */
#include "voru/editor/tables/rows_columns/table_sizes.hpp"

#include "docx/tables/table_convert.hpp"
#include "docx/tables/table_edit.hpp"
#include "docx/xml/numbers.hpp"
#include "voru/editor/tables/frame/table_cell_ranges.hpp"

#include <algorithm>
#include <array>
#include <set>
#include <vector>

namespace voru {

namespace {

using Outcome = std::expected<TableEdit, std::string>;

constexpr std::string_view kNoColumnToSize = "There is no column there.";
constexpr std::string_view kAutoLayout = R"(<w:tblLayout w:type="autofit"/>)";
constexpr std::string_view kFixedLayout = R"(<w:tblLayout w:type="fixed"/>)";

// The type dxa means twentieths of a point, which are twips, so the number goes in unconverted.
std::string dxa_table_width(std::int64_t width) {
    return R"(<w:tblW w:w=")" + std::to_string(width) + R"(" w:type="dxa"/>)";
}

// The element with the w:w of its start tag set; what follows the start tag stays.
std::string with_width(std::string_view element, std::int64_t width) {
    // Expects the text of one element, starting at its start tag. A self-closing element is all
    // start tag, so the part after it is then empty.
    const std::size_t tag_end = element.find('>') + 1;
    return docx::replace_attr_value(element.substr(0, tag_end), std::to_string(width)) +
           std::string(element.substr(tag_end));
}

Outcome edited(std::string_view table, std::vector<docx::XmlEdit> edits, const TableTarget& target) {
    return TableEdit{docx::apply_xml_edits(table, std::move(edits)), target.start_row, target.start_cell};
}

}  // namespace

Outcome autofit_edit(std::string_view table, const TableTarget& target, TableFit fit) {
    auto grid = docx::TableGrid::parse(table);
    if (!grid) return std::unexpected(std::move(grid.error()));
    std::vector<docx::XmlEdit> edits;
    // Asks new_tcpr for each cell's new properties; nullopt leaves that cell as it is.
    const auto for_every_cell = [&](auto&& new_tcpr) {
        for (const docx::GridRow& row : grid->rows)
            for (const docx::GridCell& cell : row.cells)
                if (const std::optional<std::string> tcpr = new_tcpr(cell))
                    if (auto edit = docx::tcpr_edit(table, cell, *tcpr)) edits.push_back(std::move(*edit));
    };
    switch (fit) {
        case TableFit::Contents: {
            const std::array<docx::TblPrChange, 2> changes{{{"w:tblW", R"(<w:tblW w:w="0" w:type="auto"/>)"},
                                                            {"w:tblLayout", kAutoLayout}}};
            edits.push_back(grid->tblpr_edit(changes));
            // An automatic layout still takes a cell's own width as its preferred one, so the cell
            // widths have to go for the contents to decide.
            for_every_cell([&](const docx::GridCell& cell) -> std::optional<std::string> {
                return docx::set_tcpr_child(cell_tcpr(table, cell), "w:tcW", std::nullopt);
            });
            break;
        }
        case TableFit::Window: {
            // 5000 fiftieths of a percent are 100 percent.
            const std::array<docx::TblPrChange, 2> changes{{{"w:tblW", R"(<w:tblW w:w="5000" w:type="pct"/>)"},
                                                            {"w:tblLayout", kAutoLayout}}};
            edits.push_back(grid->tblpr_edit(changes));
            break;
        }
        case TableFit::Fixed: {
            std::int64_t total = 0;
            for (const std::int64_t width : grid->grid_widths) total = docx::add_saturating(total, width);
            // Without a positive total there is no table width to write, and the cells keep the
            // widths they have.
            if (total < 1) {
                edits.push_back(grid->tblpr_child_edit("w:tblLayout", kFixedLayout));
                break;
            }
            const std::string table_width = dxa_table_width(total);
            const std::array<docx::TblPrChange, 2> changes{{{"w:tblW", table_width}, {"w:tblLayout", kFixedLayout}}};
            edits.push_back(grid->tblpr_edit(changes));
            for_every_cell([&](const docx::GridCell& cell) -> std::optional<std::string> {
                // With grid widths 2000, 3000 and 1000 the table gets 6000, and a cell over the
                // first two columns gets 5000. A cell whose columns add up to nothing is skipped,
                // so no zero width is written.
                const std::int64_t width = spanned_width(grid->grid_widths, cell);
                if (width < 1) return std::nullopt;
                return docx::with_tcw(cell_tcpr(table, cell), width);
            });
            break;
        }
    }
    return edited(table, std::move(edits), target);
}

Outcome row_height_edit(std::string_view table, const TableTarget& target, std::uint32_t height, bool exact) {
    auto grid = docx::TableGrid::parse(table);
    if (!grid) return std::unexpected(std::move(grid.error()));
    // Testing the end row is enough, because a target's start row is never after its end row.
    if (target.end_row >= grid->rows.size()) return std::unexpected(std::string(docx::kNoRowThere));
    // Stays empty for height 0, which takes the element out of the rows' properties. Otherwise the
    // height is capped, so 40000 is written as 31680.
    std::optional<std::string> child;
    if (height > 0)
        child = R"(<w:trHeight w:val=")" + std::to_string(std::min(height, kMaxTableLength)) + R"(" w:hRule=")" +
                (exact ? "exact" : "atLeast") + R"("/>)";
    // The rows' properties are distinct elements, so their edits go in one pass.
    std::vector<docx::XmlEdit> edits;
    for (std::size_t r = target.start_row; r <= target.end_row; ++r)
        if (auto edit = docx::trpr_child_edit(table, grid->rows[r], "w:trHeight", child)) edits.push_back(std::move(*edit));
    return edited(table, std::move(edits), target);
}

Outcome column_width_edit(std::string_view table, const TableTarget& target, std::uint32_t width) {
    auto grid = docx::TableGrid::parse(table);
    if (!grid) return std::unexpected(std::move(grid.error()));
    // Ordered and without duplicates: cells of several rows over the same column count once, and
    // the last element is the largest column, which the range checks below use.
    std::set<std::uint64_t> columns;
    // Only the column a cell starts at is taken, so a cell at column 1 spanning 3 resizes column 1
    // and leaves columns 2 and 3 alone.
    for (const docx::CellPos pos : table_cells_in_range(table, target))
        if (pos.row < grid->rows.size() && pos.cell < grid->rows[pos.row].cells.size())
            columns.insert(grid->rows[pos.row].cells[pos.cell].grid_col);
    // Handing back the same XML makes the frame stop without an undo step or a message.
    if (columns.empty()) return TableEdit{std::string(table), target.start_row, target.start_cell};
    const std::uint64_t count = grid->column_count();
    // Passing this also means that count is above zero and within the limit, which the division
    // and the resize below need.
    if (*columns.rbegin() >= count || count > docx::kMaxGridColumns) return std::unexpected(std::string(kNoColumnToSize));
    const std::int64_t new_width = width == 0 ? 1 : std::min(width, kMaxTableLength);

    std::vector<docx::XmlEdit> edits;
    std::vector<std::int64_t> widths = grid->grid_widths;
    // Taken only when a chosen column has no width in the grid. The resize keeps the widths
    // already there: a grid of 2 widths under rows of 4 columns gains two, each a quarter of the
    // default table width.
    if (*columns.rbegin() >= widths.size()) {
        // The grid is short of the rows: it is written anew with the missing columns.
        widths.resize(count, docx::kDefaultTableWidth / static_cast<std::int64_t>(count));
        for (const std::uint64_t column : columns) widths[column] = new_width;
        edits.push_back(grid->tbl_grid_edit(widths));
    } else {
        // Every chosen column has a width here, so the grid exists and tbl_grid is read without a
        // test. Only the chosen column elements are edited, and the rest of the grid's text stays
        // as it was.
        const std::string_view grid_text = table.substr(grid->tbl_grid->start, grid->tbl_grid->end - grid->tbl_grid->start);
        std::vector<docx::ChildElement> grid_columns;
        for (const docx::ChildElement& child : docx::child_elements(grid_text))
            if (child.name == "w:gridCol") grid_columns.push_back(child);
        for (const std::uint64_t column : columns) {
            if (column >= grid_columns.size()) return std::unexpected(std::string(kNoColumnToSize));
            const docx::ChildElement& element = grid_columns[column];
            // Child offsets count from the start of the grid's text, while edits count from the
            // start of the table: a child at 10 in a grid at 120 is edited at 130.
            const std::size_t start = grid->tbl_grid->start + element.start;
            const std::string_view text = grid_text.substr(element.start, element.end - element.start);
            edits.push_back({start, start + text.size(), with_width(text, new_width)});
            // Keeps the list in step with the XML, as the table total and the cell widths below
            // are computed from it.
            widths[column] = new_width;
        }
    }
    const std::string_view tblpr =
        grid->tblpr ? table.substr(grid->tblpr->start, grid->tblpr->end - grid->tblpr->start) : std::string_view();
    if (const std::optional<docx::ElementSpan> tblw = docx::find_child_element(tblpr, "w:tblW")) {
        const std::string_view element = tblpr.substr(tblw->start, tblw->end - tblw->start);
        // A width of another type, such as automatic or a percentage, does not follow from the
        // grid's total and is left alone.
        if (docx::attribute_value(element.substr(0, element.find('>')), "w:type") == "dxa") {
            std::int64_t total = 0;
            for (const std::int64_t w : widths) total = docx::add_saturating(total, w);
            edits.push_back(grid->tblpr_child_edit("w:tblW", with_width(element, total)));
        }
    }
    for (const docx::GridRow& row : grid->rows)
        for (const docx::GridCell& cell : row.cells) {
            const auto covers = [&](std::uint64_t c) {
                return cell.grid_col <= c && docx::add_saturating(cell.grid_col, cell.grid_span) > c;
            };
            // A cell can cover a resized column without starting at it. With widths 1000, 2000 and
            // 1500 and column 1 set to 2500, a cell over columns 0 and 1 is written as 3500, while
            // a cell over column 2 alone is not touched.
            if (std::ranges::none_of(columns, covers)) continue;
            const std::int64_t spanned = std::max<std::int64_t>(spanned_width(widths, cell), 0);
            if (auto edit = docx::tcpr_edit(table, cell, docx::with_tcw(cell_tcpr(table, cell), spanned)))
                edits.push_back(std::move(*edit));
        }
    return edited(table, std::move(edits), target);
}

}  // namespace voru
