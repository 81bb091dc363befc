#pragma once
// Writing comments: a new comment or reply into the comments and extended comments
// parts (made with their relationships and content types when missing), and marking
// a comment done or open. A part that exists but whose root is not recognised, or
// that is not well-formed, is never replaced: the call returns the user's sentence and
// changes nothing.

#include <expected>
#include <optional>
#include <string>
#include <string_view>

namespace docx {

struct Document;

// What the caller puts into the body around the commented range.
struct CommentInsert {
    std::string id;
    std::string range_start_xml;
    std::string range_end_xml;
    std::string reference_xml;
    std::string para_id;  // the paragraph id of the comment's last paragraph
};

struct NewComment {
    std::string_view author;
    std::string_view initials;
    std::string_view date;  // w:date, UTC "%Y-%m-%dT%H:%M:%SZ"
    std::string_view text;  // lines separated by LF
};

// Adds a comment, or with `parent_para_id` a reply, to the document's parts; the body
// is not touched.
std::expected<CommentInsert, std::string> add_comment(Document& document, const NewComment& comment,
                                                      std::optional<std::string_view> parent_para_id = std::nullopt);

// Adds a reply to the comment with w:id `id`; none when there is no such comment or it
// has no paragraph id.
std::optional<std::expected<CommentInsert, std::string>> reply_to_comment(Document& document, std::string_view id,
                                                                          const NewComment& reply);

// The extended comments text itself when it has a w15:commentsEx element, a fresh part
// when it is empty, and none otherwise (a part that must not be replaced).
std::optional<std::string> ensure_comments_ex_root(std::string_view text);

// The extended comments text with an entry for a new comment (and first one for its
// parent when the parent has none).
std::expected<std::string, std::string> append_comment_ex(std::string_view text, std::string_view para_id,
                                                          std::optional<std::string_view> parent_para_id);

// The extended comments text with the entry of `para_id` marked done or open in place,
// or a new entry when it has none.
std::expected<std::string, std::string> set_comment_done_xml(std::string_view text, std::string_view para_id,
                                                             bool done);

// Marks the comment whose last paragraph has `para_id` done or open in the document's
// extended comments part.
std::expected<void, std::string> set_comment_done(Document& document, std::string_view para_id, bool done);

}  // namespace docx
