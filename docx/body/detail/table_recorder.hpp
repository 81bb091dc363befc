#pragma once
// Records a w:tbl's rows and cells from the parser's events while the body builder
// reads the table, so that the table is not walked again afterwards. The spans are
// those walk_table finds in the table's text, which other readers of the table's
// structure use: where the two could differ (a comment, CDATA section or processing
// instruction in the table, an end tag not written "</name>", a ">" inside a start
// tag), nothing is recorded and the table is walked instead.

#include "docx/body/table_walk.hpp"

#include <cstddef>
#include <optional>
#include <string_view>

namespace docx {

class TableRecorder {
public:
    // For the table whose start tag is `tag`, at `origin` of the text being parsed.
    TableRecorder(std::string_view tag, std::size_t origin);

    // An element of the table (not the table itself) at `depth` below it, 1 for its
    // children; `tag` is the whole tag as written, `p` its offset in the parsed text.
    void start(std::string_view name, std::string_view tag, std::size_t p, bool empty, std::size_t depth);
    // The end tag `tag` at `p` of an element at `depth` below the table, 0 for the
    // table's own end tag.
    void end(std::string_view name, std::string_view tag, std::size_t p, std::size_t depth);
    // A comment, CDATA section or processing instruction inside the table.
    void markup() { reliable_ = false; }

    // The table's spans, offsets into its own text; none when it must be walked.
    std::optional<TableSpans> finish();

private:
    std::size_t local(std::size_t offset) const { return offset - origin_; }

    std::size_t origin_ = 0;
    bool reliable_ = true;
    TableSpans spans_;
    // Whether the table's open child is a row, and that row's open child a cell.
    bool row_open_ = false;
    bool cell_open_ = false;
    // The span an end tag completes: of a w:tblPr or w:tblGrid of the table, a w:trPr
    // or w:tblPrEx of the open row, or the open cell's w:tcPr. At most one of them is
    // open at a time, since each lies where the others cannot be open.
    std::optional<ElementSpan>* open_table_child_ = nullptr;
    std::optional<ElementSpan>* open_row_child_ = nullptr;
    std::optional<ElementSpan>* open_tcpr_ = nullptr;
    std::size_t open_start_ = 0;
};

}  // namespace docx
