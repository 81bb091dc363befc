#pragma once
// Commented text marked on the page: a pale band behind the characters each comment's
// range covers, as long as the markup shown includes comments.

#include "platform/text_format.hpp"
#include "voru/editor/core/editor.hpp"
#include "voru/editor/review/commented_text.hpp"
#include "voru/layout/text/line_building.hpp"

#include <cstdint>
#include <imgui.h>
#include <span>
#include <vector>

namespace voru {

inline constexpr platform::Rgba kCommentedTextColour{254, 240, 199, 255};

// The commented spans of the open document, read again only when it changed.
class CommentMarksMemo {
public:
    // The spans to mark: none while the markup shown leaves comments out (no markup,
    // the original).
    std::span<const CommentedSpan> spans(const Editor& editor, MarkupMode markup);

private:
    std::uint64_t document_id_ = 0;
    std::uint64_t revision_ = 0;
    bool read_ = false;
    std::vector<CommentedSpan> spans_;
};

// Paints the bands of the spans of top-level paragraph `block` (whose lines are `lines`,
// at `origin` in view px) among `spans`.
void paint_comment_marks(ImDrawList& draw_list, ImVec2 origin, std::span<const LineLayout> lines,
                         std::span<const CommentedSpan> spans, std::size_t block);

}  // namespace voru
