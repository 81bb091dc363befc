#pragma once
// Reading comments: the w:comment elements of the comments part joined with the
// w15:commentEx entries of the extended comments part, which say whether a comment is
// done and which comment it replies to (through paragraph ids).

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace docx {

struct Document;
class Package;

// One w15:commentEx element: its tag (a view into the text) and its whole span.
struct CommentExSpan {
    std::string_view tag;
    std::size_t start = 0;
    std::size_t end = 0;
};

// What one w15:commentEx says; ids as written.
struct CommentExtension {
    std::string para_id;
    std::optional<std::string> parent_para_id;
    bool done = false;
};

struct Comment {
    std::string id;  // w:id as written
    std::string author;  // decoded
    std::string initials;  // decoded; from the author when the attribute is absent
    std::vector<std::string> paragraphs;  // plain text of each paragraph, deleted text left out
    std::optional<std::string> date;
    std::optional<std::string> para_id;  // w14:paraId of the last paragraph, as written
    std::optional<std::string> parent;  // the id of the comment this one replies to
    bool done = false;
};

// Relationship and content types and root names of the two parts.
std::string comments_relationship_type();
inline constexpr std::string_view comments_extended_relationship_type =
    "http://schemas.microsoft.com/office/2011/relationships/commentsExtended";
inline constexpr std::string_view comments_content_type =
    "application/vnd.openxmlformats-officedocument.wordprocessingml.comments+xml";
inline constexpr std::string_view comments_extended_content_type =
    "application/vnd.openxmlformats-officedocument.wordprocessingml.commentsExtended+xml";

// The first character of each of the first three words, upper-cased.
std::string initials_from_name(std::string_view name);

// The w15:commentEx elements of an extended comments text, in order.
std::vector<CommentExSpan> parse_comments_extended(std::string_view text);

// The extension a w15:commentEx tag gives; none without w15:paraId.
std::optional<CommentExtension> comment_extension(std::string_view tag);

// The comments of a comments text (either text may be empty), in the part's order. A
// root that writes the main namespace with another prefix, or as the default one, is
// read the same; a part cut off is read as far as it goes.
std::vector<Comment> parse_comments(std::string_view comments_text, std::string_view extended_text);

// The text of the part the main part relates to with `type`; empty when there is none
// or it cannot be read.
std::string related_part_text(const Package& package, std::string_view type);

// The document's comments, read from its two parts.
std::vector<Comment> comments(const Document& document);

}  // namespace docx
