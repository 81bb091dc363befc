/*
 * Places the icon file's bytes in read-only data between two labels and decodes them anew on each
 * call. The second label sits just past the last byte, so the pair forms the range given to the
 * decoder.
 */
#include "voru/shell/app_icon.hpp"

#include "voru/layout/paint/pictures/picture_decoding.hpp"

#include <cstddef>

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
    PictureBudget budget;
    const auto picture = decode_picture({voru_app_icon_begin, voru_app_icon_end}, budget);
    if (!picture) return std::nullopt;
    // The pixels are copied because the decoded picture ends with this call.
    return platform::RgbaImage{picture->width, picture->height, {picture->pixels().begin(), picture->pixels().end()}};
}

}  // namespace voru
