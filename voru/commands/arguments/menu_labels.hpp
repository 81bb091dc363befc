#pragma once
// The labels of the wrapping and citation-style menus, which are the arguments their
// commands take, turned into the values the editor takes. A label must match whole,
// letter case included.

#include "docx/drawings/drawing_props.hpp"
#include "docx/references/sources_part.hpp"

#include <optional>
#include <string_view>

namespace voru {

std::optional<docx::CitationStyle> citation_style_from_label(std::string_view label);
// The style's name in the menu: "APA", "MLA", "Chicago", "IEEE" or "AGLC".
std::string_view citation_style_label(docx::CitationStyle style);
std::optional<docx::TextWrap> text_wrapping_from_label(std::string_view label);

}  // namespace voru
