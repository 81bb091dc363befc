#pragma once
// The effective formatting of a paragraph as plain values, built by laying w:pPr
// texts over each other (see style_resolution.hpp for the order).

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace docx {

enum class ParagraphAlignment : std::uint8_t { Left = 0, Center = 1, Right = 2, Justify = 3 };

enum class TabAlignment : std::uint8_t { Left = 0, Center = 1, Right = 2, Decimal = 3, Bar = 4 };

// What fills the space before a tab stop.
enum class TabLeaderKind : std::uint8_t {
    None = 0,
    Dot = 1,
    Hyphen = 2,
    Underscore = 3,
    Heavy = 4,
    MiddleDot = 5,
};

enum class LineRule : std::uint32_t { Auto = 0, Exact = 1, AtLeast = 2 };

struct TabStop {
    float position = 0.0F;  // points
    TabLeaderKind leader = TabLeaderKind::None;
    TabAlignment alignment = TabAlignment::Left;
    bool operator==(const TabStop&) const = default;
};

struct ParagraphProps {
    std::vector<TabStop> tabs;  // ascending by position
    LineRule line_rule = LineRule::Auto;
    float line_points = 0.0F;  // the line height with the Exact and AtLeast rules
    float space_before = 0.0F;
    float space_after = 0.0F;
    float line = 1.0F;  // multiple of single spacing with the Auto rule, else 1
    float indent_left = 0.0F;
    float indent_right = 0.0F;
    float first_line = 0.0F;  // negative for a hanging indent
    bool keep_next = false;
    bool keep_lines = false;
    bool page_break_before = false;
    bool widow_control = true;
    bool contextual_spacing = false;
    ParagraphAlignment alignment = ParagraphAlignment::Left;

    // Overlays one w:pPr element text: what it mentions replaces the current value,
    // what it does not mention stays. A w:tabs adds its stops to the ones already set
    // and clears those it names. Distances are clamped to the range in numbers.hpp;
    // spacing before and after and line heights are never negative.
    void apply_ppr(std::string_view ppr);

    bool operator==(const ParagraphProps&) const = default;
};

// Sorts stably by position in the total order of floats (-0 before +0).
void sort_tab_stops(std::span<TabStop> tabs);

}  // namespace docx
