/*
 * Joins two XML texts into one list of comments. The comments text is first cut down to its
 * w:comments element with names written "w:", and each w:comment in it that has an id becomes a
 * Comment. The w15:commentEx entries are then matched to these by paragraph id to fill in the done
 * flag and the parent. Parsing keeps no state between calls; the functions that take a package or
 * document only fetch the texts and hand them over.
 */
#include "docx/review/comments.hpp"

#include "docx/document/document.hpp"
#include "docx/package/part_names.hpp"
#include "docx/package/related_parts.hpp"
#include "docx/xml/on_off.hpp"
#include "docx/xml/part_prefixes.hpp"
#include "docx/xml/root_element.hpp"
#include "docx/xml/unicode_case.hpp"
#include "docx/xml/utf8.hpp"
#include "docx/xml/xml_elements.hpp"
#include "docx/xml/xml_tokens.hpp"

#include <algorithm>

namespace docx {

namespace {

// `end` is an offset, not a length, and must not be below `start`: the unsigned difference would
// wrap and the slice would run to the end of the text.
std::string_view slice(std::string_view text, std::size_t start, std::size_t end) {
    return text.substr(start, end - start);
}

// The w:comments element with its names written "w:": translated when the root uses
// another prefix, as written otherwise (also when the part is cut off).
std::optional<std::string> comments_element(std::string_view text) {
    if (const auto prefixes = main_prefixes(text, "comments")) {
        const std::size_t start = root_element_start(text).value_or(0);
        // The element's end has to be sought under the name the root really uses, because the
        // offsets belong to the text before translation.
        const std::string name = element_name_in(*prefixes, "w:comments");
        return fragment_from(*prefixes, slice(text, start, element_end(text, start, name)));
    }
    const auto span = find_element_span(text, "w:comments");
    if (!span) return std::nullopt;
    return std::string(slice(text, span->start, span->end));
}

Comment read_comment(std::string_view element) {
    const std::string_view tag = start_tag_of(element);
    Comment comment;
    // Dereferenced unchecked: the caller must already have skipped elements without w:id, as
    // parse_comments does.
    comment.id = *attribute_value(tag, "w:id");
    comment.author = decode_entities(attribute_value(tag, "w:author").value_or(""));
    const auto initials = attribute_value(tag, "w:initials");
    // Only an absent attribute falls back to the author's name; one written empty stays empty. The
    // author has to be decoded before this.
    comment.initials = initials ? decode_entities(*initials) : initials_from_name(comment.author);
    if (const auto date = attribute_value(tag, "w:date")) comment.date.emplace(*date);
    std::optional<std::string_view> last_paragraph;
    for (const ChildElement& child : child_elements(element)) {
        if (child.name != "w:p") continue;
        const std::string_view paragraph = slice(element, child.start, child.end);
        comment.paragraphs.push_back(runs_xml_text(paragraph, false));
        last_paragraph = paragraph;
    }
    // Only the last paragraph is asked. When it has no id, earlier ones are not tried, and the
    // comment gets neither a done state nor a parent.
    if (last_paragraph)
        if (const auto para_id = attribute_value(start_tag_of(*last_paragraph), "w14:paraId"))
            comment.para_id.emplace(*para_id);
    return comment;
}

}  // namespace

std::string comments_relationship_type() { return relationship_type_uri("comments"); }

std::string initials_from_name(std::string_view name) {
    std::string firsts;
    bool in_word = false;
    // The header has no increment because reading a character moves `at` past it, so [start, at)
    // are that character's bytes.
    for (std::size_t at = 0; at < name.size();) {
        const std::size_t start = at;
        const char32_t c = next_char_or_replacement(name, at);
        const bool blank = is_white_space(c);
        if (!blank && !in_word) firsts.append(upper_case(name.substr(start, at - start)));
        in_word = !blank;
    }
    // The cut counts characters, not bytes: "ana de la cruz" collects "ADLC" and returns "ADL".
    return firsts.substr(0, byte_offset_of_char(firsts, 3));
}

std::vector<CommentExSpan> parse_comments_extended(std::string_view text) {
    std::vector<CommentExSpan> spans;
    for (const XmlToken& token : xml_tokens(text)) {
        if (token.name != "w15:commentEx") continue;
        // The tag stays a view, so the text must outlive the returned spans.
        const std::string_view tag = slice(text, token.start, token.end);
        if (token.kind == XmlTokenKind::StartTag)
            spans.push_back({tag, token.start, element_end(text, token.start, "w15:commentEx")});
        else if (token.kind == XmlTokenKind::EmptyTag)
            spans.push_back({tag, token.start, token.end});
    }
    return spans;
}

std::optional<CommentExtension> comment_extension(std::string_view tag) {
    const auto para_id = attribute_value(tag, "w15:paraId");
    if (!para_id) return std::nullopt;
    CommentExtension extension{std::string(*para_id), std::nullopt, false};
    if (const auto parent = attribute_value(tag, "w15:paraIdParent")) extension.parent_para_id.emplace(*parent);
    extension.done = read_on_off(attribute_value(tag, "w15:done"), false);
    return extension;
}

std::vector<Comment> parse_comments(std::string_view comments_text, std::string_view extended_text) {
    const auto element = comments_element(comments_text);
    if (!element) return {};
    std::vector<Comment> comments;
    for (const ChildElement& child : child_elements(*element)) {
        if (child.name != "w:comment") continue;
        const std::string_view comment = slice(*element, child.start, child.end);
        if (!attribute_value(start_tag_of(comment), "w:id")) continue;
        comments.push_back(read_comment(comment));
    }

    std::vector<CommentExtension> extensions;
    for (const CommentExSpan& span : parse_comments_extended(extended_text))
        if (auto extension = comment_extension(span.tag)) extensions.push_back(std::move(*extension));

    // The first comment carrying a paragraph id answers for it; failing that, the first
    // whose w:id is written there, as some writers name a reply's parent.
    const auto comment_with_para_id = [&](std::string_view para_id) -> const Comment* {
        for (const Comment& comment : comments)
            if (comment.para_id == para_id) return &comment;
        // Reached only after every comment failed on paragraph id, so a later paragraph id match
        // wins over an earlier w:id match.
        for (const Comment& comment : comments)
            if (comment.id == para_id) return &comment;
        return nullptr;
    };
    // Only `done` and `parent` change here, so the ids being searched and the pointers into the
    // vector stay valid.
    for (Comment& comment : comments) {
        if (!comment.para_id) continue;
        // With duplicate entries for one paragraph id, the first counts.
        const auto extension = std::ranges::find(extensions, *comment.para_id, &CommentExtension::para_id);
        if (extension == extensions.end()) continue;
        comment.done = extension->done;
        if (!extension->parent_para_id) continue;
        // Stores the parent's w:id, not its paragraph id. If the parent is not found, the comment
        // keeps its done state but reads as no reply.
        if (const Comment* parent = comment_with_para_id(*extension->parent_para_id)) comment.parent = parent->id;
    }
    return comments;
}

std::string related_part_text(const Package& package, std::string_view type) {
    const auto name = related_part_name(package, type);
    if (!name || !package.has_part(*name)) return {};
    return package.read_part_text(*name).value_or("");
}

std::vector<Comment> comments(const Document& document) {
    // Both texts are temporaries; the result may outlive them because Comment owns its strings.
    return parse_comments(related_part_text(document.package, comments_relationship_type()),
                          related_part_text(document.package, comments_extended_relationship_type));
}

}  // namespace docx
