/*
 * Reshapes a table through text edits. Each operation parses the table into a grid, refuses input
 * that does not fit, collects replacements as offsets into the unchanged text and applies them
 * together at the end, so no edit has to allow for another's shift. New rows and columns borrow
 * properties and a blank paragraph from a model cell, while merging turns two corners into a
 * rectangle and lists the cells that fill it. Cell indices and grid columns differ as soon as a
 * cell spans several columns, so the code keeps the two apart.
 */
#include "docx/tables/table_edit.hpp"

#include "docx/xml/schema_order.hpp"

#include <algorithm>
#include <array>
#include <optional>
#include <vector>

namespace docx {

namespace {

constexpr std::string_view kNotARectangle = "These cells do not line up as a rectangle, so they cannot be merged.";
constexpr std::string_view kOneCell = "Select more than one cell to merge.";

// Markup that shows something in a cell; a cell with none of it holds only empty
// paragraphs and adds nothing to the merged content. Note and comment references
// count too: dropping one would leave its note or comment behind with no anchor.
constexpr std::array<std::string_view, 14> kVisibleContent = {
    "<w:t>",
    "<w:t ",
    "<w:drawing",
    "<w:pict",
    "<w:object",
    "<w:tbl",
    "<w:sym",
    "<w:fldSimple",
    "<w:instrText",
    "<w:tab/>",
    "<m:oMath",
    "<w:footnoteReference",
    "<w:endnoteReference",
    "<w:commentReference",
};

std::string_view slice(std::string_view text, ElementSpan span) {
    return text.substr(span.start, span.end - span.start);
}

// An absent element reads as empty text, so callers can pass it on without a branch of their own.
std::string_view optional_slice(std::string_view text, const std::optional<ElementSpan>& span) {
    return span ? slice(text, *span) : std::string_view();
}

std::string cell_xml(std::string_view tcpr, std::string_view content) {
    std::string xml;
    // 13 is the length of the w:tc start tag (6) and end tag (7) together.
    xml.reserve(tcpr.size() + content.size() + 13);
    xml.append("<w:tc>").append(tcpr).append(content).append("</w:tc>");
    return xml;
}

// A new row's w:tblPrEx and w:trPr, copied from the model row in their order, without
// tracked-change marks. Range marks between the row's start and its first cell
// (bookmarks, comment ranges) carry ids and stay with the row they belong to.
std::string new_row_head(std::string_view table, const GridRow& row) {
    // w:ins or w:del in a w:trPr marks the row itself as inserted or deleted; copied along, it
    // would make the new row a tracked change too.
    std::string trpr(optional_slice(table, row.trpr));
    for (std::string_view mark : {"w:ins", "w:del", "w:trPrChange"})
        trpr = set_property_child(trpr, "w:trPr", mark, std::nullopt, TRPR_CHILD_ORDER);
    const std::string exceptions = set_property_child(optional_slice(table, row.tbl_pr_ex), "w:tblPrEx",
                                                      "w:tblPrExChange", std::nullopt, TBLPR_CHILD_ORDER);
    // Only a model with w:trPr ahead of w:tblPrEx gets that order. Otherwise the exceptions come
    // first, and whichever part is absent is empty text.
    if (row.tbl_pr_ex && row.trpr && row.trpr->start < row.tbl_pr_ex->start) return trpr + exceptions;
    return exceptions + trpr;
}

// Whether a new cell inserted next to this one, in the new row, continues its
// vertical merge.
bool continues_merge(const TableGrid& grid, std::size_t row, std::size_t index, bool below) {
    // Below, the answer depends on whether the merge goes on under this row. Above, the cell must
    // itself continue a merge that began in an earlier row: with rows 0 to 2 merged, a row put
    // above row 1 joins the merge, while one put above row 0 stays outside it.
    const GridCell& cell = grid.rows[row].cells[index];
    if (below) return merge_continues_below(grid, row, cell.grid_col);
    return cell.vmerge == VMerge::Continue && grid.vmerge_extent(row, index).top_row < row;
}

bool covers(const GridCell& cell, std::uint64_t column) {
    // The range is half open: a cell at column 2 spanning 2 covers columns 2 and 3, not 4. The
    // saturating sum keeps a huge span from wrapping to a small end.
    return cell.grid_col <= column && column < add_saturating(cell.grid_col, cell.grid_span);
}

// Twips of the columns from `first` on, `count` of them, where only the `columns`
// that exist count and each is `width` wide. Negative sums are written as 0.
std::int64_t covered_width(std::uint64_t first, std::uint64_t count, std::uint64_t columns, std::int64_t width) {
    // Besides giving 0, this return keeps the unsigned columns - first below from wrapping around.
    if (first >= columns) return 0;
    // With first 3, count 4 and 5 columns, only columns 3 and 4 exist, so 2 widths are counted.
    const auto covered = static_cast<std::int64_t>(std::min(count, columns - first));
    // The columns' widths add up to at most the old total, so this cannot overflow.
    return std::max<std::int64_t>(covered * width, 0);
}

bool has_visible_content(std::string_view content) {
    // This is a plain substring search, not a parse. That is why w:t is listed once with its
    // closing bracket and once with a blank: the bare prefix would also match w:tc.
    return std::ranges::any_of(kVisibleContent, [&](std::string_view mark) { return content.contains(mark); });
}

// Rows are table rows and columns are grid columns, not cell indices. The bounds differ in kind:
// the width is right - left, but the number of rows is bottom - top + 1.
struct Rectangle {
    std::size_t top = 0;
    std::size_t bottom = 0;  // the last row, included
    std::uint64_t left = 0;
    std::uint64_t right = 0;  // past the last column
};

// Uses the whole vertical merge of each corner, so picking any cell of a merge brings in all its
// rows: top_row 1 with 3 rows reaches down to row 3. The caller must have checked both positions,
// as they are used as indices here.
Rectangle rectangle_of(const TableGrid& grid, CellPos first, CellPos second) {
    Rectangle rect;
    const VMergeExtent a = grid.vmerge_extent(first.row, first.cell);
    const VMergeExtent b = grid.vmerge_extent(second.row, second.cell);
    rect.top = std::min(a.top_row, b.top_row);
    rect.bottom = std::max(a.top_row + a.rows - 1, b.top_row + b.rows - 1);
    const GridCell& x = grid.rows[first.row].cells[first.cell];
    const GridCell& y = grid.rows[second.row].cells[second.cell];
    rect.left = std::min(x.grid_col, y.grid_col);
    rect.right = std::max(add_saturating(x.grid_col, x.grid_span), add_saturating(y.grid_col, y.grid_span));
    return rect;
}

// The indices of each row's cells within the rectangle, when its cells fill it
// exactly: no cell reaches out of its columns, no vertical merge out of its rows, and
// every row's cells cover its whole width.
std::optional<std::vector<std::vector<std::size_t>>> cells_filling(const TableGrid& grid, const Rectangle& rect) {
    const std::uint64_t width = rect.right - rect.left;
    std::vector<std::vector<std::size_t>> rows;
    for (std::size_t r = rect.top; r <= rect.bottom; ++r) {
        std::vector<std::size_t>& cells = rows.emplace_back();
        std::uint64_t covered = 0;
        for (std::size_t k = 0; k < grid.rows[r].cells.size(); ++k) {
            const GridCell& cell = grid.rows[r].cells[k];
            const std::uint64_t end = add_saturating(cell.grid_col, cell.grid_span);
            // Cells wholly to the left or right are passed over; one that only partly overlaps
            // goes on to the test below and fails it. For columns 2 up to 4, a cell at column 1
            // spanning 2 ends at 3 and so refuses the merge.
            if (cell.grid_col >= rect.right || end <= rect.left) continue;
            const VMergeExtent merge = cell.merge;
            if (cell.grid_col < rect.left || end > rect.right || merge.top_row < rect.top ||
                merge.top_row + merge.rows - 1 > rect.bottom)
                return std::nullopt;
            covered = add_saturating(covered, cell.grid_span);
            cells.push_back(k);
        }
        // The sum finds gaps: spans of 2 and 1 cover 3 columns of a width of 4, so the rectangle
        // is refused. A result therefore has at least one cell in each row, which the merge relies
        // on when it takes the first.
        if (cells.empty() || covered != width) return std::nullopt;
    }
    return rows;
}

}  // namespace

std::string set_tcpr_child(std::string_view tcpr, std::string_view name, std::optional<std::string_view> child) {
    // The schema fixes the order of a w:tcPr's children, so the changes to cell properties in this
    // file go through this call instead of appending text.
    return set_property_child(tcpr, "w:tcPr", name, child, TCPR_CHILD_ORDER);
}

std::string with_grid_span(std::string_view tcpr, std::uint64_t span) {
    // A cell without w:gridSpan spans one column, so removing the element says the same as writing
    // 1.
    if (span < 2) return set_tcpr_child(tcpr, "w:gridSpan", std::nullopt);
    std::string element = R"(<w:gridSpan w:val=")";
    element.append(std::to_string(span)).append(R"("/>)");
    return set_tcpr_child(tcpr, "w:gridSpan", element);
}

