#pragma once
// The Borders and shading pane: the borders and shading of the selected paragraphs,
// chosen with presets, line styles, colours, widths and a preview whose sides take a
// click, then written with Apply.

#include "voru/panes/borders/borders_pane_state.hpp"
#include "voru/panes/pane_context.hpp"

namespace voru {

void borders_and_shading_pane(PaneContext& context, ParagraphBordersValues& state);

}  // namespace voru
