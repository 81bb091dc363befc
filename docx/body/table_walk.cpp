/*
 * Finds the rows, cells and property elements of a w:tbl's text and reads the grid values those
 * properties hold. walk_table calls walk_row for each row, and that calls walk_cell for each cell;
 * child_elements gives offsets from the start of the parent's text, and span_in shifts them so
 * that all results count from the start of the table. The readers further down work on the text of
 * single property elements, with defaults for what is missing or does not read.
 */
#include "docx/body/table_walk.hpp"

#include "docx/xml/npos.hpp"
#include "docx/xml/numbers.hpp"

#include <algorithm>

namespace docx {

namespace {

std::string_view walk_slice(std::string_view text, std::size_t start, std::size_t end) {
    return text.substr(start, end - start);
}

// A child's span, measured from the start of the text its parent lies in.
ElementSpan span_in(const ChildElement& child, std::size_t parent_start) {
    // A cell at 10 to 40 of a row that starts at 200 gets 210 to 240.
    return ElementSpan{parent_start + child.start, parent_start + child.end};
}

CellSpans walk_cell(std::string_view table, ElementSpan element) {
    const std::string_view text = walk_slice(table, element.start, element.end);
    CellSpans cell;
    cell.element = element;
    const std::size_t gt = text.find('>');
    cell.start_tag_end = element.start + (gt == npos ? text.size() : gt + 1);
    for (const ChildElement& child : child_elements(text)) {
        if (child.name == "w:tcPr") {
            cell.tcpr = span_in(child, element.start);
            break;
        }
    }
    cell.content_start = cell.tcpr ? cell.tcpr->end : cell.start_tag_end;
    const std::size_t closing = text.rfind("</w:tc>");
    // Table::parse subtracts content_start from content_end, so the end may not come first. A
    // "<w:tc/>" at 300 has no closing tag and gives 307 for both, an empty content.
    cell.content_end = std::max(cell.content_start, element.start + (closing == npos ? text.size() : closing));
    return cell;
}

std::optional<RowSpans> walk_row(std::string_view table, ElementSpan element) {
    const std::string_view text = walk_slice(table, element.start, element.end);
    const std::size_t gt = text.find('>');
    if (gt == npos) return std::nullopt;
    RowSpans row;
    row.element = element;
    row.start_tag_end = element.start + gt + 1;
    // Holds for a row without cells; the first cell replaces it with its own start.
    row.head_end = element.end;
    const std::size_t closing = text.rfind("</w:tr>");
    row.closing_tag = closing == npos ? element.end : element.start + closing;
    for (const ChildElement& child : child_elements(text)) {
        if (child.name == "w:tc") {
            // Must come before the push, as an empty list is what marks the first cell.
            if (row.cells.empty()) row.head_end = element.start + child.start;
            row.cells.push_back(walk_cell(table, span_in(child, element.start)));
        } else if (child.name == "w:trPr" && !row.trpr && row.cells.empty()) {
            row.trpr = span_in(child, element.start);
        } else if (child.name == "w:tblPrEx" && row.cells.empty()) {
            row.tbl_pr_ex = span_in(child, element.start);
        }
    }
    return row;
}

}  // namespace

std::optional<TableSpans> walk_table(std::string_view table) {
    const std::size_t gt = table.find('>');
    if (gt == npos) return std::nullopt;
    TableSpans spans;
    spans.start_tag_end = gt + 1;
    for (const ChildElement& child : child_elements(table)) {
        if (child.name == "w:tr") {
            auto row = walk_row(table, span_in(child, 0));
            if (!row) return std::nullopt;
            spans.rows.push_back(std::move(*row));
        } else if (child.name == "w:tblGrid" && !spans.tbl_grid && spans.rows.empty()) {
            spans.tbl_grid = span_in(child, 0);
        } else if (child.name == "w:tblPr" && !spans.tbl_pr && spans.rows.empty()) {
            spans.tbl_pr = span_in(child, 0);
        }
    }
    if (spans.rows.empty()) return std::nullopt;
    spans.head_end = spans.rows.front().element.start;
    return spans;
}

namespace {

std::uint64_t count_or(std::optional<std::string_view> val, std::uint64_t fallback) {
    if (!val) return fallback;
    // The fallback is narrowed to 32 bits, which loses nothing for the 0 and 1 passed here.
    return read_uint32(*val).value_or(static_cast<std::uint32_t>(fallback));
}

}  // namespace

CellGridProps read_cell_grid_props(std::string_view tcpr) {
    CellGridProps props;
    // Gives 3 for "3", and 1 for "0", for a value that does not read and for no w:gridSpan at all.
    props.grid_span = std::max<std::uint64_t>(count_or(child_val(tcpr, "w:gridSpan"), 1), 1);
    if (const auto tag = find_child_start_tag(tcpr, "w:vMerge")) {
        const auto val = attribute_value(*tag, "w:val");
        props.vmerge = !val || *val == "continue" ? VMerge::Continue : VMerge::Restart;
    }
    return props;
}

RowGridProps read_row_grid_props(std::string_view trpr) {
    return RowGridProps{count_or(child_val(trpr, "w:gridBefore"), 0), count_or(child_val(trpr, "w:gridAfter"), 0)};
}

std::vector<std::optional<float>> read_grid_column_widths(std::string_view tbl_grid) {
    std::vector<std::optional<float>> widths;
    for (const ChildElement& child : child_elements(tbl_grid)) {
        if (child.name != "w:gridCol") continue;
        const std::string_view element = tbl_grid.substr(child.start, child.end - child.start);
        // With no ">" find gives npos and the whole element is searched.
        const auto width = attribute_value(element.substr(0, element.find('>')), "w:w");
        // A width that does not read still takes its place in the list, so the index stays that of
        // the column.
        widths.push_back(width ? read_float(*width) : std::nullopt);
    }
    return widths;
}

}  // namespace docx
