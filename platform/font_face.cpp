/*
 * Wraps FreeType for one face at a time. load opens and vets the bytes, and the constructor then
 * takes over the face and gathers its metrics once. Metrics and advances stay in font units
 * whatever size render last set.
 */
#include "platform/font_face.hpp"

#include <cassert>

#include FT_ADVANCES_H
#include FT_TRUETYPE_TABLES_H

namespace platform {

FreeTypeLibrary::FreeTypeLibrary() {
    FT_Library library = nullptr;
    [[maybe_unused]] const FT_Error error = FT_Init_FreeType(&library);
    assert(error == 0 && "FreeType starts");
    library_.reset(library);
}

// Always opens face 0 of the data. FreeType reads the bytes in place, so they and the library must
// outlive the face.
std::unique_ptr<FontFace> FontFace::load(FT_Library library, std::span<const std::byte> data) {
    FT_Face face = nullptr;
    if (FT_New_Memory_Face(library, reinterpret_cast<const FT_Byte*>(data.data()), static_cast<FT_Long>(data.size()), 0,
                           &face) != 0)
        return nullptr;
    // Bitmap-only fonts and fonts without a Unicode character map are refused. No FontFace owns
    // the handle yet, so it is released by hand.
    if (!FT_IS_SCALABLE(face) || FT_Select_Charmap(face, FT_ENCODING_UNICODE) != 0) {
        FT_Done_Face(face);
        return nullptr;
    }
    return std::unique_ptr<FontFace>(new FontFace(face));
}

FontFace::FontFace(FT_Face face) : face_(face) {
    metrics_.units_per_em = face->units_per_EM;
    if (const auto* hhea = static_cast<const TT_HoriHeader*>(FT_Get_Sfnt_Table(face, FT_SFNT_HHEA))) {
        metrics_.ascender = hhea->Ascender;
        metrics_.descender = hhea->Descender;
        metrics_.line_gap = hhea->Line_Gap;
    } else {
        metrics_.ascender = face->ascender;
        metrics_.descender = face->descender;
        // The descender is negative, so adding it subtracts its depth: height 1200, ascender 900
        // and descender -200 leave a gap of 100.
        metrics_.line_gap = face->height - face->ascender + face->descender;
    }
    // FreeType reports the post table's underline as the centre of the stroke.
    metrics_.underline_centre = face->underline_position;
    const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
    // OS/2 gives the top of the stroke, so half its thickness comes off: position 530 and size 100
    // give 480. Without a usable size, a third of the ascender stands in.
    metrics_.strikeout_centre =
        os2 && os2->yStrikeoutSize > 0 ? os2->yStrikeoutPosition - os2->yStrikeoutSize / 2 : metrics_.ascender / 3;
}

std::uint16_t FontFace::glyph_index(char32_t c) const {
    return static_cast<std::uint16_t>(FT_Get_Char_Index(face_.get(), c));
}

std::uint16_t FontFace::advance(std::uint16_t glyph) const {
    FT_Fixed units = 0;
    // Unscaled loading yields font units, independent of the size render has set. A failure counts
    // as zero width.
    if (FT_Get_Advance(face_.get(), glyph, FT_LOAD_NO_SCALE, &units) != 0) return 0;
    return static_cast<std::uint16_t>(units);
}

std::optional<GlyphBitmap> FontFace::render(std::uint16_t glyph, std::uint32_t size_64) {
    FT_Face face = face_.get();
    if (size_64 != size_64_) {
        // At 72 dpi a point is a pixel, so 1152 means 18 pixels per em. The size is remembered
        // only after success, so a failed one is tried again.
        if (FT_Set_Char_Size(face, 0, static_cast<FT_F26Dot6>(size_64), 72, 72) != 0) return std::nullopt;
        size_64_ = size_64;
    }
    // Light hinting snaps stems vertically only, so shapes stay true to the unhinted advances
    // that layout uses.
    if (FT_Load_Glyph(face, glyph, FT_LOAD_RENDER | FT_LOAD_TARGET_LIGHT) != 0) return std::nullopt;
    const FT_GlyphSlot slot = face->glyph;
    // GlyphBitmap promises one coverage byte per pixel, so other pixel formats are turned down.
    if (slot->bitmap.pixel_mode != FT_PIXEL_MODE_GRAY) return std::nullopt;
    return GlyphBitmap{static_cast<int>(slot->bitmap.width),
                       static_cast<int>(slot->bitmap.rows),
                       slot->bitmap_left,
                       slot->bitmap_top,
                       slot->bitmap.buffer,
                       slot->bitmap.pitch};
}

}  // namespace platform
