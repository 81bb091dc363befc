/*
 * Lists the paragraphs around the selection that get spacing bands, with their screen positions
 * and resolved properties. The selection gives a range of body blocks, widened by a neighbour on
 * either side and cut off when long. Blocks in it that are not plain laid-out paragraphs are
 * passed over, and the rest are placed through the page frame that holds their top.
 */
#include "voru/view/spacing_bands/band_paragraphs.hpp"

#include "docx/styles/style_resolution.hpp"

#include <algorithm>

namespace voru {

namespace {

constexpr std::size_t kMostSelectedListed = 12;
constexpr float kNarrowestText = 36;  // points

// An end inside a table cell counts as the whole table's block, so that it can be compared with
// body indices.
std::size_t body_block(const Place& place) { return place.cell ? place.cell->table : place.pos.block; }

const docx::Paragraph* paragraph_at(const Editor& editor, std::size_t block) {
    const std::vector<docx::BlockPtr>& blocks = editor.document().body.blocks;
    return block < blocks.size() ? blocks[block]->paragraph() : nullptr;
}

// Whether the paragraph next to `paragraph` has the same style, so that contextual
// spacing leaves the space between them out.
bool same_style_next_to(const docx::Paragraph& paragraph, const docx::Paragraph* neighbour) {
    return neighbour && neighbour->style == paragraph.style;
}

// The frame whose slice of the column holds `y`, searched from the last.
const PageFrame* frame_holding(const std::vector<PageFrame>& frames, float y) {
    // The end is exclusive: a y on the border between two slices belongs to the one that starts
    // there.
    for (auto frame = frames.rbegin(); frame != frames.rend(); ++frame)
        if (frame->start_y <= y && y < frame->end_y) return &*frame;
    return nullptr;
}

}  // namespace

ListedBlocks listed_blocks(std::size_t start, std::size_t end, std::size_t block_count) {
    // Without blocks, count - 1 would wrap round to a huge index.
    const std::size_t last_block = block_count == 0 ? 0 : block_count - 1;
    // At most 12 selected blocks: start 3 and end 20 of 30 blocks give selected 3 to 14, listed 2
    // to 15.
    const std::size_t selected_last = std::min(start + kMostSelectedListed - 1, end);
    return {.first = start == 0 ? 0 : start - 1,
            .last = std::min(selected_last + 1, last_block),
            .selected_first = start,
            .selected_last = selected_last};
}

std::vector<BandParagraph> band_paragraphs(const Editor& editor, const PageViewScene& scene) {
    std::vector<BandParagraph> listed;
    if (!scene.spacing_bands || scene.view.geometry_mode != PageGeometryMode::Document || !editor.selection() ||
        editor.selection()->focus.cell || !scene.layout.layout)
        return listed;
    const std::vector<BlockLayout>& layouts = scene.layout.layout->blocks;
    // The smaller count keeps an index valid in both lists should the layout and the document
    // differ in length.
    const std::size_t count = std::min(layouts.size(), editor.document().body.blocks.size());
    if (count == 0) return listed;
    const ListedBlocks range =
        listed_blocks(body_block(editor.selection()->start()), body_block(editor.selection()->end()), count);
    const float scale = px_per_point(scene.view);
    for (std::size_t b = range.first; b <= range.last && b < count; ++b) {
        const BlockLayout& layout = layouts[b];
        const docx::Paragraph* paragraph = paragraph_at(editor, b);
        if (!paragraph || layout.table() || layout.label() || layout.content_control() || layout.lines.lines.empty())
            continue;
        const PageFrame* frame = frame_holding(scene.frames, layout.content_top);
        if (!frame) continue;
        BandParagraph band;
        band.block = b;
        band.selected = b >= range.selected_first && b <= range.selected_last;
        band.props = docx::resolve_paragraph_props(editor.document().styles, paragraph->style, paragraph->ppr);
        // The b > 0 test keeps b - 1 from wrapping. The check below needs none, since paragraph_at
        // gives null past the end.
        band.before_left_out = band.props.contextual_spacing && b > 0 &&
                               same_style_next_to(*paragraph, paragraph_at(editor, b - 1));
        band.after_left_out =
            band.props.contextual_spacing && same_style_next_to(*paragraph, paragraph_at(editor, b + 1));
        const docx::PageSetup& setup = frame->setup;
        band.page_left = frame->page_rect.left;
        band.text_left = frame->page_rect.left + scale * setup.margin_left + frame->column_offset;
        band.text_width = frame->column_width.value_or(
            scale * std::max(setup.width - setup.margin_left - setup.margin_right, kNarrowestText));
        // Maps column y to screen y: the slice's start_y lands on the frame's content top. The
        // bottom uses the same offset, even when the paragraph runs past this slice.
        const float origin_y = frame_content_top(*frame, scale) - frame->start_y;
        band.top = origin_y + layout.content_top;
        band.bottom = origin_y + layout.content_bottom;
        band.scale = scale;
        listed.push_back(std::move(band));
    }
    return listed;
}

}  // namespace voru
