#pragma once
// Which items of the Arrange menus (position on page, wrap text) show as chosen.

#include "voru/ribbon/menus/menu_facts.hpp"

#include <optional>
#include <string_view>

namespace voru {

// Whether one of these items shows as chosen; none for other menus' items.
std::optional<bool> arrange_menu_item_checked(const MenuFacts& facts, std::string_view key, const MenuItem& item);

}  // namespace voru
