/*
 * Walks the blocks once, in order, finds the list and level of each paragraph from its own
 * reference or its style, and advances the counters its marker text is built from. Lists with the
 * same abstract numbering share one set of counters, so one list can continue another's numbers.
 * Each number depends on the items before it, so a part of the body numbered alone can come out
 * differently. The remaining functions spread the items over one slot per block, or settle indents
 * and text start without using counters.
 */
#include "voru/layout/text/list_markers.hpp"

#include "docx/lists/format_num.hpp"
#include "docx/lists/numbering_part.hpp"
#include "docx/styles/style_resolution.hpp"
#include "docx/xml/numbers.hpp"
#include "docx/xml/units.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <set>

namespace voru {

namespace {

// Marker stops are counted from the paragraph's left indent; the paragraph's own tab stops play no
// part.
constexpr float kMarkerTabPoints = 36.0F;

using Counters = std::array<std::int64_t, docx::num_level_count>;

// A level's counter before its first item: its start - 1, 0 when the level is undefined.
std::int64_t counter_before_start(const docx::NumDef& def, std::size_t level) {
    // One below the start, because list_items adds 1 before it reads the counter: a start of 3 is
    // held as 2 and the first item shows 3.
    const auto& defined = def.levels[level];
    return defined ? docx::add_saturating(defined->start, std::int64_t{-1}) : 0;
}

// Makes the levels below an item begin again: after 1, 1.1, 1.2 and 2, the next item one level
// down is 2.1, not 2.3.
void reset_deeper(Counters& counters, const docx::NumDef& def, std::size_t level) {
    for (std::size_t deeper = level + 1; deeper < counters.size(); ++deeper) {
        counters[deeper] = counter_before_start(def, deeper);
    }
}

// The style is a view that owns no text, so a reference is meant to be used up while its block is
// at hand.
struct ListReference {
    std::optional<docx::NumPr> own;
    std::optional<std::string_view> style;
};

// The list reference of a block: a paragraph's own, or that of an element kept as
// written that is a paragraph; none for tables and every other element.
std::optional<ListReference> list_reference(const docx::Block& block) {
    if (const docx::Paragraph* paragraph = block.paragraph()) {
        ListReference out{docx::read_num_pr(paragraph->ppr), std::nullopt};
        if (paragraph->style) out.style = *paragraph->style;
        return out;
    }
    const docx::ElementBlock* element = block.element();
    if (element == nullptr || element->name != "w:p") return std::nullopt;
    ListReference out{docx::read_num_pr(element->ppr), std::nullopt};
    if (element->style) out.style = *element->style;
    return out;
}

// The level text with every "%d" replaced by the number of level d - 1.
std::string expand_level_text(const docx::NumDef& def, const Counters& counters, std::size_t level, bool& unreached) {
    // The caller must have checked that this level is defined.
    const docx::NumLevel& own = *def.levels[level];
    const std::string_view text = own.lvl_text;
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Only %1 to %9 are references; a last % or one before another character is copied as it
        // stands.
        const bool reference = text[i] == '%' && i + 1 < text.size() && text[i + 1] >= '1' && text[i + 1] <= '9';
        if (!reference) {
            out += text[i];
            continue;
        }
        // Steps over the digit too, so it isn't copied as text.
        const auto shown = static_cast<std::size_t>(text[++i] - '1');
        const std::int64_t counter = counters[shown];
        const auto& defined = def.levels[shown];
        const std::int64_t start = defined ? defined->start : 1;
        // With starts of 1, a list whose first item is on the second level has counters 0 and 1:
        // the text "%1.%2" sets the flag and still gives "1.1", since numbers below their start
        // are raised to it.
        if (shown < level && counter < start) unreached = true;
        if (!defined) {
            out += std::to_string(std::max<std::int64_t>(counter, 1));
            continue;
        }
        // The legal style turns only the higher levels decimal; the item's own number keeps its
        // format.
        const std::string_view format = shown < level && own.is_lgl ? "decimal" : std::string_view(defined->num_fmt);
        out += docx::format_num(std::max(counter, start), format);
    }
    return out;
}

}  // namespace

