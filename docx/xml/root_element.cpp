/*
 * Finds the root of an XML text by scanning its markup and splices one child into it, without
 * building a tree. The name is found from the offset, and the insertion uses both: its cuts are
 * offsets into the one unmodified input, and the result is put together in a separate string. A
 * step that fails gives none, so no half-edited text is returned.
 */
#include "docx/xml/root_element.hpp"

#include "docx/xml/lexer.hpp"

namespace docx {

namespace {

bool ends_tag_name(char c) { return is_xml_space(c) || c == '/' || c == '>'; }

}  // namespace

std::optional<std::size_t> root_element_start(std::string_view text) {
    std::size_t at = text.find('<');
    while (at != std::string_view::npos && at + 1 < text.size()) {
        const char next = text[at + 1];
        if (next != '?' && next != '!') return at;
        // A comment is told apart from other "<!" markup because it may hold ">" characters of its
        // own: "<!-- a > b -->" has to be skipped to its "-->".
        const std::string_view close = next == '?' ? "?>" : text.substr(at, 4) == "<!--" ? "-->" : ">";
        const std::size_t end = text.find(close, at + 2);
        if (end == std::string_view::npos) return std::nullopt;
        at = text.find('<', end + close.size());
    }
    return std::nullopt;
}

std::optional<std::string_view> root_element_name(std::string_view text) {
    const auto start = root_element_start(text);
    if (!start) return std::nullopt;
    std::size_t name_end = *start + 1;
    while (name_end < text.size() && !ends_tag_name(text[name_end])) ++name_end;
    return text.substr(*start + 1, name_end - *start - 1);
}

std::string_view local_name(std::string_view name) {
    const std::size_t colon = name.find(':');
    return colon == std::string_view::npos ? name : name.substr(colon + 1);
}

std::optional<std::string> insert_root_child(std::string_view text, std::string_view root_local_name,
                                             std::string_view child_local_name, std::string_view attributes,
                                             ChildPlace place) {
    const auto start = root_element_start(text);
    const auto root_name = root_element_name(text);
    if (!start || !root_name) return std::nullopt;
    const std::string_view name = *root_name;
    const std::size_t name_end = *start + 1 + name.size();
    const std::size_t gt = text.find('>', name_end);
    if (local_name(name) != root_local_name || gt == std::string_view::npos) return std::nullopt;
    std::string child = "<";
    // The check above made root_local_name the tail of name, so cutting off its length leaves the
    // prefix with its colon: "ct:Types" less "Types" is "ct:", and a bare "Types" leaves nothing.
    child.append(name.substr(0, name.size() - root_local_name.size())).append(child_local_name);
    child.append(attributes).append("/>");

    std::string out;
    out.reserve(text.size() + child.size() + name.size() + 3);
    if (text[gt - 1] == '/') {
        // "<Types .../>" becomes "<Types ...>child</Types>".
        std::size_t tag_end = gt - 1;
        while (tag_end > name_end && is_xml_space(text[tag_end - 1])) --tag_end;
        out.append(text.substr(0, tag_end)).append(">").append(child).append("</").append(name).append(">");
        out.append(text.substr(gt + 1));
        return out;
    }
    std::size_t at = gt + 1;
    if (place == ChildPlace::Last) {
        std::string closing = "</";
        closing.append(name).append(">");
        const std::size_t end = element_end(text, *start, name);
        // The closing tag must be spelled exactly "</name>" at the element's end. The size test
        // runs first, so the subtraction cannot wrap or reach back into the start tag.
        if (end < gt + 1 + closing.size() || text.substr(end - closing.size(), closing.size()) != closing)
            return std::nullopt;
        at = end - closing.size();
    }
    out.append(text.substr(0, at)).append(child).append(text.substr(at));
    return out;
}

}  // namespace docx
