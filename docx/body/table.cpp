/*
 * Turns the text of a w:tbl into rows of cells with nested bodies, and writes it back by splicing.
 * Parsing takes the spans walk_table finds, obtains a body for each cell's content and notes where
 * that content lay as byte offsets into the table's text. Writing copies the text around the
 * changed cells and puts their new content in between, so the offsets hold only for the source
 * stored with them. Row spans are counted last, because they depend on the rows below.
 */
#include "docx/body/table.hpp"

#include "docx/body/table_walk.hpp"
#include "docx/xml/lexer.hpp"
#include "docx/xml/numbers.hpp"

#include <algorithm>
#include <cstdint>

namespace docx {

namespace {

std::string_view slice(std::string_view text, ElementSpan span) {
    return text.substr(span.start, span.end - span.start);
}

// A float attribute that may be missing.
std::optional<float> read_float(std::optional<std::string_view> text) {
    if (!text) return std::nullopt;
    return docx::read_float(*text);
}

std::vector<float> read_grid(std::string_view tbl_grid) {
    std::vector<float> grid;
    // A width that does not read becomes 0 rather than being left out, so later columns keep their
    // index.
    for (const std::optional<float>& width : read_grid_column_widths(tbl_grid)) grid.push_back(width.value_or(0));
    return grid;
}

void read_row_properties(std::string_view trpr, TableRow& row) {
    const RowGridProps grid = read_row_grid_props(trpr);
    row.grid_before = grid.grid_before;
    row.grid_after = grid.grid_after;
    row.is_header = child_on_off(trpr, "w:tblHeader").value_or(false);
    row.cant_split = child_on_off(trpr, "w:cantSplit").value_or(false);
    const auto height_tag = find_child_start_tag(trpr, "w:trHeight");
    if (!height_tag) return;
    const auto height = read_float(attribute_value(*height_tag, "w:val"));
    if (!height) return;
    row.height = *height;
    const auto rule = attribute_value(*height_tag, "w:hRule");
    // A missing w:hRule equals neither string, so w:val="400" alone gives AtLeast, while "auto"
    // keeps the 400 but sets no rule. Exact is taken even for a height of 0.
    if (rule == "exact")
        row.height_rule = HeightRule::Exact;
    else if (rule != "auto" && *height > 0)
        row.height_rule = HeightRule::AtLeast;
}

// Row spans of the cells that start a vertical merge (`merge_starts`, one flag per
// cell in row order): each following row whose cell at the same first grid column
// continues the merge adds one.
void count_row_spans(std::vector<TableRow>& rows, const std::vector<bool>& merge_starts) {
    std::size_t index = 0;
    for (std::size_t r = 0; r < rows.size(); ++r) {
        for (std::size_t c = 0; c < rows[r].cells.size(); ++c) {
            // The index advances for every cell, also those that start no merge, to stay in step
            // with the order in which parse pushed the flags.
            if (!merge_starts[index++]) continue;
            TableCell& start = rows[r].cells[c];
            for (std::size_t below = r + 1; below < rows.size(); ++below) {
                // Grid columns only grow along a row, so the first cell at a column is
                // found by bisection.
                const std::vector<TableCell>& cells = rows[below].cells;
                const auto it =
                    std::lower_bound(cells.begin(), cells.end(), start.grid_col,
                                     [](const TableCell& cell, std::size_t col) { return cell.grid_col < col; });
                // Ends at the first row that does not continue the merge. A start at column 1 with
                // continuing cells there in the next two rows gets a span of 3; a wider cell that
                // covers column 1 but begins at column 0 ends it.
                if (it == cells.end() || it->grid_col != start.grid_col || !it->vmerge_continue) break;
                ++start.row_span;
            }
        }
    }
}

}  // namespace

std::optional<Table> Table::parse(std::string_view text, int depth) {
    if (depth > kMaxTableDepth) return std::nullopt;
    return parse(SourceText::unpacked(std::string(text)), depth);
}

std::optional<Table> Table::parse(SourceText source, int depth, std::span<PrebuiltCellBody> prebuilt,
                                  const TableSpans* walked) {
    if (depth > kMaxTableDepth) return std::nullopt;
    const std::string_view text = source.plain();
    // Cells keep their offsets in 32 bits.
    if (text.size() > UINT32_MAX) return std::nullopt;
    std::optional<TableSpans> own;
    if (!walked) {
        own = walk_table(text);
        if (!own) return std::nullopt;
        walked = &*own;
    }
    const TableSpans* const spans = walked;
    if (spans->rows.empty()) return std::nullopt;
    Table table;
    table.head = text.substr(spans->start_tag_end, spans->head_end - spans->start_tag_end);
    if (spans->tbl_grid) table.grid = read_grid(slice(text, *spans->tbl_grid));
    table.rows.reserve(spans->rows.size());
    // A cell does not record that it restarts a merge, so the flags are kept aside for
    // count_row_spans.
    std::vector<bool> merge_starts;
    for (const RowSpans& row_spans : spans->rows) {
        TableRow& row = table.rows.emplace_back();
        row.head =
            SharedText::interned(text.substr(row_spans.start_tag_end, row_spans.head_end - row_spans.start_tag_end));
        if (row_spans.trpr) read_row_properties(slice(text, *row_spans.trpr), row);
        // With a grid_before of 1, cells spanning 2 and 1 columns start at columns 1 and 3.
        std::size_t column = row.grid_before;
        row.cells.reserve(row_spans.cells.size());
        for (const CellSpans& cell_spans : row_spans.cells) {
            // Prebuilt bodies are expected in ascending order of content_start. Those that begin
            // before this cell match none of the cells left and are dropped; one that begins later
            // waits for its cell.
            while (!prebuilt.empty() && prebuilt.front().content_start < cell_spans.content_start)
                prebuilt = prebuilt.subspan(1);
            std::optional<Body> body;
            if (!prebuilt.empty() && prebuilt.front().content_start == cell_spans.content_start &&
                prebuilt.front().content_end == cell_spans.content_end) {
                // The body is moved out of the caller's array, so an entry can serve one parse.
                body = std::move(prebuilt.front().body);
                prebuilt = prebuilt.subspan(1);
            } else if (auto parsed =
                           parse_body(fragment_document(text.substr(cell_spans.content_start,
                                                                    cell_spans.content_end - cell_spans.content_start)),
                                      depth)) {
                body = std::move(*parsed);
            } else {
                return std::nullopt;
            }
            TableCell& cell = row.cells.emplace_back();
            cell.body = std::move(*body);
            if (cell_spans.tcpr) cell.tcpr = SharedText::interned(slice(text, *cell_spans.tcpr));
            const CellGridProps grid = read_cell_grid_props(cell.tcpr);
            cell.grid_span = grid.grid_span;
            cell.vmerge_continue = grid.vmerge == VMerge::Continue;
            merge_starts.push_back(grid.vmerge == VMerge::Restart);
            cell.content_start = static_cast<std::uint32_t>(cell_spans.content_start);
            cell.content_end = static_cast<std::uint32_t>(cell_spans.content_end);
            cell.grid_col = column;
            // A sum that wrapped round would put a later cell at a smaller column and break the
            // ascending order count_row_spans bisects on.
            column = add_saturating(std::uint64_t{column}, std::uint64_t{cell.grid_span});
        }
    }
    count_row_spans(table.rows, merge_starts);
    // Moved last, since text is a view taken from source and is read up to the last cell.
    table.source = std::move(source);
    return table;
}

std::vector<const TableCell*> Table::changed_cells() const {
    std::vector<const TableCell*> changed;
    for (const TableRow& row : rows)
        for (const TableCell& cell : row.cells)
            if (cell.body.is_changed()) changed.push_back(&cell);
    return changed;
}

bool Table::is_changed() const {
    if (modified) return true;
    for (const TableRow& row : rows)
        for (const TableCell& cell : row.cells)
            if (cell.body.is_changed()) return true;
    return false;
}

std::string Table::to_xml() const {
    std::vector<const TableCell*> changed = changed_cells();
    // The splice runs forward through the source: content_start - at is unsigned and would wrap if
    // a cell came before the one just written.
    std::stable_sort(changed.begin(), changed.end(),
                     [](const TableCell* a, const TableCell* b) { return a->content_start < b->content_start; });
    std::string out;
    out.reserve(source.size() + 256);
    std::size_t at = 0;
    for (const TableCell* cell : changed) {
        // The source before at is already dealt with. If just the cell at 50 to 60 of a 100-byte
        // source changed, bytes 0 to 50 are copied, the new content follows, and then bytes 60 to
        // 100.
        source.append_to(out, at, cell->content_start - at);
        const std::string xml = cell->body.to_xml();
        std::string_view content = xml;
        // Takes off the frame around the fragment. The length test keeps the two removals from
        // overlapping; text without both ends goes in as it is.
        if (content.size() >= kFragmentOpen.size() + kFragmentClose.size() && content.starts_with(kFragmentOpen) &&
            content.ends_with(kFragmentClose)) {
            content.remove_prefix(kFragmentOpen.size());
            content.remove_suffix(kFragmentClose.size());
        }
        out.append(content);
        at = cell->content_end;
    }
    source.append_to(out, at);
    return out;
}

}  // namespace docx
