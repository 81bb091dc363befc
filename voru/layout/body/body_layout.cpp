#include "voru/layout/body/body_layout.hpp"

#include "docx/body/block_text.hpp"
#include "docx/body/content_controls.hpp"
#include "docx/body/raw_runs.hpp"
#include "docx/notes/notes.hpp"
#include "docx/sections/sections.hpp"
#include "docx/styles/style_resolution.hpp"
#include "docx/styles/style_resolver.hpp"
#include "docx/xml/lexer.hpp"
#include "docx/xml/numbers.hpp"
#include "docx/xml/utf8.hpp"
#include "platform/cores.hpp"
#include "platform/text_system.hpp"
#include "voru/layout/body/block_style.hpp"
#include "voru/layout/body/content_control_layout.hpp"
#include "voru/layout/body/note_references.hpp"
#include "voru/layout/session/page_setups.hpp"
#include "voru/layout/text/list_marker_shape.hpp"
#include "voru/layout/text/list_markers.hpp"
#include "voru/layout/text/paragraph_lines.hpp"
#include "voru/layout/text/text_formats.hpp"

#include <algorithm>
#include <cmath>
#include <deque>
#include <iterator>
#include <limits>
#include <tuple>

namespace voru {

namespace {

// The narrowest column and paragraph text, points and px.
constexpr float kMinColumnPoints = 36.0F;
constexpr float kMinTextWidth = 40.0F;
// A kept-as-written block: its label's size and inset, and how much taller its box is.
constexpr float kLabelPixels = 13.0F;
constexpr float kLabelInset = 8.0F;
constexpr float kLabelTop = 26.0F;
constexpr float kLabelBoxExtra = 38.0F;
constexpr float kLabelSideRoom = 16.0F;
constexpr std::string_view kLabelColour = "0F172A";
// Fewer blocks to break than this are broken on the calling thread alone.
constexpr std::size_t kBlocksWorthThreads = 64;

// The label note `id` shows, as a line's memo key holds it.
std::optional<std::string> label_for(std::span<const NoteLabel> labels, std::int64_t id) {
    const NoteLabel* found = find_note_label(labels, id);
    return found ? std::optional<std::string>(found->label) : std::nullopt;
}

}  // namespace

// Everything a whole body layout reads of the document besides its blocks' own content,
// kept in the line memo until the next one: a paragraph replaced in place is laid out
// again from it without reading the whole document.
struct BodyBasis {
    std::vector<docx::BlockPtr> blocks;  // the body's blocks as laid out
    const docx::Styles* styles = nullptr;  // the document's, set by each layout
    std::shared_ptr<const docx::ParsedSource> parsed;
    std::optional<std::string> sectpr_override;
    std::uint64_t reads = 0;  // PartReads::generation
    SectionPageSetups sections;  // margins moved clear of headers and footers
    std::vector<BlockMemo*> entries;  // the line memo's entry of each block
    // Per body block, null where it has neither: its list marker, and those of a table's
    // or a content control's cells. Most blocks have neither, so they are kept apart.
    struct BlockMarkers {
        std::optional<ListMarker> marker;
        CellListMarkers cells;
    };
    std::vector<BlockMarkers*> markers;
    std::deque<BlockMarkers> marker_store;  // what `markers` points to
    const ListMarker* list_marker(std::size_t i) const {
        return markers[i] && markers[i]->marker ? &*markers[i]->marker : nullptr;
    }
    std::vector<NoteLabel> footnote_labels;  // in id order
    std::vector<NoteLabel> endnote_labels;
    bool spacing_adds = false;  // w:doNotUseHTMLParagraphAutoSpacing
    float scale = 1;
    // No block floats, anchors an object or opens with a drop cap: each paragraph's
    // lines depend on its own content, properties, list marker and place alone.
    bool independent = false;
    std::weak_ptr<DocLayout> laid_out;  // the layout made from this basis
};

namespace {

std::vector<NoteLabel> labels_of(std::vector<docx::NoteMark> marks) {
    std::vector<NoteLabel> labels;
    labels.reserve(marks.size());
    for (docx::NoteMark& mark : marks) labels.push_back({mark.id, std::move(mark.text)});
    return in_id_order(std::move(labels));
}

const std::vector<docx::NoteRef>& refs_of(const docx::Body& body, std::size_t index, BlockMemo& memo,
                                          docx::NoteKind kind) {
    KnownList<docx::NoteRef>& refs = kind == docx::NoteKind::Footnote ? memo.footnote_refs : memo.endnote_refs;
    if (!refs) refs = docx::block_note_refs(body, index, kind);
    return *refs;
}

// The marks of the body's note references, numbered section by section, in id order;
// each block's references are read once and kept in its memo entry.
std::vector<NoteLabel> note_labels(const docx::Document& document, const std::vector<docx::SectionEntry>& entries,
                                   std::span<const std::size_t> block_sections, std::string_view settings,
                                   std::span<BlockMemo* const> memos, docx::NoteKind kind) {
    const docx::Body& body = document.body;
    std::vector<docx::SectionNoteRefs> sections(entries.size());
    for (std::size_t k = 0; k < entries.size(); ++k) sections[k].sect_pr = entries[k].sect_pr;
    for (std::size_t i = 0; i < body.blocks.size(); ++i) {
        const auto& refs = refs_of(body, i, *memos[i], kind);
        if (refs.empty() || sections.empty()) continue;
        auto& into = sections[std::min(block_sections[i], sections.size() - 1)].refs;
        into.insert(into.end(), refs.begin(), refs.end());
    }
    return labels_of(docx::note_marks_of_sections(sections, settings, kind));
}

void append_cell_blocks(std::vector<docx::BlockPtr>& out, const docx::Table& table) {
    for (const docx::TableRow& row : table.rows)
        for (const docx::TableCell& cell : row.cells)
            for (const docx::BlockPtr& block : cell.body.blocks) {
                out.push_back(block);
                if (const docx::ElementBlock* element = block->element(); element && element->table)
                    append_cell_blocks(out, *element->table);
            }
}

// The blocks inside content control block i of `body`, read once and kept in its memo
// entry; none when they do not read.
const docx::Body* control_body(const docx::Body& body, std::size_t i, BlockMemo& memo) {
    BlockExtras& extras = memo.own_extras();
    if (!extras.control_body) {
        std::optional<docx::Body> read = docx::content_control_body(body.block_xml(i));
        extras.control_body = read ? std::make_shared<const docx::Body>(*std::move(read)) : nullptr;
    }
    return extras.control_body->get();
}

// The list markers of the body's blocks and of the blocks in its tables' cells and its
// content controls, numbered as one list in document order, so that a list running
// through a table counts its cells.
void number_lists(BodyBasis& context, const docx::Body& body, const docx::Numbering& numbering) {
    const auto is_table = [](const docx::BlockPtr& block) {
        return block && block->element() && block->element()->table;
    };
    const auto is_control = [](const docx::BlockPtr& block) {
        return block && block->element() && block->element()->name == "w:sdt";
    };
    context.markers.assign(context.blocks.size(), nullptr);
    if (std::ranges::none_of(context.blocks, [&](const docx::BlockPtr& b) { return is_table(b) || is_control(b); })) {
        for (IndexedListMarker& item : list_items(numbering, *context.styles, context.blocks))
            context.markers[item.index] = &context.marker_store.emplace_back(std::move(item.marker));
        return;
    }
    std::vector<docx::BlockPtr> flat;
    std::vector<std::size_t> body_at;  // the index in `flat` of each body block
    for (std::size_t i = 0; i < context.blocks.size(); ++i) {
        const docx::BlockPtr& block = context.blocks[i];
        body_at.push_back(flat.size());
        flat.push_back(block);
        if (is_table(block)) append_cell_blocks(flat, *block->element()->table);
        if (const docx::Body* inner = is_control(block) ? control_body(body, i, *context.entries[i]) : nullptr) {
            for (const docx::BlockPtr& content : inner->blocks) {
                if (!content) continue;
                flat.push_back(content);
                if (const docx::ElementBlock* element = content->element(); element && element->table)
                    append_cell_blocks(flat, *element->table);
            }
        }
    }
    // A body block's own marker comes before those of the blocks inside it.
    for (IndexedListMarker& item : list_items(numbering, *context.styles, flat)) {
        const std::size_t i =
            static_cast<std::size_t>(std::ranges::upper_bound(body_at, item.index) - body_at.begin()) - 1;
        if (body_at[i] == item.index) {
            context.markers[i] = &context.marker_store.emplace_back(std::move(item.marker));
            continue;
        }
        if (!context.markers[i]) context.markers[i] = &context.marker_store.emplace_back();
        context.markers[i]->cells.emplace(flat[item.index].get(), std::move(item.marker));
    }
}

// Characters 12 and 14 (page and column breaks) at the very start of a block's text;
// as many as a line's character index holds at most.
std::uint32_t leading_breaks(const docx::Block& block) {
    const std::string text = docx::block_text(block);
    std::uint32_t count = 0;
    while (count < text.size() && count < std::numeric_limits<std::uint32_t>::max() &&
           (text[count] == docx::kPageBreak || text[count] == docx::kColumnBreak))
        ++count;
    return count;
}

std::vector<InlineTextBox> inline_text_boxes(LayoutSession& session, const docx::Styles& styles,
                                             std::span<const docx::BlockPtr> blocks, std::size_t index,
                                             const ParagraphLines& lines) {
    std::vector<InlineTextBox> boxes;
    if (lines.inline_objects().empty()) return boxes;
    const std::vector<docx::RawRun> raw = docx::raw_runs_with_offsets(blocks, index);
    for (const InlineObject& object : lines.inline_objects()) {
        const auto run = std::ranges::find(raw, object.char_index, &docx::RawRun::offset);
        if (run == raw.end()) continue;
        auto box = layout_text_box(session, styles, run->xml, object.rect.x1 - object.rect.x0,
                                   object.rect.y1 - object.rect.y0);
        if (box) boxes.push_back({object.char_index, std::make_shared<const TextBoxLayout>(*std::move(box))});
    }
    return boxes;
}

// The footnote references of a paragraph, each with the line that holds it (the first
// for a paragraph without lines).
std::vector<FootnoteReference> paragraph_references(std::span<const HeldReference> held) {
    std::vector<FootnoteReference> references;
    references.reserve(held.size());
    for (const HeldReference& reference : held) references.push_back({reference.id, reference.line.value_or(0)});
    return references;
}

// The footnote references of a frame's rows.
std::vector<FootnoteReference> frame_references(const TableLayout& frame, const std::optional<FootnoteRows>& rows) {
    std::vector<FootnoteReference> references;
    if (!rows) return references;
    for (const auto& [row, id] : *rows)
        if (row < frame.row_extents.size()) references.push_back({id, row});
    return references;
}

// The list marker shaped in its own run format, kept in the memo while it is the same.
void shape_marker(LayoutSession& session, const docx::Styles& styles, const ListMarker& marker,
                  const std::optional<std::string>& style, const docx::ParagraphProps& props, BlockMemo& memo) {
    BlockExtras& extras = memo.own_extras();
    if (extras.marker && extras.marker->key == marker && extras.marker->galley) return;
    std::optional<std::string_view> style_id;
    if (style) style_id = *style;
    ShapedMarker shaped = shape_list_marker(session, styles, marker, style_id, props);
    extras.marker = std::make_unique<const MarkerMemo>(MarkerMemo{marker, std::move(shaped.galley), shaped.space});
}

// Sets one of a block's rare lists, making its extras only for a list with items.
template <typename T>
void put(BlockLayout& block, std::vector<T> BlockLayoutExtras::*list, std::vector<T> items) {
    if (block.extras || !items.empty()) block.own_extras().*list = std::move(items);
}

// Measures a paragraph whose lines are set: its content's height; pagination may break
// it between its lines.
void measure_paragraph(BlockLayout& block) {
    const LineList& lines = block.lines.lines;
    block.content_height =
        lines.empty() ? std::max(block.lines.height, 1.0F) : lines.back().y + lines.back().text_height;
    block.lines.breakable = true;
}

// Puts a block whose height, space before, content height and origin drop are set at
// `top` of the column. Its lines, extents and note references move with it.
void place_block(BlockLayout& block, float top) {
    const float y = top + block.space_before;
    block.block_top = top;
    block.content_top = y;
    block.content_bottom = y + block.content_height;
    block.origin_y = y + block.origin_drop;
}

class BodyLayouter {
public:
    BodyLayouter(LayoutSession& session, const docx::Document& document, LineMemo& memo, BodyBasis& context,
                 std::span<const std::optional<float>> page_tops)
        : session_(session),
          document_(document),
          memo_(memo),
          context_(context),
          page_tops_(page_tops),
          line_basis_(memo.line_basis(session, *context.styles)) {}

