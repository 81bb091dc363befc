/*
 * Reads a border option from a command's argument by exact match in a fixed table, after checking,
 * for a bound command, that the id is a border command.
 */
#include "voru/commands/borders/border_options.hpp"

#include <array>
#include <utility>

namespace voru {

std::optional<BorderOption> border_option_named(std::string_view argument) {
    static constexpr std::array<std::pair<std::string_view, BorderOption>, 10> kNames{{
        {"none", BorderOption::None},
        {"top", BorderOption::Top},
        {"bottom", BorderOption::Bottom},
        {"left", BorderOption::Left},
        {"right", BorderOption::Right},
        {"outside", BorderOption::Outside},
        {"all", BorderOption::All},
        {"inside", BorderOption::Inside},
        {"inside-horizontal", BorderOption::InsideHorizontal},
        {"inside-vertical", BorderOption::InsideVertical},
    }};
    for (const auto& [name, option] : kNames)
        if (name == argument) return option;
    return std::nullopt;
}

std::optional<BorderOption> border_option_of(const BoundCommand& bound) {
    // The id is checked first because other commands share argument words: table.cellAlign also
    // takes "top", which would otherwise read as a top border.
    if (bound.id != "para.borders" && bound.id != "table.borders") return std::nullopt;
    return border_option_named(bound.argument);
}

}  // namespace voru
