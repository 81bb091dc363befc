/*
 * Opens a font held in memory with FreeType and reads metrics, names and character maps from it.
 * parse fills a State with the library and face handles, and the getters then use that face
 * without checking it again. Table-based getters return a default or nothing when their table is
 * absent. glyph_of and glyph_characters select a charmap on the shared face, so they change
 * FreeType state although they are const, and calls on one object must not overlap between
 * threads.
 */
#include "pdfedit/font_facts.hpp"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_ADVANCES_H
#include FT_SFNT_NAMES_H
#include FT_TRUETYPE_TABLES_H

#include <vector>

namespace pdfedit {

struct FontFacts::State {
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    ~State() {
        // The face goes first: closing the library also frees its faces, so the reverse order
        // would free the face twice.
        if (face) FT_Done_Face(face);
        if (library) FT_Done_FreeType(library);
    }
    // The caller must name the struct that belongs to the tag, since the cast is unchecked. The
    // result is null when the font lacks the table, and the face owns the memory.
    template <class T>
    const T* table(FT_Sfnt_Tag tag) const {
        return static_cast<const T*>(FT_Get_Sfnt_Table(face, tag));
    }
};

FontFacts::FontFacts(std::unique_ptr<State> state) : state_(std::move(state)) {}
// Defined here, where State is complete, because unique_ptr needs the full type to delete it.
FontFacts::~FontFacts() = default;

std::unique_ptr<FontFacts> FontFacts::parse(std::span<const std::byte> font) {
    auto state = std::make_unique<State>();
    if (FT_Init_FreeType(&state->library) != 0) return nullptr;
    if (FT_New_Memory_Face(state->library, reinterpret_cast<const FT_Byte*>(font.data()),
                           static_cast<FT_Long>(font.size()), 0, &state->face) != 0)
        return nullptr;
    // FreeType also opens formats without sfnt tables, such as Type 1, which the table getters
    // could not serve.
    if (!FT_IS_SFNT(state->face)) return nullptr;
    return std::unique_ptr<FontFacts>(new FontFacts(std::move(state)));
}

std::uint16_t FontFacts::units_per_em() const { return state_->face->units_per_EM; }

std::optional<std::uint16_t> FontFacts::advance(std::uint32_t glyph) const {
    if (glyph >= static_cast<std::uint32_t>(state_->face->num_glyphs)) return std::nullopt;
    FT_Fixed value = 0;
    if (FT_Get_Advance(state_->face, glyph, FT_LOAD_NO_SCALE, &value) != 0) return std::nullopt;
    return static_cast<std::uint16_t>(value);
}

std::vector<NameRecord> FontFacts::name_records() const {
    std::vector<NameRecord> records;
    const FT_UInt count = FT_Get_Sfnt_Name_Count(state_->face);
    for (FT_UInt i = 0; i < count; ++i) {
        FT_SfntName name;
        if (FT_Get_Sfnt_Name(state_->face, i, &name) != 0) break;
        // The length is explicit because the string has no terminator and UTF-16 names contain
        // zero bytes. The bytes are copied undecoded.
        records.push_back({name.platform_id, name.encoding_id, name.name_id,
                           std::string(reinterpret_cast<const char*>(name.string), name.string_len)});
    }
    return records;
}

BoundingBox FontFacts::bounding_box() const {
    const auto* head = state_->table<TT_Header>(FT_SFNT_HEAD);
    if (!head) return {};
    return {static_cast<std::int16_t>(head->xMin), static_cast<std::int16_t>(head->yMin),
            static_cast<std::int16_t>(head->xMax), static_cast<std::int16_t>(head->yMax)};
}

float FontFacts::italic_angle() const {
    const auto* post = state_->table<TT_Postscript>(FT_SFNT_POST);
    // italicAngle is 16.16 fixed point: -786432 / 65536 gives -12 degrees.
    return post ? static_cast<float>(post->italicAngle / 65536.0) : 0.0f;
}

namespace {

constexpr FT_UShort kUseTypoMetrics = 1 << 7;

// FreeType marks a missing OS/2 table with version 0xFFFF, so a non-null pointer is not enough.
bool has_os2(const TT_OS2* os2) { return os2 && os2->version != 0xFFFF; }

}  // namespace

// With the fsSelection bit set, the typographic value wins even when it is 0. Otherwise the first
// non-zero value of hhea, typographic and Windows is used: 0, 0 and 1854 give 1854.
std::int16_t FontFacts::ascender() const {
    const auto* os2 = state_->table<TT_OS2>(FT_SFNT_OS2);
    const auto* hhea = state_->table<TT_HoriHeader>(FT_SFNT_HHEA);
    if (has_os2(os2) && (os2->fsSelection & kUseTypoMetrics)) return os2->sTypoAscender;
    if (hhea && hhea->Ascender != 0) return hhea->Ascender;
    if (!has_os2(os2)) return 0;
    if (os2->sTypoAscender != 0) return os2->sTypoAscender;
    return static_cast<std::int16_t>(os2->usWinAscent);
}

std::int16_t FontFacts::descender() const {
    const auto* os2 = state_->table<TT_OS2>(FT_SFNT_OS2);
    const auto* hhea = state_->table<TT_HoriHeader>(FT_SFNT_HHEA);
    if (has_os2(os2) && (os2->fsSelection & kUseTypoMetrics)) return os2->sTypoDescender;
    if (hhea && hhea->Descender != 0) return hhea->Descender;
    if (!has_os2(os2)) return 0;
    if (os2->sTypoDescender != 0) return os2->sTypoDescender;
    // usWinDescent is a positive distance downwards, while the other sources are negative below
    // the baseline: 434 becomes -434.
    return static_cast<std::int16_t>(-static_cast<int>(os2->usWinDescent));
}

std::optional<std::int16_t> FontFacts::capital_height() const {
    const auto* os2 = state_->table<TT_OS2>(FT_SFNT_OS2);
    if (!has_os2(os2) || os2->version < 2) return std::nullopt;
    return os2->sCapHeight;
}

std::optional<LineMetrics> FontFacts::underline() const {
    const auto* post = state_->table<TT_Postscript>(FT_SFNT_POST);
    if (!post) return std::nullopt;
    return LineMetrics{post->underlinePosition, post->underlineThickness};
}

std::optional<LineMetrics> FontFacts::strikeout() const {
    const auto* os2 = state_->table<TT_OS2>(FT_SFNT_OS2);
    if (!has_os2(os2)) return std::nullopt;
    return LineMetrics{os2->yStrikeoutPosition, os2->yStrikeoutSize};
}

namespace {

// Platform 0 is Unicode whatever its encoding. On platform 3, encoding 1 is accepted, and encoding
// 10 only in format 12 or 13; symbol maps (3, 0) are refused because their codes are not Unicode
// characters.
bool is_unicode_map(FT_CharMap map) {
    if (map->platform_id == 0) return true;
    if (map->platform_id != 3) return false;
    if (map->encoding_id == 1) return true;
    if (map->encoding_id != 10) return false;
    const FT_Long format = FT_Get_CMap_Format(map);
    return format == 12 || format == 13;
}

bool is_printable(FT_ULong c) {
    if (c < 32 || (c >= 127 && c <= 159)) return false;
    return c <= 0x10FFFF && !(c >= 0xD800 && c <= 0xDFFF);
}

}  // namespace

std::optional<std::uint32_t> FontFacts::glyph_of(char32_t c) const {
    FT_Face face = state_->face;
    for (FT_Int i = 0; i < face->num_charmaps; ++i) {
        FT_CharMap map = face->charmaps[i];
        if (!is_unicode_map(map) || FT_Set_Charmap(face, map) != 0) continue;
        // Glyph 0 means that this map lacks the character, so the search moves on to the next one.
        if (const FT_UInt glyph = FT_Get_Char_Index(face, c); glyph != 0) return glyph;
    }
    return std::nullopt;
}

std::map<std::uint32_t, char32_t> FontFacts::glyph_characters() const {
    std::map<std::uint32_t, char32_t> chars;
    FT_Face face = state_->face;
    for (FT_Int i = 0; i < face->num_charmaps; ++i) {
        FT_CharMap map = face->charmaps[i];
        if (!is_unicode_map(map)) continue;
        if (FT_Set_Charmap(face, map) != 0) break;
        FT_UInt glyph = 0;
        for (FT_ULong c = FT_Get_First_Char(face, &glyph); glyph != 0; c = FT_Get_Next_Char(face, c, &glyph)) {
            if (!is_printable(c)) continue;
            // The smaller character wins whichever map or order it comes from: a glyph reached
            // from both U+0020 and U+00A0 keeps U+0020.
            auto [it, inserted] = chars.try_emplace(glyph, static_cast<char32_t>(c));
            if (!inserted && static_cast<char32_t>(c) < it->second) it->second = static_cast<char32_t>(c);
        }
    }
    return chars;
}

}  // namespace pdfedit
