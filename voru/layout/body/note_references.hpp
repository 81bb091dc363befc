#pragma once
// Where the footnote references of laid-out blocks fall: the line of a paragraph that
// holds each, the row of a table or a content control's frame. Pagination keeps a note
// on the page of its reference's line or row.

#include "docx/body/body.hpp"
#include "docx/body/table.hpp"
#include "voru/layout/text/paragraph_lines.hpp"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

namespace voru {

// A w:footnoteReference of a paragraph and the line that holds it; none when the
// paragraph has no lines.
struct HeldReference {
    std::int64_t id = 0;
    std::optional<std::size_t> line;
};

// The footnote references of a paragraph laid out in `lines`, in order.
std::vector<HeldReference> footnote_references(const docx::Paragraph& paragraph, const ParagraphLines& lines);

// Footnote references by the row of a frame that holds them: (row, id) in document order.
using FootnoteRows = std::vector<std::pair<std::size_t, std::int64_t>>;

// The footnote references in a table's cells, nested tables included, by the table's row.
FootnoteRows cell_footnote_rows(const docx::Table& table);

// The ids of the footnote references in a table's cells, nested tables included, in
// document order.
void append_cell_footnotes(std::vector<std::int64_t>& ids, const docx::Table& table);

}  // namespace voru
