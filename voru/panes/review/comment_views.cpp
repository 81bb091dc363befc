/*
 * Pairs each comment with the body text its range marks enclose. Marks are first gathered by
 * comment id over all the blocks, since a range may end in a later block than it starts; only then
 * is each quote cut out, block by block.
 */
#include "voru/panes/review/comment_views.hpp"

#include "docx/review/comment_ranges.hpp"
#include "docx/xml/utf8.hpp"
#include "docx/xml/xml_tokens.hpp"

#include <map>
#include <optional>
#include <utility>

namespace voru {

namespace {

using Mark = std::pair<std::size_t, std::size_t>;  // (block, character offset)

struct Range {
    std::optional<Mark> start;
    std::optional<Mark> end;
};

// The characters of `text` from `from` on, up to `to` (the end when none).
std::string_view chars(std::string_view text, std::size_t from, std::optional<std::size_t> to) {
    const std::size_t first = docx::byte_offset_of_char(text, from);
    const std::size_t last = to ? docx::byte_offset_of_char(text, *to) : text.size();
    return last > first ? text.substr(first, last - first) : std::string_view();
}

// Needs at least one mark set: without a start, the end is dereferenced to find the block.
std::string quote_of(const docx::Body& body, const Range& range) {
    const Mark start = range.start.value_or(Mark{range.end->first, 0});
    const std::optional<Mark> end = range.end;
    const std::size_t last_block = end ? end->first : start.first;
    // Marks compare by block first, then by offset, so an end equal to the start also gives an
    // empty quote.
    if (last_block < start.first || (end && *end <= start)) return {};
    std::string quote;
    for (std::size_t block = start.first; block <= last_block; ++block) {
        const std::string text = docx::runs_xml_text(body.block_xml(block), false);
        const std::size_t from = block == start.first ? start.second : 0;
        // Only the end's own block is cut short: from (0, 4) to (1, 5), block 0 gives its text
        // from character 4 on and block 1 its first five characters.
        const std::optional<std::size_t> to = end && block == end->first ? std::optional(end->second) : std::nullopt;
        if (block != start.first) quote += '\n';
        quote += chars(text, from, to);
    }
    return quote;
}

}  // namespace

std::vector<CommentView> comment_views(const docx::Body& body, std::vector<docx::Comment> comments) {
    std::vector<CommentView> views;
    views.reserve(comments.size());
    std::map<std::string, Range, std::less<>> ranges;
    for (docx::Comment& comment : comments) {
        // The id must be copied into the map before the next line moves the comment away.
        ranges.try_emplace(comment.id);
        views.push_back({std::move(comment), {}});
    }
    for (std::size_t i = 0; i < body.blocks.size() && !ranges.empty(); ++i)
        for (const docx::CommentMark& mark : docx::comment_ranges(body.block_xml(i))) {
            const auto found = ranges.find(mark.id);
            if (found == ranges.end()) continue;
            Range& range = found->second;
            // A repeated mark is ignored, so the first in body order counts.
            if (mark.kind == docx::CommentMarkKind::RangeStart && !range.start) range.start = Mark{i, mark.offset};
            if (mark.kind == docx::CommentMarkKind::RangeEnd && !range.end) range.end = Mark{i, mark.offset};
        }
    for (CommentView& view : views)
        if (const Range& range = ranges.at(view.comment.id); range.start || range.end)
            view.quote = quote_of(body, range);
    return views;
}

}  // namespace voru
