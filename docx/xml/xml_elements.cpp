/*
 * Finds one element by scanning the text and edits it by copying the pieces around the change into
 * a new string. append_child_xml locates the element with find_element_span, splits off its start
 * tag with start_tag_of, and then either opens an empty tag or inserts before the end tag. The
 * inputs are views and are never modified.
 */
#include "docx/xml/xml_elements.hpp"

#include "docx/xml/npos.hpp"
#include "docx/xml/xml_reads.hpp"
namespace docx {

namespace {

bool ends_searched_name(char c) { return is_xml_space(c) || c == '/' || c == '>'; }

}  // namespace

std::optional<ElementSpan> find_element_span(std::string_view text, std::string_view name) {
    count_xml_read();
    for (std::size_t at = text.find('<'); at != npos; at = text.find('<', at + 1)) {
        const std::size_t after = at + 1 + name.size();
        // The bounds test comes first because it guards the read of the character after the name.
        // That character rejects longer names: searching for w:r stops at the P of w:rPr.
        if (after < text.size() && ends_searched_name(text[after]) && text.substr(at + 1, name.size()) == name)
            return ElementSpan{at, element_end(text, at, name)};
    }
    return std::nullopt;
}

std::optional<std::string_view> closed_start_tag(std::string_view text) {
    count_xml_read();
    char quote = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        // Inside a value only the same quote closes it, so an apostrophe between double quotes
        // changes nothing.
        if (quote) {
            if (c == quote) quote = 0;
        } else if (c == '"' || c == '\'') {
            quote = c;
        } else if (c == '>') {
            return text.substr(0, i + 1);
        }
    }
    return std::nullopt;
}

std::string_view start_tag_of(std::string_view text) { return closed_start_tag(text).value_or(text); }

std::string append_child_xml(std::string_view text, std::string_view name, std::string_view fragment) {
    const auto span = find_element_span(text, name);
    if (!span) return std::string(text);
    const std::string_view element = text.substr(span->start, span->end - span->start);
    const std::string_view tag = start_tag_of(element);
    std::string out;
    // The extra 3 covers the "</" and ">" of an end tag that may have to be added.
    out.reserve(text.size() + fragment.size() + name.size() + 3);
    out.append(text.substr(0, span->start));
    if (tag.size() > 1 && tag.ends_with("/>")) {
        // The "/>" is cut off and replaced by ">", which keeps the attributes as written.
        out.append(tag.substr(0, tag.size() - 2)).append(">").append(fragment);
        out.append("</").append(name).append(">").append(element.substr(tag.size()));
    } else {
        std::string closing = "</";
        closing.append(name).append(">");
        // An element cut off before its end tag has no place for a last child.
        if (element.size() < tag.size() + closing.size() || !element.ends_with(closing)) return std::string(text);
        out.append(element.substr(0, element.size() - closing.size())).append(fragment).append(closing);
    }
    out.append(text.substr(span->end));
    return out;
}

std::string expand_empty_element(std::string_view text, std::string_view name) {
    const std::size_t gt = text.find('>');
    // The test for position 0 must precede the look at the character before it.
    if (gt == npos || gt == 0 || text[gt - 1] != '/') return std::string(text);
    std::string out;
    out.reserve(text.size() + name.size() + 3);
    out.append(text.substr(0, gt - 1)).append("></").append(name).append(">").append(text.substr(gt + 1));
    return out;
}

}  // namespace docx
