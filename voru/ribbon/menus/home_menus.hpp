#pragma once
// Which items of the Home tab's underline and line-spacing menus show as chosen.

#include "voru/ribbon/menus/menu_facts.hpp"

#include <optional>
#include <string_view>

namespace voru {

// Whether a Home tab item shows as chosen; none for the items of other menus.
std::optional<bool> home_menu_item_checked(const Editor& editor, const MenuFacts& facts, std::string_view key,
                                           const MenuItem& item);

}  // namespace voru
