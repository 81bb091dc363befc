/*
 * Finds, writes and removes bookmark markers, and builds fields that refer to them. Listing and
 * deleting scan the serialised XML, while reading a bookmark's text works on blocks and character
 * offsets. Only a start marker carries the name, so its end is found through the shared w:id. A
 * cross-reference first checks that the name is listed, then gathers the text to show, and changes
 * the body only in its last call.
 */
#include "docx/references/bookmarks.hpp"

#include "docx/body/block_text.hpp"
#include "docx/body/raw_runs.hpp"
#include "docx/document/document.hpp"
#include "docx/fields/field_instructions.hpp"
#include "docx/fields/field_update.hpp"
#include "docx/xml/ascii_case.hpp"
#include "docx/xml/entities.hpp"
#include "docx/xml/fragments.hpp"
#include "docx/xml/lexer.hpp"
#include "docx/xml/npos.hpp"
#include "docx/xml/utf8.hpp"

#include <algorithm>

namespace docx {
namespace {

// A start marker's name, decoded, when the tag is a w:bookmarkStart that has one.
std::optional<std::string> start_marker_name(std::string_view tag) {
    if (!starts_with_tag(tag, "w:bookmarkStart")) return std::nullopt;
    const auto name = attribute_value(tag, "w:name");
    if (!name) return std::nullopt;
    return unescape_xml(*name);
}

// The text of the bookmark named `name` in the body's paragraphs: from its start
// marker's run to the first end marker with the same w:id (or, when the start has
// none, an end without one). Empty when either marker is not found among the raw runs.
std::string bookmarked_text(std::span<const BlockPtr> blocks, std::string_view name) {
    std::optional<Pos> start;
    std::optional<std::string_view> start_id;
    for (std::size_t b = 0; b < blocks.size(); ++b) {
        for (const RawRun& run : raw_runs_with_offsets(blocks, b)) {
            const std::string_view xml = trim_white_space(run.xml);
            if (!start) {
                // An unnamed marker or any other run yields no name, which never equals the wanted
                // one, even when that is empty. The first match fixes the start.
                if (start_marker_name(xml) == name) {
                    start = Pos{b, run.offset};
                    start_id = attribute_value(tag_at(xml, 0), "w:id");
                }
                // End markers met before the start are passed over, even with the right w:id; the
                // search for the end begins with the next run.
                continue;
            }
            if (starts_with_tag(xml, "w:bookmarkEnd") && attribute_value(tag_at(xml, 0), "w:id") == start_id)
                return blocks_text_between(blocks, *start, Pos{b, run.offset});
        }
    }
    return {};
}

// A bookmark name as a field argument: unchanged when it is one plain word, quoted
// when blanks, quotes or backslashes would change what the instruction says.
std::string name_argument(std::string_view name) {
    bool plain = true;
    // Steps by character, not byte, so a blank outside ASCII is recognised too. The loop stops at
    // the first character that needs quoting.
    for (std::size_t at = 0; at < name.size() && plain;) {
        const char32_t c = next_char_or_replacement(name, at);
        plain = !is_white_space(c) && c != U'"' && c != U'\\';
    }
    // "Fig1" stays as it is and "Fig 1" is quoted. An empty name is quoted as well, since bare it
    // would leave the instruction without an argument.
    return plain && !name.empty() ? std::string(name) : quote_field_argument(name);
}

}  // namespace

std::vector<Bookmark> list_bookmarks(std::string_view xml) {
    std::vector<Bookmark> out;
    for (std::size_t lt = xml.find("<w:bookmarkStart"); lt != npos; lt = xml.find("<w:bookmarkStart", lt)) {
        const std::string_view tag = tag_at(xml, lt);
        // Moves past the whole tag before any test, so a marker without a name or id can't stall
        // the loop.
        lt += tag.size();
        const auto id = attribute_value(tag, "w:id");
        auto name = start_marker_name(tag);
        if (name && id) out.push_back({std::move(*name), std::string(*id)});
    }
    return out;
}

std::string bookmark_start_xml(std::uint32_t id, std::string_view name) {
    std::string xml = R"(<w:bookmarkStart w:id=")";
    // The name is escaped for an attribute, the reverse of the decoding in start_marker_name.
    xml.append(std::to_string(id)).append(R"(" w:name=")").append(escape_xml_attribute(name)).append(R"("/>)");
    return xml;
}

