/*
 * Finds and edits elements in raw XML text by byte offset, without building a tree. element_end is
 * the base: it counts nested elements of the same name, and the child walks use it to hop from one
 * sibling to the next, staying at one depth. The property setters locate the old child with such a
 * walk, then replace_child cuts it out and inserts the new text where the order table ranks it.
 * Tags run to the next ">" without quoting rules, so attribute values must carry that character as
 * "&gt;".
 */
#include "docx/xml/lexer.hpp"

#include "docx/xml/npos.hpp"
#include "docx/xml/on_off.hpp"
#include "docx/xml/utf8.hpp"
#include "docx/xml/xml_reads.hpp"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdint>

namespace docx {

namespace {

bool ends_name(char c) { return c == ' ' || c == '/' || c == '>'; }

// The tag name after the "<" at `lt`: up to a blank, "/", ">" or the end of the text;
// the child list also stops at tab, line feed and carriage return.
std::string_view tag_name_at(std::string_view text, std::size_t lt, bool stop_at_line_space = false) {
    // A "/" right after the "<" gives an empty name; the walks in this code test for a closing tag
    // before they ask for a name. The result is a view into `text`.
    std::size_t i = lt + 1;
    while (i < text.size()) {
        const char c = text[i];
        if (ends_name(c) || (stop_at_line_space && is_xml_space(c))) break;
        ++i;
    }
    return text.substr(lt + 1, i - (lt + 1));
}

bool is_self_closing_end(std::string_view text, std::size_t gt) { return gt > 0 && text[gt - 1] == '/'; }

bool is_closing_tag_at(std::string_view text, std::size_t at) { return at + 1 < text.size() && text[at + 1] == '/'; }

// Whether "</name>" starts at `at`.
bool closing_tag_named_at(std::string_view text, std::size_t at, std::string_view name) {
    const std::string_view rest = text.substr(at);
    // The 3 stands for "<", "/" and ">". Only the exact form counts, with no white space before
    // the ">", and the size check keeps the indexing below in range.
    return rest.size() >= name.size() + 3 && rest[1] == '/' && rest.substr(2, name.size()) == name &&
           rest[name.size() + 2] == '>';
}

// Offset of the last "</name>" in the text.
std::size_t rfind_closing_tag(std::string_view text, std::string_view name) {
    std::size_t at = text.size();
    while (at > 0) {
        // Starting at `at` - 1 moves strictly backwards, and the loop condition keeps that from
        // wrapping at 0.
        at = text.rfind('<', at - 1);
        if (at == npos) return npos;
        if (closing_tag_named_at(text, at, name)) return at;
    }
    return npos;
}

// Where the content of the element that `text` begins with starts, or nothing when
// the text has no ">" or its first tag is self-closing.
std::optional<std::size_t> content_start(std::string_view text) {
    const std::size_t gt = text.find('>');
    if (gt == npos || is_self_closing_end(text, gt)) return std::nullopt;
    return gt + 1;
}

// The direct-child walk shared by find_child_element and find_child_from: it stops at
// any closing tag and does not step over comments.
std::optional<ElementSpan> find_sibling(std::string_view text, std::size_t from, std::string_view name) {
    while (true) {
        const std::size_t lt = text.find('<', from);
        if (lt == npos || is_closing_tag_at(text, lt)) return std::nullopt;
        const std::string_view tag = tag_name_at(text, lt);
        // Passing the sibling's own name skips its whole content, so a match nested deeper is not
        // found: in "<w:rPr><w:ins><w:b/></w:ins></w:rPr>" a search for w:b steps over w:ins and
        // ends at the closing tag.
        const std::size_t end = element_end(text, lt, tag);
        if (tag == name) return ElementSpan{lt, end};
        from = end;
    }
}

std::size_t rank_of(OrderTable order, std::string_view name) {
    // A name that is not in the table gets order.size(), one past the last rank, which
    // insertion_point relies on.
    return static_cast<std::size_t>(std::find(order.begin(), order.end(), name) - order.begin());
}

// Exactly "<N></N>" or "<N/>".
bool is_bare_container(std::string_view text, std::string_view n) {
    if (!text.starts_with('<') || text.substr(1, n.size()) != n) return false;
    const std::string_view rest = text.substr(1 + n.size());
    if (rest == "/>") return true;
    // Four characters surround the second name, "></" and ">": for w:rPr the rest is "></w:rPr>",
    // 5 + 4 = 9 long. A start tag with attributes fails here, so such a container does not count
    // as bare.
    return rest.size() == n.size() + 4 && rest.starts_with("></") && rest.substr(3, n.size()) == n &&
           rest.back() == '>';
}

// A start tag ending in "/>" with nothing after it.
bool is_lone_self_closing(std::string_view text) {
    const std::size_t gt = text.find('>');
    return gt != npos && gt + 1 == text.size() && is_self_closing_end(text, gt);
}

// Where a child of rank `rank` goes: before the first sibling of higher rank, else
// before the container's last closing tag, else at the end.
std::size_t insertion_point(std::string_view text, std::string_view container_name, std::size_t rank,
                            OrderTable order) {
    const std::size_t gt = text.find('>');
    std::size_t pos = gt == npos ? text.size() : gt + 1;
    while (true) {
        const std::size_t lt = text.find('<', pos);
        if (lt == npos || is_closing_tag_at(text, lt)) break;
        const std::string_view tag = tag_name_at(text, lt);
        const std::size_t sibling_rank = rank_of(order, tag);
        // Siblings missing from the table are stepped over. With the order a, b, c and a container
        // holding a and c, a new b has rank 1, passes a (0) and goes before c (2). A new child
        // that is itself unlisted outranks every sibling and lands before the closing tag.
        if (sibling_rank < order.size() && sibling_rank > rank) return lt;
        pos = element_end(text, lt, tag);
    }
    const std::size_t closing = rfind_closing_tag(text, container_name);
    return closing == npos ? text.size() : closing;
}

// set_property_child with the old child's span already known.
std::string replace_child(std::string_view container, std::string_view container_name, std::optional<ElementSpan> old,
                          std::string_view child_name, std::optional<std::string_view> new_child, OrderTable order) {
    std::string cleaned;
    // Room for the child and a fresh pair of container tags: "<N>" adds 2 characters to the name
    // and "</N>" adds 3.
    const std::size_t added = new_child ? new_child->size() + 2 * container_name.size() + 5 : 0;
    cleaned.reserve(container.size() + added);
    if (old) {
        cleaned.append(container.substr(0, old->start)).append(container.substr(old->end));
    } else {
        cleaned.assign(container);
    }
    if (!new_child) {
        // Removing the last child takes the container with it; the empty result tells the caller
        // that nothing is left to write.
        if (is_bare_container(cleaned, container_name)) return {};
        return cleaned;
    }
    // Neither form has a place between two tags, so the container is written anew as a pair around
    // the child.
    if (cleaned.empty() || is_lone_self_closing(cleaned)) {
        cleaned.clear();
        cleaned.append("<").append(container_name).append(">").append(*new_child);
        cleaned.append("</").append(container_name).append(">");
        return cleaned;
    }
    // The point is searched in `cleaned`, since offsets from before the cut no longer fit, and the
    // old child can't influence the place.
    const std::size_t at = insertion_point(cleaned, container_name, rank_of(order, child_name), order);
    cleaned.insert(at, *new_child);
    return cleaned;
}

// Byte classes for the escapes: bytes below 0x20, the markup characters and 0xEF, the
// lead byte of U+FFFE and U+FFFF.
constexpr std::uint8_t special_in_text = 1;
constexpr std::uint8_t special_in_attribute = 2;

// Built at compile time, one class byte per character, so that escaping tests each byte with a
// single lookup.
constexpr std::array<std::uint8_t, 256> escape_classes = [] {
    std::array<std::uint8_t, 256> classes{};
    for (int c = 0; c < 0x20; ++c) classes[c] = special_in_text | special_in_attribute;
    // Must follow the loop, which put both in the two classes. Tab and line feed stay raw in text,
    // but an XML parser would turn them into blanks inside an attribute value. Carriage return
    // keeps both classes, because parsers turn a raw one into a line feed.
    classes['\t'] = classes['\n'] = special_in_attribute;
    for (unsigned char c : {'&', '<', '>', '\xEF'}) classes[c] = special_in_text | special_in_attribute;
    classes['"'] = special_in_attribute;
    return classes;
}();

std::string escape(std::string_view text, bool attribute) {
    const std::uint8_t mask = attribute ? special_in_attribute : special_in_text;
    std::string out;
    out.reserve(text.size());
    // Everything before `done` is already written, and plain stretches are copied in one piece.
    // For "a<b" the hit at 1 writes "a" and "&lt;" and sets `done` to 2, and the tail adds "b".
    std::size_t done = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if (!(escape_classes[byte] & mask)) continue;
        std::string_view replacement;
        std::size_t length = 1;
        switch (byte) {
            case '&':
                replacement = "&amp;";
                break;
            case '<':
                replacement = "&lt;";
                break;
            case '>':
                replacement = "&gt;";
                break;
            case '"':
                replacement = "&quot;";
                break;
            case '\t':
                replacement = "&#9;";
                break;
            case '\n':
                replacement = "&#10;";
                break;
            case '\r':
                replacement = "&#13;";
                break;
            case 0xEF:
                // U+FFFE and U+FFFF are dropped; every other character led by 0xEF stays.
                if (text.substr(i, 3) != "\xEF\xBF\xBE" && text.substr(i, 3) != "\xEF\xBF\xBF") continue;
                length = 3;
                break;
            default:
                break;  // other C0 controls are dropped
        }
        out.append(text.substr(done, i - done)).append(replacement);
        // The loop adds the last step itself, so a dropped three-byte character moves `i` by 2
        // here and `done` lands just past it.
        i += length - 1;
        done = i + 1;
    }
    out.append(text.substr(done));
    return out;
}

}  // namespace

