#pragma once
// Pictures as textures that ImGui draw lists sample. Textures come from an ImageTextures,
// so that pictures are painted the same way without a GPU (tests, headless frames).

#include "platform/gui_context.hpp"

#include <cstdint>
#include <imgui.h>
#include <memory>
#include <string_view>

namespace platform {

class ImageTextures {
public:
    virtual ~ImageTextures() = default;
    // A texture of `width` × `height` pixels of 8-bit RGBA (rows packed, top row first,
    // alpha not premultiplied), sampled with linear filtering and clamped edges, without
    // mipmaps, and labelled `name` where the renderer keeps labels. It lives as long as
    // this object. Null when it cannot be made.
    virtual ImTextureID create(std::string_view name, int width, int height, const std::uint8_t* rgba) = 0;
};

// Whether the window's OpenGL renderer draws `context`'s frames.
bool drawn_by_opengl(GuiContext& context);

// Textures for the renderer that draws `context`'s frames: OpenGL textures when the
// window's OpenGL renderer draws them (its GL context current on this thread), otherwise
// ids that nothing samples, for frames whose draw data is discarded.
std::unique_ptr<ImageTextures> make_image_textures(GuiContext& context);

}  // namespace platform
