/*
 * Adds comments and replies to a document and sets their done state, by editing the XML text of
 * two parts: one holds the comment content, the other an entry per comment with its parent and
 * done flag. The two are linked by the id of a comment's last paragraph. A reply is an ordinary
 * new comment whose entry names a parent. New texts are built in full as strings first and written
 * to the package last. The body is only read here: the caller gets the range and reference marks
 * back and has to place them.
 */
#include "docx/review/comment_writing.hpp"

#include "docx/document/document.hpp"
#include "docx/document/w_ids.hpp"
#include "docx/package/related_parts.hpp"
#include "docx/review/comments.hpp"
#include "docx/xml/namespaces.hpp"
#include "docx/xml/part_prefixes.hpp"
#include "docx/xml/root_element.hpp"
#include "docx/xml/utf8.hpp"
#include "docx/xml/xml_elements.hpp"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace docx {

namespace {

constexpr std::string_view declaration = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n";
constexpr std::string_view unknown_comments =
    "The comments part of this document is not in a form this program can edit, so it was left unchanged.";
constexpr std::string_view unknown_comments_extended =
    "The comment status part of this document is not in a form this program can edit, so it was left unchanged.";

// An id read as written, written back as a safe attribute value (unchanged for any id
// a well-formed part holds).
std::string id_attribute(std::string_view id) { return escape_xml_attribute(decode_attribute_value(id)); }

// The mc:Ignorable list may only name prefixes declared in scope, so w14 and mc are declared on
// the same root. It lets a reader that does not know w14 skip the paragraph id attributes.
std::string new_comments_part() {
    std::string text(declaration);
    text.append("<w:comments")
        .append(namespace_declarations({{"w", wordprocessingml_namespace},
                                        {"w14", wordml_2010_namespace},
                                        {"mc", markup_compatibility_namespace}}))
        .append(" mc:Ignorable=\"w14\"></w:comments>");
    return text;
}

std::string new_comments_ex_part() {
    std::string text(declaration);
    text.append("<w15:commentsEx")
        .append(namespace_declarations({{"w15", wordml_2012_namespace}, {"mc", markup_compatibility_namespace}}))
        .append(" mc:Ignorable=\"w15\"></w15:commentsEx>");
    return text;
}

// The comments text with a new last comment, the root declaring w14 first; none when
// an existing part's root is not a comments element this program can extend.
std::optional<std::string> with_comment(std::string_view stored, std::string_view comment_xml) {
    std::string text = stored.empty() ? new_comments_part() : std::string(stored);
    const auto prefixes = main_prefixes(text, "comments");
    if (!prefixes) return std::nullopt;
    const std::string root = element_name_in(*prefixes, "w:comments");
    // The new paragraphs carry w14 attributes, and an undeclared prefix would make the part
    // malformed. The declaration goes right behind the root's name: one byte for the opening
    // bracket plus the name, so 11 bytes after the start for w:comments. The name is taken in the
    // part's own prefix, which need not be w.
    if (text.find("xmlns:w14=") == std::string::npos) {
        const std::size_t start = root_element_start(text).value_or(0);
        text.insert(start + 1 + root.size(), namespace_declarations({{"w14", wordml_2010_namespace}}));
    }
    const auto fragment = fragment_in(*prefixes, comment_xml);
    if (!fragment) return std::nullopt;
    std::string changed = append_child_xml(text, root, *fragment);
    if (changed == text) return std::nullopt;  // the root is not closed
    return changed;
}

// Fills the digits from the right, four bits at a time, and keeps leading zeros: 0x1A2B gives
// 00001A2B.
std::string hex8(std::uint32_t value) {
    std::string out(8, '0');
    for (std::size_t i = 8; i-- > 0; value >>= 4) out[i] = "0123456789ABCDEF"[value & 0xF];
    return out;
}

// FNV-1a over the bytes of the key, relying on unsigned wraparound. The top bit is then cleared
// and 0 replaced by 1, because a paragraph id has to be above 0 and below 0x80000000.
std::uint32_t fnv1a_31(std::string_view key) {
    std::uint32_t h = 2166136261u;
    for (const char c : key) {
        h ^= static_cast<unsigned char>(c);
        h *= 16777619u;
    }
    h &= 0x7FFFFFFFu;
    return h == 0 ? 1 : h;
}

// A paragraph id for line `line` of the comment that no attribute value in `texts`
// or the ids already chosen (`chosen`, written `="{id}"`) has.
std::string paragraph_id(std::string_view key, std::initializer_list<std::string_view> texts,
                         const std::string& chosen) {
    constexpr std::uint32_t top = 0x7FFFFFFEu;  // 2^31 - 2
    std::uint32_t h = fnv1a_31(key);
    for (;;) {
        const std::string candidate = hex8(h);
        const std::string quoted = "=\"" + candidate + "\"";
        bool taken = chosen.find(quoted) != std::string::npos;
        for (const std::string_view text : texts) taken = taken || text.find(quoted) != std::string_view::npos;
        if (!taken) return candidate;
        // A taken id moves on to the next number, and the top of the range wraps to 1, so 0 is
        // never tried. Nothing here is random: the same key and texts give the same id again.
        h = h >= top ? 1 : h + 1;
    }
}

// Returns at least one line, so callers may use back() on what they derive from it. Empty text
// gives one empty line, and "a\r\nb\n" gives "a", "b" and "". The views point into the argument,
// which must outlive them.
std::vector<std::string_view> comment_lines(std::string_view text) {
    std::vector<std::string_view> lines;
    for (;;) {
        const std::size_t lf = text.find('\n');
        std::string_view line = text.substr(0, lf);
        while (line.ends_with('\r')) line.remove_suffix(1);
        lines.push_back(line);
        if (lf == std::string_view::npos) return lines;
        text.remove_prefix(lf + 1);
    }
}

std::string comment_paragraph(std::string_view para_id, std::string_view line, bool first) {
    std::string p = "<w:p w14:paraId=\"" + std::string(para_id) +
                    R"(" w14:textId="77777777"><w:pPr><w:pStyle w:val="CommentText"/></w:pPr>)";
    if (first) p.append(R"(<w:r><w:rPr><w:rStyle w:val="CommentReference"/></w:rPr><w:annotationRef/></w:r>)");
    if (!line.empty()) {
        std::size_t at = 0;
        // Without xml:space="preserve", a reader may drop blanks at either end of the text. An
        // empty line never gets here and becomes a paragraph without a text run.
        const bool edge_blank = is_white_space(next_char_or_replacement(line, at)) || is_white_space(last_char(line));
        p.append("<w:r><w:t").append(edge_blank ? R"( xml:space="preserve")" : "").append(">");
        p.append(escape_xml_text(line)).append("</w:t></w:r>");
    }
    p.append("</w:p>");
    return p;
}

