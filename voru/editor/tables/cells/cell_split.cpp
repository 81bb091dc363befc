/*
 * Splits one cell by building text edits from the parsed grid. split_cell_edit finds the merge the
 * start cell belongs to and hands it to take_merge_apart when it covers at least two rows or two
 * columns, else to halve_column. Both return edits whose offsets refer to the unchanged table
 * text, so they are applied together at the end. split_part writes the new cells on either path,
 * and a refusal comes back before any edit is applied.
 */
#include "voru/editor/tables/cells/cell_split.hpp"

#include "docx/tables/table_edit.hpp"
#include "docx/tables/table_grid.hpp"
#include "docx/xml/numbers.hpp"

#include <algorithm>
#include <vector>

namespace voru {

namespace {

constexpr std::string_view kMergeOutOfLine =
    "This merged cell does not line up with the cells below it, so it cannot be split here.";

std::string_view slice(std::string_view text, docx::ElementSpan span) {
    return text.substr(span.start, span.end - span.start);
}

std::string_view tcpr_text(std::string_view table, const docx::GridCell& cell) {
    return cell.tcpr ? slice(table, *cell.tcpr) : std::string_view();
}

// A cell written anew: the model's own start tag with its content, or a bare w:tc
// with an empty paragraph shaped like the model's first.
std::string split_part(std::string_view table, const docx::GridCell& model, std::string_view tcpr, bool first) {
    // The first part alone keeps the content, so nothing is written twice. The others still need a
    // paragraph, since a w:tc must hold at least one.
    std::string text = first ? docx::open_start_tag(table, model.span, model.start_tag_end) : std::string("<w:tc>");
    text.append(tcpr);
    if (first)
        text.append(slice(table, model.content));
    else
        text.append(docx::blank_paragraph_like(slice(table, model.content)));
    text.append("</w:tc>");
    return text;
}

// Each row of the merge gets one cell per grid column the merge spans.
std::expected<std::vector<docx::XmlEdit>, std::string> take_merge_apart(const docx::TableGrid& grid,
                                                                        const docx::VMergeExtent& merge) {
    const std::string_view table = grid.source;
    const docx::GridCell& top = grid.rows[merge.top_row].cells[merge.top_cell];
    const std::uint64_t c = top.grid_col;
    const std::uint64_t span = top.grid_span;
    if (span > docx::kMaxGridColumns) return std::unexpected(std::string(docx::kNotAChangeableTable));
    std::vector<docx::XmlEdit> edits;
    for (std::size_t r = merge.top_row; r < merge.top_row + merge.rows; ++r) {
        const std::optional<std::size_t> index =
            r < grid.rows.size() ? docx::cell_at_column(grid.rows[r], c) : std::nullopt;
        // A row whose cell here is absent or has another span would not divide into the same
        // columns, so the whole split is refused, even when edits for earlier rows are already
        // gathered.
        if (!index || grid.rows[r].cells[*index].grid_span != span)
            return std::unexpected(std::string(kMergeOutOfLine));
        const docx::GridCell& q = grid.rows[r].cells[*index];
        // Both marks have to go: with w:gridSpan each part would still claim the full span, and
        // with w:vMerge it would stay part of a merge down the column.
        const std::string plain =
            docx::set_tcpr_child(docx::set_tcpr_child(tcpr_text(table, q), "w:gridSpan", std::nullopt), "w:vMerge",
                                 std::nullopt);
        std::string cells;
        for (std::uint64_t k = 0; k < span; ++k) {
            std::string tcpr = k == 0 ? plain : docx::clear_tracked_cell_marks(plain);
            // Each part takes the width of its own grid column: at c = 2 with span 3 the parts use
            // columns 2, 3 and 4. Past the end of the declared widths a part keeps whatever w:tcW
            // the merged cell had.
            if (c + k < grid.grid_widths.size())
                tcpr = docx::with_tcw(tcpr, std::max<std::int64_t>(grid.grid_widths[c + k], 0));
            cells += split_part(table, q, tcpr, k == 0);
        }
        edits.push_back({q.span.start, q.span.end, std::move(cells)});
    }
    return edits;
}

// The cell's grid column becomes two, the odd twip going to the right half.
std::expected<std::vector<docx::XmlEdit>, std::string> halve_column(const docx::TableGrid& grid,
                                                                    const docx::GridCell& target) {
    const std::string_view table = grid.source;
    // The loop below widens only w:gridSpan values, so a row that counts skipped columns could
    // fall out of step with the longer grid.
    for (const docx::GridRow& row : grid.rows)
        if (row.grid_before != 0 || row.grid_after != 0) return std::unexpected(std::string(docx::kRowsSkipColumns));
    const std::uint64_t columns = grid.column_count();
    if (columns >= docx::kMaxGridColumns) return std::unexpected(std::string(docx::kNotAChangeableTable));
    const std::uint64_t c = target.grid_col;
    const std::int64_t m = c < grid.grid_widths.size()
                               ? grid.grid_widths[c]
                               : docx::kDefaultTableWidth / static_cast<std::int64_t>(std::max<std::uint64_t>(columns, 1));
    const std::int64_t a = m / 2;
    const std::int64_t b = m - a;

    std::vector<std::int64_t> widths = grid.grid_widths;
    // Columns without a declared width are filled in with m first, so that index c exists. Widths
    // 2000, 1001, 2000 with c = 1 become 2000, 500, 501, 2000.
    widths.resize(std::max<std::uint64_t>({columns, c + 1, widths.size()}), m);
    widths[c] = a;
    widths.insert(widths.begin() + static_cast<std::ptrdiff_t>(c) + 1, b);

    std::vector<docx::XmlEdit> edits;
    edits.push_back(grid.tbl_grid_edit(widths));
    for (const docx::GridRow& row : grid.rows) {
        for (const docx::GridCell& cell : row.cells) {
            // Comparing addresses works because the target is a reference into these same rows.
            // Its text is replaced whole further down, and a second edit inside it would overlap
            // that one.
            if (&cell == &target) continue;
            // With c = 1, a cell at column 0 with span 1 ends at 1 and is left alone, while one
            // with span 3 covers the column and goes to span 4.
            if (cell.grid_col > c || docx::add_saturating(cell.grid_col, cell.grid_span) <= c) continue;
            const std::string tcpr = docx::with_grid_span(tcpr_text(table, cell), cell.grid_span + 1);
            if (auto edit = docx::tcpr_edit(table, cell, tcpr)) edits.push_back(std::move(*edit));
        }
    }
    const std::string cleared = docx::clear_tracked_cell_marks(tcpr_text(table, target));
    std::string cells = split_part(table, target, docx::with_tcw(cleared, std::max<std::int64_t>(a, 0)), true);
    cells += split_part(table, target, docx::with_tcw(cleared, std::max<std::int64_t>(b, 0)), false);
    edits.push_back({target.span.start, target.span.end, std::move(cells)});
    return edits;
}

}  // namespace

std::expected<TableEdit, std::string> split_cell_edit(std::string_view table, const TableTarget& target) {
    auto grid = docx::TableGrid::parse(table);
    if (!grid) return std::unexpected(std::move(grid.error()));
    if (target.start_row >= grid->rows.size() || target.start_cell >= grid->rows[target.start_row].cells.size())
        return std::unexpected(std::string(docx::kNoCellThere));
    const docx::VMergeExtent merge = grid->vmerge_extent(target.start_row, target.start_cell);
    const docx::GridCell& top = grid->rows[merge.top_row].cells[merge.top_cell];
    auto edits = merge.rows >= 2 || top.grid_span >= 2 ? take_merge_apart(*grid, merge) : halve_column(*grid, top);
    if (!edits) return std::unexpected(std::move(edits.error()));
    return TableEdit{docx::apply_xml_edits(table, std::move(*edits)), target.start_row, target.start_cell};
}

}  // namespace voru