    DocLayout run();
    // Lays block i out at `top`, below a block whose space after is `space_above`.
    BlockLayout one_block(std::size_t i, float top, float space_above);
    bool page_relative() const { return floats_.page_relative(); }
    // Whether some block placed a float or began a drop cap.
    bool interacting() const { return interacting_; }

private:
    // A paragraph's properties as its lines use them: resolved from the styles, with the
    // indents of its list marker, which is shaped into the block's memo entry; and where
    // the marker starts.
    struct LineProps {
        docx::ParagraphProps props;
        float marker_x = 0;
    };
    LineProps line_props(std::size_t i, docx::StyleResolver& resolver);
    float column_width_of(std::size_t i) const;
    // The list markers of block i's cells; none for most blocks.
    const CellListMarkers& cell_markers_of(std::size_t i) const {
        static const CellListMarkers none;
        return context_.markers[i] ? context_.markers[i]->cells : none;
    }
    // The width a paragraph's lines have in a column.
    float text_width(const docx::ParagraphProps& props, float column_width) const;
    // Breaks the lines of the paragraphs and lays out the tables not in the memo yet on
    // the threads the session allows, before anything is placed: they depend on their
    // width alone where nothing floats beside them. Placing in order then finds them in
    // the memo; a paragraph beside a float, whose key differs, is broken again there.
    // Each thread resolves styles with a resolver of its own; the memo entries each
    // thread writes are its blocks' alone (a block at several places is left to placing).
    void break_lines_ahead();
    // Block i's part of it, on one of the threads.
    void break_ahead(std::size_t i, docx::StyleResolver& resolver);
    void lay_out(std::size_t i, BlockLayout& block);
    void paragraph(std::size_t i, BlockLayout& block, bool section_break, float column_width);
    // The table's layout, kept in the memo while its width, list markers and note marks are the same.
    const TableLayout& table_of(std::size_t i, const docx::Table& table, float column_width);
    void table(std::size_t i, BlockLayout& block, const docx::Table& table, bool section_break, float column_width);
    void content_control(std::size_t i, BlockLayout& block, bool section_break, float column_width);
    // The marks block i's note references show, in the order of its references.
    std::vector<std::optional<std::string>> note_marks(std::size_t i, BlockMemo& memo);
    // Places a table-like frame at the cursor.
    void frame(BlockLayout& block, const TableLayout& frame, const std::optional<FootnoteRows>& rows,
               bool section_break);
    // `label` is kKeptAsWrittenLabel or kTableLabel.
    void placeholder(BlockLayout& block, const std::string_view& label, bool section_break, float column_width);
    const ParagraphLines& lines_for(std::size_t i, BlockMemo& memo, const ParagraphContext& context,
                                    std::vector<FloatRect> exclusions);
    // Whether block i anchors a drawing, and whether `paragraph` (block i's, if it is one)
    // opens with a drop cap, read once into the block's memo entry.
    bool anchors(BlockMemo& memo, std::size_t i) const {
        return memo.anchors([&] { return anchors_drawing(context_.blocks, i); });
    }
    static bool drop_cap(BlockMemo& memo, const docx::Paragraph* paragraph) {
        return memo.drop_cap([&] { return paragraph && docx::drop_cap_of(paragraph->ppr); });
    }

