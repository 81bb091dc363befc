#pragma once
// Citations: CITATION fields naming a source by its tag, the order in which the text
// cites sources, and the text of a citation's result in each style, built as pieces
// of text that are italic or not. The small text operations here are shared with the
// bibliography entries.

#include "docx/references/sources.hpp"
#include "docx/xml/sort_orders.hpp"

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace docx {

struct CitationPiece {
    std::string text;
    bool italic = false;

    bool operator==(const CitationPiece&) const = default;
};

// A piece while an entry is built: absent when an optional part does not apply.
using MaybePiece = std::optional<CitationPiece>;

using CitationNumbers = std::unordered_map<std::string, std::size_t>;

// The first argument of every CITATION field of a document text, in field order.
std::vector<std::string> cited_source_tags(std::string_view xml);

// Numbers from 1: the cited tags that some source has, in order of first citation,
// then the other sources' tags in list order.
CitationNumbers citation_numbers(std::span<const Source> sources, std::span<const std::string> cited);

// The pieces of a citation's result, merged.
std::vector<CitationPiece> format_citation(const Source& source, CitationStyle style, std::size_t number,
                                           std::string_view page);

// The author text of a citation: a corporate name as it is, else the persons' last
// names in the style's short form.
std::string citation_authors(std::string_view authors, CitationStyle style);

// One run per piece, the italic ones with w:i set in the base run properties.
std::string italic_pieces_runs(std::span<const CitationPiece> pieces, std::string_view base_rpr);

// Drops absent and empty pieces and joins neighbours of the same kind.
std::vector<CitationPiece> merge_pieces(std::span<const MaybePiece> pieces);

CitationPiece plain_piece(std::string text);
CitationPiece italic_piece(std::string text);

// The texts that are not blank, joined (untrimmed) with the separator.
std::string join_nonblank(std::span<const std::string> texts, std::string_view separator);
// "a", "a and b", "a, b and c" (with the Oxford comma "a, b, and c").
std::string join_names(std::span<const std::string> names, bool oxford_comma);
// First, middle and last names in that order.
std::string natural_name(const Person& person);
std::string year_or_nd(std::string_view year);
// The title, followed by the year unless the title already ends with it.
std::string title_with_year(std::string_view title, std::string_view year);
// The pages text up to its first blank, comma, hyphen or en dash.
std::string first_page(std::string_view pages);
// A case's report reference: "(year) volume journal page", "[year] journal page" or
// "[year] court pages".
std::string law_report_citation(const Source& source);
// A note-style entry of a source that is neither a case nor a statute.
std::vector<MaybePiece> aglc_note_entry(const Source& source, std::string_view authors);

// The persons of an author list that have a last name.
std::vector<Person> named_persons(const AuthorList& authors);

}  // namespace docx
