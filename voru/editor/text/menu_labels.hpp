#pragma once
// The menu labels the picture, layout, citation-style and document-property menus
// show, turned back into the values their commands take. A label must match whole,
// letter case included.

#include "docx/drawings/drawing_props.hpp"
#include "docx/references/sources_part.hpp"

#include <cstddef>
#include <optional>
#include <string_view>

namespace voru {

inline constexpr std::string_view kDocumentPropertyPrefix = "Document property: ";

std::optional<docx::CitationStyle> citation_style_from_label(std::string_view label);
// The style's name in the menu: "APA", "MLA", "Chicago", "IEEE" or "AGLC".
std::string_view citation_style_label(docx::CitationStyle style);
// The index of a core or extended property: 0 "Title" to 10 "Manager".
std::optional<std::size_t> document_property_from_label(std::string_view label);
std::optional<docx::TextWrap> text_wrapping_from_label(std::string_view label);
// The label without every leading "Document property: ".
std::string_view strip_document_property_prefix(std::string_view label);

}  // namespace voru
