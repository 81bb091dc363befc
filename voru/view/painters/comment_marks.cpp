/*
 * Reads the commented spans once per document revision and fills a rectangle behind each stretch
 * of them in one paragraph's lines.
 */
#include "voru/view/painters/comment_marks.hpp"

#include "platform/galley_painter.hpp"
#include "voru/layout/text/caret_geometry.hpp"

#include <algorithm>

namespace voru {

std::span<const CommentedSpan> CommentMarksMemo::spans(const Editor& editor, MarkupMode markup) {
    // Returns before the cache check, so spans already read stay usable when the markup comes
    // back.
    if (markup == MarkupMode::NoMarkup || markup == MarkupMode::Original) return {};
    if (!read_ || document_id_ != editor.document_id() || revision_ != editor.revision()) {
        spans_ = commented_spans(editor.document().body);
        document_id_ = editor.document_id();
        revision_ = editor.revision();
        read_ = true;
    }
    return spans_;
}

void paint_comment_marks(ImDrawList& draw_list, ImVec2 origin, std::span<const LineLayout> lines,
                         std::span<const CommentedSpan> spans, std::size_t block) {
    const ImU32 colour = platform::straight_colour(kCommentedTextColour);
    // The binary search needs the spans sorted by block; the loop then stops at the first span of
    // another block.
    const auto first = std::ranges::lower_bound(spans, block, {}, &CommentedSpan::block);
    for (auto span = first; span != spans.end() && span->block == block; ++span)
        for (const FloatRect& r : selection_rects(origin.x, origin.y, lines, span->start, span->end, false))
            draw_list.AddRectFilled({r.x0, r.y0}, {r.x1, r.y1}, colour);
}

}  // namespace voru