std::string with_tcw(std::string_view tcpr, std::int64_t width) {
    std::string element = R"(<w:tcW w:w=")";
    element.append(std::to_string(width)).append(R"(" w:type="dxa"/>)");
    return set_tcpr_child(tcpr, "w:tcW", element);
}

std::string clear_tracked_cell_marks(std::string_view tcpr) {
    std::string cleared(tcpr);
    // Each pass works on the result of the one before, so the marks go one at a time and other
    // properties stay.
    for (std::string_view mark : {"w:cellIns", "w:cellDel", "w:cellMerge", "w:tcPrChange"})
        cleared = set_tcpr_child(cleared, mark, std::nullopt);
    return cleared;
}

std::string blank_paragraph_like(std::string_view content) {
    std::string wrapped;
    wrapped.reserve(content.size() + 7);
    // Cell content is a series of siblings with no parent, so a throwaway element gives the child
    // search something to look inside. The spans found are offsets into `wrapped`, not into
    // `content`.
    wrapped.append("<x>").append(content).append("</x>");
    const auto paragraph = find_child_element(wrapped, "w:p");
    if (!paragraph) return "<w:p/>";
    const std::string_view paragraph_text = slice(wrapped, *paragraph);
    const auto ppr_span = find_child_element(paragraph_text, "w:pPr");
    if (!ppr_span) return "<w:p/>";
    std::string ppr =
        set_property_child(slice(paragraph_text, *ppr_span), "w:pPr", "w:pPrChange", std::nullopt, PPR_CHILD_ORDER);
    if (const auto rpr_span = find_child_element(ppr, "w:rPr")) {
        std::string rpr(slice(ppr, *rpr_span));
        // In a paragraph's w:rPr these marks describe the paragraph mark itself as inserted,
        // deleted or moved, which would not be true of the new paragraph. w:rPrChange holds its
        // earlier formatting.
        for (std::string_view mark : {"w:ins", "w:del", "w:moveFrom", "w:moveTo", "w:rPrChange"})
            rpr = set_property_child(rpr, "w:rPr", mark, std::nullopt, RPR_CHILD_ORDER);
        ppr = set_property_child(ppr, "w:pPr", "w:rPr",
                                 rpr.empty() ? std::nullopt : std::optional<std::string_view>(rpr), PPR_CHILD_ORDER);
    }
    // Properties that held nothing but tracked-change marks end up empty here, and the plain
    // paragraph is returned as if there had been none.
    if (ppr.empty() || ppr == "<w:pPr/>") return "<w:p/>";
    return "<w:p>" + ppr + "</w:p>";
}

