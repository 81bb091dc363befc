#pragma once
// What the page view paints over its pages: the caret or the text being composed, the
// handles of the selected picture, a picture drag's outline, and the reader's line focus.

#include "platform/gui_context.hpp"
#include "voru/editor/editor.hpp"
#include "voru/view/page_view.hpp"

#include <imgui.h>

namespace voru {

// Paints the overlays after every page; scrolls the caret into view when asked.
void paint_page_view_overlays(platform::GuiContext& context, ImDrawList& painter, Editor& editor,
                              const PageViewScene& scene, const PageViewWidget& widget);

}  // namespace voru
