#include "voru/view/picture_painter.hpp"

namespace voru {

// Stand-in until pictures on the page land: paints nothing.
void paint_placed_picture(ImDrawList&, platform::GuiContext&, PictureTextures&, const Editor&, const PlacedPicture&,
                          const ViewFlags&) {}

}  // namespace voru
