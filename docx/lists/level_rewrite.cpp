/*
 * Swaps the levels of one list definition inside the numbering text and leaves the text around
 * that definition as it was. The path runs from the w:num to its abstract id, then to the span of
 * that definition, which is rebuilt as start tag, other children, levels and closing tag. The
 * result is a new string; the views taken on the way point into `numbering`, which must outlive
 * the call.
 */
#include "docx/lists/level_rewrite.hpp"

#include "docx/xml/lexer.hpp"
#include "docx/xml/numbers.hpp"
#include "docx/xml/xml_elements.hpp"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace docx {

namespace {

constexpr std::string_view abstract_close = "</w:abstractNum>";

// One w:lvl of the old definition; `text` is a view into the numbering text, not a copy.
struct LevelElement {
    std::int64_t index;
    std::string_view text;
};

// The first w:abstractNum child of the root whose id is `abstract_id`, as an offset
// span of `numbering`.
std::optional<ElementSpan> abstract_span(std::string_view numbering, std::string_view abstract_id) {
    const auto root = find_numbering_root(numbering);
    if (!root) return std::nullopt;
    const std::string_view root_text = numbering.substr(root->start, root->end - root->start);
    for (const ChildElement& child : child_elements(root_text)) {
        if (child.name != "w:abstractNum") continue;
        const std::string_view element = root_text.substr(child.start, child.end - child.start);
        // Child offsets count from the root's start, so root->start is added to turn them into
        // offsets of the whole text.
        if (attribute_value(start_tag_of(element), "w:abstractNumId") == abstract_id)
            return ElementSpan{root->start + child.start, root->start + child.end};
    }
    return std::nullopt;
}

}  // namespace

std::optional<std::string> replace_abstract_levels(std::string_view numbering, std::string_view num_id,
                                                   std::span<const LevelSpec> levels,
                                                   std::span<const LevelSpec> loaded) {
    const std::optional<std::string> abstract_id = num_abstract_id(numbering, num_id);
    if (!abstract_id) return std::nullopt;
    const std::optional<ElementSpan> span = abstract_span(numbering, *abstract_id);
    if (!span) return std::nullopt;
    const std::string_view element = numbering.substr(span->start, span->end - span->start);
    const std::optional<std::string_view> start_tag = closed_start_tag(element);
    // A self-closed definition has no content to rewrite, and the closing tag must be there
    // because its length is subtracted below.
    if (!start_tag || start_tag->ends_with("/>") || !element.ends_with(abstract_close)) return std::nullopt;

    // The definition without its levels, and the levels it had by index.
    std::string out(*start_tag);
    std::vector<LevelElement> old_levels;
    // `copied` marks how far the element has been dealt with. Each w:lvl found adds the text
    // before it to the output and moves the mark past the level.
    std::size_t copied = start_tag->size();
    for (const ChildElement& child : child_elements(element)) {
        if (child.name != "w:lvl") continue;
        out.append(element.substr(copied, child.start - copied));
        const std::string_view lvl = element.substr(child.start, child.end - child.start);
        const auto index = attribute_value(start_tag_of(lvl), "w:ilvl");
        if (const auto read = index ? read_int64(*index) : std::nullopt) old_levels.push_back({*read, lvl});
        copied = child.end;
    }
    out.append(element.substr(copied, element.size() - abstract_close.size() - copied));

    const auto old_level = [&](std::int64_t index) -> std::optional<std::string_view> {
        // When two old levels carry the same index, the first one is found.
        const auto found = std::ranges::find(old_levels, index, &LevelElement::index);
        if (found == old_levels.end()) return std::nullopt;
        return found->text;
    };
    // Levels past num_level_count are ignored, whatever the caller passes.
    const std::size_t count = std::min(levels.size(), num_level_count);
    for (std::size_t i = 0; i < count; ++i) {
        const auto kept = old_level(static_cast<std::int64_t>(i));
        if (kept && i < loaded.size() && levels[i] == loaded[i])
            out.append(*kept);
        else
            out.append(level_spec_xml(levels[i], static_cast<std::uint8_t>(i)));
    }
    // With three new levels, old ones at index 3 and up follow here in the order they had in the
    // definition.
    for (const LevelElement& level : old_levels)
        if (level.index >= static_cast<std::int64_t>(count)) out.append(level.text);
    out.append(abstract_close);

    std::string rewritten(numbering.substr(0, span->start));
    return rewritten.append(out).append(numbering.substr(span->end));
}

}  // namespace docx
