/*
 * Reads the borders and shading of body paragraphs into shared boxes, and draws those boxes for
 * one frame. Reading resolves each element through the paragraph's style, then parses each
 * distinct combination once, so many paragraphs can point to the same box. A null entry means
 * there is nothing to draw for that block. Drawing pairs boxes with laid-out blocks by index,
 * clips them to the frame and joins neighbouring bordered blocks into groups.
 */
#include "voru/layout/paint/decorations/paragraph_borders_paint.hpp"

#include "docx/drawings/paragraph_borders.hpp"
#include "docx/styles/style_resolution.hpp"
#include "docx/xml/lexer.hpp"
#include "voru/layout/paint/decorations/border_lines.hpp"

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace voru {

namespace {

// How far the box reaches past the text on either side, in points.
constexpr float kBoxOutset = 4.0F;
// The narrowest text column the box is drawn for, in points.
constexpr float kMinColumnWidth = 36.0F;

BorderLook look_of(const docx::BorderSpec& spec) {
    const auto colour = spec.colour ? decor_hex_to_colour(*spec.colour) : std::nullopt;
    return {spec.size, spec.style, colour.value_or(platform::Rgba{0, 0, 0, 255})};
}

// The text of a paragraph's own or inherited element `name`, as inherited_ppr_element
// gives it; what its style gives is looked up once per style, since a long document has
// thousands of paragraphs and a few styles.
class InheritedElement {
public:
    InheritedElement(const docx::Styles& styles, std::string_view name) : styles_(styles), name_(name) {}

    // Text that names the element is resolved in full and not cached, since the answer belongs to
    // that paragraph alone. Otherwise the answer depends only on the style, so it is looked up
    // with empty properties and remembered.
    std::optional<std::string> of(std::optional<std::string_view> style, std::string_view ppr) {
        // Only a text holding the name can hold the element itself.
        if (ppr.find(name_) != std::string_view::npos) return docx::inherited_ppr_element(styles_, style, ppr, name_);
        if (!style) {
            if (!from_default_) from_default_ = docx::inherited_ppr_element(styles_, std::nullopt, {}, name_);
            return *from_default_;
        }
        // The keys are views of the style ids passed in, not copies, so that text must outlive
        // this object.
        auto found = from_style_.find(*style);
        if (found == from_style_.end())
            found = from_style_.emplace(*style, docx::inherited_ppr_element(styles_, style, {}, name_)).first;
        return found->second;
    }

private:
    const docx::Styles& styles_;
    std::string_view name_;
    // The outer optional tells whether the lookup was made, the inner one what it gave, so a
    // result of none is remembered as well.
    std::optional<std::optional<std::string>> from_default_;
    std::unordered_map<std::string_view, std::optional<std::string>> from_style_;
};

}  // namespace

std::vector<std::shared_ptr<const ParagraphBox>> read_paragraph_boxes(const docx::Document& document) {
    return read_paragraph_boxes(document, 0, document.body.blocks.size());
}

std::vector<std::shared_ptr<const ParagraphBox>> read_paragraph_boxes(const docx::Document& document,
                                                                      std::size_t first, std::size_t count) {
    // The range is cut at the end of the body: 5 blocks from index 8 in a body of 10 give 2 boxes,
    // and a start past the end gives none.
    const std::size_t end = std::min(first + count, document.body.blocks.size());
    std::vector<std::shared_ptr<const ParagraphBox>> boxes(end > first ? end - first : 0);
    InheritedElement borders(document.styles, "w:pBdr");
    InheritedElement shading(document.styles, "w:shd");
    // Paragraphs with the same elements share one box.
    std::unordered_map<std::string, std::shared_ptr<const ParagraphBox>> read_before;
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        const docx::BlockPtr& block = document.body.blocks[first + i];
        std::string_view ppr;
        std::optional<std::string_view> style;
        if (const docx::Paragraph* paragraph = block->paragraph()) {
            ppr = paragraph->ppr;
            style = paragraph->style;
        } else if (const docx::ElementBlock* element = block->element()) {
            ppr = element->ppr;
            style = element->style;
        } else {
            // The entry stays null, which keeps the result aligned with the blocks.
            continue;
        }
        const auto borders_xml = borders.of(style, ppr);
        const auto shading_xml = shading.of(style, ppr);
        if (!borders_xml && !shading_xml) continue;
        // This text is both the key for sharing and the XML parsed below; the w:pPr wrapper makes
        // the two elements children that the lookups can find.
        std::string joined = "<w:pPr>" + shading_xml.value_or("") + borders_xml.value_or("") + "</w:pPr>";
        // From here to the end of the loop body, first is the flag for a newly added key and hides
        // the parameter of that name, which is read above.
        const auto [found, first] = read_before.try_emplace(std::move(joined));
        if (first) {
            ParagraphBox read;
            if (const auto shd = docx::find_child_start_tag(found->first, "w:shd"))
                if (const auto fill = docx::attribute_value(*shd, "w:fill")) read.shading = decor_hex_to_colour(*fill);
            read.borders = docx::parse_paragraph_borders(found->first);
            // A box with nothing to draw stays null in the map, so later paragraphs with the same
            // text get null without another parse.
            if (read != ParagraphBox{}) found->second = std::make_shared<const ParagraphBox>(std::move(read));
        }
        boxes[i] = found->second;
    }
    return boxes;
}

