/*
 * Lays out a table, and the tables nested in its cells, in px. layout_table first takes each
 * cell's format and has CellLayouter stack the cell's paragraphs and nested tables from zero,
 * which gives the row heights. Only then can a second pass set the cells' vertical edges, align
 * their content and move it to its place in the table. Cells and pending placements are kept in
 * two lists with matching indexes. The functions at the end answer questions about a finished
 * layout: its header cells, where it can be cut between lines, and whether a line shows in its
 * cell.
 */
#include "voru/layout/tables/table_layout.hpp"

#include "docx/styles/paragraph_props.hpp"
#include "docx/xml/lexer.hpp"
#include "docx/xml/numbers.hpp"
#include "docx/xml/units.hpp"
#include "voru/layout/tables/cell_lines.hpp"
#include "voru/layout/tables/cell_paragraphs.hpp"
#include "voru/layout/tables/empty_paragraph_lines.hpp"
#include "voru/layout/tables/few_recent.hpp"
#include "voru/layout/tables/table_cell_formats.hpp"
#include "voru/layout/text/list_marker_shape.hpp"
#include "voru/layout/text/text_formats.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string_view>

namespace voru {

namespace {

// The content, line and row minimums are px and don't grow with the scale; the border minimum is
// in points. The line minimum is larger than the content one, so in a very narrow cell lines may
// be wider than the content box.
constexpr float kMinContentWidth = 10.0F;
constexpr float kMinLineWidth = 20.0F;
constexpr float kMinRowHeight = 1.0F;
constexpr float kMinBorderPoints = 0.25F;
constexpr float kEighthsPerPoint = 8.0F;
// The largest length in twips a table takes from the file, either way.
constexpr float kMaxTwips = docx::max_distance_points * docx::kTwipsPerPoint;

// A length in twips as px; not a number counts as 0, and the length stays within range.
float twips_px(float twips, float scale) {
    // `scale` is px per point. At a scale of 2, 108 twips are 5.4 points and so 10.8 px. Infinite
    // lengths also count as 0 instead of being clamped.
    if (!std::isfinite(twips)) return 0;
    return std::clamp(twips, -kMaxTwips, kMaxTwips) / docx::kTwipsPerPoint * scale;
}

// A width in twips as px, never negative.
float width_px(float twips, float scale) { return std::max(twips_px(twips, scale), 0.0F); }

// Gives `fallback` both for a missing attribute and for one that can't be read as a number.
float number_attribute(std::string_view tag, std::string_view name, float fallback) {
    const auto value = docx::attribute_value(tag, name);
    const auto number = value ? docx::read_float(*value) : std::nullopt;
    return number.value_or(fallback);
}

// The table's width from its w:tblW when given in twips, else the grid's.
float table_width(std::string_view tbl_pr, float grid_px, float scale) {
    const auto tag = tbl_pr.empty() ? std::nullopt : docx::find_child_start_tag(tbl_pr, "w:tblW");
    // A missing w:type differs from "dxa" too, so only a width explicitly in twips is used.
    if (!tag || docx::attribute_value(*tag, "w:type") != "dxa") return grid_px;
    const float width = number_attribute(*tag, "w:w", 0);
    // A given width can only widen the table beyond its grid, never narrow it. In layout_table it
    // serves the horizontal offset alone; the columns keep their grid widths.
    return width > 0 ? std::max(width_px(width, scale), grid_px) : grid_px;
}

// How far the table starts to the right of the available space's left edge. Centred and
// right-aligned tables ignore w:tblInd. Other alignments use it, and a negative indent moves the
// table to the left.
float table_x_offset(std::string_view tbl_pr, float available, float width, float scale) {
    const std::string_view jc = tbl_pr.empty() ? "left" : docx::child_val(tbl_pr, "w:jc").value_or("left");
    // An unlimited width leaves nothing to centre in, so the free space counts as 0. A table wider
    // than the space has negative free space, which the max below turns into a start at the left
    // edge.
    const float free = std::isfinite(available) ? available - width : 0;
    if (jc == "center") return std::max(free * 0.5F, 0.0F);
    if (jc == "right" || jc == "end") return std::max(free, 0.0F);
    const auto indent = tbl_pr.empty() ? std::nullopt : docx::find_child_start_tag(tbl_pr, "w:tblInd");
    return indent ? twips_px(number_attribute(*indent, "w:w", 0), scale) : 0;
}

// A cell's content before it is placed. Positions count from the inner corner of the margins, not
// from the cell's own corner; layout_table adds the margins and the cell's position later.
struct CellContent {
    CellParagraphList paragraphs;
    std::vector<NestedTable> tables;
    float height = 0;  // margins included
};

// Lays out the contents of one table's cells, one after another, and keeps what neighbouring cells
// can share: paragraph properties, the basis for making lines again and the lines of empty
// paragraphs. It holds references to the session, styles and numbering, which must outlive it.
// Each nested table gets a layouter of its own through layout_table.
class CellLayouter {
public:
    CellLayouter(LayoutSession& session, const docx::Styles& styles, float scale, const CellNumbering& numbering,
                 std::shared_ptr<const LineBasis> basis)
        : session_(session), styles_(styles), scale_(scale), numbering_(numbering), basis_(std::move(basis)) {}

