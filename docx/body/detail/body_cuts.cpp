#include "docx/body/detail/body_cuts.hpp"

#include "docx/xml/lexer.hpp"

#include <cstring>

namespace docx {

namespace {

constexpr auto kNoCut = std::string_view::npos;

std::size_t find_byte_from(std::string_view text, char c, std::size_t from) {
    if (from >= text.size()) return kNoCut;
    const void* hit = std::memchr(text.data() + from, c, text.size() - from);
    return hit ? static_cast<std::size_t>(static_cast<const char*>(hit) - text.data()) : kNoCut;
}

// Just past the ">" of the tag that starts at `lt`, skipping quoted attribute values
// (which may hold ">"); none when the tag has no end. The loop is written out: most
// tags are short and most texts hold little but tags.
std::size_t end_of_tag(std::string_view text, std::size_t lt) {
    const char* const data = text.data();
    const std::size_t size = text.size();
    for (std::size_t at = lt + 1; at < size; ++at) {
        const char c = data[at];
        if (c == '>') return at + 1;
        if (c == '"' || c == '\'') {
            at = find_byte_from(text, c, at + 1);
            if (at == kNoCut) return kNoCut;
        }
    }
    return kNoCut;
}

// Just past `close`, searched from `from`; none when it is not there.
std::size_t past(std::string_view text, std::string_view close, std::size_t from) {
    const std::size_t at = text.find(close, from);
    return at == kNoCut ? kNoCut : at + close.size();
}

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
        const std::size_t lt = text[at] == '<' ? at : find_byte_from(text, '<', at);
        if (lt == kNoCut || lt + 1 >= size) break;
        const char kind = text[lt + 1];
        std::size_t end = kNoCut;
        bool closes_body_child = false;
        if (kind == '/') {
            end = end_of_tag(text, lt);
            if (--depth < 2) break;  // the body ends: the last stretch takes the rest
            closes_body_child = depth == 2;
        } else if (kind == '?') {
            end = past(text, "?>", lt + 2);
        } else if (kind == '!') {
            const std::string_view rest = text.substr(lt);
            if (rest.starts_with("<!--"))
                end = past(text, "-->", lt + 4);
            else if (rest.starts_with("<![CDATA[") && depth >= 2)
                end = past(text, "]]>", lt + 9);
            else
                return std::nullopt;  // a document type declaration, or worse
        } else {
            end = end_of_tag(text, lt);
            if (end == kNoCut) break;
            const bool empty = text[end - 2] == '/';
            if (depth < 2) {
                const std::string_view name = name_in_tag(text, lt, end);
                if (empty || (depth == 1 && name != "w:body")) return std::nullopt;
                (depth == 0 ? found.root : found.body) = name;
            }
            if (empty)
                closes_body_child = depth == 2;
            else
                ++depth;
        }
        if (end == kNoCut || end >= size) break;
        if (closes_body_child && end >= next_cut) {
            found.cuts.push_back(end);
            next_cut = share * (found.cuts.size() + 1);
        }
        at = end;
    }
    if (found.cuts.empty()) return std::nullopt;
    return found;
}

}  // namespace docx
