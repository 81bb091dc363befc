#pragma once
// Glyph-atlas textures for the renderer that draws a GUI context's frames.

#include "platform/glyph_atlas.hpp"
#include "platform/gui_context.hpp"

#include <memory>

namespace platform {

// OpenGL textures when the window's OpenGL renderer draws `context` (its GL context
// current on this thread), otherwise ids that nothing samples, for frames whose draw data
// is discarded.
std::unique_ptr<GlyphTextures> make_glyph_textures(GuiContext& context);

}  // namespace platform
