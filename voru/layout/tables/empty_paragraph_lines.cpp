/*
 * Remembers the lines of empty paragraphs so that equal ones can reuse them. An entry matches only
 * if style, paragraph properties, run property fragments and width are all equal.
 */
#include "voru/layout/tables/empty_paragraph_lines.hpp"

#include <algorithm>
#include <utility>

namespace voru {

const ParagraphLines* EmptyParagraphLines::find(std::optional<std::string_view> style,
                                                 const docx::ParagraphProps& props,
                                                 std::span<const std::string> rpr_fragments, float width) const {
    const Entry* found = entries_.find([&](const Entry& entry) {
        // Properties are compared by value and last, after the cheaper tests; the width must match
        // exactly.
        return entry.width == width && entry.style == style && std::ranges::equal(entry.rpr_fragments, rpr_fragments) &&
               *entry.props == props;
    });
    return found ? &found->lines : nullptr;
}

void EmptyParagraphLines::keep(std::optional<std::string_view> style,
                               std::shared_ptr<const docx::ParagraphProps> props,
                               std::span<const std::string> rpr_fragments, float width, const ParagraphLines& lines) {
    // The style and fragments arrive as views, so the entry takes its own copies.
    entries_.keep({style ? std::optional<std::string>(*style) : std::nullopt,
                   std::move(props),
                   {rpr_fragments.begin(), rpr_fragments.end()},
                   width,
                   lines});
}

}  // namespace voru
