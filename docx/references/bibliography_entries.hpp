#pragma once
// The text of one bibliography entry for every citation style and kind of source, as
// pieces in which titles, journal names and some publishers are italic.

#include "docx/references/citations.hpp"

#include <cstddef>
#include <string>
#include <vector>

namespace docx {

// The entry's pieces, merged. The number is shown by IEEE only.
std::vector<CitationPiece> bibliography_entry(const Source& source, CitationStyle style, std::size_t number);

// "J. R." for John Ronald; parts split at blanks and hyphens, each first character
// upper-cased.
std::string name_initials(const Person& person);

// "Last, First Middle", or the last name alone.
std::string inverted_name(const Person& person);

// The author list of an entry in a style.
std::string entry_authors(std::string_view authors, CitationStyle style);

}  // namespace docx
