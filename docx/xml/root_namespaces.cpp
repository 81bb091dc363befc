/*
 * Reads and extends the namespace attributes on a part's root, working on its start tag alone. One
 * scanner turns the tag into names and value offsets. The two reading functions pick their
 * attributes from that list, while ensure_namespaces copies the tag without its end, adds or
 * rewrites attributes in the copy and sets it back into the rest of the text. The scanner's
 * results point into the string it was given, so they hold only until that string changes.
 */
#include "docx/xml/root_namespaces.hpp"

#include "docx/xml/entities.hpp"
#include "docx/xml/lexer.hpp"
#include "docx/xml/xml_elements.hpp"

#include <algorithm>
#include <optional>
#include <vector>

namespace docx {

namespace {

// One attribute of a start tag: its name and the span of its value, quotes excluded.
struct TagAttribute {
    // A view into the scanned tag. The two offsets count from the tag's start, so a caller can
    // replace the value in place.
    std::string_view name;
    std::size_t value_start = 0;
    std::size_t value_end = 0;
};

// The attributes of a start tag that ends before `tag`'s end (no ">" or "/>"),
// however they are spaced and quoted. Scanning stops at anything that is not an
// attribute.
std::vector<TagAttribute> tag_attributes(std::string_view tag) {
    std::vector<TagAttribute> attributes;
    std::size_t at = 1;
    while (at < tag.size() && !is_xml_space(tag[at])) ++at;  // the element name
    while (at < tag.size()) {
        while (at < tag.size() && is_xml_space(tag[at])) ++at;
        const std::size_t name_start = at;
        while (at < tag.size() && !is_xml_space(tag[at]) && tag[at] != '=') ++at;
        const std::string_view name = tag.substr(name_start, at - name_start);
        while (at < tag.size() && is_xml_space(tag[at])) ++at;
        // A word without "=" ends the scan, and so does an "=" without a name; the attributes
        // found before it are still returned.
        if (name.empty() || at >= tag.size() || tag[at] != '=') break;
        ++at;
        while (at < tag.size() && is_xml_space(tag[at])) ++at;
        if (at >= tag.size() || (tag[at] != '"' && tag[at] != '\'')) break;
        // The value ends at the same kind of quote that opened it, so the other kind may stand
        // inside.
        const std::size_t close = tag.find(tag[at], at + 1);
        if (close == std::string_view::npos) break;
        // The end offset is that of the closing quote: in <r a="xy" the opening quote is at 5, so
        // the value runs from 6 up to 8.
        attributes.push_back({name, at + 1, close});
        at = close + 1;
    }
    return attributes;
}

std::optional<TagAttribute> find_attribute(std::string_view tag, std::string_view name) {
    for (const TagAttribute& attribute : tag_attributes(tag))
        if (attribute.name == name) return attribute;
    return std::nullopt;
}

std::string declaration_name(std::string_view prefix) {
    std::string name = "xmlns";
    if (!prefix.empty()) name.append(":").append(prefix);
    return name;
}

// The attributes of the start tag of the first element named `root`, the tag's text
// with them; none when there is no such root or its start tag never ends.
std::optional<std::pair<std::string_view, std::vector<TagAttribute>>> root_attributes(std::string_view text,
                                                                                      std::string_view root) {
    const auto span = find_element_span(text, root);
    if (!span) return std::nullopt;
    const auto tag = closed_start_tag(text.substr(span->start));
    if (!tag) return std::nullopt;
    // The tag still has its ">" or "/>" here. After the last attribute that reads as a name with
    // no "=", which ends the scan without adding an entry.
    return std::pair{*tag, tag_attributes(*tag)};
}

std::vector<std::string_view> words_of(std::string_view value) {
    std::vector<std::string_view> words;
    std::size_t at = 0;
    while (at < value.size()) {
        while (at < value.size() && is_xml_space(value[at])) ++at;
        const std::size_t start = at;
        while (at < value.size() && !is_xml_space(value[at])) ++at;
        if (at > start) words.push_back(value.substr(start, at - start));
    }
    return words;
}

// Words already in the value stay, even repeated ones; a prefix is added only when no word equals
// it yet. "w14 wp14" merged with w14 and w15 gives "w14 wp14 w15".
std::string merged_ignorable(std::string_view value, std::span<const std::string_view> ignorable) {
    std::vector<std::string_view> words = words_of(value);
    for (const std::string_view prefix : ignorable)
        if (std::ranges::find(words, prefix) == words.end()) words.push_back(prefix);
    std::string out;
    for (const std::string_view word : words) {
        if (!out.empty()) out.push_back(' ');
        out.append(word);
    }
    return out;
}

}  // namespace

std::string ensure_namespaces(std::string_view text, std::string_view root, std::span<const NamespaceBinding> bindings,
                              std::span<const std::string_view> ignorable) {
    const auto span = find_element_span(text, root);
    if (!span) return std::string(text);
    const auto found = closed_start_tag(text.substr(span->start));
    if (!found) return std::string(text);
    const std::string_view tag = *found;
    const bool self_closing = tag.size() >= 2 && tag[tag.size() - 2] == '/';
    // The copy loses its ">" or "/>" so that attributes can be appended at its end; self_closing
    // remembers which of the two to put back.
    std::string working(tag.substr(0, tag.size() - (self_closing ? 2 : 1)));
    while (!working.empty() && is_xml_space(working.back())) working.pop_back();

    std::vector<NamespaceBinding> wanted(bindings.begin(), bindings.end());
    if (!ignorable.empty()) wanted.push_back({"mc", markup_compatibility_namespace});
    for (const NamespaceBinding& binding : wanted) {
        const std::string name = declaration_name(binding.prefix);
        // The copy is scanned again for each binding, so it also shows the ones just added: a
        // prefix given twice is declared once, with the first address. A prefix the root already
        // declares keeps its own address, even if the binding has another.
        if (find_attribute(working, name)) continue;
        working.append(" ").append(name).append("=\"").append(escape_xml_attribute(binding.uri)).append("\"");
    }
    if (!ignorable.empty()) {
        if (const auto existing = find_attribute(working, "mc:Ignorable")) {
            // The merged value is built as a string of its own first, because the replacement
            // below overwrites the characters it is read from.
            const std::string value = merged_ignorable(
                std::string_view(working).substr(existing->value_start, existing->value_end - existing->value_start),
                ignorable);
            working.replace(existing->value_start, existing->value_end - existing->value_start, value);
        } else {
            working.append(" mc:Ignorable=\"").append(merged_ignorable({}, ignorable)).append("\"");
        }
    }

    std::string out;
    out.reserve(text.size() + working.size() - tag.size() + 2);
    out.append(text.substr(0, span->start)).append(working).append(self_closing ? "/>" : ">");
    out.append(text.substr(span->start + tag.size()));
    return out;
}

std::vector<DeclaredNamespace> declared_namespaces(std::string_view text, std::string_view root) {
    std::vector<DeclaredNamespace> declared;
    const auto found = root_attributes(text, root);
    if (!found) return declared;
    const auto& [tag, attributes] = *found;
    constexpr std::string_view xmlns = "xmlns:";
    for (const TagAttribute& attribute : attributes) {
        // Passes over a plain "xmlns", which lacks the colon, and an "xmlns:" with no prefix after
        // it.
        if (!attribute.name.starts_with(xmlns) || attribute.name.size() == xmlns.size()) continue;
        declared.push_back(
            {std::string(attribute.name.substr(xmlns.size())),
             unescape_xml(tag.substr(attribute.value_start, attribute.value_end - attribute.value_start))});
    }
    return declared;
}

std::vector<std::string> ignorable_prefixes(std::string_view text, std::string_view root) {
    std::vector<std::string> prefixes;
    const auto found = root_attributes(text, root);
    if (!found) return prefixes;
    const auto& [tag, attributes] = *found;
    // Words are returned as listed, so one that occurs twice comes back twice.
    for (const TagAttribute& attribute : attributes)
        if (attribute.name == "mc:Ignorable")
            for (const std::string_view word :
                 words_of(tag.substr(attribute.value_start, attribute.value_end - attribute.value_start)))
                prefixes.emplace_back(word);
    return prefixes;
}

}  // namespace docx
