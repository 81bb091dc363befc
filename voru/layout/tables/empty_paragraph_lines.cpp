#include "voru/layout/tables/empty_paragraph_lines.hpp"

#include <algorithm>
#include <utility>

namespace voru {

const ParagraphLines* EmptyParagraphLines::find(std::optional<std::string_view> style,
                                                 const docx::ParagraphProps& props,
                                                 std::span<const std::string> rpr_fragments, float width) const {
    for (const Entry& entry : entries_) {
        if (entry.width == width && entry.style == style && std::ranges::equal(entry.rpr_fragments, rpr_fragments) &&
            *entry.props == props)
            return &entry.lines;
    }
    return nullptr;
}

void EmptyParagraphLines::keep(std::optional<std::string_view> style,
                               std::shared_ptr<const docx::ParagraphProps> props,
                               std::span<const std::string> rpr_fragments, float width, const ParagraphLines& lines) {
    Entry entry{style ? std::optional<std::string>(*style) : std::nullopt, std::move(props),
                {rpr_fragments.begin(), rpr_fragments.end()}, width, lines};
    if (entries_.size() < kEntries) {
        entries_.push_back(std::move(entry));
        return;
    }
    entries_[next_] = std::move(entry);
    next_ = (next_ + 1) % kEntries;
}

}  // namespace voru
