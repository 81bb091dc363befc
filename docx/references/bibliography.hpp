#pragma once
// The bibliography block (one paragraph per source, AGLC grouped under lettered
// headings) and the update that rewrites every citation result and every top-level
// bibliography after the sources or the style changed.

#include "docx/references/citations.hpp"
#include "docx/references/field_blocks.hpp"

#include <expected>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace docx {

struct Document;

inline constexpr std::string_view kNoSources = "There are no sources in the current document.";
inline constexpr std::string_view kCitationsNotUpdated = "The citations and the bibliography could not be updated.";

// The sources in bibliography order: IEEE by citation number, every other style by
// bibliography_sort_key (ties keep the order of the sources part).
std::vector<Source> bibliography_order(std::span<const Source> sources, CitationStyle style,
                                       std::span<const std::string> cited);

// The entry paragraphs (empty without sources).
std::vector<FieldBlockParagraph> bibliography_paragraphs(std::span<const Source> sources, CitationStyle style,
                                                         std::span<const std::string> cited);

// Rewrites every citation result that is not locked and holds no other field, and
// rebuilds every bibliography that is not inside another field, in one edit of the
// body. True when the body changed, false when every result was already current; the
// user's sentence, with the body as it was, when the edited text does not parse.
std::expected<bool, std::string> update_citations_and_bibliography(Document& document);

}  // namespace docx
