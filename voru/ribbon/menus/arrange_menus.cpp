/*
 * Decides which position or wrapping item shows as chosen, working from the item's label. A
 * position label is split into two words, each is turned into an alignment, and these are compared
 * with the names stored in the drawing's properties. A wrapping label is turned into a wrapping
 * value and compared directly.
 */
#include "voru/ribbon/menus/arrange_menus.hpp"

#include "voru/editor/objects/picture_commands.hpp"
#include "voru/editor/text/menu_labels.hpp"
#include "voru/ribbon/executor/named_arms.hpp"

#include <array>
#include <utility>

namespace voru {

namespace {

using docx::DrawingAlignH;
using docx::DrawingAlignV;

constexpr auto kVerticals = std::to_array<std::pair<std::string_view, DrawingAlignV>>({
    {"Top", DrawingAlignV::Top},
    {"Middle", DrawingAlignV::Center},
    {"Bottom", DrawingAlignV::Bottom},
});

constexpr auto kHorizontals = std::to_array<std::pair<std::string_view, DrawingAlignH>>({
    {"left", DrawingAlignH::Left},
    {"centre", DrawingAlignH::Center},
    {"right", DrawingAlignH::Right},
});

constexpr std::string_view kInLine = "In line with text";

struct PagePosition {
    DrawingAlignV vertical;
    DrawingAlignH horizontal;
};

// "Top left" to "Bottom right".
std::optional<PagePosition> page_position_from_label(std::string_view label) {
    // The first blank divides the label: "Middle right" gives "Middle" for the vertical and
    // "right" for the horizontal. A label without a blank, or with a word that neither table
    // knows, is no position.
    const std::size_t blank = label.find(' ');
    if (blank == std::string_view::npos) return std::nullopt;
    const DrawingAlignV* vertical = find_arm(kVerticals, label.substr(0, blank));
    const DrawingAlignH* horizontal = find_arm(kHorizontals, label.substr(blank + 1));
    if (!vertical || !horizontal) return std::nullopt;
    return PagePosition{*vertical, *horizontal};
}

// The names a drawing's alignment is written with.
std::string_view written_alignment(DrawingAlignH align) {
    // The menu says "centre" and "Middle" where the drawing stores "center" for both axes, so the
    // comparison goes through the enum. The names are indexed by its value and must keep its
    // order.
    constexpr std::array<std::string_view, 3> kNames{"left", "center", "right"};
    return kNames[static_cast<std::size_t>(align)];
}

std::string_view written_alignment(DrawingAlignV align) {
    constexpr std::array<std::string_view, 3> kNames{"top", "center", "bottom"};
    return kNames[static_cast<std::size_t>(align)];
}

bool position_checked(const docx::DrawingProps& drawing, std::string_view label) {
    if (label == kInLine) return drawing.is_inline;
    const std::optional<PagePosition> position = page_position_from_label(label);
    // A drawing that lacks either alignment matches no page position.
    if (!position || !drawing.position_h || !drawing.position_v) return false;
    return drawing.position_h->align == written_alignment(position->horizontal) &&
           drawing.position_v->align == written_alignment(position->vertical);
}

bool wrap_checked(const docx::DrawingProps& drawing, std::string_view label) {
    if (label == kInLine) return drawing.is_inline;
    const std::optional<docx::TextWrap> wrap = text_wrapping_from_label(label);
    // An inline drawing matches only the in line item, whatever its wrap value holds.
    return wrap && !drawing.is_inline && drawing.wrap == *wrap;
}

}  // namespace

std::optional<bool> arrange_menu_item_checked(const MenuFacts& facts, std::string_view key, const MenuItem& item) {
    // Without a drawing the answer is false, not none, because the item still belongs to this
    // menu.
    if (key == "arrange.position") return facts.drawing && position_checked(*facts.drawing, item.label);
    if (key == "arrange.wrap") return facts.drawing && wrap_checked(*facts.drawing, item.label);
    return std::nullopt;
}

}  // namespace voru
