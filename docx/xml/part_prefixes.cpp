/*
 * Translates WordprocessingML markup between the "w" prefix and whatever prefixes a part's root
 * element binds. main_prefixes reads those bindings from the root start tag, and the other public
 * functions need its result to rename an element name or a fragment in either direction. Both
 * fragment directions share one scanner, renamed, which copies text, comments and attribute values
 * as they are and changes only prefixes. When is_w() holds, fragments are copied verbatim.
 */
#include "docx/xml/part_prefixes.hpp"

#include "docx/xml/lexer.hpp"
#include "docx/xml/namespaces.hpp"
#include "docx/xml/npos.hpp"
#include "docx/xml/root_element.hpp"
#include "docx/xml/xml_elements.hpp"

#include <algorithm>
#include <vector>

namespace docx {

namespace {

constexpr std::string_view main_namespaces[] = {wordprocessingml_namespace, strict_wordprocessingml_namespace};

bool ends_prefixed_name(char c) { return is_xml_space(c) || c == '/' || c == '>' || c == '='; }

std::size_t name_end_from(std::string_view text, std::size_t at) {
    while (at < text.size() && !ends_prefixed_name(text[at])) ++at;
    return at;
}

std::size_t skip_space(std::string_view text, std::size_t at) {
    while (at < text.size() && is_xml_space(text[at])) ++at;
    return at;
}

// Both views point into the tag passed to attributes_of; the value is without its quotes and its
// entities are not decoded.
struct Attribute {
    std::string_view name;
    std::string_view value;
};

// The attributes of one start tag, with white space of any kind around them and
// either quote.
std::vector<Attribute> attributes_of(std::string_view tag) {
    std::vector<Attribute> attributes;
    std::size_t at = name_end_from(tag, 1);
    while (true) {
        at = skip_space(tag, at);
        if (at >= tag.size() || tag[at] == '/' || tag[at] == '>') break;
        const std::size_t name_end = name_end_from(tag, at);
        const std::string_view name = tag.substr(at, name_end - at);
        at = skip_space(tag, name_end);
        if (at >= tag.size() || tag[at] != '=') {
            at = std::max(at, name_end + (name.empty() ? 1 : 0));
            continue;
        }
        at = skip_space(tag, at + 1);
        if (at >= tag.size() || (tag[at] != '"' && tag[at] != '\'')) break;
        const std::size_t close = tag.find(tag[at], at + 1);
        if (close == npos) break;
        attributes.push_back({name, tag.substr(at + 1, close - at - 1)});
        at = close + 1;
    }
    return attributes;
}

bool is_main_namespace(std::string_view uri) {
    return std::ranges::find(main_namespaces, uri) != std::end(main_namespaces);
}

// Whether a qualified name has this prefix; the empty prefix matches unprefixed names.
bool has_prefix(std::string_view name, std::string_view prefix) {
    if (prefix.empty()) return !name.empty() && name.find(':') == npos;
    // The colon check keeps longer prefixes apart: "wp:inline" starts with "w", but its second
    // character is "p", so it does not match.
    return name.size() > prefix.size() && name.starts_with(prefix) && name[prefix.size()] == ':';
}

void append_qualified(std::string& out, std::string_view prefix, std::string_view local) {
    if (!prefix.empty()) out.append(prefix).append(":");
    out.append(local);
}

// The name must already have passed has_prefix; the extra 1 is the colon, so "w:val" gives "val".
std::string_view local_part(std::string_view name, std::string_view prefix) {
    return prefix.empty() ? name : name.substr(prefix.size() + 1);
}

// The fragment with element names of prefix `from` given prefix `to`, and attribute
// names of prefix `from_attribute` given prefix `to_attribute`. None when an
// attribute is to be renamed and there is no prefix to rename it to.
std::optional<std::string> renamed(std::string_view xml, std::string_view from, std::string_view to,
                                   std::optional<std::string_view> from_attribute,
                                   std::optional<std::string_view> to_attribute) {
    std::string out;
    out.reserve(xml.size() + xml.size() / 8);
    std::size_t pos = 0;
    // Everything before pos is already in out, so each round appends the text up to the next "<"
    // and then the tag itself.
    for (std::size_t lt = xml.find('<'); lt != npos; lt = xml.find('<', pos)) {
        out.append(xml.substr(pos, lt - pos));
        if (lt + 1 < xml.size() && (xml[lt + 1] == '!' || xml[lt + 1] == '?')) {
            // A ">" inside a comment or processing instruction does not end it, and tags written
            // inside are copied without renaming.
            const std::string_view close = xml.substr(lt, 4) == "<!--" ? "-->" : xml[lt + 1] == '?' ? "?>" : ">";
            const std::size_t end = xml.find(close, lt + 2);
            pos = end == npos ? xml.size() : end + close.size();
            out.append(xml.substr(lt, pos - lt));
            continue;
        }
        const bool closing = lt + 1 < xml.size() && xml[lt + 1] == '/';
        std::size_t at = closing ? lt + 2 : lt + 1;
        out.append(xml.substr(lt, at - lt));
        const std::size_t name_end = name_end_from(xml, at);
        const std::string_view name = xml.substr(at, name_end - at);
        if (has_prefix(name, from))
            append_qualified(out, to, local_part(name, from));
        else
            out.append(name);
        at = name_end;
        while (!closing) {
            const std::size_t attribute_start = skip_space(xml, at);
            out.append(xml.substr(at, attribute_start - at));
            at = attribute_start;
            if (at >= xml.size() || xml[at] == '/' || xml[at] == '>') break;
            // At least one byte is taken, so a stray "=" cannot hold the loop in place.
            const std::size_t attribute_end = std::max(name_end_from(xml, at), at + 1);
            const std::string_view attribute = xml.substr(at, attribute_end - at);
            if (from_attribute && has_prefix(attribute, *from_attribute) && !attribute.starts_with("xmlns")) {
                // XML does not apply the default namespace to attributes, so dropping the prefix
                // would take the attribute out of the namespace; the whole fragment is refused
                // instead.
                if (!to_attribute) return std::nullopt;
                append_qualified(out, *to_attribute, local_part(attribute, *from_attribute));
            } else {
                out.append(attribute);
            }
            at = attribute_end;
            const std::size_t equals = skip_space(xml, at);
            if (equals >= xml.size() || xml[equals] != '=') continue;
            const std::size_t quote = skip_space(xml, equals + 1);
            if (quote >= xml.size() || (xml[quote] != '"' && xml[quote] != '\'')) {
                out.append(xml.substr(at, quote - at));
                at = quote;
                continue;
            }
            // The value is copied whole with its quotes, so a ">" or "<" inside it is not taken
            // for markup. An unclosed quote takes the rest of the text.
            const std::size_t close = xml.find(xml[quote], quote + 1);
            const std::size_t value_end = close == npos ? xml.size() : close + 1;
            out.append(xml.substr(at, value_end - at));
            at = value_end;
        }
        const std::size_t gt = xml.find('>', at);
        pos = gt == npos ? xml.size() : gt + 1;
        out.append(xml.substr(at, pos - at));
    }
    out.append(xml.substr(pos));
    return out;
}

}  // namespace

std::optional<MainPrefixes> main_prefixes(std::string_view text, std::string_view root_local_name) {
    const auto root = root_element_start(text);
    if (!root) return std::nullopt;
    const std::string_view element = text.substr(*root);
    const std::string_view tag = start_tag_of(element);
    const std::string_view name = tag.substr(1, name_end_from(tag, 1) - 1);
    if (local_name(name) != root_local_name) return std::nullopt;
    // element_end gives the length of the text for an unclosed root, so the slice must also end
    // with a closing tag that repeats the start tag's name, prefix included.
    if (!tag.ends_with("/>")) {
        std::string closing = "</";
        closing.append(name).append(">");
        if (!element.substr(0, element_end(element, 0, name)).ends_with(closing)) return std::nullopt;
    }
    const std::size_t colon = name.find(':');
    const std::string_view prefix = colon == npos ? std::string_view{} : name.substr(0, colon);
    if (prefix == "w") return MainPrefixes{"w", "w"};

    const std::vector<Attribute> attributes = attributes_of(tag);
    const auto bound_to_main = [&](std::string_view declared_prefix) {
        std::string declaration = "xmlns";
        if (!declared_prefix.empty()) declaration.append(":").append(declared_prefix);
        return std::ranges::any_of(
            attributes, [&](const Attribute& a) { return a.name == declaration && is_main_namespace(a.value); });
    };
    // Only declarations on the root's own tag count; either the transitional or the strict
    // namespace will do.
    if (!bound_to_main(prefix)) return std::nullopt;
    MainPrefixes prefixes{std::string(prefix), std::nullopt};
    if (!prefix.empty()) {
        prefixes.attribute = std::string(prefix);
    } else {
        // Unprefixed attributes have no namespace, so attributes need a prefix of their own, and
        // the first one bound is taken: with xmlns and xmlns:x both bound to the main namespace,
        // elements get an empty prefix and attributes "x". Without such a binding the attribute
        // prefix stays unset.
        for (const Attribute& a : attributes) {
            if (a.name.starts_with("xmlns:") && is_main_namespace(a.value)) {
                prefixes.attribute = std::string(a.name.substr(6));
                break;
            }
        }
    }
    return prefixes;
}

// "w:p" becomes "x:p" for element prefix "x" and "p" for an empty one; names under other prefixes
// come back unchanged.
std::string element_name_in(const MainPrefixes& prefixes, std::string_view w_name) {
    if (!has_prefix(w_name, "w")) return std::string(w_name);
    std::string name;
    append_qualified(name, prefixes.element, local_part(w_name, "w"));
    return name;
}

// None only when the fragment has an attribute under "w" and the part has no attribute prefix:
// with an empty element prefix, the element w:b becomes b, but one carrying w:val is refused.
std::optional<std::string> fragment_in(const MainPrefixes& prefixes, std::string_view w_fragment) {
    if (prefixes.is_w()) return std::string(w_fragment);
    const std::optional<std::string_view> to_attribute =
        prefixes.attribute ? std::optional<std::string_view>(*prefixes.attribute) : std::nullopt;
    return renamed(w_fragment, "w", prefixes.element, "w", to_attribute);
}

// With an empty element prefix every unprefixed element name gains "w:", so p becomes w:p; with no
// attribute prefix, attributes are left as they are.
std::string fragment_from(const MainPrefixes& prefixes, std::string_view fragment) {
    if (prefixes.is_w()) return std::string(fragment);
    const std::optional<std::string_view> from_attribute =
        prefixes.attribute ? std::optional<std::string_view>(*prefixes.attribute) : std::nullopt;
    // Renaming to "w" always has a prefix to go to.
    return *renamed(fragment, prefixes.element, "w", from_attribute, "w");
}

}  // namespace docx
