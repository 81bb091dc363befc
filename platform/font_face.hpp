#pragma once
// One TrueType face read in place from static font bytes: its character map, advances and
// vertical metrics in font units, and rendering glyphs to coverage bitmaps.

#include <cstddef>
#include <cstdint>
#include <ft2build.h>
#include <memory>
#include <optional>
#include <span>
#include FT_FREETYPE_H

namespace platform {

class FreeTypeLibrary {
public:
    FreeTypeLibrary();
    FT_Library get() const { return library_.get(); }

private:
    struct Done {
        void operator()(FT_Library library) const { FT_Done_FreeType(library); }
    };
    std::unique_ptr<FT_LibraryRec_, Done> library_;
};

// Font units, y up from the baseline.
struct FaceMetrics {
    std::uint16_t units_per_em = 1;
    int ascender = 0;  // hhea
    int descender = 0;  // hhea, negative below the baseline
    int line_gap = 0;  // hhea
    int underline_centre = 0;  // post
    int strikeout_centre = 0;  // OS/2
};

// A rendered glyph: `height` rows `pitch` bytes apart, each `width` coverage bytes. The
// pixels belong to the face and change when it renders again.
struct GlyphBitmap {
    int width = 0, height = 0;
    int left = 0;  // from the pen position to the bitmap's left edge
    int top = 0;  // from the baseline up to the bitmap's top edge
    const std::uint8_t* pixels = nullptr;
    int pitch = 0;
};

class FontFace {
public:
    // None when the bytes are not a font FreeType can read.
    static std::unique_ptr<FontFace> load(FT_Library library, std::span<const std::byte> data);

    // 0 (.notdef) when the face does not map the character.
    std::uint16_t glyph_index(char32_t c) const;
    // Unhinted horizontal advance in font units.
    std::uint16_t advance(std::uint16_t glyph) const;
    const FaceMetrics& metrics() const { return metrics_; }
    // Renders at `size_64` / 64 pixels per em; none when FreeType cannot.
    std::optional<GlyphBitmap> render(std::uint16_t glyph, std::uint32_t size_64);

private:
    struct Done {
        void operator()(FT_Face face) const { FT_Done_Face(face); }
    };
    explicit FontFace(FT_Face face);

    std::unique_ptr<FT_FaceRec_, Done> face_;
    FaceMetrics metrics_;
    std::uint32_t size_64_ = 0;  // the size the face is currently set to
};

}  // namespace platform
