/*
 * Looks for a style id by plain text search; the closing quote keeps "Heading1" from matching
 * inside "Heading10".
 */
#include "docx/styles/style_ids.hpp"

#include "docx/xml/lexer.hpp"

namespace docx {

std::string style_id_attribute(std::string_view id) {
    std::string out = "w:styleId=\"";
    out.append(escape_xml_attribute(id)).append("\"");
    return out;
}

bool has_style_id(std::string_view styles_text, std::string_view id) {
    return styles_text.find(style_id_attribute(id)) != std::string_view::npos;
}

}  // namespace docx
