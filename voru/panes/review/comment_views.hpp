#pragma once
// The document's comments as the Comments pane shows them: each with the words it is on.

#include "docx/body/body.hpp"
#include "docx/review/comments.hpp"

#include <string>
#include <vector>

namespace voru {

struct CommentView {
    docx::Comment comment;
    // The plain text between the comment's first range start and first range end in the
    // body, deleted text left out, its paragraphs joined by LF. A mark missing stands
    // for the start or the end of the block holding the other. Empty without marks or
    // when the end does not come after the start.
    std::string quote;
};

// One walk over the body's blocks quotes every comment.
std::vector<CommentView> comment_views(const docx::Body& body, std::vector<docx::Comment> comments);

}  // namespace voru
