/*
 * Reads fragments by jumping from one "<" to the next. The text reader collects decoded w:t
 * content on the way, while the body reader cuts the first w:body out, has it split into children
 * and moves their offsets back to the whole text.
 */
#include "docx/xml/fragments.hpp"

#include "docx/xml/npos.hpp"
#include "docx/xml/xml_reads.hpp"
namespace docx {

std::string_view tag_at(std::string_view text, std::size_t lt) {
    count_xml_read();
    const std::size_t gt = text.find('>', lt);
    return text.substr(lt, gt == npos ? npos : gt + 1 - lt);
}

bool starts_with_tag(std::string_view text, std::string_view name) {
    // The size check covers "<", the name and one character after it, so the read of `next` stays
    // in range.
    if (text.size() < name.size() + 2 || text[0] != '<' || text.substr(1, name.size()) != name) return false;
    const char next = text[name.size() + 1];
    return next == '>' || next == '/' || is_xml_space(next);
}

std::string xml_fragment_text(std::string_view text) {
    count_xml_read();
    std::string out;
    std::size_t pos = 0;
    for (std::size_t lt = text.find('<'); lt != npos; lt = text.find('<', pos)) {
        const std::string_view tag = tag_at(text, lt);
        // A tag without ">" reaches to the end of the text, so the scan stops after it.
        pos = lt + tag.size();
        const bool empty = tag.ends_with("/>");
        if (starts_with_tag(tag, "w:t") && !empty) {
            const std::size_t close = text.find("</w:t>", pos);
            const std::size_t content_end = close == npos ? text.size() : close;
            out.append(unescape_xml(text.substr(pos, content_end - pos)));
            // The closing tag is left for the next round, where it matches no case.
            pos = content_end;
        } else if (starts_with_tag(tag, "w:tab") && empty) {
            out += '\t';
        } else if (starts_with_tag(tag, "w:tabs") && !empty) {
            // Tab stops of paragraph properties are not text.
            const std::size_t close = text.find("</w:tabs>", pos);
            pos = close == npos ? text.size() : close;
        }
    }
    return out;
}

std::optional<ElementSpan> find_body_start_tag(std::string_view text) {
    // 7 is the length of "<w:body"; a longer name with the same beginning is passed over.
    for (std::size_t at = text.find("<w:body"); at != npos; at = text.find("<w:body", at + 7)) {
        if (starts_with_tag(text.substr(at), "w:body")) return ElementSpan{at, element_end(text, at, "w:body")};
    }
    return std::nullopt;
}

std::vector<ChildElement> body_child_elements(std::string_view text) {
    count_xml_read();
    const auto body = find_body_start_tag(text);
    if (!body) return {};
    std::vector<ChildElement> children = child_elements(text.substr(body->start, body->end - body->start));
    for (ChildElement& child : children) {
        // Offsets came relative to the body: with the body at 100, a child at 8 becomes 108.
        child.start += body->start;
        child.end += body->start;
    }
    return children;
}

}  // namespace docx