std::expected<std::string, std::string> insert_table_row(std::string_view table, std::size_t row, bool below) {
    auto grid = TableGrid::parse(table);
    if (!grid) return std::unexpected(std::move(grid.error()));
    if (row >= grid->rows.size()) return std::unexpected(std::string(kNoRowThere));
    const GridRow& model = grid->rows[row];

    // The start tag is written bare, so attributes on the model's own w:tr, such as the revision
    // ids Word puts there, are not copied.
    std::string text = "<w:tr>";
    text.append(new_row_head(table, model));
    for (std::size_t k = 0; k < model.cells.size(); ++k) {
        const GridCell& cell = model.cells[k];
        // w:gridSpan stays in the copied properties, so the new cells take up the same columns as
        // the model's. Only w:vMerge is decided afresh, since the model's own value may be wrong
        // one row further up or down.
        const std::string tcpr = set_tcpr_child(
            clear_tracked_cell_marks(optional_slice(table, cell.tcpr)), "w:vMerge",
            continues_merge(*grid, row, k, below) ? std::optional<std::string_view>("<w:vMerge/>") : std::nullopt);
        text += cell_xml(tcpr, blank_paragraph_like(slice(table, cell.content)));
    }
    text += "</w:tr>";

    // Equal start and end offsets make the edit a pure insertion, right after the model row or
    // right before it.
    const std::size_t at = below ? model.span.end : model.span.start;
    std::vector<XmlEdit> edits;
    edits.push_back(XmlEdit{at, at, std::move(text)});
    return apply_xml_edits(table, std::move(edits));
}

