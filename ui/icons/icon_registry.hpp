#pragma once
// The icon registry: every record of the icon table parsed and flattened into its layers,
// built once, on first use, and never changed afterwards.

#include "ui/icons/icon_layers.hpp"

#include <string_view>
#include <unordered_map>
#include <vector>

namespace ui {

// Icon name to the icon's layers in slot order (empty slots give no layer). The names
// point into the static table.
using IconRegistry = std::unordered_map<std::string_view, std::vector<IconLayer>>;

// Parses every record of the table: one entry per record.
IconRegistry build_icon_registry();

// The registry of the process, built by the first call (a second thread that asks
// meanwhile waits for it).
const IconRegistry& icon_registry();

}  // namespace ui
