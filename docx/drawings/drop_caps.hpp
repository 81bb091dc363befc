#pragma once
// Drop caps: a paragraph's w:framePr read as a drop cap, and the framed paragraph
// that carries a drop cap letter before the paragraph it belongs to.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace docx {

enum class DropCapKind : std::uint8_t {
    Drop = 1,  // the letter sits in the text
    Margin = 2,  // the letter sits in the margin
};

// The drop cap of a w:pPr text and its line count (1 when not given or unreadable).
std::optional<std::pair<DropCapKind, std::uint32_t>> drop_cap_of(std::string_view ppr);

// The paragraph holding `letter` as a drop cap of `lines` lines (0 taken as 1, more
// than 10 as 10) for text of `font_size` points. `rpr` is the letter's own w:rPr
// (possibly empty); its sizes and raise are replaced.
std::string drop_cap_paragraph_xml(DropCapKind kind, std::uint32_t lines, char32_t letter, std::string_view rpr,
                                   std::optional<std::string_view> style_id, float font_size);

}  // namespace docx
