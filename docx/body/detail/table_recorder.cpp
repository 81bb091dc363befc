/*
 * Builds the spans of a table's rows, cells and properties from start and end events given in
 * document order. start enters provisional spans, end completes them and finish hands them over.
 * Depth picks the level: 1 for rows and table properties, 2 for cells and row properties, 3 for
 * cell properties; deeper elements, such as a nested table's rows, have their tags checked but are
 * not recorded. Once reliable_ is false, later events are ignored and finish returns none.
 */
#include "docx/body/detail/table_recorder.hpp"

#include <algorithm>

namespace docx {

namespace {

// Whether the only ">" of a start tag is its last character, as a lexical reader of
// the tag assumes.
bool plain_start_tag(std::string_view tag) { return tag.find('>') + 1 == tag.size(); }

}  // namespace

TableRecorder::TableRecorder(std::string_view tag, std::size_t origin) : origin_(origin) {
    reliable_ = plain_start_tag(tag);
    spans_.start_tag_end = tag.size();
}

void TableRecorder::start(std::string_view name, std::string_view tag, std::size_t p, bool empty, std::size_t depth) {
    if (!reliable_) return;
    if (!plain_start_tag(tag)) {
        reliable_ = false;
        return;
    }
    const ElementSpan whole{local(p), local(p) + tag.size()};
    // A child read here: complete when empty, else once its end tag is read.
    auto child = [&](std::optional<ElementSpan>& target, std::optional<ElementSpan>*& open) {
        if (empty) {
            target = whole;
        } else {
            // This points into spans_, whose rows and cells move when their vectors grow. With
            // nested events that cannot happen here, as a new row or cell starts only after the
            // open properties element has ended.
            open = &target;
            open_start_ = whole.start;
        }
    };
    if (depth == 1) {
        if (name == "w:tr") {
            RowSpans& row = spans_.rows.emplace_back();
            row.element = whole;
            row.start_tag_end = whole.end;
            row.head_end = whole.end;
            row.closing_tag = whole.end;
            row_open_ = !empty;
        } else if (spans_.rows.empty() &&
                   ((name == "w:tblGrid" && !spans_.tbl_grid) || (name == "w:tblPr" && !spans_.tbl_pr))) {
            child(name == "w:tblGrid" ? spans_.tbl_grid : spans_.tbl_pr, open_table_child_);
        }
    } else if (depth == 2 && row_open_) {
        RowSpans& row = spans_.rows.back();
        if (name == "w:tc") {
            // The row's head runs up to its first cell; for a row without cells, end moves it past
            // the row's end tag.
            if (row.cells.empty()) row.head_end = whole.start;
            // Rows mostly have as many cells as the one before.
            if (row.cells.empty() && spans_.rows.size() > 1)
                row.cells.reserve(spans_.rows[spans_.rows.size() - 2].cells.size());
            CellSpans& cell = row.cells.emplace_back();
            cell.element = whole;
            cell.start_tag_end = whole.end;
            cell.content_start = whole.end;
            cell.content_end = whole.end;
            cell_open_ = !empty;
        } else if (row.cells.empty() && ((name == "w:trPr" && !row.trpr) || name == "w:tblPrEx")) {
            // The first w:trPr and the last w:tblPrEx count.
            child(name == "w:trPr" ? row.trpr : row.tbl_pr_ex, open_row_child_);
        }
    } else if (depth == 3 && cell_open_ && name == "w:tcPr") {
        CellSpans& cell = spans_.rows.back().cells.back();
        if (!cell.tcpr && !open_tcpr_) child(cell.tcpr, open_tcpr_);
    }
}

void TableRecorder::end(std::string_view name, std::string_view tag, std::size_t p, std::size_t depth) {
    if (!reliable_) return;
    // The end tag of w:tc has 7 characters: 4 for the name and 3 for the brackets and slash.
    if (tag.size() != name.size() + 3) {  // white space before the ">"
        reliable_ = false;
        return;
    }
    const std::size_t start = local(p);
    const std::size_t end = start + tag.size();
    auto close = [&](std::optional<ElementSpan>*& open) {
        *open = ElementSpan{open_start_, end};
        open = nullptr;
    };
    if (depth == 1) {
        if (row_open_) {
            RowSpans& row = spans_.rows.back();
            row.element.end = end;
            row.closing_tag = start;
            if (row.cells.empty()) row.head_end = end;
            row_open_ = false;
        } else if (open_table_child_) {
            close(open_table_child_);
        }
    } else if (depth == 2 && row_open_) {
        if (cell_open_) {
            CellSpans& cell = spans_.rows.back().cells.back();
            cell.element.end = end;
            // Content follows the cell's properties if it has them. For a cell at 100 with a
            // 6-character start tag, a w:tcPr from 106 to 140 and its end tag at 200, the content
            // is 140 to 200 and the element ends at 207.
            cell.content_start = cell.tcpr ? cell.tcpr->end : cell.start_tag_end;
            cell.content_end = std::max(cell.content_start, start);
            cell_open_ = false;
        } else if (open_row_child_) {
            close(open_row_child_);
        }
    } else if (depth == 3 && cell_open_ && open_tcpr_) {
        close(open_tcpr_);
    }
}

// Moves the spans out, so call it once, after the last event. A row still open has only
// provisional ends, so nothing is returned for it.
std::optional<TableSpans> TableRecorder::finish() {
    if (!reliable_ || row_open_) return std::nullopt;
    if (!spans_.rows.empty()) spans_.head_end = spans_.rows.front().element.start;
    return std::move(spans_);
}

}  // namespace docx
