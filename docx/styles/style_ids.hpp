#pragma once
// Finding a style id in a styles part's text, as its w:styleId attribute is written.

#include <string>
#include <string_view>

namespace docx {

// `w:styleId="` with the escaped id and a closing quote: how the attribute of a style
// with this id reads in the part.
std::string style_id_attribute(std::string_view id);

// Whether a style with this id is present: its style_id_attribute anywhere in the text.
bool has_style_id(std::string_view styles_text, std::string_view id);

}  // namespace docx
