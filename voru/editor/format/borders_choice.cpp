/*
 * Holds the state of a border choice: the current `line`, the `sides` as they would be drawn, and
 * a `changed` flag for each side. The editing methods set a side and its flag together, and
 * merged_borders later copies just the flagged sides onto a paragraph's borders.
 */
#include "voru/editor/format/borders_choice.hpp"

#include <algorithm>
#include <utility>

namespace voru {

std::optional<docx::BorderSpec>& BordersChoice::side(BorderSide which) {
    // Casting const away is sound because this overload runs on a non-const object.
    return const_cast<std::optional<docx::BorderSpec>&>(std::as_const(*this).side(which));
}

const std::optional<docx::BorderSpec>& BordersChoice::side(BorderSide which) const {
    switch (which) {
        case BorderSide::Top: return sides.top;
        case BorderSide::Left: return sides.left;
        case BorderSide::Bottom: return sides.bottom;
        case BorderSide::Right: return sides.right;
        case BorderSide::Between: break;
    }
    return sides.between;
}

bool BordersChoice::any_changed() const { return std::ranges::any_of(changed, [](bool flag) { return flag; }); }

void BordersChoice::apply_line_to_sides() {
    for (const BorderSide which : kBorderSides) {
        if (!side(which)) continue;
        side(which) = line;
        changed[static_cast<std::size_t>(which)] = true;
    }
}

void BordersChoice::toggle(BorderSide which) {
    auto& border = side(which);
    border = border ? std::nullopt : std::optional(line);
    // The flag stays set even when a second toggle brings the side back, now drawn with `line`.
    changed[static_cast<std::size_t>(which)] = true;
}

void BordersChoice::set_sides(std::initializer_list<BorderSide> present) {
    for (const BorderSide which : kBorderSides) {
        side(which) = std::ranges::find(present, which) != present.end() ? std::optional(line) : std::nullopt;
        // Sides not in `present` are flagged too, so merging removes them from the paragraph.
        changed[static_cast<std::size_t>(which)] = true;
    }
}

docx::ParagraphBorders merged_borders(const BordersChoice& choice, docx::ParagraphBorders target) {
    // A temporary BordersChoice gives access to the target's sides through side(); its own flags
    // are not used.
    BordersChoice merged{.line = choice.line, .sides = target};
    for (const BorderSide which : kBorderSides)
        if (choice.changed[static_cast<std::size_t>(which)]) merged.side(which) = choice.side(which);
    return merged.sides;
}

}  // namespace voru
