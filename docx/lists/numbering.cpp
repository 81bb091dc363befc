/*
 * Turns the text of a numbering part into one self-contained record per usable w:num.
 * parse_numbering makes two passes over the root's direct children: the first collects the
 * abstract definitions, the second resolves each w:num against them, so the two kinds may come in
 * any order. A w:num starts from a copy of its abstract definition's levels, or of the
 * style-linked definition's, and its level overrides are then applied to that copy. Intermediate
 * records hold views into the input text, while the returned records own their strings and can
 * outlive it.
 */
#include "docx/lists/numbering.hpp"

#include "docx/xml/lenient_numbers.hpp"
#include "docx/xml/xml_elements.hpp"

#include <limits>
#include <unordered_map>

namespace docx {

namespace {

// Longer reference names are never decoded: no name that decodes is this long.

using Levels = std::array<std::optional<NumLevel>, num_level_count>;

// A w:abstractNum, kept only while the part is parsed; its texts point into the part.
struct AbstractNumDef {
    std::string_view abstract_num_id;
    Levels levels;
    // The link by which a definition borrows its levels: num_style_link names the style to look
    // for, and style_link is the name under which another definition can be found.
    std::optional<std::string_view> num_style_link;
    std::optional<std::string_view> style_link;
};

// Offsets count from the beginning of `text` and `end` is exclusive, so a child's span must be cut
// from the same text that was searched for it.
std::string_view element_text(std::string_view text, std::size_t start, std::size_t end) {
    return text.substr(start, end - start);
}

// The first direct child named `name`, whole; empty when there is none.
std::string_view child_text(std::string_view element, std::string_view name) {
    const auto span = find_child_element(element, name);
    return span ? element_text(element, span->start, span->end) : std::string_view{};
}

// The w:ilvl of a start tag; a missing, negative or unreadable value counts as 0.
std::uint64_t level_index(std::string_view start_tag) {
    const auto value = attribute_value(start_tag, "w:ilvl");
    const auto index = value ? read_int64_trimmed(*value) : std::nullopt;
    // There is no upper bound here: "-2" gives 0, but "12" stays 12, and callers must compare the
    // result with num_level_count before indexing.
    return index && *index > 0 ? static_cast<std::uint64_t>(*index) : 0;
}

std::optional<std::int32_t> twips_attribute(std::string_view tag, std::string_view name) {
    const auto value = attribute_value(tag, name);
    return value ? read_twips(*value) : std::nullopt;
}

// A first-line indent stored as a hanging one; the lowest value has no negation.
std::int32_t negated(std::int32_t value) {
    return value == std::numeric_limits<std::int32_t>::min() ? std::numeric_limits<std::int32_t>::max() : -value;
}

void read_indents(std::string_view ppr, NumLevel& level) {
    const auto ind = find_child_start_tag(ppr, "w:ind");
    if (!ind) return;
    // w:start is consulted when w:left is missing and also when it is present but does not read.
    level.left = twips_attribute(*ind, "w:left").or_else([&] { return twips_attribute(*ind, "w:start"); }).value_or(0);
    // A readable w:hanging wins over w:firstLine. With only w:firstLine="360" the level gets
    // hanging -360; an unreadable w:firstLine gives 0.
    if (const auto hanging = twips_attribute(*ind, "w:hanging")) {
        level.hanging = *hanging;
    } else if (const auto first_line = attribute_value(*ind, "w:firstLine")) {
        level.hanging = negated(read_twips(*first_line).value_or(0));
    }
}

// An absent value compares unequal to every literal, so it ends up as "left", as does any unlisted
// value such as "both".
std::string justification(std::optional<std::string_view> value) {
    if (value == "center") return "center";
    if (value == "right" || value == "end") return "right";
    return "left";
}

LevelSuffix suffix(std::optional<std::string_view> value) {
    if (value == "nothing") return LevelSuffix::Nothing;
    if (value == "space") return LevelSuffix::Space;
    return LevelSuffix::Tab;
}

AbstractNumDef parse_abstract_num(std::string_view element, std::string_view abstract_num_id) {
    AbstractNumDef definition{
        abstract_num_id, {}, child_val(element, "w:numStyleLink"), child_val(element, "w:styleLink")};
    for (const ChildElement& child : child_elements(element)) {
        if (child.name != "w:lvl") continue;
        const std::string_view lvl = element_text(element, child.start, child.end);
        const std::uint64_t index = level_index(start_tag_of(lvl));
        // Levels outside 0..8 are dropped. When two w:lvl elements share an index the later one
        // replaces the earlier, and one without a readable w:ilvl lands in slot 0.
        if (index < num_level_count) definition.levels[index] = parse_num_level(lvl);
    }
    return definition;
}

// The abstract definitions by id and by style link; the first of each wins.
struct AbstractIndex {
    std::unordered_map<std::string_view, const AbstractNumDef*> by_id;
    std::unordered_map<std::string_view, const AbstractNumDef*> by_style_link;

