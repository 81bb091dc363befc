/*
 * Lays the text of one w:rPr element over the values a RunProps already holds. Each property is
 * looked up by its child name and written only when the child is there and, for numbers, reads.
 * Callers therefore apply the most general layer first and the run's own properties last.
 */
#include "docx/styles/run_props.hpp"

#include "docx/xml/lexer.hpp"
#include "docx/xml/numbers.hpp"

#include <algorithm>
#include <array>
#include <utility>

namespace docx {

namespace {

// The number in child `name`'s w:val, when it reads.
std::optional<float> child_number(std::string_view rpr, std::string_view name) {
    const auto value = child_val(rpr, name);
    return value ? read_float(*value) : std::nullopt;
}

}  // namespace

void RunProps::apply_rpr(std::string_view rpr) {
    if (const auto half_points = child_number(rpr, "w:sz")) {
        // w:sz counts half points, so 24 means 12 points before the clamp.
        size = std::clamp(*half_points * 0.5F, min_font_size_points, max_font_size_points);
    }

    static constexpr std::array<std::pair<std::string_view, bool RunProps::*>, 7> toggles = {{
        {"w:b", &RunProps::bold},
        {"w:i", &RunProps::italic},
        {"w:strike", &RunProps::strike},
        {"w:dstrike", &RunProps::double_strike},
        {"w:caps", &RunProps::caps},
        {"w:smallCaps", &RunProps::small_caps},
        {"w:vanish", &RunProps::vanish},
    }};
    for (const auto& [name, field] : toggles) {
        if (const auto on = child_on_off(rpr, name)) this->*field = *on;
    }

    if (const auto twips = child_number(rpr, "w:spacing")) {
        spacing = std::clamp(*twips / 20.0F, -max_distance_points, max_distance_points);
    }
    if (const auto value = child_val(rpr, "w:u")) {
        // Both flags are written from the one value, so "single" over an inherited "double" also
        // clears double_underline.
        underline = *value != "none";
        double_underline = *value == "double";
    }
    if (const auto value = child_val(rpr, "w:vertAlign")) {
        // Any other value clears both flags, and the two are never on together after this step.
        superscript = *value == "superscript";
        subscript = *value == "subscript";
    }
    if (const auto value = child_val(rpr, "w:color")) {
        // "auto" resets the field, which lets a later layer undo an inherited colour.
        colour = *value == "auto" ? std::nullopt : std::optional<std::string>(*value);
    }
    if (const auto value = child_val(rpr, "w:highlight")) {
        highlight = *value == "none" ? std::nullopt : std::optional<std::string>(*value);
    }
    if (const auto tag = find_child_start_tag(rpr, "w:rFonts")) {
        if (const auto ascii = attribute_value(*tag, "w:ascii")) font = std::string(*ascii);
    }
}

}  // namespace docx