// An unchanged text means the entry found no place to go, and this is turned into an error so that
// the comment is not stored without its entry.
std::expected<std::string, std::string> append_entry(std::string_view text, std::string_view entry) {
    std::string changed = append_child_xml(text, "w15:commentsEx", entry);
    if (changed == text) return std::unexpected(std::string(unknown_comments_extended));
    return changed;
}

bool has_entry(std::string_view text, std::string_view para_id) {
    for (const CommentExSpan& span : parse_comments_extended(text))
        if (const auto extension = comment_extension(span.tag); extension && extension->para_id == para_id) return true;
    return false;
}

}  // namespace

// Keeps a text that already has the root and starts a new part from a blank one. Any other content
// gives none, so that a part in an unknown form is not overwritten.
std::optional<std::string> ensure_comments_ex_root(std::string_view text) {
    if (find_element_span(text, "w15:commentsEx")) return std::string(text);
    if (trim_white_space(text).empty()) return new_comments_ex_part();
    return std::nullopt;
}

std::expected<std::string, std::string> append_comment_ex(std::string_view text, std::string_view para_id,
                                                          std::optional<std::string_view> parent_para_id) {
    auto base = ensure_comments_ex_root(text);
    if (!base) return std::unexpected(std::string(unknown_comments_extended));
    std::string out = std::move(*base);
    // A parent without an entry gets one first, marked not done, so that the reply's paraIdParent
    // has something to refer to. On an empty part, replying with 0000000B to 0000000A writes two
    // entries: 0000000A, then 0000000B with 0000000A as its parent.
    if (parent_para_id && !has_entry(out, *parent_para_id)) {
        auto with_parent =
            append_entry(out, R"(<w15:commentEx w15:paraId=")" + id_attribute(*parent_para_id) + R"(" w15:done="0"/>)");
        if (!with_parent) return with_parent;
        out = std::move(*with_parent);
    }
    const std::string parent =
        parent_para_id ? R"( w15:paraIdParent=")" + id_attribute(*parent_para_id) + "\"" : std::string();
    return append_entry(
        out, R"(<w15:commentEx w15:paraId=")" + id_attribute(para_id) + "\"" + parent + R"( w15:done="0"/>)");
}

