/*
 * Splits a position argument at its first dash and looks each half up in its own table; both must
 * match exactly for a position to come back.
 */
#include "voru/commands/arguments/picture_placement.hpp"

#include <algorithm>
#include <array>
#include <cstddef>
#include <utility>

namespace voru {

std::optional<PagePosition> page_position_named(std::string_view argument) {
    using docx::DrawingAlignH;
    using docx::DrawingAlignV;
    constexpr auto kVerticals = std::to_array<std::pair<std::string_view, DrawingAlignV>>(
        {{"top", DrawingAlignV::Top}, {"middle", DrawingAlignV::Center}, {"bottom", DrawingAlignV::Bottom}});
    constexpr auto kHorizontals = std::to_array<std::pair<std::string_view, DrawingAlignH>>(
        {{"left", DrawingAlignH::Left}, {"centre", DrawingAlignH::Center}, {"right", DrawingAlignH::Right}});
    // "top-left" splits at 3 into "top" and "left"; a second dash stays in the horizontal half,
    // which then matches nothing.
    const std::size_t dash = argument.find('-');
    if (dash == std::string_view::npos) return std::nullopt;
    const auto vertical =
        std::ranges::find(kVerticals, argument.substr(0, dash), &std::pair<std::string_view, DrawingAlignV>::first);
    // For "top-" the substr starts at the end of the text, which is allowed and gives an empty
    // half that no row matches.
    const auto horizontal =
        std::ranges::find(kHorizontals, argument.substr(dash + 1), &std::pair<std::string_view, DrawingAlignH>::first);
    if (vertical == kVerticals.end() || horizontal == kHorizontals.end()) return std::nullopt;
    return PagePosition{vertical->second, horizontal->second};
}

}  // namespace voru
