/*
 * Rebuilds the text from what stands before and after the first matching element, with the
 * replacement set between them as given and not checked as markup.
 */
#include "docx/xml/replace_element.hpp"

#include "docx/xml/xml_elements.hpp"

namespace docx {

std::optional<std::string> replace_element(std::string_view text, std::string_view name, std::string_view replacement) {
    const auto span = find_element_span(text, name);
    if (!span) return std::nullopt;
    std::string out;
    out.reserve(text.size() - (span->end - span->start) + replacement.size());
    out.append(text.substr(0, span->start)).append(replacement).append(text.substr(span->end));
    return out;
}

}  // namespace docx
