/*
 * Decides which position or wrapping item shows as chosen by comparing a drawing's properties with
 * the argument the item is bound to. The key picks the menu, the item's label and command give the
 * binding, and its argument is then read either as a page position or as a wrapping.
 */
#include "voru/ribbon/menus/arrange_menu_checks.hpp"

#include "voru/commands/command_bindings.hpp"
#include "voru/commands/arguments/menu_labels.hpp"
#include "voru/commands/arguments/picture_placement.hpp"

#include <array>
#include <cstddef>

namespace voru {

namespace {

// The names a drawing's alignment is written with.
std::string_view written_alignment(docx::DrawingAlignH align) {
    // Indexed by the enum's value, so the names must stay in the enum's order.
    constexpr std::array<std::string_view, 3> kNames{"left", "center", "right"};
    return kNames[static_cast<std::size_t>(align)];
}

std::string_view written_alignment(docx::DrawingAlignV align) {
    constexpr std::array<std::string_view, 3> kNames{"top", "center", "bottom"};
    return kNames[static_cast<std::size_t>(align)];
}

// By the item's argument: "inline" or a place on the page ("top-left").
bool position_checked(const docx::DrawingProps& drawing, std::string_view argument) {
    if (argument == kInline) return drawing.is_inline;
    const std::optional<PagePosition> position = page_position_named(argument);
    // Both axes must be set on the drawing: "top-left" is chosen only if the horizontal alignment
    // is "left" and the vertical one is "top".
    if (!position || !drawing.position_h || !drawing.position_v) return false;
    return drawing.position_h->align == written_alignment(position->horizontal) &&
           drawing.position_v->align == written_alignment(position->vertical);
}

// By the item's argument: "inline" or a wrapping's label ("Square").
bool wrap_checked(const docx::DrawingProps& drawing, std::string_view argument) {
    if (argument == kInline) return drawing.is_inline;
    const std::optional<docx::TextWrap> wrap = text_wrapping_from_label(argument);
    return wrap && !drawing.is_inline && drawing.wrap == *wrap;
}

}  // namespace

std::optional<bool> arrange_menu_item_checked(const MenuFacts& facts, std::string_view key, const MenuItem& item) {
    const bool position = key == "arrange.position";
    if (!position && key != "arrange.wrap") return std::nullopt;
    const std::optional<BoundCommand> bound = menu_item_binding(key, item.label, item.command);
    // The key belongs to these menus by now, so a missing drawing or binding means not chosen
    // rather than none.
    if (!facts.drawing || !bound) return false;
    return position ? position_checked(*facts.drawing, bound->argument) : wrap_checked(*facts.drawing, bound->argument);
}

}  // namespace voru
