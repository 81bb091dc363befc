/*
 * Cuts the inner text out of a control's w:sdtContent, wraps it as a small document and parses
 * that, so offsets in the resulting body refer to the wrapped copy and not to the control.
 */
#include "docx/body/content_controls.hpp"

#include "docx/body/table.hpp"
#include "docx/xml/lexer.hpp"

namespace docx {

std::optional<Body> content_control_body(std::string_view sdt_xml) {
    constexpr std::string_view kClose = "</w:sdtContent>";
    std::string_view inner;  // stays empty for a control without content
    if (const auto content = find_child_element(sdt_xml, "w:sdtContent")) {
        const std::string_view element = sdt_xml.substr(content->start, content->end - content->start);
        const std::size_t open_end = element.find('>');
        if (open_end == std::string_view::npos) return std::nullopt;
        if (element[open_end - 1] != '/') {
            // The size test refuses a text too short for both tags, before the subtraction below
            // could wrap.
            if (!element.ends_with(kClose) || open_end + 1 > element.size() - kClose.size()) return std::nullopt;
            inner = element.substr(open_end + 1, element.size() - kClose.size() - open_end - 1);
        }
    }
    auto body = parse_body(fragment_document(inner), 0);
    if (!body) return std::nullopt;
    return std::move(*body);
}

}  // namespace docx