// `start` must be the offset of the element's "<" and `name` its tag name. The result is the
// offset just past the element, or the text's length when it is not closed. In
// "<a><a/><a></a></a>" the self-closing tag leaves the depth at 1, the next start tag raises it to
// 2, and the two closing tags bring it to 0 at offset 18.
std::size_t element_end(std::string_view text, std::size_t start, std::string_view name) {
    count_xml_read();
    const std::size_t gt = text.find('>', start);
    if (gt == npos) return text.size();
    if (is_self_closing_end(text, gt)) return gt + 1;
    std::size_t depth = 1;
    std::size_t pos = gt + 1;
    while (true) {
        const std::size_t lt = text.find('<', pos);
        if (lt == npos) return text.size();
        if (closing_tag_named_at(text, lt, name)) {
            pos = lt + name.size() + 3;
            if (--depth == 0) return pos;
            continue;
        }
        const std::size_t after = lt + 1 + name.size();
        // The character after the name must end it, or "<w:pPr>" would count as a nested w:p and
        // the depth would never return to 0.
        if (after < text.size() && ends_name(text[after]) && text.substr(lt + 1, name.size()) == name) {
            const std::size_t nested_gt = text.find('>', after);
            if (nested_gt == npos) return text.size();
            if (!is_self_closing_end(text, nested_gt)) ++depth;
            pos = nested_gt + 1;
            continue;
        }
        // Tags of other names don't affect the depth, so only their "<" is passed.
        pos = lt + 1;
    }
}

