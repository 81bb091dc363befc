#pragma once
// The items of the table menus whose command is their control's: the AutoFit, row
// height and column width choices of the Table layout tab and the Quick tables of the
// Insert tab, each run by its label.

#include "voru/ribbon/executor/button_executor.hpp"

#include <string_view>

namespace voru {

// Runs the choice `label` of the menu of the control with `command`; false when that is
// no such menu.
bool run_table_choice(const ButtonTarget& target, std::string_view command, std::string_view label);

}  // namespace voru
