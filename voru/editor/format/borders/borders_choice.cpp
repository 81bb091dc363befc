/*
 * Tracks edits to paragraph borders as a current line, the five sides and a changed flag for each
 * side. The edits reach a side through side() and set its flag, and merged_borders later uses the
 * flags to carry only the touched sides over to a target.
 */
#include "voru/editor/format/borders/borders_choice.hpp"

#include <algorithm>
#include <utility>

namespace voru {

// Casting const away is sound because this overload runs only on a non-const object; the switch is
// thus written once.
std::optional<docx::BorderSpec>& BordersChoice::side(ParagraphBorderSide which) {
    return const_cast<std::optional<docx::BorderSpec>&>(std::as_const(*this).side(which));
}

const std::optional<docx::BorderSpec>& BordersChoice::side(ParagraphBorderSide which) const {
    switch (which) {
        case ParagraphBorderSide::Top:
            return sides.top;
        case ParagraphBorderSide::Left:
            return sides.left;
        case ParagraphBorderSide::Bottom:
            return sides.bottom;
        case ParagraphBorderSide::Right:
            return sides.right;
        case ParagraphBorderSide::Between:
            // Between leaves the switch, so that the function ends in a return for any value.
            break;
    }
    return sides.between;
}

bool BordersChoice::any_changed() const {
    return std::ranges::any_of(changed, [](bool flag) { return flag; });
}

void BordersChoice::apply_line_to_sides() {
    for (const ParagraphBorderSide which : kParagraphBorderSideOrder) {
        if (!side(which)) continue;
        side(which) = line;
        changed[static_cast<std::size_t>(which)] = true;
    }
}

void BordersChoice::toggle(ParagraphBorderSide which) {
    auto& border = side(which);
    border = border ? std::nullopt : std::optional(line);
    // The enum's values follow kParagraphBorderSideOrder, so they index the flags directly: Bottom
    // is changed[2].
    changed[static_cast<std::size_t>(which)] = true;
}

// An empty list clears all five sides.
void BordersChoice::set_sides(std::initializer_list<ParagraphBorderSide> present) {
    for (const ParagraphBorderSide which : kParagraphBorderSideOrder) {
        side(which) = std::ranges::find(present, which) != present.end() ? std::optional(line) : std::nullopt;
        changed[static_cast<std::size_t>(which)] = true;
    }
}

// A changed side without a line removes the target's border there. If only Top was changed, the
// other four sides stay the target's own.
docx::ParagraphBorders merged_borders(const BordersChoice& choice, docx::ParagraphBorders target) {
    BordersChoice merged{.line = choice.line, .sides = target};
    for (const ParagraphBorderSide which : kParagraphBorderSideOrder)
        if (choice.changed[static_cast<std::size_t>(which)]) merged.side(which) = choice.side(which);
    return merged.sides;
}

}  // namespace voru
