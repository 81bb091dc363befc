#pragma once
// The drop-down menu of a ribbon control (a menu button, or the arrow part of a split
// button): its items in record order, each enabled and checked by its menu's rules,
// and the one the user picks carried out.

#include "voru/ribbon/executor/button_executor.hpp"
#include "voru/ribbon/menus/menu_facts.hpp"

#include <optional>
#include <string>

namespace voru {

inline constexpr const char* kNotInVoruYet = "Not in Vorlan Voru yet.";

// Whether a click on the control opens its menu rather than running its command.
bool click_opens_menu(const ControlClick& click);

// Whether the item shows as chosen.
bool menu_item_checked(const Editor& editor, const MenuFacts& facts, const RibbonControl& control,
                       const MenuItem& item);

// The current value of a value menu (line spacing, zoom) when none of its items names it,
// as the menu shows it ticked above them: "1.08", "93%". None for other menus, or when an
// item is ticked.
std::optional<std::string> unlisted_menu_value(const Editor& editor, const MenuFacts& facts,
                                               const RibbonControl& control);

// Carries out an enabled item; false when no rule handles it (the menu then stays
// open). An item that would edit a document that may not be edited is refused with
// the reason as the editor's status message.
bool run_menu_item(const ButtonTarget& target, const RibbonControl& control, const MenuItem& item);

// The control's items as rows of the popup being drawn; true when an item was carried
// out this frame, which also closes the popup.
bool ribbon_dropdown_menu(const ButtonTarget& target, const RibbonControl& control);

// The control's popup below the last item drawn, at least 200 wide, opened when `open`
// is set and drawn while it stays open (its body: shading_swatches); true when an
// item or a colour was carried out.
bool ribbon_menu_popup(const ButtonTarget& target, const RibbonControl& control, bool open);

}  // namespace voru
