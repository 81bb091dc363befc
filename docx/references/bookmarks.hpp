#pragma once
// Bookmarks: w:bookmarkStart and w:bookmarkEnd markers paired by their w:id. Listing
// and deleting them, writing a start marker, the plain text between two places of a
// block list, and cross-references (REF and PAGEREF fields) to a bookmark.

#include "docx/body/body.hpp"
#include "docx/body/pos.hpp"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace docx {

struct Document;

struct Bookmark {
    std::string name;  // entity references decoded
    std::string id;  // the w:id as written

    bool operator==(const Bookmark&) const = default;
};

// Every w:bookmarkStart with both a w:name and a w:id, anywhere in the text (tables
// and text boxes included), in document order; names may repeat.
std::vector<Bookmark> list_bookmarks(std::string_view xml);

// An empty w:bookmarkStart element with this id and name.
std::string bookmark_start_xml(std::uint32_t id, std::string_view name);

// Removes the start and end tags of the first bookmark whose name equals `name`
// ignoring ASCII case. False, with the body unchanged, when no bookmark matches or
// the text without its markers does not parse. No undo step is pushed.
bool delete_bookmark(Document& document, std::string_view name);

// The plain text between two places, in either order: the blocks' texts sliced at
// the offsets and joined by LF. Empty when the first place lies past the last block.
std::string blocks_text_between(std::span<const BlockPtr> blocks, Pos a, Pos b);

// Inserts a cross-reference field to the bookmark named exactly `name` at a character
// offset of paragraph `block`: REF showing the bookmarked text, or with `page` set
// PAGEREF showing `page_text` (marked for update when that is empty). The character
// range the field occupies, or none when no bookmark has the name or the block is no
// paragraph. No undo step is pushed.
std::optional<std::pair<std::size_t, std::size_t>> insert_cross_reference(Document& document, std::size_t block,
                                                                          std::size_t offset, std::string_view name,
                                                                          bool page,
                                                                          std::optional<std::string_view> page_text);

}  // namespace docx
