#pragma once
// The bibliography sources part: a custom XML item of the package whose root is a
// Sources element of the bibliography namespace. Finding it through the main part's
// relationships, recognising its root, the citation styles it names, a new empty
// sources document, and storing one back (the first time as a new custom XML item
// with its properties part, relationships and content types).

#include <cstddef>
#include <expected>
#include <optional>
#include <string>
#include <string_view>

namespace docx {

class Package;

enum class CitationStyle { APA, MLA, Chicago, IEEE, AGLC };

// The three attribute values of a Sources root that stand for a style.
struct CitationStyleAttributes {
    std::string_view selected_style;
    std::string_view style_name;
    std::string_view version;
};

CitationStyleAttributes citation_style_attributes(CitationStyle style);

// Where the root lies in a sources document's text.
struct SourcesRoot {
    std::string prefix;  // the root's prefix with its colon ("b:"), or empty
    std::size_t start = 0;  // the root's "<"
    std::size_t end = 0;  // just past the root element (the text's end when unclosed)

    bool operator==(const SourcesRoot&) const = default;
};

// The root of a sources document: the first element, with the local name "Sources",
// in a text that mentions the bibliography namespace. None for any other text.
std::optional<SourcesRoot> find_sources_root(std::string_view text);

// Whether an element name is `local` in a sources document with that prefix: a name
// starting with the prefix is compared without it, any other name whole.
bool is_sources_name(std::string_view name, std::string_view prefix, std::string_view local);

// The style a sources root's start tag names through its StyleName and
// SelectedStyle attributes; APA when it names none.
CitationStyle style_of_sources_root(std::string_view root_start_tag);

// The part holding the sources: the first custom XML item related from the main part
// whose text is a sources document. Items that hold other data, cannot be read or
// lie outside the package are passed over.
std::optional<std::string> sources_part_name(const Package& package);

// The sources part's text, or a new empty APA sources document (not stored).
std::string sources_xml_or_new(const Package& package);

// Stores a whole sources document: under the sources part's name, or as a new
// custom XML item with its properties part (a new item id), its relationships, the
// content types and a relationship from the main part. Refused with the user's
// sentence, changing nothing, when a custom XML item of the main part is damaged
// (it may hold the sources, which must not be lost or shadowed) or the main part's
// relationships cannot take a new entry.
std::expected<void, std::string> write_sources_xml(Package& package, std::string_view text);

inline constexpr std::string_view kSourcesUnreadable = "The sources in this document could not be read.";

// A new random identifier: 32 uppercase hexadecimal digits in groups of 8, 4, 4, 4
// and 12 joined by "-". Fails only when the system's random source does.
std::expected<std::string, std::string> new_guid();

}  // namespace docx
