#pragma once
// The number styles the list panes offer, as each writes and shows them.

#include <array>
#include <cstddef>
#include <optional>
#include <span>
#include <string_view>

namespace voru {

struct NumberStyle {
    std::string_view value;  // the w:numFmt value
    std::string_view shown;
};

// Define a list offers the first six; Customise list all ten.
inline constexpr std::size_t kDefineListStyles = 6;
inline constexpr std::array<NumberStyle, 10> kNumberStyles{{
    {"decimal", "1, 2, 3"},
    {"decimalZero", "01, 02, 03"},
    {"upperRoman", "I, II, III"},
    {"lowerRoman", "i, ii, iii"},
    {"upperLetter", "A, B, C"},
    {"lowerLetter", "a, b, c"},
    {"ordinal", "1st, 2nd, 3rd"},
    {"cardinalText", "One, Two"},
    {"bullet", "Bullet"},
    {"none", "(none)"},
}};

// How `value` shows among `styles`; none when it is not one of them.
constexpr std::optional<std::string_view> number_style_shown(std::string_view value,
                                                             std::span<const NumberStyle> styles = kNumberStyles) {
    for (const NumberStyle& style : styles)
        if (style.value == value) return style.shown;
    return std::nullopt;
}

}  // namespace voru
