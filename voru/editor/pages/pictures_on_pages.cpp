/*
 * Turns the objects of a laid-out body, which lie in one continuous vertical flow, into rectangles
 * on the page frames shown in the view. For each layout block the anchored and inline objects and
 * those inside table cells are handed to a placer, which picks the frame, converts the position
 * and appends the result. Hit testing then works on that list alone, so the list has to be rebuilt
 * when the layout, the frames or the zoom change.
 */
#include "voru/editor/pages/pictures_on_pages.hpp"

#include "voru/layout/tables/cell_paragraphs.hpp"

#include <algorithm>

namespace voru {
namespace {

// How far above a frame's start an object's top may lie and still fall on that frame.
constexpr float kFrameSlack = 0.01F;

FloatRect moved(const FloatRect& r, float dx, float dy) { return {r.x0 + dx, r.y0 + dy, r.x1 + dx, r.y1 + dy}; }

// Holds a view of the frames and a reference to the output list, so both must outlive it. There
// must be at least one frame, because a lookup without a match still answers index 0.
class Placer {
public:
    Placer(std::span<const PageFrame> frames, float scale, std::vector<PlacedPicture>& out)
        : frames_(frames), scale_(scale), out_(out) {}

    // Measures the object from its frame's start and sets it off from the frame's content top:
    // with r.y0 = 950, start_y = 900 and a content top of 140 the screen top is 190. The margin is
    // scaled to pixels here, while the rectangle is used as it comes. Width and height stay the
    // same, even if the object reaches past the end of the frame.
    void add(PlacedPicture picture) {
        const FloatRect& r = picture.layout_rect;
        picture.frame = frame_of(r.y0);
        const PageFrame& frame = frames_[picture.frame];
        const float left = frame.page_rect.left + frame.setup.margin_left * scale_ + frame.column_offset + r.x0;
        const float top = frame_content_top(frame, scale_) + (r.y0 - frame.start_y);
        picture.screen_rect = {left, top, left + (r.x1 - r.x0), top + (r.y1 - r.y0)};
        out_.push_back(std::move(picture));
    }

private:
    // Keeps the last match rather than stopping at the first. With frames starting at 0, 900 and
    // 1800, a top of 899.995 counts as 900.005 and gives frame 1; a top above the first frame
    // gives 0.
    std::size_t frame_of(float top) const {
        std::size_t found = 0;
        for (std::size_t i = 0; i < frames_.size(); ++i)
            if (frames_[i].start_y <= top + kFrameSlack) found = i;
        return found;
    }

    std::span<const PageFrame> frames_;
    float scale_;
    std::vector<PlacedPicture>& out_;
};

// In front of the text first, behind it last.
int layer(docx::TextWrap wrap) {
    if (wrap == docx::TextWrap::BehindText) return 2;
    return wrap == docx::TextWrap::InLine ? 1 : 0;
}

// Matches the box by the character index it shares with the inline object; null means the object
// has no text box layout, as for a plain picture.
std::shared_ptr<const TextBoxLayout> inline_text_box(const BlockLayout& block, std::size_t char_index) {
    const auto box = std::ranges::find_if(block.inline_text_boxes(),
                                          [char_index](const InlineTextBox& b) { return b.char_index == char_index; });
    return box == block.inline_text_boxes().end() ? nullptr : box->layout;
}

}  // namespace

std::vector<PlacedPicture> place_pictures_on_pages(std::span<const BlockLayout> layout,
                                                   std::span<const PageFrame> frames, const docx::Body& document,
                                                   const ViewFlags& view) {
    std::vector<PlacedPicture> pictures;
    if (frames.empty()) return pictures;
    Placer placer(frames, px_per_point(view), pictures);
    for (std::size_t index = 0; index < layout.size(); ++index) {
        const BlockLayout& block = layout[index];
        // An anchored object's rectangle is passed on unchanged, whereas the inline ones below are
        // relative to their block and are shifted by its origin first.
        for (const FloatingObject& object : block.floats())
            placer.add({Place{std::nullopt, Pos{index, object.char_index}},
                        {},
                        object.rect,
                        object.text_box,
                        block.origin_y,
                        true,
                        object.wrap});
        for (const InlineObject& object : block.lines.inline_objects())
            placer.add({Place{std::nullopt, Pos{index, object.char_index}},
                        {},
                        moved(object.rect, block.origin_x, block.origin_y),
                        inline_text_box(block, object.char_index),
                        block.origin_y,
                        false,
                        docx::TextWrap::InLine});
        if (!block.table()) continue;
        for (const CellLayout& cell : block.table()->cells) {
            const CellRef ref{index, cell.row, cell.cell};
            const docx::Body* cell_body = container_of(document, ref);
            // Without the document's cell the objects' places are unknown.
            if (!cell_body) continue;
            const std::vector<std::size_t> blocks = cell_paragraph_blocks(*cell_body);
            // Laid-out paragraphs and the cell's paragraph blocks are paired by position, and the
            // shorter list ends the loop. The block index is needed because a cell paragraph's
            // number can differ from its block number.
            for (std::size_t i = 0; i < cell.paragraphs.size() && i < blocks.size(); ++i) {
                const CellParagraph& paragraph = cell.paragraphs[i];
                for (const InlineObject& object : paragraph.lines.inline_objects())
                    placer.add({Place{ref, Pos{blocks[i], object.char_index}},
                                {},
                                moved(object.rect, block.origin_x + paragraph.x, block.origin_y + paragraph.y),
                                nullptr,
                                block.origin_y,
                                false,
                                docx::TextWrap::InLine});
            }
        }
    }
    return pictures;
}

const PlacedPicture* picture_at_point(std::span<const PlacedPicture> pictures, float x, float y) {
    const PlacedPicture* found = nullptr;
    for (const PlacedPicture& picture : pictures) {
        const FloatRect& r = picture.screen_rect;
        if (x < r.x0 || x > r.x1 || y < r.y0 || y > r.y1) continue;
        // The strict comparison lets an earlier picture win within a layer. The result points into
        // `pictures` and is valid only as long as that storage is.
        if (found == nullptr || layer(picture.wrap) < layer(found->wrap)) found = &picture;
    }
    return found;
}

}  // namespace voru
