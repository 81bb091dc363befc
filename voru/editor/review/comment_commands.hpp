#pragma once
// Comments from the text's side: posting one on the selection, replying, marking one
// resolved or open again, where each is anchored, moving the caret between them, and
// deleting one with every reply to it, from the comment parts and from the body in
// one undo step.

#include "voru/editor/core/editor.hpp"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace voru {

inline constexpr const char* kCommentNotEditable = "A comment can only go on text you can edit.";

// Posts a comment holding `text` on the selection, whose ends may lie in different
// body paragraphs: its range start at the start, its range end and reference run at
// the end. One undo step, which takes the comment parts back too.
void post_comment(Editor& editor, std::string_view text);
// Replies to the comment with w:id `id`: the reply's marks go just before the
// comment's reference. Nothing happens when the reference is not in the body.
void reply_to_comment(Editor& editor, std::string_view id, std::string_view text);
// Marks the comment done or open again in the extended comments part; no undo step.
void set_comment_resolved(Editor& editor, std::string_view id, bool done);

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
