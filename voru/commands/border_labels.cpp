/*
 * Maps a border menu label to the set of sides it turns on, by exact match in a fixed table, with
 * nullopt kept apart from a match that turns nothing on.
 */
#include "voru/commands/border_labels.hpp"

#include <array>
#include <utility>

namespace voru {

std::optional<BorderSides> border_label_sides(std::string_view label) {
    // The count must equal the rows, since a spare slot would match an empty label with no sides
    // on.
    static constexpr std::array<std::pair<std::string_view, BorderSides>, 11> kLabels{{
        {"Borders", {}},
        {"No border", {}},
        {"Top border", {.top = true}},
        {"Bottom border", {.bottom = true}},
        {"Left border", {.left = true}},
        {"Right border", {.right = true}},
        {"All borders", {true, true, true, true, true, true}},
        {"Outside borders", {.top = true, .bottom = true, .left = true, .right = true}},
        {"Inside borders", {.inside_horizontal = true, .inside_vertical = true}},
        {"Inside horizontal border", {.inside_horizontal = true}},
        {"Inside vertical border", {.inside_vertical = true}},
    }};
    for (const auto& [known, sides] : kLabels)
        if (known == label) return sides;
    return std::nullopt;
}

}  // namespace voru