    // The maps store pointers to the vector's elements, so the vector must outlive the index and
    // must not grow or be reordered after this.
    explicit AbstractIndex(const std::vector<AbstractNumDef>& definitions) {
        for (const AbstractNumDef& definition : definitions) {
            // emplace leaves an existing key alone, which is what makes the first definition win.
            by_id.emplace(definition.abstract_num_id, &definition);
            if (definition.style_link) by_style_link.emplace(*definition.style_link, &definition);
        }
    }

    // The levels a w:num starts from: its abstract definition's, or those of the
    // definition its numbering style links to (one step only).
    Levels base_levels(std::string_view abstract_num_id) const {
        const auto found = by_id.find(abstract_num_id);
        if (found == by_id.end()) return {};
        const AbstractNumDef& definition = *found->second;
        // A definition with a style link never uses its own levels, even when the link leads
        // nowhere; the result is then nine empty levels.
        if (!definition.num_style_link) return definition.levels;
        const auto linked = by_style_link.find(*definition.num_style_link);
        // The linked definition's own num_style_link is not followed, so definitions that link to
        // each other cannot cause a loop.
        return linked == by_style_link.end() ? Levels{} : linked->second->levels;
    }
};

void apply_level_override(std::string_view lvl_override, NumDef& definition) {
    const std::uint64_t index = level_index(start_tag_of(lvl_override));
    if (index >= num_level_count) return;
    // This slot belongs to the w:num's own copy, so an override does not reach other lists built
    // on the same abstract definition.
    std::optional<NumLevel>& slot = definition.levels[index];
    // The replacement level goes in before the start value is applied; in the other order its own
    // w:start would overwrite the override. Its position comes from the w:lvlOverride, not from
    // the inner w:lvl's w:ilvl.
    if (const auto lvl = find_child_element(lvl_override, "w:lvl"))
        slot = parse_num_level(element_text(lvl_override, lvl->start, lvl->end));
    const auto value = child_val(lvl_override, "w:startOverride");
    const auto start = value ? read_int64_trimmed(*value) : std::nullopt;
    if (!start) return;
    if (slot) slot->start = *start;
    definition.start_overrides.push_back({static_cast<std::uint8_t>(index), *start});
}

}  // namespace

std::optional<ElementSpan> find_numbering_root(std::string_view text) { return find_element_span(text, "w:numbering"); }

Numbering parse_numbering(std::string_view xml) {
    const auto span = find_numbering_root(xml);
    if (!span) return {};
    const std::string_view root = element_text(xml, span->start, span->end);
    const std::vector<ChildElement> children = child_elements(root);

    std::vector<AbstractNumDef> abstracts;
    for (const ChildElement& child : children) {
        if (child.name != "w:abstractNum") continue;
        const std::string_view element = element_text(root, child.start, child.end);
        if (const auto id = attribute_value(start_tag_of(element), "w:abstractNumId"))
            abstracts.push_back(parse_abstract_num(element, *id));
    }
    // Built only once `abstracts` is complete, because a later push_back could move the elements
    // the index points to.
    const AbstractIndex index(abstracts);

    Numbering numbering;
    for (const ChildElement& child : children) {
        if (child.name != "w:num") continue;
        const std::string_view element = element_text(root, child.start, child.end);
        const auto num_id = attribute_value(start_tag_of(element), "w:numId");
        const auto abstract_num_id = child_val(element, "w:abstractNumId");
        // Only a missing id drops the w:num. One that names an unknown abstract definition is kept
        // with empty levels, which overrides may still fill.
        if (!num_id || !abstract_num_id) continue;
        NumDef definition{std::string(*num_id), std::string(*abstract_num_id), index.base_levels(*abstract_num_id), {}};
        for (const ChildElement& grandchild : child_elements(element)) {
            if (grandchild.name == "w:lvlOverride")
                apply_level_override(element_text(element, grandchild.start, grandchild.end), definition);
        }
        numbering.push_back(std::move(definition));
    }
    return numbering;
}

NumLevel parse_num_level(std::string_view lvl) {
    NumLevel level;
    const std::string_view ppr = child_text(lvl, "w:pPr");
    read_indents(ppr, level);
    if (const auto tab = find_child_start_tag(child_text(ppr, "w:tabs"), "w:tab"))
        level.tab = twips_attribute(*tab, "w:pos");
    level.is_lgl = child_on_off(lvl, "w:isLgl").value_or(false);
    // A missing w:start keeps the record's default of 1, and an unreadable one is set to 1 as
    // well.
    if (const auto start = child_val(lvl, "w:start")) level.start = read_int64_trimmed(*start).value_or(1);
    if (const auto num_fmt = child_val(lvl, "w:numFmt")) level.num_fmt = decode_attribute_value(*num_fmt);
    level.lvl_text = decode_attribute_value(child_val(lvl, "w:lvlText").value_or(""));
    level.lvl_jc = justification(child_val(lvl, "w:lvlJc"));
    // Kept as raw XML without decoding, unlike the text fields around it, since it is a whole
    // element.
    level.rpr = std::string(child_text(lvl, "w:rPr"));
    level.suffix = suffix(child_val(lvl, "w:suff"));
    if (const auto p_style = child_val(lvl, "w:pStyle")) level.p_style = decode_attribute_value(*p_style);
    return level;
}

}  // namespace docx
