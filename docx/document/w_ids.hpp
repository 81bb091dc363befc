#pragma once
// Choosing a w:id for new comments, notes, bookmarks and the like: one that no
// w:id in the main text, the notes or the comments uses.

#include <cstdint>
#include <span>
#include <string_view>

namespace docx {

class Package;

// One more than the largest w:id value in the texts, or `first` when there is none.
// Only values written as unsigned 32-bit decimals (digits, an optional leading "+")
// count. When the largest is the top of the range, the smallest value from `first`
// up that is not in use is taken instead, so no id in use is handed out again.
std::uint32_t next_unused_w_id(std::span<const std::string_view> texts, std::uint32_t first);

// next_unused_w_id from 0 over the main text (`body_xml`, as serialized now, so
// unsaved edits count) and the footnotes, endnotes and comments parts of the main part.
std::uint32_t next_free_w_id(const Package& package, std::string_view body_xml);

}  // namespace docx