std::expected<std::string, std::string> set_comment_done_xml(std::string_view text, std::string_view para_id,
                                                             bool done) {
    auto base = ensure_comments_ex_root(text);
    if (!base) return std::unexpected(std::string(unknown_comments_extended));
    const std::string& out = *base;
    const std::string_view v = done ? "1" : "0";
    for (const CommentExSpan& span : parse_comments_extended(out)) {
        const auto extension = comment_extension(span.tag);
        if (!extension || extension->para_id != para_id) continue;
        const std::string_view tag = span.tag;
        std::string new_tag;
        constexpr std::string_view attribute = " w15:done=\"";
        // Only the value between the quotes is replaced, so a parent link and other attributes in
        // the tag stay as they were. The first entry with the id is changed, and the text around
        // it is copied byte for byte.
        if (const std::size_t at = tag.find(attribute); at != std::string_view::npos) {
            const std::size_t value = at + attribute.size();
            const std::size_t quote = tag.find('"', value);
            new_tag.append(tag.substr(0, value)).append(v);
            if (quote != std::string_view::npos) new_tag.append(tag.substr(quote));
        } else {
            // With no flag in the tag, one is put in front of the closing "/>" or ">". Blanks
            // before the close are dropped, as the new attribute brings its own leading space.
            const std::size_t cut = tag.ends_with("/>") ? tag.size() - 2 : tag.size() - 1;
            std::string_view before = tag.substr(0, cut);
            while (!before.empty() && is_xml_space(before.back())) before.remove_suffix(1);
            new_tag.append(before).append(R"( w15:done=")").append(v).append("\"").append(tag.substr(cut));
        }
        const std::size_t start = span.start;
        std::string changed(out.substr(0, start));
        changed.append(new_tag).append(out.substr(start + tag.size()));
        return changed;
    }
    return append_entry(
        out, R"(<w15:commentEx w15:paraId=")" + id_attribute(para_id) + R"(" w15:done=")" + std::string(v) + "\"/>");
}