    LayoutSession& session_;
    const docx::Document& document_;
    LineMemo& memo_;
    BodyBasis& context_;
    std::span<const std::optional<float>> page_tops_;
    std::shared_ptr<const LineBasis> line_basis_;
    BodyFloats floats_;
    docx::StyleResolver resolver_{document_.styles};
    float cursor_ = 0;
    float previous_after_ = 0;
    std::optional<ParagraphLines> pending_letter_;
    std::vector<BlockLayout>* blocks_ = nullptr;
    bool interacting_ = false;
};

DocLayout BodyLayouter::run() {
    DocLayout layout;
    layout.blocks.resize(context_.blocks.size());
    blocks_ = &layout.blocks;
    break_lines_ahead();
    for (std::size_t i = 0; i < context_.blocks.size(); ++i) lay_out(i, layout.blocks[i]);
    layout.section_setups = context_.sections.section_setups;
    return layout;
}

BlockLayout BodyLayouter::one_block(std::size_t i, float top, float space_above) {
    cursor_ = top;
    previous_after_ = space_above;
    BlockLayout block;
    lay_out(i, block);
    return block;
}

void BodyLayouter::lay_out(std::size_t i, BlockLayout& block) {
    const std::size_t k = context_.sections.block_sections[i];
    const docx::PageSetup& setup = context_.sections.section_setups[k];
    const float column_width = column_width_of(i);
    const bool section_break =
        i > 0 && k != context_.sections.block_sections[i - 1] && setup.break_kind != docx::SectionBreak::Continuous;
    block.section = static_cast<std::uint32_t>(k);
    const docx::Block& source = *context_.blocks[i];
    const docx::ElementBlock* element = source.element();
    if (!element || element->name == "w:p") {
        paragraph(i, block, section_break, column_width);
    } else if (element->table) {
        table(i, block, *element->table, section_break, column_width);
    } else if (element->name == "w:sdt") {
        content_control(i, block, section_break, column_width);
    } else {
        placeholder(block, element->name == "w:tbl" ? kTableLabel : kKeptAsWrittenLabel, section_break,
                    column_width);
    }
}

const ParagraphLines& BodyLayouter::lines_for(std::size_t i, BlockMemo& memo, const ParagraphContext& context,
                                              std::vector<FloatRect> exclusions) {
    std::vector<std::optional<std::string>> labels;
    if (memo.footnote_refs) {
        for (const docx::NoteRef& ref : *memo.footnote_refs)
            labels.push_back(label_for(context_.footnote_labels, ref.id));
    }
    if (memo.endnote_refs) {
        for (const docx::NoteRef& ref : *memo.endnote_refs)
            labels.push_back(label_for(context_.endnote_labels, ref.id));
    }
    if (!memo.lines_key || !memo.lines_key->matches(context.props, context.width, exclusions, labels)) {
        // The lines keep their positions alone: their glyphs are shaped when read.
        ParagraphContext unshaped = context;
        unshaped.shaped = false;
        memo.lines_key = LinesKey{};  // it reads the galleys the old lines held
        memo.lines = layout_paragraph_lines(session_, unshaped, exclusions);
        std::vector<InlineTextBox> boxes = inline_text_boxes(session_, context.styles, context_.blocks, i, memo.lines);
        std::vector<HeldReference> references;
        if (const docx::Paragraph* paragraph = context.block.paragraph()) {
            references = footnote_references(*paragraph, memo.lines);
        }
        if (memo.extras || !boxes.empty() || !references.empty()) {
            memo.own_extras().text_boxes = std::move(boxes);
            memo.extras->footnote_references = std::move(references);
        }
        const ParagraphGalleys& galleys = remake_galleys_when_read(
            memo.lines, {line_basis_, memo.block, labels_shown(context.block, context.footnote_labels, true),
                         labels_shown(context.block, context.endnote_labels, false),
                         memo_.shared_props(context.props), context.width, std::move(exclusions)});
        memo.lines_key = LinesKey{galleys, std::move(labels)};
        memo_.count_built();
    }
    return memo.lines;
}

BodyLayouter::LineProps BodyLayouter::line_props(std::size_t i, docx::StyleResolver& resolver) {
    const docx::Block& source = *context_.blocks[i];
    const docx::Paragraph* paragraph = source.paragraph();
    const std::string_view ppr = paragraph ? paragraph->ppr.view() : std::string_view(source.element()->ppr);
    const std::optional<std::string>& style = style_of(source);
    std::optional<std::string_view> style_id;
    if (style) style_id = *style;
    const float s = context_.scale;

    BlockMemo& memo = *context_.entries[i];
    if (!memo.props) memo.props = memo_.shared_props(resolver.paragraph_props(style_id, ppr)).get();
    LineProps out{*memo.props, 0};
    docx::ParagraphProps& props = out.props;
    if (const ListMarker* marker = context_.list_marker(i)) {
        BlockExtras& extras = memo.own_extras();
        if (!extras.numbering_indent)
            extras.numbering_indent = numbering_indent_applies(*context_.styles, ppr, style_id);
        if (*extras.numbering_indent) {
            props.indent_left = marker->left;
            props.first_line = -marker->hanging;
        }
        shape_marker(session_, *context_.styles, *marker, style, props, memo);
        out.marker_x = props.first_line * s;
        const float end = out.marker_x + extras.marker->galley->size().width;
        props.first_line = list_marker_text_start(marker->suffix, end, extras.marker->space, s) / s;
    }
    return out;
}

float BodyLayouter::column_width_of(std::size_t i) const {
    const docx::PageSetup& setup = context_.sections.section_setups[context_.sections.block_sections[i]];
    return section_column_width(setup) * context_.scale;
}

float BodyLayouter::text_width(const docx::ParagraphProps& props, float column_width) const {
    const float s = context_.scale;
    return std::max(column_width - std::max(props.indent_left, 0.0F) * s - std::max(props.indent_right, 0.0F) * s,
                    kMinTextWidth);
}

void BodyLayouter::break_lines_ahead() {
    std::vector<std::size_t> ahead;
    for (std::size_t i = 0; i < context_.blocks.size(); ++i) {
        const BlockMemo& memo = *context_.entries[i];
        const docx::ElementBlock* element = context_.blocks[i]->element();
        const bool paragraph = !element || element->name == "w:p";
        const bool table = element && element->table;
        if (!memo.repeated && ((paragraph && !memo.lines_key) || (table && !memo.table()))) ahead.push_back(i);
    }
    if (ahead.size() < kBlocksWorthThreads) return;
    const auto new_resolver = [&] { return docx::StyleResolver(*context_.styles); };
    platform::run_on_threads(ahead.size(), session_.threads, new_resolver,
                             [&](docx::StyleResolver& resolver, std::size_t k) { break_ahead(ahead[k], resolver); });
}

void BodyLayouter::break_ahead(std::size_t i, docx::StyleResolver& resolver) {
    const docx::Block& source = *context_.blocks[i];
    const float column_width = column_width_of(i);
    if (const docx::ElementBlock* element = source.element(); element && element->table) {
        table_of(i, *element->table, column_width);
        return;
    }
    BlockMemo& memo = *context_.entries[i];
    const docx::Paragraph* paragraph = source.paragraph();
    if (anchors(memo, i) || drop_cap(memo, paragraph)) return;
    const docx::ParagraphProps props = line_props(i, resolver).props;
    const ParagraphContext context{source,           context_.footnote_labels,       context_.endnote_labels,
                                   *context_.styles, props, text_width(props, column_width)};
    (void)lines_for(i, memo, context, {});
}

void BodyLayouter::paragraph(std::size_t i, BlockLayout& block, bool section_break, float column_width) {
    const docx::BlockPtr& source = context_.blocks[i];
    const docx::Paragraph* paragraph = source->paragraph();
    const std::optional<std::string>& style = style_of(*source);
    const float s = context_.scale;

    BlockMemo& memo = *context_.entries[i];
    const LineProps line = line_props(i, resolver_);
    const docx::ParagraphProps& props = line.props;
    if (context_.list_marker(i)) {
        BlockLayoutExtras& extras = block.own_extras();
        extras.marker = memo.marker()->galley;
        extras.marker_x = line.marker_x;
    }

    const bool contextual = props.contextual_spacing;
    float space_before = props.space_before * s;
    if (contextual && i > 0 && same_style_at(context_.blocks, i - 1, style)) {
        space_before = 0;
    } else if (!context_.spacing_adds) {
        space_before = std::max(space_before - previous_after_, 0.0F);
    }
    const float space_after = contextual && same_style_at(context_.blocks, i + 1, style) ? 0.0F : props.space_after * s;

    const float left = std::max(props.indent_left, 0.0F) * s;
    const float width = text_width(props, column_width);
    const float y = cursor_ + space_before;

    if (anchors(memo, i)) {
        interacting_ = true;
        const docx::PageSetup& setup = context_.sections.section_setups[block.section];
        std::optional<float> page_top;
        if (i < page_tops_.size()) page_top = page_tops_[i];
        put(block, &BlockLayoutExtras::floats,
            floats_.place_anchored_objects(session_, *context_.styles, context_.blocks, i, y, setup, page_top));
    }
    std::vector<FloatRect> exclusions = floats_.paragraph_exclusions(y, left);

    const ParagraphContext context{*source, context_.footnote_labels, context_.endnote_labels, *context_.styles, props,
                                   width};
    const bool opens_with_letter = drop_cap(memo, paragraph);
    if (opens_with_letter) interacting_ = true;
    if (const auto drop_cap = opens_with_letter ? drop_cap_at(context_.blocks, i) : std::nullopt) {
        pending_letter_ = floats_.begin_drop_cap(session_, context, *drop_cap, i);
        block.lines = *pending_letter_;
        block.content_top = cursor_;
        block.content_bottom = cursor_;
        block.origin_x = left;
        block.origin_y = cursor_;
        block.block_top = cursor_;
        return;
    }

    ParagraphLines lines = lines_for(i, memo, context, std::move(exclusions));
    if (memo.extras) put(block, &BlockLayoutExtras::inline_text_boxes, memo.extras->text_boxes);
    const bool after_letter = pending_letter_.has_value();
    if (pending_letter_) {
        const auto relayout = [&](std::span<const FloatRect> around) {
            return layout_paragraph_lines(session_, context, around);
        };
        const auto placement = floats_.finish_drop_cap(lines, *pending_letter_, y, left, s, relayout);
        pending_letter_.reset();
        if (placement) {
            BlockLayout& letter = (*blocks_)[placement->block_index];
            letter.origin_x = placement->x;
            letter.origin_y = placement->y;
        }
        put(block, &BlockLayoutExtras::inline_text_boxes,
            inline_text_boxes(session_, *context_.styles, context_.blocks, i, lines));
    }

    block.keep_together = props.keep_lines;
    block.space_before = space_before;
    block.break_before = section_break || props.page_break_before;
    block.keep_with_next = props.keep_next;
    block.widow_control = props.widow_control;
    if (block.marker() && !lines.lines.empty()) {
        BlockExtras& extras = memo.own_extras();
        if (!extras.leading_breaks) extras.leading_breaks = leading_breaks(*source);
        const std::uint32_t breaks = *extras.leading_breaks;
        auto line = std::ranges::find_if(lines.lines, [&](const LineLayout& l) { return l.start >= breaks; });
        if (line == lines.lines.end()) line = lines.lines.begin();
        const float galley_height = lines.galley_height(static_cast<std::size_t>(line - lines.lines.begin()));
        block.own_extras().marker_y = line->y + galley_height - block.marker()->size().height;
    }
    put(block, &BlockLayoutExtras::footnote_references,
        after_letter && paragraph ? paragraph_references(footnote_references(*paragraph, lines))
        : memo.extras             ? paragraph_references(memo.extras->footnote_references)
                                  : std::vector<FootnoteReference>{});
    block.origin_x = left;
    block.block_height = space_before + std::max(lines.height, 1.0F) + space_after;
    block.space_after = space_after;
    block.lines = std::move(lines);
    measure_paragraph(block);
    place_block(block, cursor_);
    cursor_ += block.block_height;
    previous_after_ = space_after;
}

const TableLayout& BodyLayouter::table_of(std::size_t i, const docx::Table& table, float column_width) {
    BlockMemo& memo = *context_.entries[i];
    const CellListMarkers& markers = cell_markers_of(i);
    std::vector<std::optional<std::string>> labels = note_marks(i, memo);
    BlockExtras& extras = memo.own_extras();
    if (!extras.table || !extras.table->made_from(column_width, markers, labels)) {
        const CellNumbering numbering{&markers, context_.footnote_labels, context_.endnote_labels};
        extras.table = std::make_unique<const TableMemo>(
            TableMemo{column_width, markers, std::move(labels),
                      std::make_shared<const TableLayout>(
                          layout_table(session_, *context_.styles, table, column_width, numbering, line_basis_))});
        memo_.count_built();
    }
    return *extras.table->layout;
}

void BodyLayouter::table(std::size_t i, BlockLayout& block, const docx::Table& table, bool section_break,
                         float column_width) {
    table_of(i, table, column_width);
    BlockExtras& extras = *context_.entries[i]->extras;  // made by table_of
    block.own_extras().table = extras.table->layout;
    if (!extras.footnote_rows) extras.footnote_rows = cell_footnote_rows(table);
    frame(block, *extras.table->layout, extras.footnote_rows, section_break);
}

std::vector<std::optional<std::string>> BodyLayouter::note_marks(std::size_t i, BlockMemo& memo) {
    std::vector<std::optional<std::string>> labels;
    for (const docx::NoteRef& ref : refs_of(document_.body, i, memo, docx::NoteKind::Footnote))
        labels.push_back(label_for(context_.footnote_labels, ref.id));
    for (const docx::NoteRef& ref : refs_of(document_.body, i, memo, docx::NoteKind::Endnote))
        labels.push_back(label_for(context_.endnote_labels, ref.id));
    return labels;
}

void BodyLayouter::content_control(std::size_t i, BlockLayout& block, bool section_break, float column_width) {
    BlockMemo& memo = *context_.entries[i];
    const docx::Body* content = control_body(document_.body, i, memo);
    if (!content) {
        placeholder(block, kKeptAsWrittenLabel, section_break, column_width);
        return;
    }
    const CellListMarkers& markers = cell_markers_of(i);
    std::vector<std::optional<std::string>> labels = note_marks(i, memo);
    BlockExtras& extras = *memo.extras;  // made by control_body
    if (!extras.table || !extras.table->made_from(column_width, markers, labels)) {
        const CellNumbering numbering{&markers, context_.footnote_labels, context_.endnote_labels};
        ControlLayout control = layout_content_control(session_, *context_.styles, *content, column_width,
                                                       context_.spacing_adds, numbering);
        extras.footnote_rows = std::move(control.footnote_rows);
        extras.table = std::make_unique<const TableMemo>(TableMemo{
            column_width, markers, std::move(labels), std::make_shared<const TableLayout>(std::move(control.frame))});
        memo_.count_built();
    }
    block.own_extras().content_control = extras.table->layout;
    frame(block, *extras.table->layout, extras.footnote_rows, section_break);
}

void BodyLayouter::frame(BlockLayout& block, const TableLayout& frame, const std::optional<FootnoteRows>& rows,
                         bool section_break) {
    BlockLayoutExtras& extras = block.own_extras();
    extras.footnote_references = frame_references(frame, rows);
    extras.line_extents = frame.row_extents;
    block.block_height = frame.height;
    block.content_height = frame.height;
    place_block(block, cursor_);
    block.break_before = section_break;
    cursor_ += block.block_height;
    previous_after_ = 0;
}

void BodyLayouter::placeholder(BlockLayout& block, const std::string_view& label, bool section_break,
                               float column_width) {
    // An id that names no style gives the document defaults alone.
    constexpr std::string_view kNoStyle;
    const docx::ParagraphProps props = docx::resolve_paragraph_props(*context_.styles, kNoStyle, "");
    LayoutRun run;
    run.text = label;
    run.props = docx::resolve_run_props(*context_.styles, kNoStyle, "");
    run.props.size = kLabelPixels / context_.scale;
    run.props.colour = std::string(kLabelColour);
    run.format = run_text_format(session_, run.props, props);
    LayoutRun mark = run;
    mark.text = {};
    block.lines = layout_runs(session_, std::span(&run, 1), mark, props, column_width - kLabelSideRoom, {});
    block.break_before = section_break;
    block.widow_control = true;
    block.origin_x = kLabelInset;
    block.own_extras().label = &label;
    block.block_height = block.lines.height + kLabelBoxExtra;
    block.content_height = block.block_height;
    block.origin_drop = kLabelTop;
    place_block(block, cursor_);
    cursor_ += block.block_height;
    previous_after_ = 0;
}

// Whether block i of `body`, which differs from the basis's, is a paragraph that can
// be laid out again alone: it replaced a paragraph with the same properties and style
// (so the same list marker, section and spacing towards its neighbours) and the same
// note references (so the same marks everywhere), anchors no object and shows no page
// number (which only the pages tell).
bool replaceable(const BodyBasis& basis, const docx::Body& body, std::size_t i) {
    const docx::Paragraph* before = basis.blocks[i] ? basis.blocks[i]->paragraph() : nullptr;
    const docx::Paragraph* now = body.blocks[i] ? body.blocks[i]->paragraph() : nullptr;
    if (before == nullptr || now == nullptr || before->ppr != now->ppr || before->style != now->style) return false;
    const BlockMemo& memo = *basis.entries[i];
    return memo.footnote_refs == docx::block_note_refs(body, i, docx::NoteKind::Footnote) &&
           memo.endnote_refs == docx::block_note_refs(body, i, docx::NoteKind::Endnote) &&
           !anchors_drawing(body.blocks, i) && !docx::holds_page_fields(*body.blocks[i]);
}

// Whether the basis's blocks [first, first + removed) and the body's [first, first +
// inserted) are all plain paragraphs alike: the same properties and style, no section
// break, no list marker, no note reference, no anchored object and no page number. The
// blocks around such a run lay out as before it changed, whatever it holds.
bool run_replaceable(const BodyBasis& basis, const docx::Body& body, std::size_t first, std::size_t removed,
                     std::size_t inserted) {
    const docx::Paragraph* model = basis.blocks[first] ? basis.blocks[first]->paragraph() : nullptr;
    if (model == nullptr || model->ppr.contains("w:sectPr")) return false;
    const auto alike = [&](const docx::BlockPtr& block) {
        const docx::Paragraph* paragraph = block ? block->paragraph() : nullptr;
        return paragraph != nullptr && paragraph->ppr == model->ppr && paragraph->style == model->style;
    };
    const auto no_refs = [](const KnownList<docx::NoteRef>& refs) { return refs && refs->empty(); };
    for (std::size_t i = first; i < first + removed; ++i) {
        const BlockMemo& memo = *basis.entries[i];
        if (!alike(basis.blocks[i]) || basis.list_marker(i) || !no_refs(memo.footnote_refs) ||
            !no_refs(memo.endnote_refs))
            return false;
    }
    for (std::size_t i = first; i < first + inserted; ++i) {
        if (!alike(body.blocks[i]) || !docx::block_note_refs(body, i, docx::NoteKind::Footnote).empty() ||
            !docx::block_note_refs(body, i, docx::NoteKind::Endnote).empty() || anchors_drawing(body.blocks, i) ||
            docx::holds_page_fields(*body.blocks[i]))
            return false;
    }
    return true;
}

// The blocks of `body` that differ from the basis's, where an edit in place can lay them
// out again: paragraphs replaced one for one, each replaceable; or, where blocks were
// added or removed, one run of plain paragraphs put in place of another (Enter, two
// paragraphs joined). None otherwise.
struct BodyChange {
    std::vector<std::size_t> replaced;  // in `body`, in order
    std::size_t removed = 0;  // for a run: the basis's blocks it took the place of
};

std::optional<BodyChange> body_change(const BodyBasis& basis, const docx::Body& body) {
    const std::size_t before = basis.blocks.size();
    const std::size_t now = body.blocks.size();
    BodyChange change;
    if (before == now) {
        // Nearly every block is the one laid out: they are compared a run at a time,
        // which the compiler does without a branch per block.
        constexpr std::size_t kRun = 64;
        for (std::size_t first = 0; first < now; first += kRun) {
            const std::size_t end = std::min(now, first + kRun);
            bool differs = false;
            for (std::size_t i = first; i < end; ++i) differs |= body.blocks[i] != basis.blocks[i];
            if (!differs) continue;
            for (std::size_t i = first; i < end; ++i) {
                if (body.blocks[i] == basis.blocks[i]) continue;
                if (!replaceable(basis, body, i)) return std::nullopt;
                change.replaced.push_back(i);
            }
        }
        return change;
    }
    const std::size_t common = std::min(before, now);
    std::size_t first = 0;
    while (first < common && body.blocks[first] == basis.blocks[first]) ++first;
    std::size_t same_after = 0;
    while (same_after < common - first && body.blocks[now - 1 - same_after] == basis.blocks[before - 1 - same_after])
        ++same_after;
    const std::size_t removed = before - first - same_after;
    const std::size_t inserted = now - first - same_after;
    if (removed == 0 || inserted == 0 || !run_replaceable(basis, body, first, removed, inserted)) return std::nullopt;
    for (std::size_t k = 0; k < inserted; ++k) change.replaced.push_back(first + k);
    change.removed = removed;
    return change;
}

// Puts `with` in place of the `removed` items of `items` from `first` on. As many as
// both have are assigned over, so that the items after them move along once.
template <typename T, typename Range>
void splice(std::vector<T>& items, std::size_t first, std::size_t removed, const Range& with) {
    const auto inserted = static_cast<std::ptrdiff_t>(std::size(with));
    const std::ptrdiff_t common = std::min(static_cast<std::ptrdiff_t>(removed), inserted);
    const auto at = std::copy_n(std::begin(with), common, items.begin() + static_cast<std::ptrdiff_t>(first));
    if (inserted > common) {
        items.insert(at, std::begin(with) + common, std::end(with));
    } else {
        items.erase(at, at + (static_cast<std::ptrdiff_t>(removed) - common));
    }
}

// How many blocks ahead follow_on fetches the block it will move.
constexpr std::size_t kFollowAhead = 12;

// Moves blocks [from, end) down the column after the block above them, as a whole
// layout places them, until one is already in its place. Whether any moved.
bool follow_on(std::vector<BlockLayout>& blocks, std::size_t from, std::size_t end) {
    if (from >= end) return false;
    // The next block's top is carried along rather than read back from the block just placed.
    float top = blocks[from - 1].block_top + blocks[from - 1].block_height;
    for (std::size_t j = from; j < end; ++j) {
        BlockLayout& block = blocks[j];
        // Blocks lie far apart in memory: the ones a few steps on are fetched meanwhile.
        if (j + kFollowAhead < end) __builtin_prefetch(&blocks[j + kFollowAhead], 1);
        if (top == block.block_top) return j > from;
        place_block(block, top);
        top += block.block_height;
    }
    return true;
}

bool same_break_extents(const BlockLayout& a, const BlockLayout& b) {
    const std::size_t count = break_extent_count(a);
    if (count != break_extent_count(b)) return false;
    for (std::size_t k = 0; k < count; ++k)
        if (break_extent(a, k) != break_extent(b, k)) return false;
    return true;
}

// Whether pagination sees the two layouts of a block alike: the same room, places to
// break, keep flags and note references.
bool same_extent(const BlockLayout& a, const BlockLayout& b) {
    return std::tie(a.block_top, a.block_height, a.content_top, a.content_bottom, a.space_before, a.space_after) ==
               std::tie(b.block_top, b.block_height, b.content_top, b.content_bottom, b.space_before, b.space_after) &&
           std::tie(a.break_before, a.keep_with_next, a.keep_together, a.widow_control) ==
               std::tie(b.break_before, b.keep_with_next, b.keep_together, b.widow_control) &&
           same_break_extents(a, b) && a.lines.break_lines() == b.lines.break_lines() &&
           a.lines.page_break_lines() == b.lines.page_break_lines() &&
           a.footnote_references() == b.footnote_references();
}

}  // namespace

float section_column_width(const docx::PageSetup& setup) {
    const std::uint32_t columns = std::max(setup.columns, std::uint32_t{1});
    const float text_width = std::max(setup.width - setup.margin_left - setup.margin_right, kMinColumnPoints);
    return std::max((text_width - setup.column_space * static_cast<float>(columns - 1)) / static_cast<float>(columns),
                    kMinColumnPoints);
}

BodyLayoutResult layout_body(LayoutSession& session, const docx::Document& document,
                             std::span<const std::optional<float>> page_tops, std::span<const SectionChrome> chrome,
                             std::span<const std::optional<docx::PageFieldNumbers>> page_fields) {
    ++session.body_layouts;
    if (!session.line_memo) session.line_memo = std::make_shared<LineMemo>();
    LineMemo& memo = *session.line_memo;
    memo.begin(document.styles, session.view, document.body.blocks.size());
    PartReads& reads = memo.reads();
    reads.refresh(document.package);

    const docx::Body& body = document.body;
    const std::vector<docx::SectionEntry> entries = docx::section_entries(body);
    auto basis = std::make_shared<BodyBasis>();
    BodyBasis& context = *basis;
    context.blocks = body.blocks;
    BodyLayoutResult result;
    for (std::size_t i = 0; i < body.blocks.size(); ++i) {
        if (!docx::holds_page_fields(*body.blocks[i])) continue;
        result.page_field_blocks.push_back(i);
        // A copy shows the page's numbers; the document keeps its stored results.
        if (i < page_fields.size() && page_fields[i]) docx::fill_page_fields(context.blocks[i], *page_fields[i]);
    }
    context.styles = &document.styles;
    context.parsed = body.parsed;
    context.sectpr_override = body.sectpr_override;
    context.reads = reads.generation();
    context.sections = section_page_setups(entries, body.blocks.size(), session.view);
    context.scale = px_per_point(session.view);
    for (std::size_t k = 0; k < chrome.size() && k < context.sections.section_setups.size(); ++k) {
        docx::PageSetup& setup = context.sections.section_setups[k];
        setup.margin_top = std::max(setup.margin_top, chrome[k].top);
        setup.margin_bottom = std::max(setup.margin_bottom, chrome[k].bottom);
    }
    context.entries.reserve(body.blocks.size());
    for (std::size_t i = 0; i < body.blocks.size(); ++i) context.entries.push_back(&memo.entry(context.blocks[i], i));
    number_lists(context, body, reads.numbering());
    context.spacing_adds = reads.spacing_adds();
    context.footnote_labels = note_labels(document, entries, context.sections.block_sections, reads.settings(),
                                          context.entries, docx::NoteKind::Footnote);
    context.endnote_labels = note_labels(document, entries, context.sections.block_sections, reads.settings(),
                                         context.entries, docx::NoteKind::Endnote);

    BodyLayouter layouter(session, document, memo, context, page_tops);
    auto layout = std::make_shared<DocLayout>(layouter.run());
    result.page_relative = layouter.page_relative();
    result.footnote_labels = context.footnote_labels;
    result.endnote_labels = context.endnote_labels;
    memo.end();
    context.independent = !layouter.interacting();
    context.laid_out = layout;
    result.layout = std::move(layout);
    memo.basis = std::move(basis);
    return result;
}

InPlaceEdit relayout_in_place(LayoutSession& session, const docx::Document& document,
                              std::shared_ptr<DocLayout>& layout) {
    if (!session.line_memo || !session.line_memo->basis) return {};
    LineMemo& memo = *session.line_memo;
    BodyBasis& basis = *memo.basis;
    const docx::Body& body = document.body;
    if (basis.laid_out.lock() != layout || !basis.independent || basis.reads != memo.reads().generation() ||
        basis.parsed != body.parsed || basis.sectpr_override != body.sectpr_override ||
        basis.scale != px_per_point(session.view) || !memo.keeps(document.styles, session.view)) {
        return {};
    }
    std::optional<BodyChange> change = body_change(basis, body);
    if (!change) return {};

    if (layout.use_count() > 1) layout = std::make_shared<DocLayout>(*layout);
    std::vector<BlockLayout>& blocks = layout->blocks;
    basis.styles = &document.styles;
    BodyLayouter layouter(session, document, memo, basis, {});
    const auto lay_out_again = [&](std::size_t i) {
        const float top = i > 0 ? blocks[i - 1].block_top + blocks[i - 1].block_height : 0.0F;
        return layouter.one_block(i, top, i > 0 ? blocks[i - 1].space_after : 0.0F);
    };
    const std::vector<std::size_t>& replaced = change->replaced;
    if (change->removed > 0) {
        // A run of paragraphs for another: the blocks after it move along the body.
        const std::size_t first = replaced.front();
        const std::size_t removed = change->removed;
        const std::span<const docx::BlockPtr> run = std::span(body.blocks).subspan(first, replaced.size());
        splice(basis.blocks, first, removed, run);
        const std::vector<BlockMemo*> entries = memo.renew(first, removed, run);
        for (BlockMemo* entry : entries) {
            entry->footnote_refs.emplace();
            entry->endnote_refs.emplace();
        }
        splice(basis.entries, first, removed, entries);
        const std::size_t count = run.size();
        splice(basis.markers, first, removed, std::vector<BodyBasis::BlockMarkers*>(count));
        splice(basis.sections.block_sections, first, removed,
               std::vector<std::size_t>(count, basis.sections.block_sections[first]));
        splice(blocks, first, removed, std::vector<BlockLayout>(count));
        for (const std::size_t i : replaced) blocks[i] = lay_out_again(i);
        follow_on(blocks, replaced.back() + 1, blocks.size());
        basis.laid_out = layout;
        const auto added = static_cast<std::ptrdiff_t>(count) - static_cast<std::ptrdiff_t>(removed);
        return {InPlace::pages_moved, std::move(change->replaced), added};
    }
    bool pages_kept = true;
    for (std::size_t k = 0; k < replaced.size(); ++k) {
        const std::size_t i = replaced[k];
        // The same references as the old paragraph's, as replaceable found.
        KnownList<docx::NoteRef> footnote_refs = basis.entries[i]->footnote_refs;
        KnownList<docx::NoteRef> endnote_refs = basis.entries[i]->endnote_refs;
        basis.blocks[i] = body.blocks[i];
        basis.entries[i] = memo.renew(i, 1, std::span(&body.blocks[i], 1)).front();
        basis.entries[i]->footnote_refs = std::move(footnote_refs);
        basis.entries[i]->endnote_refs = std::move(endnote_refs);
        BlockLayout fresh = lay_out_again(i);
        pages_kept = pages_kept && same_extent(fresh, blocks[i]);
        blocks[i] = std::move(fresh);
        const std::size_t next = k + 1 < replaced.size() ? replaced[k + 1] : blocks.size();
        if (follow_on(blocks, i + 1, next)) pages_kept = false;
    }
    basis.laid_out = layout;
    return {pages_kept ? InPlace::pages_kept : InPlace::pages_moved, std::move(change->replaced)};
}

}  // namespace voru