bool delete_bookmark(Document& document, std::string_view name) {
    const std::string xml = document.body.to_xml();
    const std::vector<Bookmark> bookmarks = list_bookmarks(xml);
    const auto found = std::ranges::find_if(
        bookmarks, [&](const Bookmark& bookmark) { return equal_ignoring_ascii_case(bookmark.name, name); });
    if (found == bookmarks.end()) return false;
    // An end tag is matched by id alone because it has no name. A start tag must match in both, so
    // other elements with the same w:id, and starts with another name, stay in place.
    const auto is_marker = [&](std::string_view tag) {
        if (starts_with_tag(tag, "w:bookmarkEnd")) return attribute_value(tag, "w:id") == found->id;
        return attribute_value(tag, "w:id") == found->id && start_marker_name(tag) == found->name;
    };
    std::string out;
    out.reserve(xml.size());
    // Marks how far the source text has been dealt with. Everything between two removed tags is
    // copied in one stretch, and the rest after the loop.
    std::size_t copied = 0;
    for (std::size_t lt = xml.find('<'); lt != npos; lt = xml.find('<', lt)) {
        const std::string_view tag = tag_at(xml, lt);
        if (is_marker(tag)) {
            out.append(xml, copied, lt - copied);
            copied = lt + tag.size();
        }
        lt += tag.size();
    }
    out.append(xml, copied);
    return document.body.adopt_xml(out);
}

std::string blocks_text_between(std::span<const BlockPtr> blocks, Pos a, Pos b) {
    // minmax returns references to a and b, which are parameters and so live for the whole call.
    const auto [first, second] = std::minmax(a, b);
    if (blocks.empty() || first.block >= blocks.size()) return {};
    // When the second place lies past the last block, no block index equals it below, so the last
    // block is taken to its end.
    const std::size_t last = std::min(second.block, blocks.size() - 1);
    std::string out;
    for (std::size_t i = first.block; i <= last; ++i) {
        const std::string text = block_text(*blocks[i]);
        const std::size_t n = char_count(text);
        // Offsets count characters and are clamped to the block's length. From block 0 offset 2 to
        // block 1 offset 1, the texts "abcd" and "efg" give "cd", a line feed and "e".
        const std::size_t from = i == first.block ? std::min(first.at, n) : 0;
        const std::size_t to = i == second.block ? std::min(second.at, n) : n;
        // The line feed is added before the test for an empty slice, so an empty block still
        // contributes its line.
        if (i > first.block) out.push_back('\n');
        if (to <= from) continue;
        const std::size_t start = byte_offset_of_char(text, from);
        out.append(text, start, byte_offset_of_char(text, to) - start);
    }
    return out;
}

std::optional<std::pair<std::size_t, std::size_t>> insert_cross_reference(Document& document, std::size_t block,
                                                                          std::size_t offset, std::string_view name,
                                                                          bool page,
                                                                          std::optional<std::string_view> page_text) {
    const std::vector<Bookmark> bookmarks = list_bookmarks(document.body.to_xml());
    // Checked before anything is inserted, so an unknown name leaves the body as it was.
    if (std::ranges::none_of(bookmarks, [&](const Bookmark& bookmark) { return bookmark.name == name; }))
        return std::nullopt;
    const std::string result = page ? std::string(page_text.value_or("")) : bookmarked_text(document.body.blocks, name);
    std::string instruction = page ? "PAGEREF " : "REF ";
    // The \h switch makes the field a link to the bookmark.
    instruction.append(name_argument(name)).append(" \\h");
    // Only a PAGEREF without page text is marked for update; a REF with empty text is not.
    const std::string field = complex_field_xml(instruction, result, "", page && result.empty());
    return Body::insert_run_xml(document.body.blocks, block, offset, field);
}

}  // namespace docx
