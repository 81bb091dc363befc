/*
 * Checks how the exporter embeds its text faces: the layout of the ToUnicode map, the run of six
 * objects written for a face, and the values in its descriptor. The smaller tests call
 * to_unicode_cmap or embed_face_font directly, the latter on a fresh PdfDocument that is then
 * serialised and searched by object number, so their expectations depend on the order in which
 * objects are added. The last test goes through write_pdf and has qpdf, pdffonts and pdftotext
 * read the file back.
 */
#include "voru/export/pdf/fonts.hpp"

#include "pdfedit/font_facts.hpp"
#include "voru/export/pdf/tests/test_support.hpp"
#include "voru/export/pdf/tests/tools.hpp"
#include "voru/export/pdf/write_pdf.hpp"

#include <cmath>
#include <gtest/gtest.h>

namespace voru {
namespace {

using test::written_objects;

// Byte counts of the map's fixed text before the first block and after the last. An empty map is
// exactly the two together, 300 bytes, and the first block starts at offset 238, so a change to
// the fixed text must change these too.
constexpr std::size_t kHeader = 238;
constexpr std::size_t kTrailer = 62;

// An object without a stream comes back whole, because find then gives npos.
std::string font_dict_of(const test::WrittenObject& object) { return object.text.substr(0, object.text.find("\nstream")); }

PaintPage page_of(std::vector<PaintItem> items) {
    PaintPage page;
    page.width = 612;
    page.height = 792;
    page.items = std::move(items);
    return page;
}

TEST(PdfFonts, ToUnicodeMapBlocksOfAtMostOneHundred) {
    const std::string empty = to_unicode_cmap({});
    EXPECT_EQ(empty.size(), kHeader + kTrailer);
    EXPECT_EQ(empty.find("beginbfchar"), std::string::npos);

    std::map<std::uint16_t, std::string> entries;
    // 101 entries are one more than a block may hold, so the map must split into 100 and 1.
    for (std::uint16_t cid = 1; cid <= 101; ++cid) entries[cid] = "a";
    // One glyph can stand for two characters; its CID then maps to two UTF-16 units, 0066 and
    // 0069.
    entries[5] = "fi";
    // U+1F600 lies above U+FFFF, so it must come out as the surrogate pair D83D DE00.
    entries[7] = "\xF0\x9F\x98\x80";
    const std::string cmap = to_unicode_cmap(entries);
    EXPECT_EQ(cmap.substr(kHeader, 17), "100 beginbfchar\n<");
    EXPECT_NE(cmap.find("<0005> <00660069>\n"), std::string::npos);
    EXPECT_NE(cmap.find("<0007> <D83DDE00>\n"), std::string::npos);
    // CID 101 is 0x65 and lands alone in the second block.
    EXPECT_NE(cmap.find("endbfchar\n1 beginbfchar\n<0065> <0061>\nendbfchar\nendcmap\n"), std::string::npos);
}

TEST(PdfFonts, FaceWithOnlyGlyphZeroGetsOneWidthAndAnEmptyMap) {
    PdfDocument doc;
    StreamCompressor compressor;
    const auto font = embed_face_font(doc, compressor, 0, FaceGlyphs{});
    ASSERT_TRUE(font);
    // The font file, the glyph map, the descriptor, the CID font, ToUnicode, Type0 last.
    EXPECT_EQ(*font, 7u);
    const auto objects = written_objects(doc.serialise());
    const auto notdef = pdfedit::FontFacts::parse(face_font_data(0))->advance(0).value();
    // The advance is in font units, 2048 to the em, while PDF widths are thousandths of an em.
    EXPECT_NE(objects.at(5).text.find("/W [0 [" + std::to_string(std::lround(notdef * 1000.0 / 2048)) + "]]"),
              std::string::npos);
    EXPECT_EQ(test::stream_data(objects.at(6).text).size(), kHeader + kTrailer);
    // The glyph map takes two bytes per CID; its one entry sends CID 0 to glyph 0.
    EXPECT_EQ(test::stream_data(objects.at(3).text), std::string(2, '\0'));
}

TEST(PdfFonts, DescriptorsOfTheFourFaces) {
    const struct {
        std::uint8_t face;
        const char* name;
        // The nonsymbolic flag is 32 and the italic flag adds 64, which gives 96 for the two
        // slanted faces.
        int flags;
        int stem;
        // Null where the box is not compared.
        const char* box;
        const char* angle;
    } cases[] = {
        {0, "KQZTAA+LiberationSans", 32, 80, "[-203 -303 1050 910]", "0"},
        {1, "KQZTAB+LiberationSans-Bold", 32, 120, nullptr, "0"},
        {2, "KQZTAC+LiberationSans-Italic", 96, 80, nullptr, "-12"},
        {3, "KQZTAD+LiberationSans-BoldItalic", 96, 120, nullptr, "-12"},
    };
    for (const auto& c : cases) {
        PdfDocument doc;
        StreamCompressor compressor;
        ASSERT_TRUE(embed_face_font(doc, compressor, c.face, FaceGlyphs{}));
        const auto objects = written_objects(doc.serialise());
        const std::string descriptor = objects.at(4).text;
        // rfind from position 0 can match at the very start alone, so this is a prefix test.
        EXPECT_EQ(descriptor.rfind(std::string("<</Type /FontDescriptor /FontName /") + c.name + " /Flags " +
                                       std::to_string(c.flags) + " /FontBBox [",
                                   0),
                  0u)
            << descriptor;
        if (c.box) {
            EXPECT_NE(descriptor.find(c.box), std::string::npos) << descriptor;
        }
        EXPECT_NE(descriptor.find(std::string("/ItalicAngle ") + c.angle +
                                  " /Ascent 905 /Descent -212 /CapHeight 688 "
                                  "/StemV " +
                                  std::to_string(c.stem) + " /FontFile2 2 0 R>>"),
                  std::string::npos)
            << descriptor;
        EXPECT_NE(objects.at(7).text.find(std::string("/BaseFont /") + c.name + " /Encoding /Identity-H"),
                  std::string::npos);
    }
    PdfDocument doc;
    StreamCompressor compressor;
    embed_face_font(doc, compressor, 2, FaceGlyphs{});
    // 2176 * 1000 / 2048 is 1062.5, which must round to 1063; cutting off the fraction would give
    // 1062.
    EXPECT_NE(written_objects(doc.serialise()).at(4).text.find(" 1063 "), std::string::npos);  // xMax 2176
}

TEST(PdfFonts, MapFallsBackToTheSmallestPrintableCmapCharacter) {
    const auto facts = pdfedit::FontFacts::parse(face_font_data(0));
    FaceGlyphs record;
    record.numbering.register_glyph(static_cast<std::uint16_t>(*facts->glyph_of(U'\u00A0')));  // also U+0020's glyph
    record.numbering.register_glyph(static_cast<std::uint16_t>(*facts->glyph_of(U'A')));
    // CID 2 has a recorded text that is empty and CID 1 has none at all; both must take their
    // character from the face's own cmap.
    record.texts[2] = "";
    PdfDocument doc;
    StreamCompressor compressor;
    embed_face_font(doc, compressor, 0, record);
    const std::string cmap = test::stream_data(written_objects(doc.serialise()).at(6).text);
    EXPECT_NE(cmap.find("2 beginbfchar\n<0001> <0020>\n<0002> <0041>\nendbfchar\n"), std::string::npos) << cmap;
}

TEST(PdfFonts, ExportedTextReadsBackThroughTheEmbeddedSubsets) {
    PaintItem bold = test::text_item("Bold words", 72, 140, 12, 1);
    const std::string pdf =
        write_pdf({page_of({test::text_item("Hello PDF world", 72, 100, 12, 0)}), page_of({bold})}, "Fonts");
    // The two pages take objects 2 to 5, a content stream and a page object apiece; then come six
    // objects per face, 6 to 11 for face 0 and 12 to 17 for face 1.
    const auto objects = written_objects(pdf);
    // Page 1 names only face 0; face 1 is listed on page 2 alone; faces embed in order.
    EXPECT_NE(objects.at(3).text.find("/Font <</F0 11 0 R>>"), std::string::npos) << objects.at(3).text;
    EXPECT_EQ(objects.at(3).text.find("/F1"), std::string::npos);
    EXPECT_NE(objects.at(5).text.find("/Font <</F1 17 0 R>>"), std::string::npos) << objects.at(5).text;
    // The space after the name keeps it from matching a longer one such as LiberationSans-Bold.
    EXPECT_NE(objects.at(11).text.find("/BaseFont /KQZTAA+LiberationSans "), std::string::npos);
    EXPECT_NE(objects.at(17).text.find("/BaseFont /KQZTAB+LiberationSans-Bold "), std::string::npos);
    // Length1 is the font file's size before compression, so a value under a quarter of the whole
    // face shows that a subset was embedded.
    EXPECT_LT(std::stoul(font_dict_of(objects.at(6)).substr(font_dict_of(objects.at(6)).find("/Length1 ") + 9)),
              face_font_data(0).size() / 4);

    const test::PdfFile file("fonts", pdf);
    const auto check = file.run({"qpdf", "--check"});
    EXPECT_EQ(check.status, 0) << check.output;
    const auto fonts = file.run({"pdffonts", "-l", "2"});
    // The three yes columns stand for embedded, subset and has a ToUnicode map.
    EXPECT_NE(fonts.output.find("KQZTAA+LiberationSans                CID TrueType      Identity-H       yes yes yes"),
              std::string::npos)
        << fonts.output;
    EXPECT_NE(fonts.output.find("KQZTAB+LiberationSans-Bold           CID TrueType      Identity-H       yes yes yes"),
              std::string::npos)
        << fonts.output;
    // Under Identity-H the page holds glyph codes, not characters, so reading the words back
    // exercises the ToUnicode maps.
    const auto text = test::run_tool({"pdftotext", "-layout", file.path(), "-"});
    EXPECT_NE(text.output.find("Hello PDF world"), std::string::npos) << text.output;
    EXPECT_NE(text.output.find("Bold words"), std::string::npos) << text.output;
}

}  // namespace
}  // namespace voru
