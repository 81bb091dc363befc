#pragma once
// Hyperlinks as a paragraph holds them: a w:hyperlink element (a relationship id or
// a w:anchor), a w:fldSimple HYPERLINK field or a complex HYPERLINK field, all kept as
// raw run XML. Links are only read and written here; nothing follows them.

#include <cstddef>
#include <cstdint>
#include <expected>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace docx {

struct Document;

enum class LinkTargetKind : std::uint8_t {
    RelationshipId,  // r:id of a w:hyperlink: look the target up in the main part's relationships
    Address,  // the address argument of a HYPERLINK field
    Anchor,  // a bookmark name
};

struct LinkTarget {
    LinkTargetKind kind = LinkTargetKind::Address;
    std::string text;  // entity references decoded

    bool operator==(const LinkTarget&) const = default;
};

struct HyperlinkInfo {
    LinkTarget target;
    std::string text;  // the plain display text, possibly empty

    bool operator==(const HyperlinkInfo&) const = default;
};

// The link one raw run's XML holds, or none when it holds no link. A w:hyperlink with
// an r:id gives that id even when it also has a w:anchor.
std::optional<HyperlinkInfo> hyperlink_runs(std::string_view fragment);

// The target of a HYPERLINK instruction: the word after the first "\l" as an anchor,
// else the first word after the name that is no switch as the address. Words are
// split at white space; a double-quoted word runs to the next double quote, and there
// is no escape character. Switch values are not told from arguments. None when the
// instruction is no HYPERLINK or names no target.
std::optional<LinkTarget> parse_hyperlink_instruction(std::string_view instruction);

// The XML between the separate and the end marker of the fragment's first outermost
// complex field (empty when both lie in one element), or none when that field has no
// separate marker or no field closes. Field names are not looked at.
std::optional<std::string_view> complex_field_result_xml(std::string_view fragment);

// Inserts a w:hyperlink to bookmark `bookmark` at a character offset of paragraph
// `block`, shown as `text` (the bookmark name when the text is blank) in the
// Hyperlink character style, which is added when missing. The character range the
// link occupies, or none when the block is no paragraph. No undo step is pushed.
std::optional<std::pair<std::size_t, std::size_t>> insert_anchor_link(Document& document, std::size_t block,
                                                                      std::size_t offset, std::string_view bookmark,
                                                                      std::string_view text);

// Inserts a w:hyperlink to the external address `target` at a character offset of
// paragraph `block`, shown as `text` (the target when the text is blank) in the
// Hyperlink character style. The link goes through a hyperlink relationship of the
// main part: one with exactly this target is reused, else one is added with the first
// free id; the main part gets the relationships prefix declared when it lacks it. The
// character range the link occupies; none when the block is no paragraph; the user's
// sentence when the relationships part cannot take the new relationship (nothing
// changes then). The target is stored as given: callers check its scheme. No undo
// step is pushed.
std::optional<std::expected<std::pair<std::size_t, std::size_t>, std::string>> insert_external_link(
    Document& document, std::size_t block, std::size_t offset, std::string_view target, std::string_view text);

}  // namespace docx
