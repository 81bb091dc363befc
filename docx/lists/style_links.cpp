#include "docx/lists/style_links.hpp"

#include "docx/lists/numbering.hpp"
#include "docx/xml/entities.hpp"
#include "docx/xml/lexer.hpp"
#include "docx/xml/xml_elements.hpp"

#include <optional>
#include <vector>

namespace docx {

namespace {

constexpr std::string_view kDefinitionClose = "</w:abstractNum>";

// Whether a value as written names the style `id`.
bool names_style(std::optional<std::string_view> value, std::string_view id) {
    return value && decode_attribute_value(*value) == id;
}

// The w:lvl children of a definition, as written, one after another.
std::string levels_of(std::string_view definition) {
    std::string levels;
    for (const ChildElement& child : child_elements(definition))
        if (child.name == "w:lvl") levels.append(definition.substr(child.start, child.end - child.start));
    return levels;
}

// A closed definition without its links to `id`, and with `levels` in place of its own
// w:lvl children when given; the levels come last, where the schema has them.
std::string unlinked(std::string_view definition, std::string_view id, const std::optional<std::string>& levels) {
    std::string out;
    std::size_t copied = 0;
    for (const ChildElement& child : child_elements(definition)) {
        const std::string_view element = definition.substr(child.start, child.end - child.start);
        const bool link = (child.name == "w:styleLink" || child.name == "w:numStyleLink") &&
                          names_style(attribute_value(start_tag_of(element), "w:val"), id);
        if (!link && !(levels && child.name == "w:lvl")) continue;
        out.append(definition.substr(copied, child.start - copied));
        copied = child.end;
    }
    const std::size_t close = definition.size() - kDefinitionClose.size();
    out.append(definition.substr(copied, close - copied));
    if (levels) out.append(*levels);
    return out.append(kDefinitionClose);
}

}  // namespace

std::string without_style_links(std::string_view numbering, std::string_view id) {
    const std::optional<ElementSpan> root = find_numbering_root(numbering);
    if (!root) return std::string(numbering);
    const std::string_view root_text = numbering.substr(root->start, root->end - root->start);
    std::vector<ElementSpan> definitions;
    for (const ChildElement& child : child_elements(root_text))
        if (child.name == "w:abstractNum") definitions.push_back({child.start, child.end});
    const auto text_of = [&](const ElementSpan& span) { return root_text.substr(span.start, span.end - span.start); };
    // The levels a w:numStyleLink leads to, found as the list definitions are read: those
    // of the first definition whose w:styleLink is written alike.
    const auto linked_levels = [&](std::string_view link) -> std::optional<std::string> {
        for (const ElementSpan& span : definitions)
            if (child_val(text_of(span), "w:styleLink") == link) return levels_of(text_of(span));
        return std::nullopt;
    };

    std::string out(numbering.substr(0, root->start));
    std::size_t copied = 0;
    for (const ElementSpan& span : definitions) {
        const std::string_view definition = text_of(span);
        if (!definition.ends_with(kDefinitionClose)) continue;
        const std::optional<std::string_view> link = child_val(definition, "w:numStyleLink");
        const std::optional<std::string> levels = names_style(link, id) ? linked_levels(*link) : std::nullopt;
        std::string changed = unlinked(definition, id, levels);
        if (changed == definition) continue;
        out.append(root_text.substr(copied, span.start - copied)).append(changed);
        copied = span.end;
    }
    out.append(root_text.substr(copied)).append(numbering.substr(root->end));
    return out;
}

}  // namespace docx