// `text` must begin with the parent's start tag, and the span is relative to `text`. A
// self-closing parent gives nullopt.
std::optional<ElementSpan> find_child_element(std::string_view text, std::string_view name) {
    count_xml_read();
    const auto content = content_start(text);
    if (!content) return std::nullopt;
    return find_sibling(text, *content, name);
}

std::optional<std::string_view> find_child_start_tag(std::string_view text, std::string_view name) {
    const auto span = find_child_element(text, name);
    if (!span) return std::nullopt;
    const std::size_t gt = text.find('>', span->start);
    const std::size_t end = gt == npos ? span->end : gt + 1;
    return text.substr(span->start, end - span->start);
}

// `from` must lie directly inside the parent, at or between its children, because the first
// closing tag met ends the walk. Passing the offset of a found child finds that child again; to go
// on, pass its end.
std::optional<std::size_t> find_child_from(std::string_view text, std::size_t from, std::string_view name) {
    count_xml_read();
    const auto span = find_sibling(text, from, name);
    if (!span) return std::nullopt;
    return span->start;
}

std::vector<ChildElement> child_elements(std::string_view text) {
    count_xml_read();
    std::vector<ChildElement> children;
    const auto content = content_start(text);
    if (!content) return children;
    std::size_t pos = *content;
    while (true) {
        const std::size_t lt = text.find('<', pos);
        if (lt == npos || is_closing_tag_at(text, lt)) break;
        // Comments and processing instructions are not children; without this step they would be
        // listed under names such as "!--".
        if (lt + 1 < text.size() && (text[lt + 1] == '!' || text[lt + 1] == '?')) {
            const std::size_t gt = text.find('>', lt);
            if (gt == npos) break;
            pos = gt + 1;
            continue;
        }
        // Stopping at line breaks as well keeps the attributes of a tag broken over lines out of
        // the child's name.
        const std::string_view tag = tag_name_at(text, lt, true);
        const std::size_t end = element_end(text, lt, tag);
        children.push_back(ChildElement{std::string(tag), lt, end});
        pos = end;
    }
    return children;
}

