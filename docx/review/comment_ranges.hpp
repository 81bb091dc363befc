#pragma once
// The comment marks of a fragment (usually one paragraph): where each range start,
// range end and reference stands, as a character offset into the fragment's plain
// text and as a byte span in its XML. Pairing marks is the caller's business.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace docx {

enum class CommentMarkKind : std::uint8_t { RangeStart, RangeEnd, Reference };

struct CommentMark {
    std::string id;  // w:id as written
    std::size_t offset = 0;  // characters of run text before the mark
    std::size_t start = 0;  // bytes; a reference spans its whole outermost run
    std::size_t end = 0;
    CommentMarkKind kind = CommentMarkKind::RangeStart;
    bool operator==(const CommentMark&) const = default;
};

// The marks written as empty-element tags with a w:id, in text order. Offsets count
// what runs_xml_text counts without deleted text.
std::vector<CommentMark> comment_ranges(std::string_view xml);

}  // namespace docx