std::expected<std::string, std::string> insert_table_column(std::string_view table, std::size_t row, std::size_t cell,
                                                            bool after) {
    auto grid = TableGrid::parse(table);
    if (!grid) return std::unexpected(std::move(grid.error()));
    // Skipped columns at a row's start or end would have to be adjusted as well, which is not done
    // here. One such row refuses the whole table, even before the chosen cell is looked up.
    for (const GridRow& r : grid->rows)
        if (r.grid_before != 0 || r.grid_after != 0) return std::unexpected(std::string(kRowsSkipColumns));
    if (row >= grid->rows.size() || cell >= grid->rows[row].cells.size())
        return std::unexpected(std::string(kNoCellThere));
    const std::uint64_t columns = grid->column_count();
    // Refusing at the limit itself leaves room for the added column, so new_columns is at most
    // kMaxGridColumns and the vector of widths stays bounded.
    if (columns >= kMaxGridColumns) return std::unexpected(std::string(kNotAChangeableTable));

    const GridCell& chosen = grid->rows[row].cells[cell];
    // The index the new column will have: for a cell at column 2 spanning 2, that is 2 on its left
    // and 4 on its right.
    const std::uint64_t insert_at = after ? chosen.grid_col + chosen.grid_span : chosen.grid_col;

    // Every column, the new one included, gets an equal share of the old total width.
    std::int64_t total = 0;
    for (const std::int64_t width : grid->grid_widths) total = add_saturating(total, width);
    if (total == 0) total = kDefaultTableWidth;
    const std::uint64_t new_columns = columns + 1;
    // With no total in the grid, 4 old columns become 5 of 1805 twips (9026 / 5), and the
    // remainder of 1 is dropped.
    const std::int64_t width = total / static_cast<std::int64_t>(new_columns);
    const std::vector<std::int64_t> widths(new_columns, width);

    std::vector<XmlEdit> edits;
    edits.push_back(grid->tbl_grid_edit(widths));
    for (const GridRow& r : grid->rows) {
        bool straddled = false;
        for (const GridCell& c : r.cells) {
            // Both tests are strict, so a cell that only touches the insertion point is not
            // widened. At insert_at 2, a cell at column 1 spanning 2 straddles, while one at
            // column 0 spanning 2 ends there and does not.
            const bool straddles = c.grid_col < insert_at && c.grid_col + c.grid_span > insert_at;
            straddled = straddled || straddles;
            // `col` is the cell's place in the new grid, where everything from insert_at on moves
            // one to the right. The width needs it because columns past the new grid's end do not
            // count.
            const std::uint64_t col = c.grid_col < insert_at ? c.grid_col : c.grid_col + 1;
            const std::uint64_t span = straddles ? c.grid_span + 1 : c.grid_span;
            const std::string tcpr = with_tcw(with_grid_span(optional_slice(table, c.tcpr), span),
                                              covered_width(col, span, new_columns, width));
            if (auto edit = tcpr_edit(table, c, tcpr)) edits.push_back(std::move(*edit));
        }
        if (straddled) continue;  // the widened cell covers the new column

        std::string tcpr;
        std::string content = "<w:p/>";
        if (!r.cells.empty()) {
            // The model is the cell on the chosen cell's side of the new column: with `after` and
            // insert_at 3, it covers column 2. A row too short to reach that column uses its last
            // cell.
            const std::uint64_t beside = after ? insert_at - 1 : insert_at;
            const auto found = std::ranges::find_if(r.cells, [&](const GridCell& c) { return covers(c, beside); });
            const GridCell& model = found != r.cells.end() ? *found : r.cells.back();
            tcpr = clear_tracked_cell_marks(optional_slice(table, model.tcpr));
            // The new cell is one column wide and belongs to no merge. A copied span would push
            // the cells after it along, and a copied w:vMerge could tie it to the cell above.
            tcpr = set_tcpr_child(tcpr, "w:gridSpan", std::nullopt);
            tcpr = set_tcpr_child(tcpr, "w:vMerge", std::nullopt);
            tcpr = with_tcw(tcpr, std::max<std::int64_t>(width, 0));
            content = blank_paragraph_like(slice(table, model.content));
        }
        std::string new_cell = cell_xml(tcpr, content);
        // The new cell goes before the first cell at or past the insertion point, or after the
        // last one when the row ends earlier. A row without cells has no neighbour to offer an
        // offset, so the row's own span and closing tag are used.
        const auto next = std::ranges::find_if(r.cells, [&](const GridCell& c) { return c.grid_col >= insert_at; });
        if (next != r.cells.end()) {
            edits.push_back(XmlEdit{next->span.start, next->span.start, std::move(new_cell)});
        } else if (!r.cells.empty()) {
            edits.push_back(XmlEdit{r.cells.back().span.end, r.cells.back().span.end, std::move(new_cell)});
        } else {
            edits.push_back(insert_into(table, r.span, r.closing_tag, std::move(new_cell), "w:tr"));
        }
    }
    return apply_xml_edits(table, std::move(edits));
}