std::expected<CommentInsert, std::string> add_comment(Document& document, const NewComment& comment,
                                                      std::optional<std::string_view> parent_para_id) {
    Package& package = document.package;
    const std::string comments_type = comments_relationship_type();
    const std::string body_xml = document.body.to_xml();
    const std::string stored_comments = related_part_text(package, comments_type);
    // next_free_w_id reads "w:id" as written; a comments part in another prefix is
    // checked through its parsed comments too.
    std::uint32_t free_id = next_free_w_id(package, body_xml);
    // The check starts over after each step, so with 3 and 4 in use a candidate of 3 ends at 5.
    const std::vector<Comment> existing = parse_comments(stored_comments, "");
    while (std::ranges::any_of(existing, [&](const Comment& c) { return c.id == std::to_string(free_id); })) ++free_id;
    const std::string id = std::to_string(free_id);
    const std::string stored_extended = related_part_text(package, comments_extended_relationship_type);

    // Paragraph ids are chosen against the comments text as it will be extended, so
    // they are computed with the root prepared but before the comment is added.
    const std::vector<std::string_view> lines = comment_lines(comment.text);
    // Holds the ids given to earlier lines of this comment in the quoted form that paragraph_id
    // searches for. They are in neither text yet, so two lines could otherwise get the same id.
    std::string chosen;
    std::vector<std::string> para_ids;
    const std::string prepared = stored_comments.empty() ? new_comments_part() : stored_comments;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string key =
            id + "|" + std::string(comment.author) + "|" + std::string(comment.date) + "|" + std::to_string(i);
        para_ids.push_back(paragraph_id(key, {body_xml, prepared}, chosen));
        chosen.append("=\"").append(para_ids.back()).append("\"");
    }
    std::string paragraphs;
    for (std::size_t i = 0; i < lines.size(); ++i) paragraphs.append(comment_paragraph(para_ids[i], lines[i], i == 0));
    const std::string element = R"(<w:comment w:id=")" + id + R"(" w:author=")" + escape_xml_attribute(comment.author) +
                                R"(" w:date=")" + escape_xml_attribute(comment.date) + R"(" w:initials=")" +
                                escape_xml_attribute(comment.initials) + "\">" + paragraphs + "</w:comment>";

    const auto comments_text = with_comment(stored_comments, element);
    if (!comments_text) return std::unexpected(std::string(unknown_comments));
    // A comment is known in the extended part by its last paragraph: with three lines, the entry
    // uses the third id. The same id is returned to the caller below.
    auto extended_text = append_comment_ex(stored_extended, para_ids.back(), parent_para_id);
    if (!extended_text) return std::unexpected(extended_text.error());

    // Both parts are checked before either is stored, so a refusal changes nothing.
    const std::pair<std::string_view, std::string_view> targets[] = {
        {comments_type, "comments"}, {comments_extended_relationship_type, "commentsEx"}};
    // Only parts that already exist are checked here.
    for (const auto& [type, root] : targets)
        if (const auto name = related_part_name(package, type); name && package.has_part(*name))
            if (auto checked = check_related_part_target(package, *name, root); !checked)
                return std::unexpected(checked.error());
    if (auto written = write_related_part(package, comments_type, "comments.xml", comments_content_type, *comments_text,
                                          "comments");
        !written)
        return std::unexpected(written.error());
    if (auto written = write_related_part(package, comments_extended_relationship_type, "commentsExtended.xml",
                                          comments_extended_content_type, *extended_text, "commentsEx");
        !written)
        return std::unexpected(written.error());

    // The range marks go around the commented text, and the run with the reference follows the
    // range end. All three must keep the same id, or the body no longer points to the stored
    // comment.
    return CommentInsert{
        id, R"(<w:commentRangeStart w:id=")" + id + "\"/>", R"(<w:commentRangeEnd w:id=")" + id + "\"/>",
        R"(<w:r><w:rPr><w:rStyle w:val="CommentReference"/></w:rPr><w:commentReference w:id=")" + id + "\"/></w:r>",
        para_ids.back()};
}

// The result has two levels. An empty optional means there is no comment with this id, or it has
// no paragraph id a reply could refer to. An error inside it means the comment was found but the
// reply could not be stored.
std::optional<std::expected<CommentInsert, std::string>> reply_to_comment(Document& document, std::string_view id,
                                                                          const NewComment& reply) {
    for (const Comment& comment : comments(document)) {
        if (comment.id != id) continue;
        if (!comment.para_id) return std::nullopt;
        return add_comment(document, reply, *comment.para_id);
    }
    return std::nullopt;
}

// Expects the paragraph id that stands for the comment, as returned in CommentInsert, and not its
// w:id. If no entry has it, one is added with the requested state, so a comment without an entry
// can be marked too.
std::expected<void, std::string> set_comment_done(Document& document, std::string_view para_id, bool done) {
    auto text =
        set_comment_done_xml(related_part_text(document.package, comments_extended_relationship_type), para_id, done);
    if (!text) return std::unexpected(text.error());
    auto written = write_related_part(document.package, comments_extended_relationship_type, "commentsExtended.xml",
                                      comments_extended_content_type, *text, "commentsEx");
    if (!written) return std::unexpected(written.error());
    return {};
}

}  // namespace docx
