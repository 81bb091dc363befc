#pragma once
// Comments from the text's side: where each is anchored, moving the caret between
// them, and deleting one with every reply to it, from the comment parts and from
// the body in one undo step.

#include "voru/editor/core/editor.hpp"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace voru {

// The first run of a body paragraph holding the comment's reference: (block,
// character offset of the run). References inside table cells are not looked at.
std::optional<std::pair<std::size_t, std::size_t>> find_comment_reference(const Editor& editor, std::string_view id);
// Moves the caret to the next (or previous) anchored comment, wrapping around.
void go_to_comment(Editor& editor, bool forward);
// Deletes a comment, its replies and their replies, with their marks in the text.
void delete_comment(Editor& editor, std::string_view id);

// The body blocks whose XML loses a range start, range end or reference of one of
// `ids`: (block index, the new XML), in block order.
std::vector<std::pair<std::size_t, std::string>> blocks_without_comment_marks(const Editor& editor,
                                                                              const std::vector<std::string>& ids);

}  // namespace voru