// Takes the first match anywhere in `text`, so pass only a start tag when nested elements must not
// answer. The value is returned as written, with its references not decoded.
std::optional<std::string_view> attribute_value(std::string_view text, std::string_view name) {
    count_xml_read();
    // Looks for " name=\"" by finding the name and checking what surrounds it.
    std::size_t from = 0;
    while (true) {
        const std::size_t at = text.find(name, from);
        if (at == npos) return std::nullopt;
        const std::size_t after = at + name.size();
        // The blank before and the `="` after make it a whole name: looking for w:val in `<w:x
        // w:valign="a" w:val="b"/>` rejects the first hit and returns b.
        if (at > 0 && text[at - 1] == ' ' && text.substr(after, 2) == "=\"") {
            const std::size_t value_start = after + 2;
            const std::size_t quote = text.find('"', value_start);
            if (quote == npos) return std::nullopt;
            return text.substr(value_start, quote - value_start);
        }
        from = at + 1;
    }
}

// A missing child and a child without w:val both give nullopt.
std::optional<std::string_view> child_val(std::string_view text, std::string_view name) {
    const auto tag = find_child_start_tag(text, name);
    if (!tag) return std::nullopt;
    return attribute_value(*tag, "w:val");
}

std::optional<bool> child_on_off(std::string_view text, std::string_view name) {
    const auto tag = find_child_start_tag(text, name);
    // Absence stays distinct from "off", so a caller can tell a property that is not set from one
    // that is switched off.
    if (!tag) return std::nullopt;
    return read_on_off(attribute_value(*tag, "w:val"), true);
}

// Takes what lies between the first ">" and the last "</", so nested tags stay in the result as
// written. "<w:t>a&amp;b</w:t>" is cut from 5 to 12 and gives "a&b". References that don't decode
// vanish here, whereas unescape_xml keeps them.
std::string inner_text_unescaped(std::string_view text) {
    count_xml_read();
    const std::size_t gt = text.find('>');
    const std::size_t start = gt == npos ? text.size() : gt + 1;
    const std::size_t last_close = text.rfind("</");
    // A "</" before `start` would make the length below wrap around, so it is ignored and the
    // text's end is used.
    const std::size_t end = last_close != npos && last_close >= start ? last_close : text.size();
    return decode_references(text.substr(start, end - start), {.undecoded = ReferenceRules::Undecoded::Drop});
}

std::string escape_xml_text(std::string_view text) { return escape(text, false); }

std::string escape_xml_attribute(std::string_view text) { return escape(text, true); }

// Removes only the first direct child of that name. Unlike set_property_child, it keeps a
// container that this leaves empty.
std::string remove_child_element(std::string_view text, std::string_view name) {
    const auto span = find_child_element(text, name);
    if (!span) return std::string(text);
    std::string out;
    out.reserve(text.size() - (span->end - span->start));
    out.append(text.substr(0, span->start)).append(text.substr(span->end));
    return out;
}

// Replaces the first child of that name, or removes it when `new_child` is nullopt. The new text
// is inserted unchecked, so it must be one complete, escaped element. Removing w:b from
// "<w:rPr><w:b/></w:rPr>" leaves a bare container and therefore returns an empty string.
std::string set_property_child(std::string_view container, std::string_view container_name, std::string_view child_name,
                               std::optional<std::string_view> new_child, OrderTable order) {
    return replace_child(container, container_name, find_child_element(container, child_name), child_name, new_child,
                         order);
}

