/*
 * Edits a body by way of its text: the body is serialized, a block index is turned into a byte
 * offset, and the text with the bytes there replaced is handed back to the body to adopt. Offsets
 * hold only for the very string they were found in, so each edit serializes once and searches and
 * cuts that same string. Block indices pass over w:sectPr children.
 */
#include "docx/body/body_splice.hpp"

#include "docx/body/run_helpers.hpp"
#include "docx/xml/fragments.hpp"

namespace docx {

namespace {

// The body's text with `xml` put in place of the bytes from `start` to `end`.
bool splice(Body& body, std::string_view text, std::size_t start, std::size_t end, std::string_view xml) {
    std::string spliced(text.substr(0, start));
    spliced.append(xml).append(text.substr(end));
    return body.adopt_xml(spliced);
}

}  // namespace

std::vector<ElementSpan> body_block_spans(std::string_view text) {
    std::vector<ElementSpan> spans;
    for (const ChildElement& child : body_child_elements(text)) {
        if (child.name != "w:sectPr") spans.push_back({child.start, child.end});
    }
    return spans;
}

// With blocks A and B before a w:sectPr, n = 1 gives the start of B, while 2 or 9 gives the start
// of the w:sectPr.
std::optional<std::size_t> body_child_offset(std::string_view text, std::size_t n) {
    const std::vector<ChildElement> children = body_child_elements(text);
    std::size_t blocks = 0;
    std::optional<std::size_t> sectpr;
    for (const ChildElement& child : children) {
        if (child.name == "w:sectPr") {
            if (!sectpr) sectpr = child.start;
        } else if (blocks++ == n) {
            return child.start;
        }
    }
    if (sectpr) return sectpr;
    const std::size_t close = text.rfind("</w:body>");
    if (close != std::string_view::npos) return close;
    return std::nullopt;
}

bool insert_xml_at_body_child(Body& body, std::size_t n, std::string_view xml) {
    const std::string text = body.to_xml();
    const auto at = body_child_offset(text, n);
    return at && splice(body, text, *at, *at, xml);
}

// Stricter than insert_xml_at_body_child: n may equal the block count, which lands right after the
// last block, but a larger n or a body without blocks is refused.
bool insert_body_child_xml(Body& body, std::size_t n, std::string_view xml) {
    const std::string text = body.to_xml();
    const std::vector<ElementSpan> spans = body_block_spans(text);
    if (n > spans.size() || spans.empty()) return false;
    const std::size_t at = n < spans.size() ? spans[n].start : spans.back().end;
    return splice(body, text, at, at, xml);
}

bool remove_body_child(Body& body, std::size_t n) {
    const std::string text = body.to_xml();
    const std::vector<ElementSpan> spans = body_block_spans(text);
    if (n >= spans.size()) return false;
    return splice(body, text, spans[n].start, spans[n].end, {});
}

// Both property arguments go in verbatim, without their w:pPr or w:rPr wrapper. Empty text makes
// no run, so rpr is then dropped.
std::string paragraph_xml(std::string_view ppr, std::string_view rpr, std::string_view text) {
    std::string xml = "<w:p>";
    if (!ppr.empty()) xml.append("<w:pPr>").append(ppr).append("</w:pPr>");
    if (!text.empty()) {
        std::string run_props;
        if (!rpr.empty()) run_props.append("<w:rPr>").append(rpr).append("</w:rPr>");
        xml.append(text_run_xml(text, run_props));
    }
    xml.append("</w:p>");
    return xml;
}

// "a\n\nb" gives three paragraphs, the middle one empty; empty text still gives one.
std::string paragraphs_xml_from_text(std::string_view text) {
    std::string xml;
    for (std::size_t from = 0;;) {
        const std::size_t lf = text.find('\n', from);
        xml.append(paragraph_xml({}, {},
                                 text.substr(from, lf == std::string_view::npos ? std::string_view::npos : lf - from)));
        if (lf == std::string_view::npos) break;
        from = lf + 1;
    }
    return xml;
}

}  // namespace docx
