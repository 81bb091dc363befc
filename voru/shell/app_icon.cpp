#include "voru/shell/app_icon.hpp"

#include <cstddef>
#include <cstring>
#include <stb/stb_image.h>

// The build passes the icon file's path (VORU_APP_ICON) and makes this file depend on it.
__asm__(
    ".section .rodata\n"
    ".balign 16\n"
    ".globl voru_app_icon_begin\n"
    ".hidden voru_app_icon_begin\n"
    "voru_app_icon_begin:\n"
    ".incbin \"" VORU_APP_ICON
    "\"\n"
    ".globl voru_app_icon_end\n"
    ".hidden voru_app_icon_end\n"
    "voru_app_icon_end:\n"
    ".previous\n");
extern "C" const unsigned char voru_app_icon_begin[];
extern "C" const unsigned char voru_app_icon_end[];

namespace voru {

std::optional<platform::RgbaImage> app_icon() {
    int width = 0;
    int height = 0;
    int channels = 0;
    unsigned char* pixels = stbi_load_from_memory(
        voru_app_icon_begin, static_cast<int>(voru_app_icon_end - voru_app_icon_begin), &width, &height, &channels, 4);
    if (!pixels) return std::nullopt;
    platform::RgbaImage image{width, height, {}};
    image.pixels.assign(pixels, pixels + std::size_t(width) * std::size_t(height) * 4);
    stbi_image_free(pixels);
    return image;
}

}  // namespace voru
