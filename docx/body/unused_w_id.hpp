#pragma once
// The w:id values written in XML texts, and the next one that none of them uses.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace docx {

// One more than the largest w:id value in the texts, or `first` when there is none.
// Only values written as unsigned 32-bit decimals (digits, an optional leading "+")
// count. When the largest is the top of the range, the smallest value from `first`
// up that is not in use is taken instead, so no id in use is handed out again.
std::uint32_t next_unused_w_id(std::span<const std::string_view> texts, std::uint32_t first);

// The w:id values of one text, read once, with where each is written: the next free
// id of any stretch of the text (a table cell's content, say) then comes without
// reading that stretch again.
class WIdsByOffset {
public:
    explicit WIdsByOffset(std::string_view text);

    // next_unused_w_id of the text's bytes [begin, end) with a tag after them, as a
    // cell's content stands in its fragment document; of the whole text as it is when
    // `end` is its size.
    std::uint32_t next_unused(std::size_t begin, std::size_t end, std::uint32_t first) const;

private:
    struct Id {
        std::size_t start = 0;  // of the blank before "w:id"
        std::size_t end = 0;  // of the value: its closing quote, or the end of the text
        std::uint32_t value = 0;
    };
    std::vector<Id> ids_;  // by offset
};

}  // namespace docx
