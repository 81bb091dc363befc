#pragma once
// The document-wide settings the page painters need besides the blocks: the page
// background, per section the page border, the text watermark and line numbering, and
// per block the paragraph borders and shading. Reading them searches the body, its
// styles and the header parts, so a cache keeps the record of the last document
// revision it was built for and frames that change nothing read no XML.

#include "docx/document/document.hpp"
#include "docx/sections/page_borders.hpp"
#include "docx/sections/watermark.hpp"
#include "platform/text_format.hpp"
#include "voru/layout/pages/layout_driver.hpp"
#include "voru/layout/paint/decorations/paragraph_borders_paint.hpp"

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace voru {

enum class LineNumberRestart : std::uint8_t { EachPage = 0, EachSection = 1, Continuous = 2 };

// How a section numbers its lines (w:lnNumType).
struct LineNumbering {
    std::optional<std::uint32_t> distance;  // twips from the text
    std::uint32_t count_by = 1;  // every how many lines a number is shown; 0 counts as 1
    std::uint32_t start = 1;  // the first line's number
    LineNumberRestart restart = LineNumberRestart::EachPage;
};

struct PageDecorations {
    // One entry per section of the body, in section order.
    std::vector<std::optional<docx::PageBorders>> page_borders;
    std::vector<std::optional<docx::WatermarkSpec>> watermarks;
    std::vector<std::optional<LineNumbering>> line_numbering;
    std::optional<platform::Rgba> background;  // w:background, opaque
    std::vector<std::shared_ptr<const ParagraphBox>> paragraph_boxes;  // per body block
};

// The line numbering of a w:sectPr text; none without a w:lnNumType child.
std::optional<LineNumbering> line_numbering_of(std::string_view sect_pr);

// Reads the decorations of a document afresh.
PageDecorations read_page_decorations(const docx::Document& document);

// The decorations of the last document asked for, kept while its id and the generation
// of its layout (LayoutResult::generation) stay the same: an edit that keeps the
// generation changes none of what they are read from. One per UI thread, owned by
// whoever paints.
class PageDecorationsCache {
public:
    // The same record as the previous call when the document id and layout generation
    // are the same, else a new one that replaces it. With the splice that made the
    // generation from the one kept (an edit in place that added or removed paragraphs),
    // the new record is the kept one with the boxes of the inserted blocks alone read.
    std::shared_ptr<const PageDecorations> get(const docx::Document& document, std::uint64_t document_id,
                                               std::uint64_t layout_generation,
                                               const std::optional<BlocksSplice>& splice = std::nullopt);

    // For tests: the body blocks whose paragraph boxes were read since the cache was made.
    std::uint64_t blocks_read() const { return blocks_read_; }

private:
    std::uint64_t document_id_ = 0;
    std::uint64_t layout_generation_ = 0;
    std::shared_ptr<PageDecorations> decorations_;
    std::uint64_t blocks_read_ = 0;
};

}  // namespace voru
