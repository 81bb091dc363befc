#pragma once
// The page-layout menus: the controls that act on the caret's section by their label
// ("Size", "Margins", "Columns", "Breaks", "Orientation"), whatever their command, and
// count as implemented by that label.

#include <string_view>

namespace voru {

bool is_page_layout_menu_label(std::string_view label);

}  // namespace voru
