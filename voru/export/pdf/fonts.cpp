/*
 * Turns the glyphs the pages used into embedded PDF fonts. GlyphNumbering hands out CIDs in order
 * of first registration, and make_face_font builds a face's subset, widths, CID map and ToUnicode
 * text from that numbering without touching a document. add_face_font then moves the result into
 * document objects, adding each one before the object that refers to it. Registration has to be
 * complete before a face is made, since a CID given later would have no width or mapping in it.
 */
#include "voru/export/pdf/fonts.hpp"

#include "docx/xml/utf8.hpp"
#include "pdfedit/font_facts.hpp"
#include "pdfedit/font_subset.hpp"
#include "platform/cjk_face.hpp"
#include "platform/embedded_fonts.hpp"
#include "voru/export/pdf/values.hpp"

#include <cassert>
#include <cmath>
#include <cstdio>

namespace voru {

// Glyph 0 is the missing-glyph shape in TrueType fonts, so glyphs that stand for text start at CID
// 1.
GlyphNumbering::GlyphNumbering() { register_glyph(0); }

// The two vectors are inverses: a glyph's CID is its index in old_glyphs_. In a new numbering,
// registering glyphs 36, 40 and 36 returns 1, 2 and 1.
std::uint16_t GlyphNumbering::register_glyph(std::uint16_t glyph) {
    // The table reaches only to the highest glyph seen, with gaps marked unregistered. cid_of
    // indexes it directly and so relies on the glyph having passed through here.
    if (glyph >= cid_of_.size()) cid_of_.resize(std::size_t{glyph} + 1, kUnregistered);
    if (cid_of_[glyph] != kUnregistered) return cid_of_[glyph];
    // A face has at most 65,535 glyphs, so CIDs never run out.
    assert(old_glyphs_.size() < kUnregistered);
    const auto cid = static_cast<std::uint16_t>(old_glyphs_.size());
    old_glyphs_.push_back(glyph);
    cid_of_[glyph] = cid;
    return cid;
}

// Face 0 is itself the regular face, so it gets a shorter list that doesn't try it twice; face 2
// gives 2, 0, 4, 5.
std::vector<std::uint8_t> fallback_fonts(std::uint8_t face) {
    if (face == 0) return {0, kFallbackFont, kCjkFont};
    return {face, 0, kFallbackFont, kCjkFont};
}

std::span<const std::byte> face_font_data(std::uint8_t face) {
    using platform::EmbeddedFont;
    switch (face) {
        case 0:
            return platform::embedded_font(EmbeddedFont::LiberationSansRegular);
        case 1:
            return platform::embedded_font(EmbeddedFont::LiberationSansBold);
        case 2:
            return platform::embedded_font(EmbeddedFont::LiberationSansItalic);
        case 3:
            return platform::embedded_font(EmbeddedFont::LiberationSansBoldItalic);
        case kFallbackFont:
            return platform::embedded_font(EmbeddedFont::DejaVuSans);
        case kCjkFont:
            return platform::cjk_face();
        default:
            return {};
    }
}

namespace {

// PDF expects a subset font's name to start with six capital letters and a plus sign; a different
// tag per face keeps the subsets' names apart.
constexpr const char* kSubsetTags[kFontCount] = {"KQZTAA", "KQZTAB", "KQZTAC", "KQZTAD", "KQZTAE", "KQZTAF"};

// Four digits match the two-byte code space the CMap declares: 0x2A becomes 002A.
std::string hex4(unsigned v) {
    char buf[8];
    std::snprintf(buf, sizeof buf, "%04X", v & 0xFFFF);
    return buf;
}

// The first PostScript name record of a Unicode or Windows platform, decoded.
std::string postscript_name(const pdfedit::FontFacts& facts) {
    for (const auto& record : facts.name_records()) {
        // Name id 6 is the PostScript name. The first such record in a Unicode encoding decides
        // the result: if its bytes are malformed, the fixed name is returned and later records
        // aren't tried.
        if (record.name_id != 6) continue;
        const bool unicode = record.platform == 0 || (record.platform == 3 && record.encoding <= 1);
        if (!unicode) continue;
        const std::string& b = record.bytes;
        if (b.size() % 2 != 0 || b.empty()) return "LiberationSans";
        std::string name;
        for (std::size_t i = 0; i < b.size(); i += 2) {
            char32_t u = (static_cast<unsigned char>(b[i]) << 8) | static_cast<unsigned char>(b[i + 1]);
            // A high surrogate needs the next two bytes as its low half. D83D DE00 gives 0x10000 +
            // (0x3D << 10) + 0x200 = 0x1F600.
            if (u >= 0xD800 && u <= 0xDBFF) {
                if (i + 3 >= b.size()) return "LiberationSans";
                const char32_t low = (static_cast<unsigned char>(b[i + 2]) << 8) | static_cast<unsigned char>(b[i + 3]);
                if (low < 0xDC00 || low > 0xDFFF) return "LiberationSans";
                u = 0x10000 + ((u - 0xD800) << 10) + (low - 0xDC00);
                // Skips the low half; the loop's own step skips the high one.
                i += 2;
            } else if (u >= 0xDC00 && u <= 0xDFFF) {
                return "LiberationSans";
            }
            docx::append_utf8(name, u);
        }
        return name;
    }
    return "LiberationSans";
}

}  // namespace

std::string to_unicode_cmap(const std::map<std::uint16_t, std::string>& entries) {
    std::string out =
        "/CIDInit /ProcSet findresource begin\n"
        "12 dict begin\n"
        "begincmap\n"
        "/CIDSystemInfo << /Registry (Adobe) /Ordering (UCS) /Supplement 0 >> def\n"
        "/CMapName /Adobe-Identity-UCS def\n"
        "/CMapType 2 def\n"
        "1 begincodespacerange\n"
        "<0000> <FFFF>\n"
        "endcodespacerange\n";
    auto it = entries.begin();
    while (it != entries.end()) {
        // The count is written ahead of the entries, so they gather here first. A bfchar block may
        // hold at most 100: 250 entries make blocks of 100, 100 and 50, and an empty map makes
        // none.
        std::string block;
        int n = 0;
        for (; it != entries.end() && n < 100; ++it, ++n)
            block.append("<").append(hex4(it->first)).append("> <").append(utf16_hex(it->second)).append(">\n");
        out += std::to_string(n) + " beginbfchar\n" + block + "endbfchar\n";
    }
    out +=
        "endcmap\n"
        "CMapName currentdict /CMap defineresource pop\n"
        "end\n"
        "end\n";
    return out;
}

std::optional<FaceFont> make_face_font(StreamCompressor& compressor, std::uint8_t face, const FaceGlyphs& record) {
    // Also keeps the index into kSubsetTags below in range.
    if (face >= kFontCount) return std::nullopt;
    const std::span<const std::byte> data = face_font_data(face);
    const auto facts = pdfedit::FontFacts::parse(data);
    if (!facts) return std::nullopt;
    const std::vector<std::uint16_t>& old_glyphs = record.numbering.old_glyphs();
    // Glyph ids survive subsetting, so the metrics read from the full file still fit the subset.
    const auto subset = pdfedit::subset_keeping_glyph_ids(data, old_glyphs);
    if (!subset) return std::nullopt;

    const std::uint16_t upem = facts->units_per_em();
    // A face that reports 0 units per em is scaled as if it had 1, which avoids dividing by zero.
    const float units = upem < 1 ? 1.0f : static_cast<float>(upem);
    // With 2048 units per em, an advance of 1139 becomes 556.
    const auto scaled = [&](float v) { return static_cast<std::int64_t>(std::round(v * 1000.0f / units)); };
    FaceFont font;
    font.face = face;
    font.base_font = std::string(kSubsetTags[face]) + "+" + postscript_name(*facts);

    // A glyph without an advance still gets a 0, because a skipped entry would shift the widths of
    // all later CIDs.
    for (std::uint16_t glyph : old_glyphs)
        font.widths.push_back(scaled(static_cast<float>(facts->advance(glyph).value_or(0))));

    const auto glyph_chars = facts->glyph_characters();
    std::map<std::uint16_t, std::string> entries;
    // CID 0 stands for no text and gets no entry.
    for (std::size_t cid = 1; cid < old_glyphs.size(); ++cid) {
        const auto key = static_cast<std::uint16_t>(cid);
        // Text from the pages wins, since it can hold several characters for one glyph, as with a
        // ligature. The font's own character map fills in otherwise, and a glyph with neither is
        // left out.
        if (auto t = record.texts.find(key); t != record.texts.end() && !t->second.empty()) {
            entries.emplace(key, t->second);
        } else if (auto c = glyph_chars.find(old_glyphs[cid]); c != glyph_chars.end()) {
            std::string one;
            docx::append_utf8(one, c->second);
            entries.emplace(key, std::move(one));
        }
    }

    // Two bytes per CID, high byte first, so CID n sits at offset 2n: glyph 0x0124 at CID 3 puts
    // 01 and 24 at offsets 6 and 7.
    std::string cid_to_gid;
    for (std::uint16_t glyph : old_glyphs) {
        cid_to_gid += static_cast<char>(glyph >> 8);
        cid_to_gid += static_cast<char>(glyph & 0xFF);
    }

    font.font_file = compressor.compress(*subset);
    font.font_file_length = static_cast<std::int64_t>(subset->size());
    font.cid_to_gid = compressor.compress(cid_to_gid);
    font.to_unicode = compressor.compress(to_unicode_cmap(entries));
    const pdfedit::BoundingBox box = facts->bounding_box();
    font.box = {scaled(box.x_min), scaled(box.y_min), scaled(box.x_max), scaled(box.y_max)};
    font.italic_angle = facts->italic_angle();
    const std::int16_t ascender = facts->ascender();
    font.ascent = scaled(ascender);
    font.descent = scaled(facts->descender());
    font.capital_height = scaled(facts->capital_height().value_or(ascender));
    return font;
}

std::uint32_t add_face_font(PdfDocument& document, FaceFont font) {
    const auto stream_dict = [](const std::string& compressed) {
        return PdfDict{}
            .set("Filter", pdf_name("FlateDecode"))
            .set("Length", static_cast<std::int64_t>(compressed.size()));
    };
    PdfDict font_file_dict = PdfDict{}
                                 .set("Filter", pdf_name("FlateDecode"))
                                 .set("Length1", font.font_file_length)
                                 .set("Length", static_cast<std::int64_t>(font.font_file.size()));
    const std::uint32_t font_file_object = document.add_stream(std::move(font_file_dict), std::move(font.font_file));

    // The dictionary gets its own statement so that the length is read before the string is moved
    // away.
    PdfDict map_dict = stream_dict(font.cid_to_gid);
    const std::uint32_t map_object = document.add_stream(std::move(map_dict), std::move(font.cid_to_gid));

    // The fallback face is upright and regular.
    const bool bold = font.face < kFallbackFont && (font.face & 1) != 0;
    // Among faces 0 to 3, bit 0 means bold and bit 1 italic, so 3 is both. The bound matters for
    // font 5, whose low bit would otherwise make it bold.
    const bool italic = font.face < kFallbackFont && (font.face & 2) != 0;
    // Flag value 32 marks a nonsymbolic font, and 96 adds the italic bit, 64.
    const std::uint32_t descriptor =
        document.add(PdfDict{}
                         .set("Type", pdf_name("FontDescriptor"))
                         .set("FontName", pdf_name(font.base_font))
                         .set("Flags", italic ? 96 : 32)
                         .set("FontBBox", PdfArray{font.box[0], font.box[1], font.box[2], font.box[3]})
                         .set("ItalicAngle", PdfReal{font.italic_angle})
                         .set("Ascent", font.ascent)
                         .set("Descent", font.descent)
                         .set("CapHeight", font.capital_height)
                         .set("StemV", bold ? 120 : 80)
                         .set("FontFile2", PdfRef{font_file_object}));

    // W holds a first CID followed by the widths from there on, so starting at 0 makes the list's
    // index the CID.
    const std::uint32_t cid_font = document.add(PdfDict{}
                                                    .set("Type", pdf_name("Font"))
                                                    .set("Subtype", pdf_name("CIDFontType2"))
                                                    .set("BaseFont", pdf_name(font.base_font))
                                                    .set("CIDSystemInfo", PdfDict{}
                                                                              .set("Registry", PdfString{"Adobe"})
                                                                              .set("Ordering", PdfString{"Identity"})
                                                                              .set("Supplement", 0))
                                                    .set("FontDescriptor", PdfRef{descriptor})
                                                    .set("W", PdfArray{0, std::move(font.widths)})
                                                    .set("CIDToGIDMap", PdfRef{map_object}));

    PdfDict cmap_dict = stream_dict(font.to_unicode);
    const std::uint32_t to_unicode = document.add_stream(std::move(cmap_dict), std::move(font.to_unicode));

    // Identity-H reads each two-byte code in the page text as the CID itself, which is why
    // ToUnicode is needed to get characters back.
    return document.add(PdfDict{}
                            .set("Type", pdf_name("Font"))
                            .set("Subtype", pdf_name("Type0"))
                            .set("BaseFont", pdf_name(font.base_font))
                            .set("Encoding", pdf_name("Identity-H"))
                            .set("DescendantFonts", PdfArray{PdfRef{cid_font}})
                            .set("ToUnicode", PdfRef{to_unicode}));
}

std::optional<std::uint32_t> embed_face_font(PdfDocument& document, StreamCompressor& compressor, std::uint8_t face,
                                             const FaceGlyphs& record) {
    // The font is finished before the document is touched, so a failure leaves no stray objects.
    std::optional<FaceFont> font = make_face_font(compressor, face, record);
    if (!font) return std::nullopt;
    return add_face_font(document, std::move(*font));
}

}  // namespace voru