// Changes single attributes of a child and keeps its others, in their order, along with its
// content. Values are copied as written in both directions, so new ones must come already escaped.
// Setting w:left to 5 and clearing w:right on `w:left="1" w:right="2"` leaves `w:left="5"`.
std::string set_property_child_attributes(std::string_view container, std::string_view container_name,
                                          std::string_view child_name, std::span<const AttributeChange> changes,
                                          OrderTable order) {
    // Views into `container` and `changes`; both stay untouched until the new child is assembled.
    struct Attribute {
        std::string_view name;
        std::string_view value;
    };
    std::vector<Attribute> attributes;
    const auto span = find_child_element(container, child_name);
    std::string_view child;
    std::size_t tag_end = npos;  // offset of the child's first ">"
    if (span) {
        child = container.substr(span->start, span->end - span->start);
        tag_end = child.find('>');
        const std::string_view tag = tag_end == npos ? child : child.substr(0, tag_end + 1);
        std::size_t from = 0;
        while (true) {
            const std::size_t equals = tag.find("=\"", from);
            if (equals == npos) break;
            // The name starts after the last white space; taking only blanks would fold
            // the tag name into the first attribute of a tag broken over lines.
            std::size_t name_start = equals;
            while (name_start > from && !is_xml_space(tag[name_start - 1])) --name_start;
            const std::size_t value_start = equals + 2;
            const std::size_t quote = tag.find('"', value_start);
            if (quote == npos) break;
            attributes.push_back(
                {tag.substr(name_start, equals - name_start), tag.substr(value_start, quote - value_start)});
            // Going on behind the closing quote also bounds the search for the next name, which
            // can't reach back into this value.
            from = quote + 1;
        }
    }

    for (const AttributeChange& change : changes) {
        const auto it = std::find_if(attributes.begin(), attributes.end(),
                                     [&](const Attribute& a) { return a.name == change.name; });
        if (it == attributes.end()) {
            // Clearing an attribute that isn't there does nothing; a new one goes to the end.
            if (change.value) attributes.push_back({change.name, *change.value});
        } else if (change.value) {
            it->value = *change.value;
        } else {
            attributes.erase(it);
        }
    }
    // A child without attributes is removed together with its content, and the container too if
    // that leaves it bare.
    if (attributes.empty()) {
        return replace_child(container, container_name, span, child_name, std::nullopt, order);
    }

    std::string new_child = "<";
    new_child.append(child_name);
    for (const Attribute& a : attributes) {
        new_child.append(" ").append(a.name).append("=\"").append(a.value).append("\"");
    }
    if (span && tag_end != npos && !is_self_closing_end(child, tag_end)) {
        // Keep the child's content: everything after its start tag but its closing tag.
        // A child too short to hold a closing tag (only malformed text) keeps no content.
        const std::string_view rest = child.substr(tag_end + 1);
        const std::size_t closing_length = child_name.size() + 3;
        const std::string_view content =
            rest.size() >= closing_length ? rest.substr(0, rest.size() - closing_length) : std::string_view{};
        new_child.append(">").append(content).append("</").append(child_name).append(">");
    } else {
        new_child.append("/>");
    }
    // `span` still fits because `container` was not modified, which saves a second search for the
    // child.
    return replace_child(container, container_name, span, child_name, new_child, order);
}

// Accepts exactly six hexadecimal digits and returns them in upper case, "1a2b3c" as "1A2B3C";
// "auto" and short forms give nullopt.
std::optional<std::string> parse_hex_colour(std::string_view text) {
    if (text.size() != 6) return std::nullopt;
    std::string colour(text);
    for (char& c : colour) {
        // The cast matters: isxdigit is undefined for the negative values a plain char can hold.
        if (!std::isxdigit(static_cast<unsigned char>(c))) return std::nullopt;
        if (c >= 'a' && c <= 'f') c = static_cast<char>(c - 'a' + 'A');
    }
    return colour;
}

std::optional<std::string> normalize_hex_colour(std::string_view text) {
    text = trim_white_space(text);
    // All leading "#" go, so "##ff0000" gives "FF0000". For a text of nothing but "#" the search
    // returns npos, and min limits the cut to the whole text, which is then refused as empty.
    text.remove_prefix(std::min(text.find_first_not_of('#'), text.size()));
    return parse_hex_colour(text);
}

}  // namespace docx
