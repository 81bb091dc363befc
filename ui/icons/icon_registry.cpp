/*
 * Pairs each path text in the static icon table with the role of its position, parses them into
 * layers, and keeps the map for the rest of the process.
 */
#include "ui/icons/icon_registry.hpp"

#include "ui/icons/svg_path.hpp"

namespace ui {

IconRegistry build_icon_registry() {
    const std::span<const IconDef> table = icon_table();
    IconRegistry registry;
    registry.reserve(table.size());
    for (const IconDef& def : table) {
        std::array<IconSlot, kIconSlots> slots;
        for (std::size_t i = 0; i < kIconSlots; ++i) slots[i] = {def.paths[i], kIconSlotRoles[i]};
        // A repeated name would replace the earlier entry.
        registry.insert_or_assign(def.name, parse_svg_path(slots));
    }
    return registry;
}

const IconRegistry& icon_registry() {
    static const IconRegistry registry = build_icon_registry();
    return registry;
}

}  // namespace ui
