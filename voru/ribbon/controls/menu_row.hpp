#pragma once
// A row of a drop-down menu: its label, and in the slot before it a tick or the icon of
// the border option the row stands for. The ribbon's border buttons show the same icon.

#include "voru/editor/format/borders/border_option.hpp"

#include <imgui.h>
#include <optional>
#include <string_view>

namespace voru {

// Paints the sides a border option turns on as solid lines and the others as dotted
// guides, into the square `min`-`max`.
void paint_border_option_icon(ImDrawList& painter, ImVec2 min, ImVec2 max, BorderOption option, bool enabled);

// One row across the available width, its label wrapped; says whether it was clicked
// (never while disabled, when it only shows hovering).
bool menu_row(std::string_view label, bool ticked, bool enabled, std::optional<BorderOption> border_option = {});

}  // namespace voru
