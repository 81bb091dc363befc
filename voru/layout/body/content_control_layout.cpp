/*
 * Lays the blocks of a control's content down one frame, from y 0 at the control's top. A running
 * position and the last paragraph's space after pass from block to block. A paragraph becomes a
 * cell with a row per line, while a table or a nested control is laid out whole and becomes a cell
 * with a single row. Footnote ids are filed under the frame's row indices, so they are recorded
 * just before the rows they belong to are added.
 */
#include "voru/layout/body/content_control_layout.hpp"

#include "docx/body/content_controls.hpp"
#include "docx/body/table.hpp"
#include "docx/styles/style_resolution.hpp"
#include "voru/layout/body/block_style.hpp"
#include "voru/layout/text/list_marker_shape.hpp"
#include "voru/layout/text/paragraph_lines.hpp"
#include "voru/layout/text/text_formats.hpp"

#include <algorithm>
#include <memory>

namespace voru {

namespace {

// The narrowest paragraph text, px, as in the body.
constexpr float kMinControlTextWidth = 40.0F;

// Whether a block inside the control shows as a paragraph: a w:p, or another element
// with text of its own (one without, such as a bookmark, shows nothing).
bool shows_as_paragraph(const docx::Block& block) {
    const docx::ElementBlock* element = block.element();
    return !element || element->name == "w:p" || !element->text.empty();
}

class ControlLayouter {
public:
    ControlLayouter(LayoutSession& session, const docx::Styles& styles, bool spacing_adds,
                    const CellNumbering& numbering)
        : session_(session),
          styles_(styles),
          spacing_adds_(spacing_adds),
          numbering_(numbering),
          scale_(px_per_point(session.view)) {}

