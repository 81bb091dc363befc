#include "voru/panes/review/comment_views.hpp"

#include "docx/review/comment_ranges.hpp"
#include "docx/xml/utf8.hpp"
#include "docx/xml/xml_tokens.hpp"

#include <map>
#include <optional>

namespace voru {

namespace {

struct RangeInBlock {
    std::optional<std::size_t> start;
    std::optional<std::size_t> end;
};

std::string quote_of(std::string_view text, const RangeInBlock& range) {
    const std::size_t from = range.start.value_or(0);
    const std::size_t to = range.end.value_or(docx::char_count(text));
    if (to <= from) return {};
    const std::size_t first = docx::byte_offset_of_char(text, from);
    return std::string(text.substr(first, docx::byte_offset_of_char(text, to) - first));
}

}  // namespace

std::vector<CommentView> comment_views(const docx::Body& body, std::vector<docx::Comment> comments) {
    std::vector<CommentView> views;
    views.reserve(comments.size());
    std::map<std::string, std::vector<std::size_t>, std::less<>> unquoted;  // id -> views
    for (docx::Comment& comment : comments) {
        unquoted[comment.id].push_back(views.size());
        views.push_back({std::move(comment), {}});
    }
    for (std::size_t i = 0; i < body.blocks.size() && !unquoted.empty(); ++i) {
        const std::string xml = body.block_xml(i);
        std::map<std::string, RangeInBlock, std::less<>> ranges;
        for (const docx::CommentMark& mark : docx::comment_ranges(xml)) {
            if (!unquoted.contains(mark.id)) continue;
            RangeInBlock& range = ranges[mark.id];
            if (mark.kind == docx::CommentMarkKind::RangeStart && !range.start) range.start = mark.offset;
            if (mark.kind == docx::CommentMarkKind::RangeEnd && !range.end) range.end = mark.offset;
        }
        if (ranges.empty()) continue;
        const std::string text = docx::runs_xml_text(xml, false);
        for (const auto& [id, range] : ranges) {
            if (!range.start && !range.end) continue;  // a reference alone gives no quote
            const auto found = unquoted.find(id);
            for (std::size_t view : found->second) views[view].quote = quote_of(text, range);
            unquoted.erase(found);
        }
    }
    return views;
}

}  // namespace voru
