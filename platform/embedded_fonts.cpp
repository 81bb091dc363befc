/*
 * Builds font files into the program image and hands them out as byte spans. Each macro use emits
 * one file's bytes at assembly time and declares the two symbols around them. At run time
 * embedded_font only pairs those symbols, so nothing is opened, copied or allocated.
 */
#include "platform/embedded_fonts.hpp"

#include <utility>

// The build passes the installed files' paths (VORU_FONT_*) and makes this file depend on
// them. `.incbin` copies each file into read-only data between two labels.
#define VORU_EMBED_FONT(label, path)            \
    __asm__(                                    \
        ".section .rodata\n"                    \
        ".balign 16\n"                          \
        ".globl " #label                        \
        "_begin\n"                              \
        ".hidden " #label "_begin\n" #label     \
        "_begin:\n"                             \
        ".incbin \"" path                       \
        "\"\n"                                  \
        ".globl " #label                        \
        "_end\n"                                \
        ".hidden " #label "_end\n" #label       \
        "_end:\n"                               \
        ".previous\n");                         \
    extern "C" const std::byte label##_begin[]; \
    extern "C" const std::byte label##_end[];

// Each path must expand to a string literal, since it is joined to the literals around it in the
// assembly text. The label is pasted into symbol names, so each use needs its own.
VORU_EMBED_FONT(voru_font_sans_regular, VORU_FONT_SANS_REGULAR)
VORU_EMBED_FONT(voru_font_sans_bold, VORU_FONT_SANS_BOLD)
VORU_EMBED_FONT(voru_font_sans_italic, VORU_FONT_SANS_ITALIC)
VORU_EMBED_FONT(voru_font_sans_bold_italic, VORU_FONT_SANS_BOLD_ITALIC)
VORU_EMBED_FONT(voru_font_symbols, VORU_FONT_SYMBOLS)
VORU_EMBED_FONT(voru_font_mono, VORU_FONT_MONO)

namespace platform {

std::span<const std::byte> embedded_font(EmbeddedFont font) {
    switch (font) {
        case EmbeddedFont::LiberationSansRegular:
            // The end label lies just past the last byte, so the distance between the labels is
            // the size: a 1000-byte file gives a span of 1000.
            return {voru_font_sans_regular_begin, voru_font_sans_regular_end};
        case EmbeddedFont::LiberationSansBold:
            return {voru_font_sans_bold_begin, voru_font_sans_bold_end};
        case EmbeddedFont::LiberationSansItalic:
            return {voru_font_sans_italic_begin, voru_font_sans_italic_end};
        case EmbeddedFont::LiberationSansBoldItalic:
            return {voru_font_sans_bold_italic_begin, voru_font_sans_bold_italic_end};
        // The build's symbols path decides which file this case returns, not the enumerator's
        // name.
        case EmbeddedFont::DejaVuSans:
            return {voru_font_symbols_begin, voru_font_symbols_end};
        case EmbeddedFont::DejaVuSansMono:
            return {voru_font_mono_begin, voru_font_mono_end};
    }
    // Every enumerator returns above. A new one needs its own case, as arriving here is undefined
    // behaviour.
    std::unreachable();
}

}  // namespace platform
