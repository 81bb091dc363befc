#pragma once
// Choosing a w:id for new comments, notes, bookmarks and the like: one that no
// w:id in the main text, the notes or the comments uses.

#include <cstdint>
#include <string_view>

namespace docx {

class Package;

// next_unused_w_id from 0 over the main text (`body_xml`, as serialized now, so
// unsaved edits count) and the footnotes, endnotes and comments parts of the main part.
std::uint32_t next_free_w_id(const Package& package, std::string_view body_xml);

}  // namespace docx
