#include "ui/icons/icon_table.hpp"

#include <algorithm>

namespace ui {

const IconDef* icon_def(std::string_view name) {
    // string_view compares byte by byte, a prefix first: the table's own order.
    const std::span<const IconDef> table = icon_table();
    const auto found = std::ranges::lower_bound(table, name, {}, &IconDef::name);
    return found != table.end() && found->name == name ? &*found : nullptr;
}

}  // namespace ui