    CellContent layout(const docx::TableCell& cell, const CellFormat& format) {
        const float margin_left = twips_px(format.margins.left, scale_);
        const float margin_right = twips_px(format.margins.right, scale_);
        // Margins may take up more than the cell's width, so the content keeps a minimum and text
        // can still be broken into lines.
        const float content_width =
            std::max(width_px(format.width, scale_) - margin_right - margin_left, kMinContentWidth);
        CellContent out;
        out.paragraphs.reserve(static_cast<std::size_t>(std::ranges::count_if(cell.body.blocks, laid_out_as_paragraph)));
        float running = 0;
        float previous_after = 0;
        bool first = true;
        // Stacks one block and gives its top. The space between two blocks is the larger of the
        // upper one's after and the lower one's before, not their sum. `running` already includes
        // the after, so only the excess is added: after 10 and before 12 give a gap of 2, and
        // before 6 gives none. The first block keeps its whole space before.
        const auto place = [&](float before, float after, float height) {
            const float gap = first ? before : std::max(before - previous_after, 0.0F);
            const float y = running + gap;
            running += gap + height + after;
            previous_after = after;
            first = false;
            return y;
        };
        for (const docx::BlockPtr& block : cell.body.blocks) {
            if (!block) continue;
            const docx::ElementBlock* element = block->element();
            if (element != nullptr && element->table) {
                // This recurses through layout_table with the cell's content width as the space
                // available. The basis is passed on as a copy of the pointer, so later paragraphs
                // of this cell still have it.
                auto nested = std::make_shared<TableLayout>(
                    layout_table(session_, styles_, *element->table, content_width, numbering_, basis_));
                // A nested table has no spacing of its own, but the space after the paragraph
                // above it still counts. The next paragraph then keeps its full space before, as
                // previous_after is now 0.
                const float y = place(0, 0, nested->height);
                out.tables.push_back({0, y, std::move(nested)});
                continue;
            }
            const CellParagraphRuns runs = cell_paragraph_runs(*block);
            docx::ParagraphProps props = paragraph_props(runs, format);
            CellParagraph paragraph;
            const ListMarker* marker = nullptr;
            // Markers are found by the block's address, so the map must have been made from these
            // same block objects, not from copies.
            if (const CellListMarkers* markers = numbering_.markers)
                if (const auto found = markers->find(block.get()); found != markers->end()) marker = &found->second;
            PlacedGalley placed_marker;
            // The marker comes first because `props` is handed to it, while the line widths, the
            // indent and the spacing below are all read from `props` afterwards.
            if (marker) placed_marker = place_list_marker(session_, styles_, *marker, runs.ppr, runs.style, props);
            paragraph.lines = lines(block, props, format, content_width);
            marker_on_first_line(placed_marker, paragraph.lines);
            if (placed_marker.galley) paragraph.marker = std::move(placed_marker);
            // A negative left indent counts as 0, as it does for the line width in lines(), so the
            // two agree on where the text starts.
            paragraph.x = std::max(props.indent_left, 0.0F) * scale_;
            paragraph.y = place(props.space_before * scale_, props.space_after * scale_, paragraph.lines.height);
            out.paragraphs.push_back(std::move(paragraph));
        }
        // `running` ends with the last block's space after, which therefore counts towards the
        // cell's height.
        out.height = twips_px(format.margins.top, scale_) + running + twips_px(format.margins.bottom, scale_);
        return out;
    }

private:
    // Applies the sources from weakest to strongest, each over the last: document defaults, the
    // table style's fragments, the paragraph style from its farthest base to itself, then the
    // paragraph's own properties. Changing the order would let a table style override a
    // paragraph's style.
    docx::ParagraphProps paragraph_props(const CellParagraphRuns& runs, const CellFormat& format) const {
        docx::ParagraphProps props;
        props.apply_ppr(styles_.default_ppr);
        for (const std::string& fragment : format.ppr_fragments) props.apply_ppr(fragment);
        for (const std::size_t index : styles_.based_on_chain(runs.style, "paragraph")) {
            props.apply_ppr(styles_.styles[index].ppr);
        }
        props.apply_ppr(runs.ppr);
        return props;
    }

