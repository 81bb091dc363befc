#include "docx/xml/fragments.hpp"

#include "docx/xml/numbers.hpp"
#include "docx/xml/utf8.hpp"

#include <charconv>
#include <cstdint>

namespace docx {

namespace {

constexpr std::size_t npos = std::string_view::npos;

// The hexadecimal number of a character reference: one optional "+", then hexadecimal
// digits only, within 32 bits. Decimal ones follow the common unsigned grammar.
std::optional<std::uint32_t> read_hex_uint32(std::string_view digits) {
    if (digits.starts_with('+')) digits.remove_prefix(1);
    if (digits.empty()) return std::nullopt;
    std::uint32_t value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value, 16);
    if (error != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
    return value;
}

// Appends what the reference named `name` stands for; false when it is not decoded.
bool append_reference(std::string& out, std::string_view name) {
    static constexpr std::pair<std::string_view, char> named[] = {
        {"lt", '<'}, {"gt", '>'}, {"amp", '&'}, {"quot", '"'}, {"apos", '\''}};
    for (const auto& [entity, c] : named) {
        if (name == entity) {
            out += c;
            return true;
        }
    }
    if (name.size() < 2 || name[0] != '#') return false;
    const bool hex = name.size() > 2 && (name[1] == 'x' || name[1] == 'X');
    const auto value = hex ? read_hex_uint32(name.substr(2)) : read_uint32(name.substr(1));
    if (!value || *value > 0x10FFFF || (*value >= 0xD800 && *value <= 0xDFFF)) return false;
    append_utf8(out, *value);
    return true;
}

}  // namespace

std::string_view tag_at(std::string_view text, std::size_t lt) {
    const std::size_t gt = text.find('>', lt);
    return text.substr(lt, gt == npos ? npos : gt + 1 - lt);
}

std::string unescape_xml(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    std::size_t pos = 0;
    while (true) {
        const std::size_t amp = text.find('&', pos);
        const std::size_t semi = amp == npos ? npos : text.find(';', amp + 1);
        if (semi == npos) break;
        out.append(text.substr(pos, amp - pos));
        if (!append_reference(out, text.substr(amp + 1, semi - amp - 1))) out.append(text.substr(amp, semi + 1 - amp));
        pos = semi + 1;
    }
    out.append(text.substr(pos));
    return out;
}

bool starts_with_tag(std::string_view text, std::string_view name) {
    if (text.size() < name.size() + 2 || text[0] != '<' || text.substr(1, name.size()) != name) return false;
    const char next = text[name.size() + 1];
    return next == ' ' || next == '>' || next == '/' || next == '\r' || next == '\t' || next == '\n';
}

std::string xml_fragment_text(std::string_view text) {
    std::string out;
    std::size_t pos = 0;
    for (std::size_t lt = text.find('<'); lt != npos; lt = text.find('<', pos)) {
        const std::string_view tag = tag_at(text, lt);
        pos = lt + tag.size();
        const bool empty = tag.ends_with("/>");
        if (starts_with_tag(tag, "w:t") && !empty) {
            const std::size_t close = text.find("</w:t>", pos);
            const std::size_t content_end = close == npos ? text.size() : close;
            out.append(unescape_xml(text.substr(pos, content_end - pos)));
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
    for (std::size_t at = text.find("<w:body"); at != npos; at = text.find("<w:body", at + 7)) {
        if (starts_with_tag(text.substr(at), "w:body")) return ElementSpan{at, element_end(text, at, "w:body")};
    }
    return std::nullopt;
}

std::vector<ChildElement> body_child_elements(std::string_view text) {
    const auto body = find_body_start_tag(text);
    if (!body) return {};
    std::vector<ChildElement> children = child_elements(text.substr(body->start, body->end - body->start));
    for (ChildElement& child : children) {
        child.start += body->start;
        child.end += body->start;
    }
    return children;
}

}  // namespace docx
