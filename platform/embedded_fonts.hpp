#pragma once
// Font files compiled into the program: the four document faces and a fallback face for
// symbols the document faces lack (arrows, check boxes, dingbats), and the interface's
// monospace face.

#include <cstddef>
#include <span>

namespace platform {

enum class EmbeddedFont {
    LiberationSansRegular,
    LiberationSansBold,
    LiberationSansItalic,
    LiberationSansBoldItalic,
    DejaVuSans,
    DejaVuSansMono,  // the interface's monospace face
};

// The bytes of a TrueType file; static data, valid for the whole run.
std::span<const std::byte> embedded_font(EmbeddedFont font);

}  // namespace platform
