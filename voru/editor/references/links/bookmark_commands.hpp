#pragma once
// Bookmarks from the text's side: naming the selected words of one paragraph, listing
// the bookmarks a user sees, going to one, referring to one and deleting one.

#include "docx/references/bookmarks.hpp"
#include "voru/editor/core/editor.hpp"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace voru {

inline constexpr const char* kBookmarkNameRule =
    "A bookmark name starts with a letter and holds only letters, numbers and underscores, 40 at most.";

// A letter first, then letters, numbers or "_", at most 40 characters.
bool is_valid_bookmark_name(std::string_view name);

// Names the selection (in one body paragraph) `name`, trimmed of white space; an
// existing bookmark of that name, ignoring ASCII case, moves here. One undo step, taken
// before the name is checked.
void add_bookmark(Editor& editor, std::string_view name);

// The body's bookmarks in document order, without the hidden ones whose names begin with "_".
std::vector<docx::Bookmark> listed_bookmarks(const docx::Body& body);

// The first body block whose XML holds the bookmark's start tag; none when no block does.
std::optional<std::size_t> bookmark_block(const docx::Body& body, std::string_view name);

// Moves the caret to the first body paragraph at or after the bookmark's block.
void go_to_bookmark(Editor& editor, std::string_view name);

// The page the bookmark's first block begins on, in decimal, from the block page
// numbers of the print layout; none when no block holds it or its page is not known (0).
std::optional<std::string> bookmark_page_text(const docx::Body& body, std::span<const std::uint32_t> pages,
                                              std::string_view name);

// A cross-reference to the bookmark named exactly `name` at the caret, outside table
// cells: a REF field showing the bookmarked words, or with `page_number` a PAGEREF
// field showing `page_text`. One undo step; the caret ends after the field.
void insert_cross_reference(Editor& editor, std::string_view name, bool page_number,
                            std::optional<std::string_view> page_text);

// Removes the bookmark's markers in one undo step.
void delete_bookmark(Editor& editor, std::string_view name);

}  // namespace voru
