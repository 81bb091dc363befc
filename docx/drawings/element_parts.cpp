/*
 * Takes an element apart into owned strings and puts it back together, and edits start tags as
 * plain text. A caller splits, changes the child list and joins; the parts stay valid after the
 * source text is gone. Attributes are found by searching for double-quoted text, not by parsing
 * the tag.
 */
#include "docx/drawings/element_parts.hpp"

#include "docx/xml/lexer.hpp"
#include "docx/xml/npos.hpp"
#include "docx/xml/xml_elements.hpp"

namespace docx {

namespace {

std::string_view trimmed_end(std::string_view text) {
    while (!text.empty() && is_xml_space(text.back())) text.remove_suffix(1);
    return text;
}

// Where a new attribute goes: before a final "/>", else before the final character.
std::size_t tag_end_offset(std::string_view tag) {
    if (tag.ends_with("/>")) return tag.size() - 2;
    return tag.empty() ? 0 : tag.size() - 1;
}

}  // namespace

ElementParts split_element(std::string_view text) {
    ElementParts parts;
    std::string_view tag = start_tag_of(text);
    // "<w:rPr />" becomes "<w:rPr>", so that children and a closing tag can follow.
    if (tag.ends_with("/>"))
        parts.start_tag = std::string(trimmed_end(tag.substr(0, tag.size() - 2))) + ">";
    else
        parts.start_tag = std::string(tag);
    // Starts at 1 to skip "<". The bounds below also cover an empty tag, where substr from 1 would
    // throw.
    std::size_t name_end = 1;
    while (name_end < tag.size() && !is_xml_space(tag[name_end]) && tag[name_end] != '/' && tag[name_end] != '>')
        ++name_end;
    parts.name = std::string(tag.substr(std::min<std::size_t>(1, tag.size()), name_end > 1 ? name_end - 1 : 0));
    for (const ChildElement& child : child_elements(text))
        parts.children.emplace_back(child.name, std::string(text.substr(child.start, child.end - child.start)));
    return parts;
}

// The closing tag comes from `name`, not from the start tag, so renaming an element means changing
// both. An element split from an empty-element tag is written back as an open and close pair.
std::string join_element(const ElementParts& parts) {
    std::string out = parts.start_tag;
    for (const auto& [name, xml] : parts.children) out.append(xml);
    out.append("</").append(parts.name).append(">");
    return out;
}

std::string xmlns_attributes(std::string_view start_tag) {
    std::string out;
    for (std::size_t at = start_tag.find(" xmlns"); at != npos; at = start_tag.find(" xmlns", at + 1)) {
        const std::size_t open = start_tag.find('"', at);
        const std::size_t close = open == npos ? npos : start_tag.find('"', open + 1);
        if (close == npos) break;
        out.append(start_tag.substr(at, close + 1 - at));
        // Continues after the closing quote, so text inside a value is not taken for another
        // declaration.
        at = close;
    }
    return out;
}

std::string set_tag_attribute(std::string_view start_tag, std::string_view name,
                              std::optional<std::string_view> value) {
    // The leading space stops "id" from matching the end of "r:id".
    std::string needle = " ";
    needle.append(name).append("=\"");
    const std::size_t at = start_tag.find(needle);
    std::string out;
    if (at != npos) {
        const std::size_t close = start_tag.find('"', at + needle.size());
        // The matched space goes too: removing x from <a x="1" y="2"> gives <a y="2">.
        out.append(start_tag.substr(0, at));
        if (value) out.append(" ").append(name).append("=\"").append(escape_xml_attribute(*value)).append("\"");
        // Without a closing quote the rest of the tag was the value.
        if (close != npos) out.append(start_tag.substr(close + 1));
        return out;
    }
    if (!value) return std::string(start_tag);
    const std::size_t end = tag_end_offset(start_tag);
    // Trimming avoids a double space: adding x="1" to "<a />" gives <a x="1"/>.
    out.append(trimmed_end(start_tag.substr(0, end)));
    out.append(" ").append(name).append("=\"").append(escape_xml_attribute(*value)).append("\"");
    out.append(start_tag.substr(end));
    return out;
}

}  // namespace docx
