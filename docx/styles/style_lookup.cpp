/*
 * Answers questions about a parsed list of styles: lookup by id, default styles, w:basedOn chains,
 * sorted lists, and whether run properties switch a format on. Lookups return positions in
 * Styles::styles, which hold only while that list keeps its order. With a built index, find and
 * default_paragraph_style read it; without one they scan the list, and both ways give the first
 * match. based_on_chain rests on these two.
 */
#include "docx/styles/styles.hpp"
#include "docx/xml/lexer.hpp"
#include "docx/xml/unicode_case.hpp"

#include <algorithm>
#include <tuple>

namespace docx {

namespace {

// The longest w:basedOn chain followed: the starting style and 32 ancestors.
constexpr std::size_t max_chain_length = 33;

// The key style lists sort by: default styles first, then the lower-cased name.
struct ListKey {
    // Negated because false sorts before true, which puts the defaults first.
    bool not_default;
    std::string name;
    // Compares the members in the order they are declared, so not_default has to stay ahead of
    // name.
    auto operator<=>(const ListKey&) const = default;
};

ListKey list_key(const Style& style) { return {!style.is_default, lower_case(style.name)}; }

bool is_default_paragraph_style(const Style& style) { return style.is_default && style.style_type == "paragraph"; }

}  // namespace

StyleIndex StyleIndex::of(std::span<const Style> styles) {
    StyleIndex index;
    // Set even for an empty list, so that lookups then answer from the index instead of scanning.
    index.built = true;
    index.first_by_id.reserve(styles.size());
    for (std::size_t i = 0; i < styles.size(); ++i) {
        // try_emplace keeps the first position of a repeated id, as the linear search in find
        // does.
        index.first_by_id.try_emplace(styles[i].id, i);
        if (!index.default_paragraph && is_default_paragraph_style(styles[i])) index.default_paragraph = i;
    }
    return index;
}

std::optional<std::size_t> Styles::find(std::string_view id) const {
    // The index is not compared with the list, so a change to the list calls for a new
    // StyleIndex::of.
    if (index.built) {
        const auto found = index.first_by_id.find(id);
        if (found == index.first_by_id.end()) return std::nullopt;
        return found->second;
    }
    const auto it = std::ranges::find(styles, id, &Style::id);
    if (it == styles.end()) return std::nullopt;
    return static_cast<std::size_t>(it - styles.begin());
}

std::optional<std::size_t> Styles::default_paragraph_style() const {
    if (index.built) return index.default_paragraph;
    const auto it = std::ranges::find_if(styles, is_default_paragraph_style);
    if (it == styles.end()) return std::nullopt;
    return static_cast<std::size_t>(it - styles.begin());
}

std::optional<std::size_t> Styles::default_table_style() const {
    const auto it =
        std::ranges::find_if(styles, [](const Style& style) { return style.style_type == "table" && style.is_default; });
    if (it == styles.end()) return std::nullopt;
    return static_cast<std::size_t>(it - styles.begin());
}

// Collects from the starting style upwards and reverses at the end, so callers can apply the
// farthest ancestor first: A based on B based on C gives C, B, A. An id that names no style gives
// an empty chain, and only the paragraph type falls back to a default style when there is no id.
std::vector<std::size_t> Styles::based_on_chain(std::optional<std::string_view> id, std::string_view style_type) const {
    std::optional<std::size_t> current;
    if (id) {
        current = find(*id);
    } else if (style_type == "paragraph") {
        current = default_paragraph_style();
    }
    std::vector<std::size_t> chain;
    while (current && chain.size() < max_chain_length) {
        const Style& style = styles[*current];
        // Ends a loop in w:basedOn: with A based on B and B on A, the second visit to A stops the
        // walk after two styles.
        const bool seen = std::ranges::any_of(chain, [&](std::size_t i) { return styles[i].id == style.id; });
        if (seen) break;
        chain.push_back(*current);
        current = style.based_on ? find(*style.based_on) : std::nullopt;
    }
    std::ranges::reverse(chain);
    return chain;
}

std::vector<std::size_t> Styles::of_type(std::string_view style_type) const {
    // Each name is lower-cased once, not once per comparison.
    std::vector<std::pair<ListKey, std::size_t>> entries;
    for (std::size_t i = 0; i < styles.size(); ++i) {
        if (styles[i].style_type == style_type) entries.emplace_back(list_key(styles[i]), i);
    }
    // Sorts by the key alone, so styles with equal keys keep their order in the list.
    std::ranges::stable_sort(entries, {}, &std::pair<ListKey, std::size_t>::first);
    std::vector<std::size_t> result;
    result.reserve(entries.size());
    for (const auto& entry : entries) result.push_back(entry.second);
    return result;
}

bool compare_style_list_entries(const Style& a, const Style& b) { return list_key(a) < list_key(b); }

// Reorders the given positions in place: defaults first, then ascending ui_priority. Ties keep
// their order, so an earlier sort by name survives as the last criterion.
void sort_styles_by_priority(const Styles& styles, std::span<std::size_t> indices) {
    std::ranges::stable_sort(indices, {}, [&](std::size_t i) {
        const Style& style = styles.styles[i];
        return std::tuple(!style.is_default, style.ui_priority);
    });
}

// Looks at this one w:rPr text without any styles, and a child that is not there counts as off.
bool rpr_has_format(std::string_view rpr, RunToggle toggle) {
    switch (toggle) {
        case RunToggle::Italic:
            return child_on_off(rpr, "w:i").value_or(false);
        case RunToggle::Underline: {
            const auto underline = child_val(rpr, "w:u");
            // Any value but "none" counts, so "double" answers true for both Underline and
            // DoubleUnderline.
            return underline && *underline != "none";
        }
        case RunToggle::DoubleUnderline:
            return child_val(rpr, "w:u") == "double";
        case RunToggle::Strike:
            return child_on_off(rpr, "w:strike").value_or(false);
        case RunToggle::Superscript:
            return child_val(rpr, "w:vertAlign") == "superscript";
        case RunToggle::Subscript:
            return child_val(rpr, "w:vertAlign") == "subscript";
        case RunToggle::Bold:
            // Bold uses the return after the switch, which also gives every path a result.
            break;
    }
    return child_on_off(rpr, "w:b").value_or(false);
}

}  // namespace docx
