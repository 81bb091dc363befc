#pragma once
// The sides a border menu label turns on, shared by the border buttons' icons and the
// border commands of paragraphs and tables.

#include <optional>
#include <string_view>

namespace voru {

struct BorderSides {
    bool top = false;
    bool bottom = false;
    bool left = false;
    bool right = false;
    bool inside_horizontal = false;
    bool inside_vertical = false;
    bool operator==(const BorderSides&) const = default;
};

// None when the label names no border option ("Borders" and "No border" turn no side on).
std::optional<BorderSides> border_label_sides(std::string_view label);

}  // namespace voru