// Walks the blocks that may touch the frame, pushing each one's fill and then its sides. Vertical
// positions are clipped to the frame's stretch of the column, so a paragraph split over pages gets
// one open-ended box per part.
PageShapes paint_paragraph_borders(std::span<const std::shared_ptr<const ParagraphBox>> boxes, const ViewFlags& view,
                                   std::span<const BlockLayout> blocks, const PageFrame& frame) {
    PageShapes shapes;
    const float z = px_per_point(view);
    const docx::PageSetup& setup = frame.setup;
    const float S = frame.start_y;
    const float E = frame.end_y;
    const float X = frame.page_rect.left;
    const float T = frame_content_top(frame, z);
    const float column_left = X + frame.column_offset + z * setup.margin_left;
    const float column_width = z * std::max(setup.width - setup.margin_left - setup.margin_right, kMinColumnWidth);
    std::optional<std::size_t> last_bordered;
    // The shorter list sets the limit, so no index below runs past either one.
    const std::size_t count = std::min(blocks.size(), boxes.size());
    const BlockRange range = frame_blocks(blocks.first(count), frame);
    for (std::size_t i = range.first; i < range.last; ++i) {
        const BlockLayout& block = blocks[i];
        if (block.table() || block.content_control() || block.label() || !boxes[i]) continue;
        // Drops blocks that end above the frame or start at or beyond its end.
        if (S > block.block_top + block.block_height || block.block_top >= E) continue;

        const float first_line = block.lines.lines.empty() ? 0.0F : block.lines.lines.front().x;
        // Only a negative first-line x widens the box: a first line starting 18 px to the left
        // moves the edge 18 px left, while an indented one leaves it in place.
        const float x0 = column_left + block.origin_x + std::min(first_line, 0.0F) - kBoxOutset * z;
        const float x1 = column_left + column_width + kBoxOutset * z;
        // With a frame from 800 to 1600 and content from 760 to 900, the box runs from the content
        // top to 100 px below it.
        const float y0 = T + std::max(block.content_top, S) - S;
        const float y1 = T + std::min(block.content_bottom, E) - S;

        if (boxes[i]->shading) shapes.push_back({ShapeRect{x0, y0, x1, y1, *boxes[i]->shading}});

        const docx::ParagraphBorders& borders = boxes[i]->borders;
        // Blocks 3 and 4 form a group, but 3 and 5 do not: whatever lies between them, a table for
        // instance, ends it. The memory starts empty in each frame.
        const bool follows_group = last_bordered && *last_bordered + 1 == i;
        // The top line is left out where the paragraph began in an earlier frame, and inside a
        // group unless the box has a between border, which decides only whether the line is drawn;
        // its look is that of the top border.
        if (borders.top && block.content_top >= S && (!follows_group || borders.between))
            push_border_line(shapes, view, x0, y0, x1, y0, look_of(*borders.top), 0, 1);
        if (borders.left) push_border_line(shapes, view, x0, y0, x0, y1, look_of(*borders.left), 1, 0);
        if (borders.right) push_border_line(shapes, view, x1, y0, x1, y1, look_of(*borders.right), -1, 0);
        // Drawn only in the frame where the content ends, so a paragraph that runs on stays open
        // at the bottom.
        if (borders.bottom && block.content_bottom <= E)
            push_border_line(shapes, view, x0, y1, x1, y1, look_of(*borders.bottom), 0, -1);
        // A block with shading alone is not remembered, so a bordered block after it starts a new
        // group with its own top line.
        if (borders.top || borders.left || borders.bottom || borders.right || borders.between) last_bordered = i;
    }
    return shapes;
}

}  // namespace voru
