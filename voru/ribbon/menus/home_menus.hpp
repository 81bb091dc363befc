#pragma once
// The Home tab's drop-down menus: pasting, underlines, text effects, case, lists,
// sorting, line spacing, paragraph borders, style commands, find and select.

#include "voru/ribbon/executor/button_executor.hpp"
#include "voru/ribbon/menus/menu_facts.hpp"

#include <optional>
#include <string_view>

namespace voru {

// Carries out an item of a Home tab menu (`key` is the control's command, or its label
// without one); false when no rule of these menus handles it.
bool run_home_menu_item(const ButtonTarget& target, std::string_view key, const MenuItem& item);

// Whether a Home tab item shows as chosen; none for the items of other menus.
std::optional<bool> home_menu_item_checked(const Editor& editor, const MenuFacts& facts, std::string_view key,
                                           const MenuItem& item);

}  // namespace voru
