#pragma once
// Body layout: every block of the document body laid out top to bottom in one endless
// column, with what pagination needs to cut the column into pages afterwards: line
// extents where a block may break, keep flags, page breaks and footnote references.
//
// Lengths are layout pixels at the view's zoom. y runs down the continuous column from
// 0 at the top of the first block; x is from the left edge of the text column.

#include "docx/document/document.hpp"
#include "docx/sections/page_fields.hpp"
#include "docx/sections/page_setup.hpp"
#include "platform/galley.hpp"
#include "voru/layout/body/line_memo.hpp"
#include "voru/layout/compact/rare_optional.hpp"
#include "voru/layout/objects/floating_objects.hpp"
#include "voru/layout/objects/text_box_layout.hpp"
#include "voru/layout/session/layout_session.hpp"
#include "voru/layout/tables/table_layout.hpp"
#include "voru/layout/text/line_building.hpp"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace voru {

// A w:footnoteReference of a block: its note's id and the index of the line (a table's
// row) that holds it.
struct FootnoteReference {
    std::int64_t id = 0;
    std::size_t line = 0;
    bool operator==(const FootnoteReference&) const = default;
};

// What only some blocks have: floats, pictures holding text, note references, a list
// marker, a table, a content control, a label or break extents of their own. Kept
// behind one pointer, so that a plain paragraph carries none of it.
struct BlockLayoutExtras {
    float marker_x = 0;  // the list marker, relative to the origin
    float marker_y = 0;
    // A placeholder's label: kKeptAsWrittenLabel or kTableLabel, below.
    const std::string_view* label = nullptr;
    // (top, bottom) per table row, down from the origin, where pagination may break the
    // block: between two extents. None for a paragraph, whose lines give them (see
    // break_extent), a drop cap or a block kept as written. Moving the block leaves them
    // as they are.
    std::optional<std::vector<std::pair<float, float>>> line_extents;
    std::vector<FloatingObject> floats;
    std::vector<InlineTextBox> inline_text_boxes;
    std::vector<FootnoteReference> footnote_references;
    std::shared_ptr<const TableLayout> table;
    // The blocks of a block-level content control, each one row of a frame without
    // borders: shown and exported like a table's cells, never edited in place.
    std::shared_ptr<const TableLayout> content_control;
    std::shared_ptr<const platform::Galley> marker;
};

struct BlockLayout {
    // Where the block sits down the column, together at the front so that moving blocks
    // reads and writes one short run of each. Every block moves by one rule (place_block):
    // its content starts space_before below its top and ends content_height below that,
    // and its origin is origin_drop below its content's top.
    float block_top = 0;
    float block_height = 0;  // spacing included: the next block's top is block_top + block_height
    float space_before = 0;  // a paragraph's
    float content_height = 0;
    float origin_drop = 0;  // a placeholder's label sits below its box's top
    float content_top = 0;
    float content_bottom = 0;
    float origin_y = 0;
    float origin_x = 0;  // where the lines (or the table) are drawn
    float space_after = 0;  // a paragraph's; what the next paragraph's space before may fold into
    ParagraphLines lines;  // empty for a table
    std::uint32_t section = 0;  // index into DocLayout::section_setups
    // The lines stay together (w:keepLines): the block moves whole unless it is taller
    // than a page, when it breaks between its lines like any other rather than lose
    // them past the page's foot.
    bool keep_together = false;
    bool break_before = false;  // starts a new page
    bool keep_with_next = false;
    bool widow_control = false;
    RareOptional<BlockLayoutExtras> extras;  // none for most paragraphs

    // The extras, made where there are none yet.
    BlockLayoutExtras& own_extras() {
        if (!extras) extras.emplace();
        return *extras;
    }
    float marker_x() const { return extras ? extras->marker_x : 0.0F; }
    float marker_y() const { return extras ? extras->marker_y : 0.0F; }
    const std::string_view* label() const { return extras ? extras->label : nullptr; }
    const std::optional<std::vector<std::pair<float, float>>>& line_extents() const {
        return extras ? extras->line_extents : kNone<std::optional<std::vector<std::pair<float, float>>>>;
    }
    const std::vector<FloatingObject>& floats() const {
        return extras ? extras->floats : kNone<std::vector<FloatingObject>>;
    }
    const std::vector<InlineTextBox>& inline_text_boxes() const {
        return extras ? extras->inline_text_boxes : kNone<std::vector<InlineTextBox>>;
    }
    const std::vector<FootnoteReference>& footnote_references() const {
        return extras ? extras->footnote_references : kNone<std::vector<FootnoteReference>>;
    }
    const std::shared_ptr<const TableLayout>& table() const {
        return extras ? extras->table : kNone<std::shared_ptr<const TableLayout>>;
    }
    const std::shared_ptr<const TableLayout>& content_control() const {
        return extras ? extras->content_control : kNone<std::shared_ptr<const TableLayout>>;
    }
    const std::shared_ptr<const platform::Galley>& marker() const {
        return extras ? extras->marker : kNone<std::shared_ptr<const platform::Galley>>;
    }

private:
    // What a block without extras reads: made before the program starts, so that
    // reading it costs no check.
    template <typename T>
    static inline const T kNone{};
};

