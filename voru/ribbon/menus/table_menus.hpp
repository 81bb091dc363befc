#pragma once
// The drop-down menus of the Table design and Table layout tabs, of the Arrange groups
// and of the Reading Room.

#include "voru/ribbon/executor/button_executor.hpp"
#include "voru/ribbon/menus/menu_facts.hpp"

#include <optional>
#include <string_view>

namespace voru {

// Carries out an item of these menus (`key` is the control's command, or its label
// without one); false when no rule of these menus handles it.
bool run_table_menu_item(const ButtonTarget& target, std::string_view key, const MenuItem& item);

// Whether one of these items shows as chosen; none for other menus' items.
std::optional<bool> table_menu_item_checked(const Editor& editor, const MenuFacts& facts, std::string_view key,
                                            const MenuItem& item);

}  // namespace voru