    // Calls itself for a nested control. Each call fills a frame of its own whose coordinates
    // start at 0 again, and the caller places that frame at its own running position.
    ControlLayout layout(const docx::Body& body, float width, int depth) {
        const std::span<const docx::BlockPtr> blocks = body.blocks;
        ControlLayout result;
        TableLayout& out = result.frame;
        std::vector<std::int64_t> ids;
        float running = 0;
        // The space after already counted in running, which the next paragraph's space before may
        // fold into.
        float previous_after = 0;
        // A cell from `top` to `bottom`: one row, or with `lines` one row per line, so
        // that pagination breaks a paragraph between its lines as in the body.
        const auto add_row = [&](CellLayout cell, float top, float bottom, const LineList* lines = nullptr) {
            // Read before any row is added, so it names the cell's first row: with 3 rows in the
            // frame, a paragraph of four lines gets 3 here and fills rows 3 to 6.
            cell.row = out.row_extents.size();
            cell.rect = {0, top, width, bottom};
            if (lines && lines->size() >= 2) {
                for (const LineLayout& line : *lines)
                    out.row_extents.emplace_back(top + line.y, top + line.y + line.text_height);
            } else {
                out.row_extents.emplace_back(top, bottom);
            }
            out.cells.push_back(std::move(cell));
        };
        for (std::size_t i = 0; i < blocks.size(); ++i) {
            if (!blocks[i]) continue;
            const docx::Block& block = *blocks[i];
            const docx::ElementBlock* element = block.element();
            std::shared_ptr<const TableLayout> nested;
            // The footnote references of a nested table or control go with its one row.
            ids.clear();
            if (element && element->table) {
                nested = std::make_shared<const TableLayout>(layout_table(session_, styles_, *element->table, width, numbering_));
                append_cell_footnotes(ids, *element->table);
            } else if (element && element->name == "w:sdt") {
                // Controls nest no deeper than tables do, so that a crafted file cannot
                // exhaust the stack; a deeper one shows nothing.
                if (depth + 1 >= docx::kMaxTableDepth) continue;
                const std::optional<docx::Body> inner = docx::content_control_body(body.block_xml(i));
                if (!inner) continue;
                ControlLayout inner_layout = layout(*inner, width, depth + 1);
                // The inner frame takes one row of this one, so just the ids carry over and the
                // inner row numbers are dropped.
                for (const auto& [row, id] : inner_layout.footnote_rows) ids.push_back(id);
                nested = std::make_shared<const TableLayout>(std::move(inner_layout.frame));
            } else if (!shows_as_paragraph(block)) {
                // previous_after stays as it was, so paragraphs on either side of a bookmark still
                // fold their spacing.
                continue;
            }
            if (nested) {
                for (const std::int64_t id : ids) result.footnote_rows.emplace_back(out.row_extents.size(), id);
                CellLayout cell;
                // Read before nested is moved into the cell.
                const float height = nested->height;
                cell.tables.push_back({0, running, std::move(nested)});
                add_row(std::move(cell), running, running + height);
                running += height;
                // A table or control leaves no space after, so a paragraph below it keeps its
                // space before in full.
                previous_after = 0;
                continue;
            }

            const std::optional<std::string>& style = style_of(block);
            std::optional<std::string_view> style_id;
            if (style) style_id = *style;
            const std::string_view ppr =
                block.paragraph() ? block.paragraph()->ppr.view() : std::string_view(element->ppr);
            docx::ParagraphProps props = docx::resolve_paragraph_props(styles_, style_id, ppr);
            CellParagraph paragraph;
            PlacedGalley marker;
            if (numbering_.markers)
                if (const auto found = numbering_.markers->find(&block); found != numbering_.markers->end())
                    marker = place_list_marker(session_, styles_, found->second, ppr, style_id, props);
            const bool contextual = props.contextual_spacing;
            // Without spacing_adds_ the gap between two paragraphs is the larger of their two
            // spaces: after 10 px, a space before of 16 px adds 6 to the 10 already in running,
            // and one of 4 px adds nothing. With spacing_adds_, 10 and 16 give 26.
            float before = props.space_before * scale_;
            if (contextual && i > 0 && same_style_at(blocks, i - 1, style))
                before = 0;
            else if (!spacing_adds_)
                before = std::max(before - previous_after, 0.0F);
            const float after = contextual && same_style_at(blocks, i + 1, style) ? 0.0F : props.space_after * scale_;

            const float left = std::max(props.indent_left, 0.0F) * scale_;
            // Negative indents count as 0. Deep ones stop at the floor: 100 px less 50 on the left
            // and 30 on the right leaves 20, so the text gets 40 and runs past its right indent.
            const float text_width = std::max(width - left - std::max(props.indent_right, 0.0F) * scale_, kMinControlTextWidth);
            const ParagraphContext context{
                block, numbering_.footnote_labels, numbering_.endnote_labels, styles_, props, text_width};
            paragraph.lines = layout_paragraph_lines(session_, context, {});
            marker_on_first_line(marker, paragraph.lines);
            if (marker.galley) paragraph.marker = std::move(marker);
            paragraph.x = left;
            paragraph.y = running + before;
            const float height = std::max(paragraph.lines.height, 1.0F);
            const float top = paragraph.y;
            // Copied out because the paragraph is moved into the cell before add_row reads its
            // lines.
            const LineList lines = paragraph.lines.lines;
            // A paragraph of two lines or more has a row per line.
            if (const docx::Paragraph* source = block.paragraph())
                for (const HeldReference& reference : footnote_references(*source, paragraph.lines))
                    result.footnote_rows.emplace_back(
                        out.row_extents.size() + (lines.size() >= 2 ? reference.line.value_or(0) : 0), reference.id);
            CellLayout cell;
            cell.paragraphs.push_back(std::move(paragraph));
            add_row(std::move(cell), top, top + height, &lines);
            running = top + height + after;
            previous_after = after;
        }
        // The last paragraph's space after counts in the height, though no row covers it.
        out.height = running;
        out.line_cuts = table_line_cuts(out.cells);
        return result;
    }

private:
    LayoutSession& session_;
    const docx::Styles& styles_;
    bool spacing_adds_;
    const CellNumbering& numbering_;
    float scale_;
};

}  // namespace

ControlLayout layout_content_control(LayoutSession& session, const docx::Styles& styles, const docx::Body& content,
                                     float width, bool spacing_adds, const CellNumbering& numbering) {
    // The outermost control has depth 0, so the deepest one shown has depth kMaxTableDepth - 1.
    return ControlLayouter(session, styles, spacing_adds, numbering).layout(content, width, 0);
}

}  // namespace voru
