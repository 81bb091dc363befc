#pragma once
// What a borders dialog or pane holds while the user edits paragraph borders: the
// current line, the five sides and which sides the user changed, with the line
// styles and widths offered for the current line.

#include "docx/drawings/paragraph_borders.hpp"
#include "docx/sections/page_borders.hpp"

#include <array>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string_view>

namespace voru {

enum class ParagraphBorderSide : std::uint8_t { Top, Left, Bottom, Right, Between };
inline constexpr std::array<ParagraphBorderSide, 5> kParagraphBorderSideOrder{
    ParagraphBorderSide::Top, ParagraphBorderSide::Left, ParagraphBorderSide::Bottom, ParagraphBorderSide::Right,
    ParagraphBorderSide::Between};

struct BordersChoice {
    docx::BorderSpec line;
    docx::ParagraphBorders sides;
    std::array<bool, 5> changed{};  // in the order of kParagraphBorderSideOrder

    std::optional<docx::BorderSpec>& side(ParagraphBorderSide which);
    const std::optional<docx::BorderSpec>& side(ParagraphBorderSide which) const;
    bool any_changed() const;
    // Copies the current line onto every side that has a line and marks those sides
    // changed; sides without a line stay without.
    void apply_line_to_sides();
    // A present side is taken away, an absent one gets the current line; either way
    // the side is marked changed.
    void toggle(ParagraphBorderSide which);
    // The current line on the sides listed, no line on the others; all marked changed.
    void set_sides(std::initializer_list<ParagraphBorderSide> present);
};

// The sides' borders of `target` with the sides marked changed taken from `choice`.
docx::ParagraphBorders merged_borders(const BordersChoice& choice, docx::ParagraphBorders target);

struct BorderStyleChoice {
    std::string_view label;
    docx::BorderStyle style;
};
// The line styles offered, in the order the dialogs show them.
inline constexpr std::array<BorderStyleChoice, 8> kBorderStyleChoices{{
    {"Single", docx::BorderStyle::Single},
    {"Dotted", docx::BorderStyle::Dotted},
    {"Dashed", docx::BorderStyle::Dashed},
    {"Dot dash", docx::BorderStyle::DotDash},
    {"Double", docx::BorderStyle::Double},
    {"Triple", docx::BorderStyle::Triple},
    {"Thin and thick", docx::BorderStyle::ThinThickSmallGap},
    {"Wave", docx::BorderStyle::Wave},
}};

}  // namespace voru