    ParagraphLines lines(const docx::BlockPtr& block, const docx::ParagraphProps& props, const CellFormat& format,
                         float content_width) {
        // Only positive indents narrow the line. With a content width of 100 px, a left indent of
        // 10 points at a scale of 2 leaves 80 px.
        const float width = std::max(
            content_width - std::max(props.indent_left, 0.0F) * scale_ - std::max(props.indent_right, 0.0F) * scale_,
            kMinLineWidth);
        const CellParagraphRuns runs = cell_paragraph_runs(*block);
        const bool empty = runs.runs.empty();
        // Only paragraphs without runs can be shared this way, as the key holds no text. The
        // caller gets a copy, so the marker step in layout() works on that and not on the kept
        // entry.
        if (empty)
            if (const ParagraphLines* same = empty_paragraph_lines_.find(runs.style, props, format.rpr_fragments, width))
                return *same;
        std::shared_ptr<const docx::ParagraphProps> shared_props = kept(props);
        CellLineInputs inputs{block, shared_props, width,
                              cell_labels_shown(*block, numbering_.footnote_labels, numbering_.endnote_labels)};
        // Without a basis the lines could not be made again later, so the last argument asks for
        // galleys to be kept exactly then.
        ParagraphLines lines = cell_paragraph_lines(session_, styles_, format.rpr_fragments, inputs, !basis_);
        // Lines a picture had shaped keep their galleys.
        const auto shaped = [](const LineLayout& line) { return line.galley() != nullptr; };
        // One line that already has its galley is enough to leave the whole paragraph as it is.
        // `inputs` is given away here, so this must stay after cell_paragraph_lines has read it.
        if (basis_ && std::ranges::none_of(lines.lines, shaped))
            remake_cell_galleys_when_read(lines, cell_basis(format), std::move(inputs));
        // Kept only after the lines were set up to be made again, so that paragraphs served from
        // the store get that as well. `inputs` holds its own pointer to the properties, which is
        // why shared_props can be moved now.
        if (empty) empty_paragraph_lines_.keep(runs.style, std::move(shared_props), format.rpr_fragments, width, lines);
        return lines;
    }

    // The properties as the lines keep them: consecutive paragraphs with the same ones,
    // as most of a table's are, share one copy.
    std::shared_ptr<const docx::ParagraphProps> kept(const docx::ParagraphProps& props) {
        // Compared by value, and only with the paragraph just before: properties that alternate
        // between two kinds are copied anew at each change.
        if (!last_props_ || *last_props_ != props) last_props_ = std::make_shared<const docx::ParagraphProps>(props);
        return last_props_;
    }

    // What the cell's lines are made again from; cells with the same run properties from
    // the table style, laid out one after another, share it.
    std::shared_ptr<const CellLineBasis> cell_basis(const CellFormat& format) {
        // basis_ stays the same for the layouter's whole life, so the fragments alone tell two
        // bases apart.
        if (!last_cell_basis_ || last_cell_basis_->rpr_fragments != format.rpr_fragments)
            last_cell_basis_ = std::make_shared<const CellLineBasis>(CellLineBasis{basis_, format.rpr_fragments});
        return last_cell_basis_;
    }

