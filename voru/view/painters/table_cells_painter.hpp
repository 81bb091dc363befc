#pragma once
// Laid-out table cells painted on the page view.

#include "platform/text_format.hpp"
#include "platform/text_system.hpp"
#include "voru/layout/tables/table_layout.hpp"

#include <imgui.h>
#include <span>

namespace voru {

// The light dashed line drawn where a cell has no border and gridlines are shown.
inline constexpr platform::Rgba kGridlineColour{166, 195, 232, 255};

// Paints the cells of one laid-out table whose origin is `origin` (screen px): the
// shading of every cell, then their text with its tab leaders and the tables nested in
// them, then their borders. Where a cell has no border on a side, a dashed gridline is
// drawn there when `show_gridlines` is set. Whatever lies wholly outside the painter's
// clip rectangle is skipped.
void paint_table_cells(platform::TextSystem& text, ImDrawList& painter, ImVec2 origin,
                       std::span<const CellLayout> cells, bool show_gridlines, platform::Rgba fallback_text_colour);

}  // namespace voru
