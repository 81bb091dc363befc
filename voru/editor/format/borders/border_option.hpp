#pragma once
// The choices of the borders menus of paragraphs and tables: no border, one side, or a
// set of sides, and the sides each one draws.

#include <cstdint>

namespace voru {

enum class BorderOption : std::uint8_t {
    None,
    Top,
    Bottom,
    Left,
    Right,
    Outside,  // the four outer sides
    All,  // the outer sides and the lines inside
    Inside,  // the lines inside, both ways
    InsideHorizontal,  // the lines between rows (between paragraphs)
    InsideVertical,  // the lines between columns
};

struct BorderSides {
    bool top = false;
    bool bottom = false;
    bool left = false;
    bool right = false;
    bool inside_horizontal = false;
    bool inside_vertical = false;
    bool operator==(const BorderSides&) const = default;
};

constexpr BorderSides border_option_sides(BorderOption option) {
    switch (option) {
        case BorderOption::None: return {};
        case BorderOption::Top: return {.top = true};
        case BorderOption::Bottom: return {.bottom = true};
        case BorderOption::Left: return {.left = true};
        case BorderOption::Right: return {.right = true};
        case BorderOption::Outside: return {.top = true, .bottom = true, .left = true, .right = true};
        case BorderOption::All: return {true, true, true, true, true, true};
        case BorderOption::Inside: return {.inside_horizontal = true, .inside_vertical = true};
        case BorderOption::InsideHorizontal: return {.inside_horizontal = true};
        case BorderOption::InsideVertical: return {.inside_vertical = true};
    }
    return {};
}

}  // namespace voru
