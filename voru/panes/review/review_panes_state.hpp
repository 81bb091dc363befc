#pragma once
// What the Comments pane keeps between frames: the new comment's text and the reply
// being written, if any. It holds a comment id, not the comment: the cards are read
// from the document every frame.

#include <optional>
#include <string>

namespace voru {

struct PendingReply {
    std::string comment_id;  // w:id of the comment answered
    std::string text;
    bool wants_keyboard = true;  // until the box has asked for it
};

struct ReviewPanesState {
    std::string comment_text;  // emptied by every press of "Post"
    std::optional<PendingReply> reply;
};

}  // namespace voru
