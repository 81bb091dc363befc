#pragma once
// The document's comments as the Comments pane shows them: each with the words it is
// on, quoted from its first paragraph.

#include "docx/body/body.hpp"
#include "docx/review/comments.hpp"

#include <string>
#include <vector>

namespace voru {

struct CommentView {
    docx::Comment comment;
    // The words between the comment's range marks in the first body block that holds
    // one of them: from the start mark (or the block's start) to the end mark (or the
    // block's end), deleted text left out. Empty without marks or when they cover nothing.
    std::string quote;
};

// One walk over the body's blocks quotes every comment.
std::vector<CommentView> comment_views(const docx::Body& body, std::vector<docx::Comment> comments);

}  // namespace voru
