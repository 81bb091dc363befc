/*
 * Walks a document text tag by tag, tracking only nesting depth, and notes offsets where a child
 * of the body has just closed. The scan stops at the last cut wanted or at the body's end, so what
 * follows is not looked at. The names returned are views into the text, which must outlive them.
 */
#include "docx/body/detail/body_cuts.hpp"

#include "docx/xml/lexer.hpp"
#include "docx/xml/xml_tokens.hpp"

namespace docx {

namespace {

std::string_view name_in_tag(std::string_view text, std::size_t lt, std::size_t end) {
    std::size_t at = lt + 1;
    while (at < end && !is_xml_space(text[at]) && text[at] != '/' && text[at] != '>') ++at;
    return text.substr(lt + 1, at - lt - 1);
}

}  // namespace

std::optional<BodyCuts> find_body_cuts(std::string_view text, std::size_t pieces) {
    if (pieces < 2) return std::nullopt;
    BodyCuts found;
    const std::size_t share = text.size() / pieces;
    std::size_t next_cut = share;
    int depth = 0;  // 1 inside the root, 2 inside the body
    const std::size_t size = text.size();
    std::size_t at = 0;
    while (found.cuts.size() + 1 < pieces) {
        const std::size_t lt = text.find('<', at);
        if (lt == std::string_view::npos || lt + 1 >= size) break;
        const char kind = text[lt + 1];
        std::size_t end = size;
        bool closes_body_child = false;
        if (kind == '/') {
            end = tag_end(text, lt);
            if (--depth < 2) break;  // the body ends: the last stretch takes the rest
            closes_body_child = depth == 2;
        } else if (kind == '?') {
            end = end_after(text, lt + 2, "?>");
        } else if (kind == '!') {
            const std::string_view rest = text.substr(lt);
            // Comments and CDATA are skipped whole, since a "<" inside them would upset the depth
            // count.
            if (rest.starts_with("<!--"))
                end = end_after(text, lt + 4, "-->");
            else if (rest.starts_with("<![CDATA[") && depth >= 2)
                end = end_after(text, lt + 9, "]]>");
            else
                return std::nullopt;  // a document type declaration, or worse
        } else {
            end = tag_end(text, lt);
            if (end >= size) break;
            const bool empty = text[end - 2] == '/';
            if (depth < 2) {
                const std::string_view name = name_in_tag(text, lt, end);
                // The root's first child element must be a w:body with content; anything else
                // before it rules out cutting.
                if (empty || (depth == 1 && name != "w:body")) return std::nullopt;
                (depth == 0 ? found.root : found.body) = name;
            }
            if (empty)
                closes_body_child = depth == 2;
            else
                ++depth;
        }
        // Leaving before the cut is recorded keeps the last stretch from being empty.
        if (end >= size) break;
        if (closes_body_child && end >= next_cut) {
            found.cuts.push_back(end);
            // Counted from the text's start, not from this cut: with 900 bytes in 3 pieces, an
            // element ending at 650 makes the first cut, and the next target is still 600, so the
            // following element is cut too.
            next_cut = share * (found.cuts.size() + 1);
        }
        at = end;
    }
    if (found.cuts.empty()) return std::nullopt;
    return found;
}

}  // namespace docx
