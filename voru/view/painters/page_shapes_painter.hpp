#pragma once
// Page shapes painted on the screen through an ImGui draw list.

#include "voru/layout/paint/items/page_shapes.hpp"

#include <imgui.h>
#include <span>

namespace platform {
class TextSystem;
}

namespace voru {

// Paints the shapes in list order. Dashed lines alternate dashes and gaps of three
// times their width; laid-out text is drawn in the document text colour (rotated and
// galley shapes) or black (right-aligned text) where it has no colour of its own.
void paint_page_shapes(platform::TextSystem& text, ImDrawList& draw_list, std::span<const PageShape> shapes);

}  // namespace voru
