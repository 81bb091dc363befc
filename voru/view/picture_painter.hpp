#pragma once
// Pictures and text boxes painted on the page view.

#include "platform/gui_context.hpp"
#include "voru/editor/editor.hpp"
#include "voru/editor/pictures_on_pages.hpp"
#include "voru/layout/view_flags.hpp"

#include <imgui.h>

namespace voru {

// Pictures decoded and uploaded once, kept between frames.
struct PictureTextures {};

// Paints one placed picture or text box.
void paint_placed_picture(ImDrawList& painter, platform::GuiContext& context, PictureTextures& textures,
                          const Editor& editor, const PlacedPicture& picture, const ViewFlags& view);

}  // namespace voru
