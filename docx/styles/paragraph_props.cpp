/*
 * Lays the text of w:pPr elements over a ParagraphProps, one layer for each call of apply_ppr. A
 * call looks up the children it knows and hands tabs, spacing and indents to helpers that read
 * numbers in twips (twentieths of a point), turn them into points and clamp them. A measure that
 * is missing or does not read leaves its field as earlier layers set it, so the order of calls
 * decides the result. Tab stops differ: a layer edits the existing list, which is then sorted
 * again.
 */
#include "docx/styles/paragraph_props.hpp"

#include "docx/xml/lexer.hpp"
#include "docx/xml/numbers.hpp"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <optional>
#include <utility>

namespace docx {

namespace {

// The largest automatic line spacing kept, in lines.
constexpr float max_line_multiple = 132.0F;

// Two tab positions closer than this (points) are the same stop.
constexpr float same_tab_distance = 0.05F;

// Gives no value both for a missing attribute and for one that does not read as a number, so
// callers treat the two alike.
std::optional<float> number_attribute(std::string_view tag, std::string_view name) {
    const auto value = attribute_value(tag, name);
    return value ? read_float(*value) : std::nullopt;
}

// Keeps the sign, for tab positions and indents, which may lie on either side of zero.
float clamp_distance(float points) { return std::clamp(points, -max_distance_points, max_distance_points); }

// For gaps and line heights: a negative value becomes 0.
float clamp_spacing(float points) { return std::clamp(points, 0.0F, max_distance_points); }

// Cutting at the first ">" keeps attributes of nested elements out of later lookups; text without
// one is returned whole.
std::string_view start_tag(std::string_view element) {
    const std::size_t close = element.find('>');
    return close == std::string_view::npos ? element : element.substr(0, close + 1);
}

// An unknown name gives no value, and apply_tabs then skips that stop instead of guessing an
// alignment.
std::optional<TabAlignment> tab_alignment(std::string_view value) {
    if (value == "left" || value == "start" || value == "num") return TabAlignment::Left;
    if (value == "center") return TabAlignment::Center;
    if (value == "right" || value == "end") return TabAlignment::Right;
    if (value == "decimal") return TabAlignment::Decimal;
    if (value == "bar") return TabAlignment::Bar;
    return std::nullopt;
}

// An empty optional equals none of these names, so a missing w:leader ends up as None just like an
// unknown one.
TabLeaderKind tab_leader(std::optional<std::string_view> value) {
    if (value == "dot") return TabLeaderKind::Dot;
    if (value == "hyphen") return TabLeaderKind::Hyphen;
    if (value == "underscore") return TabLeaderKind::Underscore;
    if (value == "heavy") return TabLeaderKind::Heavy;
    if (value == "middleDot") return TabLeaderKind::MiddleDot;
    return TabLeaderKind::None;
}

std::optional<ParagraphAlignment> paragraph_alignment(std::string_view value) {
    if (value == "left" || value == "start") return ParagraphAlignment::Left;
    if (value == "center") return ParagraphAlignment::Center;
    if (value == "right" || value == "end") return ParagraphAlignment::Right;
    if (value == "both" || value == "distribute") return ParagraphAlignment::Justify;
    return std::nullopt;
}

// A w:tabs element adds the stops it sets and removes the existing stops at the
// positions it sets or clears.
void apply_tabs(std::vector<TabStop>& tabs, std::string_view tabs_element) {
    std::vector<TabStop> added;
    std::vector<float> cleared;
    for (const ChildElement& child : child_elements(tabs_element)) {
        if (child.name != "w:tab") continue;
        const std::string_view tag = start_tag(tabs_element.substr(child.start, child.end - child.start));
        const auto twips = number_attribute(tag, "w:pos");
        const auto value = attribute_value(tag, "w:val");
        if (!twips || !value) continue;
        // A w:pos of 720 twips becomes 36 points.
        const float position = clamp_distance(*twips / 20.0F);
        if (*value == "clear") {
            cleared.push_back(position);
        } else if (const auto alignment = tab_alignment(*value)) {
            added.push_back({position, tab_leader(attribute_value(tag, "w:leader")), *alignment});
        }
    }
    if (added.empty() && cleared.empty()) return;

    const auto near = [](float a, float b) { return std::fabs(a - b) < same_tab_distance; };
    // Old stops go before the new ones are inserted, so a stop set again takes its new leader and
    // alignment instead of standing in the list twice.
    std::erase_if(tabs, [&](const TabStop& stop) {
        return std::ranges::any_of(cleared, [&](float p) { return near(stop.position, p); }) ||
               std::ranges::any_of(added, [&](const TabStop& a) { return near(stop.position, a.position); });
    });
    tabs.insert(tabs.end(), added.begin(), added.end());
    // Appending breaks the ascending order that the tabs field promises, so the list is sorted
    // again.
    sort_tab_stops(tabs);
}

void apply_spacing(ParagraphProps& props, std::string_view tag) {
    if (const auto twips = number_attribute(tag, "w:before")) props.space_before = clamp_spacing(*twips / 20.0F);
    if (const auto twips = number_attribute(tag, "w:after")) props.space_after = clamp_spacing(*twips / 20.0F);
    const auto line = number_attribute(tag, "w:line");
    // The rule is read only together with w:line, so a w:lineRule alone changes nothing.
    if (!line) return;
    const auto rule = attribute_value(tag, "w:lineRule");
    // With these two rules w:line is in twips, so 360 gives 18 points. The multiple goes back to
    // 1, or one from an earlier layer would linger.
    if (rule == "exact" || rule == "atLeast") {
        props.line_rule = rule == "exact" ? LineRule::Exact : LineRule::AtLeast;
        props.line_points = clamp_spacing(*line / 20.0F);
        props.line = 1.0F;
    } else {
        props.line_rule = LineRule::Auto;
        // With the Auto rule w:line counts 240ths of a line, so 360 gives 1.5 lines.
        props.line = std::clamp(*line / 240.0F, 0.0F, max_line_multiple);
    }
}

void apply_indent(ParagraphProps& props, std::string_view tag) {
    // The fallback name is used when the first is missing or does not read as a number.
    const auto either = [&](std::string_view name, std::string_view fallback) {
        const auto value = number_attribute(tag, name);
        return value ? value : number_attribute(tag, fallback);
    };
    if (const auto twips = either("w:left", "w:start")) props.indent_left = clamp_distance(*twips / 20.0F);
    if (const auto twips = either("w:right", "w:end")) props.indent_right = clamp_distance(*twips / 20.0F);
    // A hanging indent wins over a first-line indent in the same element.
    if (const auto twips = number_attribute(tag, "w:firstLine")) props.first_line = clamp_distance(*twips / 20.0F);
    // Dividing by -20 turns the hanging distance into a negative first-line indent: 360 gives -18
    // points. This must run after w:firstLine to overwrite it.
    if (const auto twips = number_attribute(tag, "w:hanging")) props.first_line = clamp_distance(*twips / -20.0F);
}

// The float's bits as an integer that sorts in the total order of floats.
std::int32_t total_order_key(float value) {
    const auto bits = std::bit_cast<std::int32_t>(value);
    // The arithmetic shift gives all ones for a negative float and 0 otherwise, and the unsigned
    // shift then clears the top bit. The XOR so flips every bit but the sign of negative values,
    // whose larger magnitudes must sort lower: -1 becomes 0xC07FFFFF and -2 the smaller
    // 0xBFFFFFFF. -0 becomes -1, just below the 0 of +0.
    return bits ^ static_cast<std::int32_t>(static_cast<std::uint32_t>(bits >> 31) >> 1);
}

}  // namespace

void ParagraphProps::apply_ppr(std::string_view ppr) {
    if (const auto span = find_child_element(ppr, "w:tabs")) {
        apply_tabs(tabs, ppr.substr(span->start, span->end - span->start));
    }
    if (const auto value = child_val(ppr, "w:jc")) {
        // An unknown w:jc value keeps the alignment of the earlier layers.
        alignment = paragraph_alignment(*value).value_or(alignment);
    }
    if (const auto tag = find_child_start_tag(ppr, "w:spacing")) apply_spacing(*this, *tag);

    static constexpr std::array<std::pair<std::string_view, bool ParagraphProps::*>, 5> toggles = {{
        {"w:keepNext", &ParagraphProps::keep_next},
        {"w:keepLines", &ParagraphProps::keep_lines},
        {"w:pageBreakBefore", &ParagraphProps::page_break_before},
        {"w:widowControl", &ParagraphProps::widow_control},
        {"w:contextualSpacing", &ParagraphProps::contextual_spacing},
    }};
    for (const auto& [name, field] : toggles) {
        // No value leaves the field alone, while an explicit false overwrites a true from an
        // earlier layer.
        if (const auto on = child_on_off(ppr, name)) this->*field = *on;
    }

    if (const auto tag = find_child_start_tag(ppr, "w:ind")) apply_indent(*this, *tag);
}

void sort_tab_stops(std::span<TabStop> tabs) {
    // Integer keys give a consistent order even for NaN, which comparing floats with < would not.
    std::ranges::stable_sort(tabs, {}, [](const TabStop& stop) { return total_order_key(stop.position); });
}

}  // namespace docx
