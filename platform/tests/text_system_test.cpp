/*
 * Checks the text system's measuring, font fallback, family handling and font metrics against
 * known numbers from the embedded document fonts. Expected widths come from a face's advances in
 * font units, or from asking a second family or a second text system for the same character.
 * Several tests take a width twice, directly through measure_char and through a full layout of
 * that single character, and require both to agree. Others change families or fonts after a first
 * measurement, so that an answer kept from the earlier faces would show.
 */
#include "platform/text_system.hpp"

#include "platform/cores.hpp"
#include "platform/embedded_fonts.hpp"
#include "platform/tests/document_fonts.hpp"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

namespace platform {
namespace {

// Googletest builds a new fixture for each test, so a family or font that one test sets never
// reaches another.
class TextSystemTest : public ::testing::Test {
protected:
    TextSystem text;
    // Registers its fonts into text, so it must stay declared after text: members are initialised
    // in declaration order.
    testing::DocumentFamilies doc = testing::register_document_fonts(text);

    // The advance of a character's glyph inside a galley.
    float laid_out_advance(FamilyId family, float size, char32_t c) {
        // Encodes the character as UTF-8 by hand, since the layout job takes bytes. U+21B5, for
        // instance, becomes E2 86 B5. The longest form built here is three bytes, so pass nothing
        // above U+FFFF.
        std::string utf8;
        if (c < 0x80) {
            utf8 = static_cast<char>(c);
        } else if (c < 0x800) {
            utf8 = {static_cast<char>(0xC0 | (c >> 6)), static_cast<char>(0x80 | (c & 0x3F))};
        } else {
            utf8 = {static_cast<char>(0xE0 | (c >> 12)), static_cast<char>(0x80 | ((c >> 6) & 0x3F)),
                    static_cast<char>(0x80 | (c & 0x3F))};
        }
        LayoutJob job;
        TextFormat format;
        format.family = family;
        format.size = size;
        job.append(utf8, 0, format);
        const auto galley = text.layout(std::move(job));
        // Zero-width characters are held to this too: they must yield a glyph with no advance, not
        // a missing glyph.
        EXPECT_EQ(galley->glyphs().size(), 1u);
        return galley->glyphs().front().advance;
    }
};

TEST(EmbeddedFonts, DocumentFacesAreTheLiberationSansFiles) {
    // The exact byte counts pin the font files. The advances and metrics expected further down
    // hold for these faces, so swapping a file fails here first, with a clearer cause.
    EXPECT_EQ(embedded_font(EmbeddedFont::LiberationSansRegular).size(), 139'512u);
    EXPECT_EQ(embedded_font(EmbeddedFont::LiberationSansBold).size(), 137'052u);
    EXPECT_EQ(embedded_font(EmbeddedFont::LiberationSansItalic).size(), 162'036u);
    EXPECT_EQ(embedded_font(EmbeddedFont::LiberationSansBoldItalic).size(), 135'124u);
    const auto symbols = embedded_font(EmbeddedFont::DejaVuSans);
    // Stops the test on a shorter blob, before the bytes below are indexed.
    ASSERT_GT(symbols.size(), 4u);
    // A TrueType file starts with version 1.0.
    EXPECT_EQ(symbols[0], std::byte{0});
    EXPECT_EQ(symbols[1], std::byte{1});
}

TEST_F(TextSystemTest, MeasuresTheFontsOwnAdvanceScaledToTheSize) {
    // Advances in font units of a 2048-unit em.
    struct Case {
        const char* what;
        FamilyId family;
        char32_t c;
        int units;
        float size;
    };
    const Case cases[] = {
        {"A regular", doc.regular, U'A', 1366, 16},
        {"A bold", doc.bold, U'A', 1479, 16},
        {"space", doc.regular, U' ', 569, 16},
        {"i at an odd size", doc.regular, U'i', 455, 13.3333f},
        {"collapsed run", doc.regular, U'A', 1366, 0.01f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Regular A at size 16 gives 1366 * 16 / 2048 = 10.671875. Dividing by a power of two adds
        // no rounding, so only the product can round and the comparisons below can be exact, even
        // at 13.3333. Rounding advances to whole pixels or to a size step would fail them.
        const float expected = static_cast<float>(c.units) * c.size / 2048.0f;
        EXPECT_EQ(text.measure_char(c.family, c.size, c.c), expected);
        EXPECT_EQ(laid_out_advance(c.family, c.size, c.c), expected);
    }
}

TEST_F(TextSystemTest, ZeroWidthCharactersMeasureNothing) {
    for (char32_t c : {U'\u200B', U'\u200C', U'\u200D', U'\u2060', U'\uFEFF'}) {
        SCOPED_TRACE(static_cast<unsigned>(c));
        EXPECT_EQ(text.measure_char(doc.regular, 16, c), 0.0f);
        EXPECT_EQ(laid_out_advance(doc.regular, 16, c), 0.0f);
    }
}

TEST_F(TextSystemTest, FallsBackThroughTheFamilyThenToTheReplacementGlyph) {
    // U+21B5 is missing from the document faces and present in the symbol face.
    const float arrow = text.measure_char(doc.regular, 16, U'\u21B5');
    EXPECT_GT(arrow, 0.0f);
    // Equal widths show that the arrow came from the symbol face and not from the replacement
    // glyph.
    EXPECT_EQ(arrow, text.measure_char(doc.symbols, 16, U'\u21B5'));
    EXPECT_EQ(laid_out_advance(doc.regular, 16, U'\u21B5'), arrow);

    // No face has U+4E00: it takes the replacement character's advance.
    const float replacement = text.measure_char(doc.regular, 16, U'\uFFFD');
    EXPECT_GT(replacement, 0.0f);
    EXPECT_EQ(text.measure_char(doc.regular, 16, U'\u4E00'), replacement);
    EXPECT_EQ(laid_out_advance(doc.regular, 16, U'\u4E00'), replacement);
}

// Many threads choosing glyphs at once, none of them chosen before, as a body layout on
// every core does: each character gets the glyph and advance one thread alone gives it.
TEST_F(TextSystemTest, ChoosesOnSeveralThreadsAtOnceAsOnOne) {
    std::vector<char32_t> chars;
    for (const auto& [first, last] : {std::pair{U'!', U'~'}, {U'\u00C0', U'\u017F'}, {U'\u0391', U'\u03C9'},
                                      {U'\u0410', U'\u044F'}, {U'\u2190', U'\u21FF'}, {U'\u2500', U'\u257F'}})
        for (char32_t c = first; c <= last; ++c) chars.push_back(c);
    const FamilyId families[] = {doc.regular, doc.bold, doc.italic, doc.bold_italic, doc.symbols};
    // The expected widths come from a separate system, because measuring them on text would make
    // its glyph choices before the threads start. Family ids belong to the system that gave them,
    // hence the second registration.
    TextSystem alone;
    const testing::DocumentFamilies alone_doc = testing::register_document_fonts(alone);
    const FamilyId alone_families[] = {alone_doc.regular, alone_doc.bold, alone_doc.italic, alone_doc.bold_italic,
                                       alone_doc.symbols};
    std::vector<float> expected;
    for (const FamilyId family : alone_families)
        for (const char32_t c : chars) expected.push_back(alone.measure_char(family, 16, c));

    constexpr unsigned kThreads = 8;
    std::vector<std::vector<float>> measured(kThreads);
    run_on_threads(kThreads, kThreads, [&](std::size_t t) {
        // Each thread starts at a place of its own, so that the threads' first choices meet.
        std::vector<float> widths(expected.size());
        for (std::size_t k = 0; k < expected.size(); ++k) {
            // Position at runs over family and character together: at / chars.size() picks the
            // family, the remainder the character. The ranges above hold 647 characters, so five
            // families make 3235 positions; thread 1 starts at 404, still in the regular family,
            // and thread 2 at 808, which is bold. The modulo wraps each thread round, so it covers
            // every position once.
            const std::size_t at = (k + t * expected.size() / kThreads) % expected.size();
            widths[at] = text.measure_char(families[at / chars.size()], 16, chars[at % chars.size()]);
        }
        // Each thread writes only its own slot of a vector sized beforehand, so no lock is needed.
        measured[t] = std::move(widths);
    });
    for (unsigned t = 0; t < kThreads; ++t) EXPECT_EQ(measured[t], expected) << "thread " << t;
}

TEST_F(TextSystemTest, ResettingAFamilyReplacesItsFaces) {
    const FamilyId family = text.set_family("body", {"doc"});
    // Measured before the faces change, so that a glyph already chosen from the old face has to be
    // dropped.
    const float regular = text.measure_char(family, 16, U'A');
    EXPECT_EQ(text.set_family("body", {"doc-b"}), family);
    EXPECT_EQ(text.family_id("body"), family);
    EXPECT_EQ(text.family_name(family), "body");
    EXPECT_NE(text.measure_char(family, 16, U'A'), regular);
    EXPECT_EQ(text.measure_char(family, 16, U'A'), text.measure_char(doc.bold, 16, U'A'));
}

TEST_F(TextSystemTest, FamiliesFollowFontsRegisteredOrReplacedLater) {
    // A family may name a font that is not registered yet. Until it is, the name is passed over
    // and the next one serves.
    const FamilyId family = text.set_family("later", {"not yet", "doc"});
    EXPECT_EQ(text.measure_char(family, 16, U'A'), text.measure_char(doc.regular, 16, U'A'));
    text.add_font("not yet", embedded_font(EmbeddedFont::LiberationSansBold));
    EXPECT_EQ(text.measure_char(family, 16, U'A'), text.measure_char(doc.bold, 16, U'A'));
    // Adding under a name already in use replaces that font, and the family must follow without
    // being set again.
    text.add_font("not yet", embedded_font(EmbeddedFont::DejaVuSans));
    EXPECT_EQ(text.measure_char(family, 16, U'A'), text.measure_char(doc.symbols, 16, U'A'));
}

// A run of documents each bringing faces must end in a refusal the caller can show,
// not in a face id that wraps around or a stop.
TEST(TextSystemFaces, AFacePastTheMostOrNotTrueTypeIsRefusedWithASentence) {
    // The limit is lowered to three faces. The same bytes under three names count as three.
    TextSystem text(3);
    for (const char* name : {"one", "two", "three"})
        EXPECT_TRUE(text.add_font(name, embedded_font(EmbeddedFont::LiberationSansRegular))) << name;
    const auto past_the_most = text.add_font("four", embedded_font(EmbeddedFont::LiberationSansBold));
    ASSERT_FALSE(past_the_most);
    EXPECT_EQ(past_the_most.error(), "The font four was not loaded: 3 faces are loaded already, the most there can be.");
    const std::string_view not_a_font = "not a font";
    // A fresh system with room left, so the refusal can only be due to the data.
    TextSystem other;
    const auto refused = other.add_font("text", std::as_bytes(std::span(not_a_font)));
    ASSERT_FALSE(refused);
    EXPECT_EQ(refused.error(), "The font text was not loaded: it is not a TrueType font.");
    // A refused font leaves no trace: neither the count nor the name may change.
    EXPECT_EQ(text.face_count(), 3U);
    EXPECT_FALSE(text.has_font("four"));
    EXPECT_EQ(other.face_count(), 0U);
    EXPECT_FALSE(other.has_font("text"));
}

TEST_F(TextSystemTest, FamilyWithoutFacesDrawsNothing) {
    // Asking for an unknown name still gives a usable id, of a family with no faces. With no face
    // there is no replacement glyph either, so the width is zero.
    const FamilyId empty = text.family_id("nothing registered");
    EXPECT_EQ(text.measure_char(empty, 16, U'A'), 0.0f);
    EXPECT_EQ(text.font_metrics(empty, 16).row_height, 0.0f);
}

TEST_F(TextSystemTest, DocumentFaceMetricsComeFromTheHorizontalHeader) {
    // At a size equal to the 2048-unit em, results read directly in font units: 1854 + 434 + 67 =
    // 2355 for the row. Descent is positive, and y grows downward from the baseline, so the
    // underline is above zero and the strikeout below it.
    const FontMetrics metrics = text.font_metrics(doc.regular, 2048);
    EXPECT_EQ(metrics.ascent, 1854.0f);
    EXPECT_EQ(metrics.descent, 434.0f);
    EXPECT_EQ(metrics.line_gap, 67.0f);
    EXPECT_EQ(metrics.row_height, 2355.0f);
    EXPECT_GT(metrics.underline_y, 0.0f);
    EXPECT_LT(metrics.strikeout_y, 0.0f);
    // 2355 / 2048 is about 1.1499, a rounded factor, hence the tolerance.
    EXPECT_NEAR(text.font_metrics(doc.regular, 16).row_height, 1.1499f * 16, 1e-3f);
}

TEST_F(TextSystemTest, UnusableSizesMeasureAsZero) {
    // NaN compares false with everything, so a plain test for sizes below zero would let it
    // through. A NaN result would fail the equality checks too.
    for (float size : {-4.0f, std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()}) {
        SCOPED_TRACE(size);
        EXPECT_EQ(text.measure_char(doc.regular, size, U'A'), 0.0f);
        EXPECT_EQ(text.font_metrics(doc.regular, size).row_height, 0.0f);
    }
}

}  // namespace
}  // namespace platform