std::vector<IndexedListMarker> list_items(const docx::Numbering& numbering, const docx::Styles& styles,
                                          std::span<const docx::BlockPtr> blocks) {
    std::vector<IndexedListMarker> out;
    if (numbering.empty()) return out;
    std::map<std::string, Counters, std::less<>> counters_by_abstract;
    // Lists already seen, so that start overrides act at a list's first item and don't restart it
    // at later ones.
    std::set<std::string, std::less<>> met;
    for (std::size_t b = 0; b < blocks.size(); ++b) {
        // Skipped blocks still count in b, so an item's index fits the caller's span.
        if (!blocks[b]) continue;
        const auto reference = list_reference(*blocks[b]);
        if (!reference) continue;
        std::optional<docx::NumPr> from_style;
        if (reference->style) from_style = docx::style_num_pr(styles, *reference->style);
        const auto list = docx::effective_list_level(numbering, reference->own, from_style, reference->style);
        if (!list) continue;
        const auto def = std::ranges::find(numbering, list->num_id, &docx::NumDef::num_id);
        if (def == numbering.end()) continue;
        const std::size_t level = std::min<std::size_t>(list->level, docx::num_level_count - 1);
        // Leaves before any counter is touched, so an item on an undefined level neither gets a
        // marker nor uses up a number.
        if (!def->levels[level]) continue;

        auto [found, created] = counters_by_abstract.try_emplace(def->abstract_num_id);
        Counters& counters = found->second;
        // The first list met with this abstract numbering seeds the counters; later ones take them
        // as they stand.
        if (created) {
            for (std::size_t l = 0; l < counters.size(); ++l) counters[l] = counter_before_start(*def, l);
        }
        if (met.insert(def->num_id).second) {
            for (const docx::StartOverride& override : def->start_overrides) {
                if (override.level < level || override.level >= docx::num_level_count) continue;
                // An override of 5 on the item's level is held as 4, and the step below makes it
                // 5.
                counters[override.level] = docx::add_saturating(override.start, std::int64_t{-1});
                reset_deeper(counters, *def, override.level);
            }
        }
        // Comes after seeding and overrides, which both leave the counter one short, and before
        // the text is expanded.
        counters[level] = docx::add_saturating(counters[level], std::int64_t{1});
        reset_deeper(counters, *def, level);

        const docx::NumLevel& own = *def->levels[level];
        ListMarker& marker = out.emplace_back().marker;
        out.back().index = b;
        marker.is_bullet = own.num_fmt == "bullet";
        // Bullet text holds no level references to expand, so unreached_level stays false for
        // bullets.
        marker.text = marker.is_bullet ? docx::display_bullet(own.lvl_text)
                                       : expand_level_text(*def, counters, level, marker.unreached_level);
        marker.num_id = list->num_id;
        marker.lvl_jc = own.lvl_jc;
        marker.level_rpr = own.rpr;
        marker.left = static_cast<float>(own.left) / docx::kTwipsPerPoint;
        marker.hanging = static_cast<float>(own.hanging) / docx::kTwipsPerPoint;
        marker.suffix = own.suffix;
        marker.level = static_cast<std::uint8_t>(level);
    }
    return out;
}

std::vector<std::optional<ListMarker>> compute_list_markers(const docx::Numbering& numbering,
                                                            const docx::Styles& styles,
                                                            std::span<const docx::BlockPtr> blocks) {
    std::vector<std::optional<ListMarker>> out(blocks.size());
    // Each index comes from the same span that sized the vector, so it is in range, and no two
    // items share one.
    for (IndexedListMarker& item : list_items(numbering, styles, blocks)) out[item.index] = std::move(item.marker);
    return out;
}

std::vector<std::optional<ListMarker>> compute_list_markers(const docx::Document& document) {
    return compute_list_markers(docx::numbering(document.package), document.styles, document.body.blocks);
}

bool numbering_indent_applies(const docx::Styles& styles, std::string_view ppr,
                              std::optional<std::string_view> style_id) {
    if (ppr.contains("<w:ind")) return false;
    const auto own = docx::read_num_pr(ppr);
    // A reference that gives no list id of its own doesn't decide here; the style chain does.
    if (own && own->num_id) return true;
    return !docx::inherited_ppr_element(styles, style_id, "", "w:ind");
}

float list_marker_text_start(docx::LevelSuffix suffix, float marker_end, float space_width, float scale) {
    switch (suffix) {
        case docx::LevelSuffix::Tab: {
            // Written as a negation so that a NaN end also gives 0.
            if (!(marker_end >= 0)) return 0;
            const float stop = kMarkerTabPoints * scale;
            // Adding 1 after the floor keeps the stop strictly beyond the end: at scale 1, an end
            // of 20 gives 36 and an end of exactly 36 gives 72.
            return (std::floor(marker_end / stop) + 1.0F) * stop;
        }
        case docx::LevelSuffix::Space:
            return marker_end + space_width;
        case docx::LevelSuffix::Nothing:
            return marker_end;
    }
    // Reached only by a value outside the enumerators, which is treated as having no suffix.
    return marker_end;
}

}  // namespace voru
