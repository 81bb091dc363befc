#pragma once
// The drop-down menus of the File, Insert, Design, References, Mailings, Review, View
// and Outlining tabs.

#include "voru/ribbon/executor/button_executor.hpp"

#include <optional>
#include <string_view>

namespace voru {

// Carries out an item of one of these tabs' menus (`key` is the control's command, or
// its label without one); false when no rule of these menus handles it.
bool run_document_menu_item(const ButtonTarget& target, std::string_view key, const MenuItem& item);

// Whether one of these tabs' items shows as chosen; none for other menus' items.
std::optional<bool> document_menu_item_checked(const Editor& editor, std::string_view key, const MenuItem& item);

}  // namespace voru
