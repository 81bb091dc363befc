#pragma once
// The Layout tab's page setup menus (size, margins, orientation, columns and breaks):
// which of them they are, and which item shows as the caret section's current choice.

#include "voru/ribbon/model/ribbon_records.hpp"

#include <string_view>

namespace voru {

// Whether the control is one of the menus that edit the caret's section by its label:
// "Size", "Margins", "Columns", "Breaks" or "Orientation".
bool is_page_layout_menu(const RibbonControl& control);

// Whether the page-layout item shows as chosen for a section of these properties.
bool page_layout_item_checked(const RibbonControl& control, std::string_view label, std::string_view sect_pr);

}  // namespace voru
