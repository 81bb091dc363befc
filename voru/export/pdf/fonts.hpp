#pragma once
// Font embedding: the four document faces, and the face their text falls back to for
// characters they lack, as Type0 fonts (Identity-H) over CIDFontType2 subsets, with
// widths and ToUnicode maps. A CID is this export's own numbering of a font's glyphs in
// the order the pages first used them.

#include "voru/export/pdf/objects.hpp"
#include "voru/export/pdf/values.hpp"

#include <array>
#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace voru {

class GlyphNumbering {
public:
    // A new numbering holds glyph 0 as CID 0.
    GlyphNumbering();
    // The glyph's CID, given the next one when the glyph is new.
    std::uint16_t register_glyph(std::uint16_t glyph);
    // The CID of a glyph registered before.
    std::uint16_t cid_of(std::uint16_t glyph) const { return cid_of_[glyph]; }
    const std::vector<std::uint16_t>& old_glyphs() const { return old_glyphs_; }

private:
    static constexpr std::uint16_t kUnregistered = 0xFFFF;  // never a CID: a face has fewer glyphs
    std::vector<std::uint16_t> old_glyphs_;  // indexed by CID
    std::vector<std::uint16_t> cid_of_;  // indexed by glyph, up to the highest registered
};

struct FaceGlyphs {
    GlyphNumbering numbering;
    // CID to the first non-empty cluster text written with it; empty when none was.
    std::map<std::uint16_t, std::string> texts;
};

// PDF fonts: 0 to 3 the document faces (regular, bold, italic, bold italic), numbered
// as paint items number them, the fallback face, and the CJK face after it.
inline constexpr std::uint8_t kFallbackFont = 4;
inline constexpr std::uint8_t kCjkFont = 5;
inline constexpr std::size_t kFontCount = 6;

// The fonts a face's text falls back through, in order, as its family does on screen:
// the face, the regular face, the fallback face, then the CJK face.
std::vector<std::uint8_t> fallback_fonts(std::uint8_t face);

// The embedded font file of a PDF font: the very files layout measures with. Empty for
// any other number, and for the CJK face on a machine without it.
std::span<const std::byte> face_font_data(std::uint8_t face);

// The ToUnicode CMap text of a face: CID to text entries in ascending CID order.
std::string to_unicode_cmap(const std::map<std::uint16_t, std::string>& entries);

// A face's font made ready apart from any document, so that several faces are made on
// several threads at once: its file subset once to the glyphs used, and each stream
// compressed.
struct FaceFont {
    std::uint8_t face = 0;
    std::string base_font;
    std::string font_file;  // compressed
    std::int64_t font_file_length = 0;  // before compression
    std::string cid_to_gid;  // compressed
    std::string to_unicode;  // compressed
    PdfArray widths;  // per CID, in thousandths of an em
    std::array<std::int64_t, 4> box{};  // the font's bounding box, thousandths of an em
    float italic_angle = 0;
    std::int64_t ascent = 0, descent = 0, capital_height = 0;
};

// Nothing when the face's file does not parse or cannot be subset.
std::optional<FaceFont> make_face_font(StreamCompressor& compressor, std::uint8_t face, const FaceGlyphs& record);

// Adds a face's font objects and returns the Type0 font's number.
//
// The subset keeps the face's own glyph ids (see pdfedit/font_subset.hpp), so a
// CIDToGIDMap stream maps each CID to its glyph. A face therefore takes six consecutive
// objects: the font file, the CIDToGIDMap stream, the font descriptor, the CID font,
// the ToUnicode stream and the Type0 font, which comes last.
std::uint32_t add_face_font(PdfDocument& document, FaceFont font);

// Both in one: the Type0 font's number, or nothing (and nothing added) when the face's
// font cannot be made.
std::optional<std::uint32_t> embed_face_font(PdfDocument& document, StreamCompressor& compressor, std::uint8_t face,
                                             const FaceGlyphs& record);

}  // namespace voru