std::expected<std::string, std::string> merge_table_cells(std::string_view table, CellPos first, CellPos second) {
    auto grid = TableGrid::parse(table);
    if (!grid) return std::unexpected(std::move(grid.error()));
    for (const CellPos pos : {first, second})
        if (pos.row >= grid->rows.size() || pos.cell >= grid->rows[pos.row].cells.size())
            return std::unexpected(std::string(kNoCellThere));

    const Rectangle rect = rectangle_of(*grid, first, second);
    const auto rows = cells_filling(*grid, rect);
    if (!rows) return std::unexpected(std::string(kNotARectangle));
    std::size_t count = 0;
    for (const auto& cells : *rows) count += cells.size();
    // Two corners naming the same unmerged cell end here, as there is nothing to join.
    if (count <= 1) return std::unexpected(std::string(kOneCell));
    const std::uint64_t width = rect.right - rect.left;
    if (width > kMaxGridColumns) return std::unexpected(std::string(kNotAChangeableTable));

    std::int64_t twips = 0;
    // The grid may list fewer widths than the rows use columns, so the loop stops at the end of
    // the list. A total of 0 leaves the kept cells' widths as they were.
    for (std::uint64_t col = rect.left; col < std::min<std::uint64_t>(rect.right, grid->grid_widths.size()); ++col)
        twips = add_saturating(twips, grid->grid_widths[col]);

    std::string joined;
    for (std::size_t k = 0; k < rows->size(); ++k) {
        for (const std::size_t index : (*rows)[k]) {
            // Contents are joined row by row in cell order. Leaving out cells that show nothing
            // keeps their empty paragraphs from piling up in the merged cell.
            const std::string_view content = slice(table, grid->rows[rect.top + k].cells[index].content);
            if (has_visible_content(content)) joined.append(content);
        }
    }

    const bool several_rows = rows->size() > 1;
    std::vector<XmlEdit> edits;
    for (std::size_t k = 0; k < rows->size(); ++k) {
        const GridRow& row = grid->rows[rect.top + k];
        const std::vector<std::size_t>& cells = (*rows)[k];
        // The first listed cell of each row survives and widens over the rectangle, and the others
        // in that row are removed below.
        const GridCell& kept = row.cells[cells.front()];

        std::string tcpr = with_grid_span(optional_slice(table, kept.tcpr), width);
        const std::string_view vmerge = k == 0 ? R"(<w:vMerge w:val="restart"/>)" : "<w:vMerge/>";
        // Merging 2 rows of 3 columns leaves one cell per row with a span of 3, the upper
        // restarting the merge and the lower continuing it. Within a single row no vertical merge
        // is wanted, so any w:vMerge is removed.
        tcpr = set_tcpr_child(tcpr, "w:vMerge", several_rows ? std::optional(vmerge) : std::nullopt);
        if (twips > 0) tcpr = with_tcw(tcpr, twips);
        const std::string_view own = slice(table, kept.content);
        std::string text = open_start_tag(table, kept.span, kept.start_tag_end);
        text.append(tcpr);
        // When no cell shows anything, the top cell keeps its own content and so does not end up
        // empty. Lower cells get only a blank paragraph, because their content has moved to the
        // top and would otherwise be stored twice.
        if (k == 0)
            text.append(joined.empty() ? own : std::string_view(joined));
        else
            text.append(blank_paragraph_like(own));
        text.append("</w:tc>");
        edits.push_back(XmlEdit{kept.span.start, kept.span.end, std::move(text)});
        // Starts at 1 because the edit above already replaces the first cell; an empty replacement
        // deletes each of the others.
        for (std::size_t i = 1; i < cells.size(); ++i)
            edits.push_back(XmlEdit{row.cells[cells[i]].span.start, row.cells[cells[i]].span.end, {}});
    }
    return apply_xml_edits(table, std::move(edits));
}

}  // namespace docx
