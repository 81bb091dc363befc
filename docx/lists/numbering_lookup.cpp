/*
 * Works out which list and level a paragraph belongs to, and how that level is drawn. read_num_pr
 * reads the w:numPr of one container, and style_num_pr repeats that along a style's ancestors.
 * effective_list_level joins the two results and falls back on the level whose w:pStyle names the
 * style. The list id and level it returns are what numbering_level needs to fetch the definition.
 * Absent data comes back as an empty optional or a null pointer.
 */
#include "docx/lists/numbering.hpp"
#include "docx/styles/styles.hpp"
#include "docx/xml/lenient_numbers.hpp"
#include "docx/xml/utf8.hpp"

#include <algorithm>

namespace docx {

namespace {

constexpr std::int64_t lookup_last_level = num_level_count - 1;

// The first level of list `num_id` whose w:pStyle names the style.
std::optional<std::uint8_t> level_naming_style(const Numbering& numbering, std::string_view num_id,
                                               std::string_view style_id) {
    // List ids are compared as text, so "01" does not find list "1".
    const auto definition = std::ranges::find(numbering, num_id, &NumDef::num_id);
    if (definition == numbering.end()) return std::nullopt;
    // Level texts hold decoded values; the style id is as written.
    const std::string style = decode_attribute_value(style_id);
    for (std::size_t i = 0; i < num_level_count; ++i) {
        const auto& level = definition->levels[i];
        if (level && level->p_style == style) return static_cast<std::uint8_t>(i);
    }
    return std::nullopt;
}

// Whether the text holds one of the symbol-font characters U+F000..U+F0FF, found by
// their UTF-8 form EF 80..83 xx.
bool has_symbol_font_character(std::string_view text) {
    for (std::size_t at = text.find('\xEF'); at != std::string_view::npos; at = text.find('\xEF', at + 1)) {
        // A match needs two bytes after EF; when fewer are left here, a later EF would have fewer
        // still.
        if (at + 2 >= text.size()) return false;
        const auto second = static_cast<unsigned char>(text[at + 1]);
        // U+F0B7 is written EF 82 B7, so its second byte 82 is inside the range.
        if (second >= 0x80 && second <= 0x83) return true;
    }
    return false;
}

}  // namespace

std::optional<NumPr> read_num_pr(std::string_view container) {
    const auto span = find_child_element(container, "w:numPr");
    if (!span) return std::nullopt;
    const std::string_view num_pr = container.substr(span->start, span->end - span->start);
    NumPr result;
    if (const auto num_id = child_val(num_pr, "w:numId")) result.num_id = std::string(*num_id);
    const auto ilvl = child_val(num_pr, "w:ilvl");
    // A level that is missing or not a number stays unset, so another source can still supply it.
    // A number out of range is pulled in: 12 becomes 8 and -1 becomes 0.
    if (const auto value = ilvl ? read_int64_trimmed(*ilvl) : std::nullopt)
        result.ilvl = static_cast<std::uint8_t>(std::clamp<std::int64_t>(*value, 0, lookup_last_level));
    return result;
}

std::optional<NumPr> style_num_pr(const Styles& styles, std::string_view style_id) {
    const std::vector<std::size_t> chain = styles.based_on_chain(style_id, "paragraph");
    NumPr found;
    // The chain runs from the farthest ancestor: the nearest style is looked at first.
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        const auto num_pr = read_num_pr(styles.styles[*it].ppr);
        if (!num_pr) continue;
        // Id and level are inherited separately: a style with only w:ilvl 2, based on one with
        // w:numId 5 and w:ilvl 0, gives list 5 at level 2.
        if (!found.num_id) found.num_id = num_pr->num_id;
        if (!found.ilvl) found.ilvl = num_pr->ilvl;
    }
    if (!found.num_id && !found.ilvl) return std::nullopt;
    return found;
}

std::optional<ListLevel> effective_list_level(const Numbering& numbering, const std::optional<NumPr>& own,
                                              const std::optional<NumPr>& from_style,
                                              std::optional<std::string_view> style_id) {
    const std::string* num_id = nullptr;
    if (own && own->num_id) {
        num_id = &*own->num_id;
    } else if (from_style && from_style->num_id) {
        num_id = &*from_style->num_id;
    }
    // The paragraph's own id was chosen first, so its 0 ends the search even when the style names
    // a list: this is how a paragraph leaves its style's list.
    if (!num_id || trim_white_space(*num_id) == "0") return std::nullopt;

    std::uint8_t level = 0;
    if (own && own->ilvl) {
        level = *own->ilvl;
    } else if (from_style && from_style->ilvl) {
        level = *from_style->ilvl;
    } else if (style_id) {
        // Reached only when neither w:numPr gives a level; a style that no level of the list names
        // ends up at level 0.
        level = level_naming_style(numbering, *num_id, *style_id).value_or(0);
    }
    return ListLevel{*num_id, level};
}

// The result points into `numbering`, so it must not outlive it. An unknown list, a level past the
// last one and a level left undefined all give null.
const NumLevel* numbering_level(const Numbering& numbering, std::string_view num_id, std::size_t level) {
    const auto definition = std::ranges::find(numbering, num_id, &NumDef::num_id);
    if (definition == numbering.end() || level >= num_level_count || !definition->levels[level]) return nullptr;
    return &*definition->levels[level];
}

std::string display_bullet(std::string_view lvl_text) {
    struct Bullet {
        std::string_view written;
        std::string_view drawn;
    };
    static constexpr Bullet bullets[] = {
        {"", "\u2022"},       {"\uF0B7", "\u2022"}, {"o", "\u25E6"},      {"\uF06F", "\u25E6"}, {"-", "\u2013"},
        {"\uF0A7", "\u25AA"}, {"\uF0D8", "\u27A2"}, {"\uF076", "\u2756"}, {"\uF0FC", "\u2713"}, {"\uF0E0", "\u2794"},
    };
    // Exact matches go first: U+F0A7 would otherwise meet the symbol-font test below and be drawn
    // as U+2022 instead of U+25AA.
    for (const Bullet& bullet : bullets) {
        if (lvl_text == bullet.written) return std::string(bullet.drawn);
    }
    if (has_symbol_font_character(lvl_text)) return "\u2022";
    return std::string(lvl_text);
}

}  // namespace docx