    LayoutSession& session_;
    const docx::Styles& styles_;
    float scale_;
    const CellNumbering& numbering_;
    std::shared_ptr<const LineBasis> basis_;  // none: the lines keep their galleys
    std::shared_ptr<const docx::ParagraphProps> last_props_;
    std::shared_ptr<const CellLineBasis> last_cell_basis_;
    EmptyParagraphLines empty_paragraph_lines_;
};

// The looks of a table's cells, each kept once. A table's cells come in a few looks (its
// corners, edges and inside, its header and banded rows).
class CellLooks {
public:
    SharedCellLook shared(const CellLook& look) {
        // A cell with no shading and no borders gets an empty SharedCellLook and takes no entry.
        // That also means the kept entries refer to real looks, so the comparison below can
        // dereference them.
        if (look == CellLook{}) return {};
        if (const SharedCellLook* kept = recent_.find([&](const SharedCellLook& other) { return *other == look; }))
            return *kept;
        // With all 16 entries taken this replaces the oldest. A look that was dropped and comes up
        // again is simply stored a second time.
        return recent_.keep(look);
    }

private:
    FewRecent<SharedCellLook, 16> recent_;
};

enum class VerticalAlignment : std::uint8_t { Top, Center, Bottom };

// Any value other than "center" and "bottom", unknown ones included, aligns to the top.
VerticalAlignment alignment_of(std::string_view value) {
    if (value == "center") return VerticalAlignment::Center;
    if (value == "bottom") return VerticalAlignment::Bottom;
    return VerticalAlignment::Top;
}

// What placing a laid-out cell still needs once the row heights are known.
struct PendingCell {
    float height = 0;  // the content's, margins included
    float margin_left = 0;  // px
    float margin_top = 0;
    VerticalAlignment alignment = VerticalAlignment::Top;
};

// The size is in eighths of a point: 4 gives 0.5 points, or 1 px at a scale of 2. A size of 1
// would be 0.125 points and is raised to 0.25, so that a border that was decided stays visible. A
// colour that can't be read leaves CellBorder's default.
std::optional<CellBorder> border_line(const std::optional<docx::TableBorder>& border, float scale) {
    if (!border) return std::nullopt;
    const float points = std::isfinite(border->size) ? border->size / kEighthsPerPoint : 0;
    CellBorder out;
    out.width = std::clamp(points, kMinBorderPoints, docx::max_distance_points) * scale;
    if (border->colour) {
        if (const auto colour = hex_to_colour(*border->colour)) out.colour = *colour;
    }
    return out;
}

}  // namespace

// The steps depend on each other in this order: columns, cell contents, row heights, the extra
// height for merged cells, row extents, vertical placement and last the cuts.
TableLayout layout_table(LayoutSession& session, const docx::Styles& styles, const docx::Table& table,
                         float available_width, const CellNumbering& numbering,
                         std::shared_ptr<const LineBasis> basis) {
    const float scale = px_per_point(session.view);
    const TableFormat table_fmt = table_format(styles, table);

    // Left edge of each grid column from the table's left edge.
    std::vector<float> column_left(table.grid.size() + 1, 0.0F);
    for (std::size_t c = 0; c < table.grid.size(); ++c) {
        // Each edge is the sum of the widths before it: columns of 50 and 30 px give edges 0, 50
        // and 80. Negative widths count as 0, so the edges never run backwards.
        column_left[c + 1] = column_left[c] + width_px(table.grid[c], scale);
    }
    const float grid_width = column_left.back();
    const float width = table_width(table_fmt.tbl_pr, grid_width, scale);

    TableLayout out;
    out.x_offset = table_x_offset(table_fmt.tbl_pr, available_width, width, scale);

    const std::size_t row_count = table.rows.size();
    std::size_t cell_count = 0;
    for (const docx::TableRow& row : table.rows) {
        cell_count += static_cast<std::size_t>(std::ranges::count(row.cells, false, &docx::TableCell::vmerge_continue));
    }
    // Cells are laid out and formatted in one pass, one format at a time; their vertical
    // placement waits for the row heights.
    out.cells.reserve(cell_count);
    std::vector<PendingCell> pending;
    pending.reserve(cell_count);
    // The layouter takes over `basis`, so the parameter must not be used below this line.
    CellLayouter layouter(session, styles, scale, numbering, std::move(basis));
    CellLooks looks;
    std::vector<float> heights(row_count, 0.0F);
    for (std::size_t r = 0; r < row_count; ++r) {
        const docx::TableRow& row = table.rows[r];
        float tallest = 0;
        for (std::size_t c = 0; c < row.cells.size(); ++c) {
            const docx::TableCell& cell = row.cells[c];
            // The merged cell's first part covers this area, so continuations get neither content
            // nor an entry in out.cells. This is why each entry records its row and its index
            // there: its position in the list doesn't tell them.
            if (cell.vmerge_continue) continue;
            const CellFormat format = cell_format(table_fmt, table, r, c);
            CellContent content = layouter.layout(cell, format);
            // A cell over several rows must not stretch its first row alone; its height is dealt
            // with once all rows have theirs.
            if (cell.row_span < 2) tallest = std::max(tallest, content.height);

            CellLayout& placed = out.cells.emplace_back();
            placed.row = static_cast<std::uint32_t>(r);
            placed.cell = static_cast<std::uint32_t>(c);
            // A cell that starts beyond the grid is put at the grid's right edge; without the min
            // the index would run past column_left.
            placed.rect.x0 = out.x_offset + column_left[std::min(cell.grid_col, table.grid.size())];
            placed.rect.x1 = placed.rect.x0 + width_px(format.width, scale);
            placed.paragraphs = std::move(content.paragraphs);
            placed.tables = std::move(content.tables);
            CellLook look;
            if (format.shading) look.shading = hex_to_colour(*format.shading);
            look.top = border_line(format.top, scale);
            look.bottom = border_line(format.bottom, scale);
            look.left = border_line(format.left, scale);
            look.right = border_line(format.right, scale);
            placed.look = looks.shared(look);
            // Added in step with out.cells: the passes below rely on pending[i] belonging to
            // out.cells[i].
            pending.push_back({content.height, twips_px(format.margins.left, scale),
                               twips_px(format.margins.top, scale), alignment_of(format.vertical_alignment)});
        }
        const float fixed = width_px(row.height, scale);
        float height = tallest;
        // With AtLeast the given height is a minimum, and with Exact it holds even when the
        // content is taller. Under any other rule it is ignored and the content decides.
        if (row.height_rule == docx::HeightRule::AtLeast) height = std::max(tallest, fixed);
        if (row.height_rule == docx::HeightRule::Exact) height = fixed;
        heights[r] = std::max(height, kMinRowHeight);
    }

    // A merged cell taller than the rows it covers makes its last row taller.
    for (std::size_t i = 0; i < out.cells.size(); ++i) {
        const std::size_t r = out.cells[i].row;
        const docx::TableCell& cell = table.rows[r].cells[out.cells[i].cell];
        if (cell.row_span < 2) continue;
        // A span that claims more rows than the table has ends at the last row. row_count is at
        // least 1 here, since a cell exists.
        const std::size_t last =
            std::min<std::size_t>(docx::add_saturating(std::uint64_t{r}, cell.row_span - 1), row_count - 1);
        float covered = 0;
        for (std::size_t k = r; k <= last; ++k) covered += heights[k];
        // Two rows of 20 px under a merged cell of 55 px give the second row 15 more, making it
        // 35. Later merged cells see the raised height, so rows they share aren't stretched twice
        // for the same need.
        if (pending[i].height > covered) heights[last] += pending[i].height - covered;
    }

    out.row_extents.reserve(row_count);
    float top = 0;
    for (const float height : heights) {
        // Heights of 20 and 35 give the extents (0, 20) and (20, 55): each row starts exactly
        // where the one above ends.
        out.row_extents.emplace_back(top, top + height);
        top += height;
    }
    out.height = top;
    while (out.header_rows < row_count && table.rows[out.header_rows].is_header) ++out.header_rows;

    for (std::size_t i = 0; i < out.cells.size(); ++i) {
        CellLayout& placed = out.cells[i];
        const PendingCell& content = pending[i];
        const std::size_t r = placed.row;
        const docx::TableCell& cell = table.rows[r].cells[placed.cell];
        // A row_span of 0 is taken as 1, which keeps the unsigned subtraction from wrapping to a
        // huge span.
        const std::size_t last = std::min<std::size_t>(
            docx::add_saturating(std::uint64_t{r}, std::max<std::size_t>(cell.row_span, 1) - 1), row_count - 1);
        placed.rect.y0 = out.row_extents[r].first;
        placed.rect.y1 = out.row_extents[last].second;
        // For a merged cell the rule of its last row counts, as that row sets the cell's bottom
        // edge.
        placed.cuts_content = table.rows[last].height_rule == docx::HeightRule::Exact;

        // Content taller than its cell has no free space and so starts at the top under every
        // alignment, running over at the bottom only.
        const float free = std::max(placed.rect.y1 - placed.rect.y0 - content.height, 0.0F);
        float offset = 0;
        if (content.alignment == VerticalAlignment::Center) offset = free * 0.5F;
        if (content.alignment == VerticalAlignment::Bottom) offset = free;
        const float dx = placed.rect.x0 + content.margin_left;
        // The content's height includes both margins, so the top margin is added on top of the
        // offset. In a cell of 40 px, centred content of 30 px starts 5 px plus the top margin
        // below the cell's upper edge.
        const float dy = placed.rect.y0 + offset + content.margin_top;
        for (CellParagraph& paragraph : placed.paragraphs) {
            paragraph.x += dx;
            paragraph.y += dy;
        }
        // A cell's tables are kept read-only: the few cells that have any take them anew.
        if (!placed.tables.empty()) {
            // This copies the positions and the pointers, not the nested layouts. Those keep
            // coordinates counted from their own table's corner, so moving x and y is enough.
            std::vector<NestedTable> tables(placed.tables.begin(), placed.tables.end());
            for (NestedTable& nested : tables) {
                nested.x += dx;
                nested.y += dy;
            }
            placed.tables = std::move(tables);
        }
    }
    // Must come last, because the cuts are read from the final positions of lines and nested
    // tables.
    out.line_cuts = table_line_cuts(out.cells);
    return out;
}

// The cells of the repeated header rows, found by binary search. This relies on the cells being in
// row order, as layout_table adds them. The result is a view into `table` and must not outlive it.
// A merged cell that starts in a header row is included whole.
std::span<const CellLayout> header_row_cells(const TableLayout& table) {
    const auto end = std::ranges::partition_point(
        table.cells, [&](const CellLayout& cell) { return cell.row < table.header_rows; });
    return {table.cells.begin(), end};
}

// The heights, in ascending order, at which the table can be split without cutting through a line
// in any cell. Each is the top of some line or nested table that everything starting above it has
// already ended before. Nested tables count as one block, so no cut falls inside them.
std::vector<float> table_line_cuts(std::span<const CellLayout> cells) {
    // Half a pixel of slack for the rounding of line heights.
    std::vector<std::pair<float, float>> spans;  // (top, bottom) of every line and nested table
    for (const CellLayout& cell : cells) {
        for (const CellParagraph& paragraph : cell.paragraphs)
            for (const LineLayout& line : paragraph.lines.lines)
                spans.emplace_back(paragraph.y + line.y, paragraph.y + line.y + line.text_height);
        for (const NestedTable& nested : cell.tables)
            if (nested.layout) spans.emplace_back(nested.y, nested.y + nested.layout->height);
    }
    std::ranges::sort(spans);
    std::vector<float> cuts;
    // Starting at minus infinity makes the topmost span's top a cut in every case.
    float reach = -std::numeric_limits<float>::infinity();  // the lowest bottom of the spans above
    for (std::size_t k = 0; k < spans.size();) {
        const float top = spans[k].first;
        // Take spans (0, 10), (5, 15) and (10, 20). Top 0 is a cut, 5 is not as the first span
        // reaches 10, and 10 is not as the second reaches 15. Without the middle span, 10 would be
        // a cut.
        if (reach <= top + kEdgeSlack && (cuts.empty() || cuts.back() < top)) cuts.push_back(top);
        // Spans with the same top start together: none crosses the others' top.
        for (; k < spans.size() && spans[k].first == top; ++k) reach = std::max(reach, spans[k].second);
    }
    return cuts;
}

// Only cells whose height is fixed by an exact row hide anything, and they hide a line whole
// instead of showing part of it. With the cell's bottom at 100, a line at 90 that is 10.4 high
// still shows, while one 11 high doesn't. `top` must be in the same coordinates as the cell's
// rect.
bool shown_in_cell(const CellLayout& cell, float top, float height) {
    // Half a pixel of slack for the rounding of line heights.
    return !cell.cuts_content || top + height <= cell.rect.y1 + kEdgeSlack;
}

}  // namespace voru
