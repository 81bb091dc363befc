#pragma once
// The entries of the bibliography sources part: Source elements read into records
// with the part's citation style, listed with their places in the text, and new
// entries added with a generated tag and a fresh identifier.

#include "docx/references/sources_part.hpp"
#include "docx/xml/sort_orders.hpp"

#include <cstddef>
#include <expected>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace docx {

class Package;

// What kind of source an entry is. A statute is written as the type "Misc" with the
// medium "Statute"; any type text not listed here is kept as `Other` with its text.
struct SourceType {
    enum class Kind { Book, JournalArticle, Case, Statute, Report, InternetSite, Other };
    Kind kind = Kind::Book;
    std::string other;  // the type text of an `Other`

    bool operator==(const SourceType&) const = default;
};

struct Source {
    std::string tag;
    // A corporate name, or persons written "Last, First Middle" joined by "; ".
    std::string authors;
    std::string title;
    std::string year;
    std::string publisher;
    std::string city;
    std::string journal_name;
    std::string volume;
    std::string pages;
    std::string court;
    std::string url;
    SourceType source_type;

    bool operator==(const Source&) const = default;
};

struct ParsedSources {
    CitationStyle style = CitationStyle::APA;
    std::vector<Source> sources;
};

// One Source entry of a sources document: its tag (empty without one) and the byte
// offsets of the entry element in the whole text.
struct SourceTagSpan {
    std::string tag;
    std::size_t start = 0;
    std::size_t end = 0;

    bool operator==(const SourceTagSpan&) const = default;
};

struct SourcesIndex {
    std::string prefix;
    std::vector<SourceTagSpan> entries;
    std::size_t root_start = 0;
    std::size_t root_end = 0;
};

// The style and entries of a sources document; none when it has no sources root.
std::optional<ParsedSources> parse_sources_xml(std::string_view text);

// The entries and style of the package's sources part: none and APA when there is
// no sources part or it has no root.
std::vector<Source> sources(const Package& package);
CitationStyle citation_style(const Package& package);

std::optional<SourcesIndex> source_tags(std::string_view text);

// Adds a source to the sources part (making the part the first time) and gives the
// tag written: the source's own tag without white space, or one made from the first
// author (or title) and the year. Fails, changing nothing, with the user's sentence.
std::expected<std::string, std::string> save_source(Package& package, const Source& source);

inline constexpr std::string_view kSourceNeedsTitleOrAuthor = "A source needs a title or an author.";
inline constexpr std::string_view kSourceTagTaken = "Another source already has this tag.";

// The text without any Unicode white space.
std::string strip_whitespace(std::string_view text);

// The content of one element (from its "<" to its end) with entities decoded and
// white space trimmed; empty for a self-closing or unclosed start tag.
std::string trimmed_element_text(std::string_view element);

// The trimmed text of the first direct child of `element` whose name is `local` in a
// sources document with that prefix; empty when there is none.
std::string child_text(std::string_view element, std::string_view prefix, std::string_view local);

// A Person element with Last, First and Middle children for the non-blank names.
std::string person_xml(const Person& person, std::string_view prefix);

// The key the bibliography sorts by in every style but IEEE, compared by bytes: the
// lower-cased corporate author, else the first person's last name that is not empty,
// else the title, else the tag.
std::string bibliography_sort_key(const Source& source);

// Whether `a` goes before `b` by the ranks of their tags (IEEE numbering): a tag
// without a rank goes after every ranked one; an empty map keeps the order. A strict
// weak order.
bool compare_sources_by_rank(const std::unordered_map<std::string, std::size_t>& ranks, const Source& a,
                             const Source& b);

// The generated tag for a source, given the tags already taken.
std::string generated_source_tag(const Source& source, const std::vector<std::string>& taken);

}  // namespace docx