// Where pagination may break a block: between two of its extents, (top, bottom) down
// from its origin, those of its table's rows or its breakable lines. None for a block
// of fewer than two lines, a drop cap or a block kept as written.
inline std::size_t break_extent_count(const BlockLayout& block) {
    if (const auto& extents = block.line_extents()) return extents->size();
    const std::size_t lines = block.lines.lines.size();
    return block.lines.breakable && lines >= 2 ? lines : 0;
}
inline std::pair<float, float> break_extent(const BlockLayout& block, std::size_t k) {
    if (const auto& extents = block.line_extents()) return (*extents)[k];
    const LineLayout& line = block.lines.lines[k];
    return {line.y, line.y + line.text_height};
}

struct DocLayout {
    std::vector<BlockLayout> blocks;  // one per body block, in body order
    std::vector<docx::PageSetup> section_setups;  // one per section, as the view shows it
};

struct BodyLayoutResult {
    std::shared_ptr<DocLayout> layout;
    bool page_relative = false;  // some anchored object is placed relative to its page or a margin
    // The blocks that hold page-number fields, in order: they show the numbers of the
    // page they fall on once the pages are known.
    std::vector<std::size_t> page_field_blocks;
    // The marks the body's note references show, numbered section by section, in id order.
    std::vector<NoteLabel> footnote_labels;
    std::vector<NoteLabel> endnote_labels;
};

// The texts a block kept as written shows in its box.
inline constexpr std::string_view kKeptAsWrittenLabel = "Kept as written";
inline constexpr std::string_view kTableLabel = "Table";

// The width of one column of a section, points: the text width (at least 36 pt) less
// the spaces between the columns, shared out, and at least 36 pt, so that many columns
// on a narrow page reach past its right margin rather than vanish. Body layout and
// pagination both use it.
float section_column_width(const docx::PageSetup& setup);

// The room, in points from the page's top and bottom edges, that the tallest header and
// the tallest footer of a section's pages take. The section's body starts below the one
// and ends above the other where they reach past its margins.
struct SectionChrome {
    float top = 0;
    float bottom = 0;
};

// Lays the body out. `page_tops` gives, per block index, the top of the page the block
// starts on when the pages are known; it may be shorter than the block list or empty.
// `chrome`, one entry per section or empty, moves margins clear of headers and footers.
// `page_fields` gives, per block index, the numbers its page-number fields show when the
// pages are known (their stored results show elsewhere); it may be shorter or empty.
// Blocks, properties, lines and tables unchanged since the session's last layout are
// taken from its line memo, with the same results as laying them out again.
BodyLayoutResult layout_body(LayoutSession& session, const docx::Document& document,
                             std::span<const std::optional<float>> page_tops,
                             std::span<const SectionChrome> chrome = {},
                             std::span<const std::optional<docx::PageFieldNumbers>> page_fields = {});

// What relayout_in_place did.
enum class InPlace : std::uint8_t {
    not_possible,  // nothing: the document needs a whole layout
    pages_kept,  // every block takes the room it took, with the same places to break
    pages_moved,  // some block grew, shrank or breaks elsewhere: the pages need cutting again
};

// Brings `layout`, the session's last body layout, up to date with the document by
// laying out again only the paragraphs replaced since, each in the place of the old
// one, and moving the blocks below them up or down the column. That gives the layout a
// whole layout would where only paragraphs were replaced, each by one with the same
// properties, style and note references that anchors nothing and shows no page number,
// or where one run of plain paragraphs alike (the same properties and style, no section
// break, list marker, note reference, anchored object or page number) took the place of
// another, as Enter or joining two paragraphs does; the styles, the package parts, the
// sections and the view are those of the last layout; and no object floats and no drop
// cap opens a paragraph. Otherwise nothing is done. `layout` is changed in place when
// nothing else holds it, else copied first.
struct InPlaceEdit {
    InPlace done = InPlace::not_possible;
    std::vector<std::size_t> replaced;  // the blocks laid out again, in order
    // Blocks added after the first replaced one (removed where negative): each block
    // after the last replaced one was that many places earlier before the edit.
    std::ptrdiff_t added = 0;
};
InPlaceEdit relayout_in_place(LayoutSession& session, const docx::Document& document,
                              std::shared_ptr<DocLayout>& layout);

}  // namespace voru
