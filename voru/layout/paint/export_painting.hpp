#pragma once
// The export drawing of a laid-out document: every page painted back to front into paint
// items, as PDF, PNG and print show it. The notes at the foot of a page and the endnotes
// are placed by the same functions the page view uses.

#include "docx/document/document.hpp"
#include "voru/layout/body/body_layout.hpp"
#include "voru/layout/body/notes_layout.hpp"
#include "voru/layout/pages/header_footer_layout.hpp"
#include "voru/layout/pages/layout_driver.hpp"
#include "voru/layout/pages/pagination.hpp"
#include "voru/layout/paint/decorations/page_decorations.hpp"
#include "voru/layout/paint/items/page_shapes.hpp"
#include "voru/layout/paint/items/paint_items.hpp"
#include "voru/layout/paint/text/text_painters.hpp"
#include "voru/layout/session/layout_session.hpp"
#include "voru/layout/session/placed_galley.hpp"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <utility>
#include <vector>

namespace voru {

// The footnotes of the page of frame `index` (all its columns' notes together), placed
// in view pixels so that the last one ends on the bottom margin line at the left
// margin. `index` must be within `frames`.
std::vector<PlacedGalley> page_footnote_galleys(const ViewFlags& view, const NotesLayout& footnotes,
                                                std::span<const PageFrame> frames, std::size_t index);

// The line over the footnotes of the page of frame `index`: 7 px above the first note,
// a third of the text width long from the left margin. None without footnotes.
std::optional<std::pair<ViewPoint, ViewPoint>> footnote_separator(const ViewFlags& view, const NotesLayout& footnotes,
                                                                  std::span<const PageFrame> frames, std::size_t index);

// Every endnote, one under the other from 14 px below the frame's endnote start, on
// the frame that has one; nothing on any other frame.
std::vector<PlacedGalley> page_endnote_galleys(const ViewFlags& view, const NotesLayout& endnotes,
                                               const PageFrame& frame);

// What the screen and the export both draw over a frame's header and footer and under
// its body: the page's footnotes and their separator on its first column, the endnotes
// and theirs, and the rule before a later column. Separators and rules are black lines
// 0.75 pt wide at the view's zoom. `index` must be within `frames`.
PageShapes frame_note_shapes(const ViewFlags& view, std::span<const PageFrame> frames, std::size_t index,
                             const NotesLayout* footnotes, const NotesLayout* endnotes);

// The pictures and text boxes that fall on one frame: text boxes behind the text, pictures
// (in points from the page's top-left corner) and text boxes in front of the text.
struct FrameObjects {
    PageShapes behind;
    std::vector<PaintItem> pictures;
    PageShapes front;
};

// Everything painted besides the decorations: the laid-out body, its frames and its notes.
struct ExportLayout {
    std::span<const BlockLayout> blocks;
    std::span<const PageFrame> frames;
    const NotesLayout* footnotes = nullptr;
    const NotesLayout* endnotes = nullptr;
    // Per frame, the header and footer of the page it begins; none on further columns.
    std::span<const std::optional<HeaderFooterLayout>> header_footers;
    // Per frame, its pictures and text boxes; none past the end.
    std::span<const FrameObjects> objects;
};

// One page per frame that begins a page, sized by its page setup in points. Per frame,
// back to front: the page background, border and watermark (on a page's first column),
// paragraph borders and shading, line numbers, the header and footer, the footnotes
// with their separator (first column), the endnotes with theirs, the rule between
// columns (later columns only), the text boxes behind the text, the pictures, then the
// body text, list markers, tab leaders and tables, and last the text boxes in front of
// the text. The layout must have been made with the session's current view flags.
// Pages are painted on `threads` threads (0: one per usable core) once the decorations,
// which lay out text, are painted on this one; the list is the same whatever the count.
PaintList paint_pages(const LayoutSession& session, const docx::Document& document, const PageDecorations& decorations,
                      const ExportLayout& layout, unsigned threads = 0);

// The document laid out, paginated and numbered for painting its pages, with the
// headers and footers of its pages and its page decorations.
struct ExportPages {
    LayoutResult result;
    std::vector<PageFrame> frames;
    std::vector<std::optional<HeaderFooterLayout>> header_footers;
    PageDecorations decorations;

    // Everything but the pictures and text boxes, pointing into this.
    ExportLayout layout() const;
};

// Lays the document out with the session's current view flags (the caller sets those
// for export and restores them). The session's layout cache then holds this layout, so
// the next screen frame lays out again.
ExportPages lay_out_for_export(LayoutSession& session, const docx::Document& document, std::uint64_t document_id,
                               std::uint64_t revision);

}  // namespace voru
