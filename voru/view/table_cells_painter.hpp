#pragma once
// Laid-out table cells painted on the page view.

#include "platform/text_format.hpp"
#include "platform/text_system.hpp"
#include "voru/layout/table_layout.hpp"

#include <imgui.h>
#include <span>

namespace voru {

// Paints the cells of one laid-out table whose origin is `origin` (screen px).
void paint_table_cells(platform::TextSystem& text, ImDrawList& painter, ImVec2 origin,
                       std::span<const CellLayout> cells, bool show_gridlines, platform::Rgba fallback_text_colour);

}  // namespace voru
