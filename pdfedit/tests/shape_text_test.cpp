#include "pdfedit/shape_text.hpp"

#include "pdfedit/font_facts.hpp"
#include "platform/embedded_fonts.hpp"

#include <cmath>
#include <cstring>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace pdfedit {
namespace {

using platform::EmbeddedFont;

std::span<const std::byte> regular() { return platform::embedded_font(EmbeddedFont::LiberationSansRegular); }
std::span<const std::byte> dejavu() { return platform::embedded_font(EmbeddedFont::DejaVuSans); }

std::vector<std::string> texts(const std::vector<ShapedGlyph>& glyphs) {
    std::vector<std::string> out;
    for (const auto& g : glyphs) out.push_back(g.text);
    return out;
}

std::uint32_t glyph(std::span<const std::byte> font, char32_t c) {
    return FontFacts::parse(font)->glyph_of(c).value_or(0);
}

TEST(ShapeText, PlainTextGivesOneGlyphPerCharacterWithAdvancesAndWholeWidths) {
    const auto glyphs = shape_text(regular(), "Hello");
    EXPECT_EQ(texts(glyphs), (std::vector<std::string>{"H", "e", "l", "l", "o"}));
    ASSERT_EQ(glyphs.size(), 5u);
    // "e" is 1139 of 2048 units: the shaped advance keeps the fraction, the width is whole.
    EXPECT_FLOAT_EQ(glyphs[1].x_advance, 556.15234375f);
    EXPECT_EQ(glyphs[1].width, 556.0f);
    EXPECT_EQ(glyphs[1].glyph_id, glyph(regular(), U'e'));
    EXPECT_EQ(glyphs[0].x_offset, 0.0f);
}

TEST(ShapeText, EmptyTextAndUnusableFontsGiveNothing) {
    EXPECT_TRUE(shape_text(regular(), "").empty());
    const std::string short_file = "\x00\x01\x00\x00tiny";
    EXPECT_TRUE(shape_text(std::as_bytes(std::span(short_file)), "abc").empty());
    std::string collection(regular().size(), '\0');
    std::memcpy(collection.data(), regular().data(), collection.size());
    collection.replace(0, 4, "ttcf");
    EXPECT_TRUE(shape_text(std::as_bytes(std::span(collection)), "abc").empty());
    std::string garbage(64, '\0');
    garbage.replace(0, 4, "true");
    EXPECT_TRUE(shape_text(std::as_bytes(std::span(garbage)), "abc").empty());
}

TEST(ShapeText, ComposedClusterCarriesItsWholeText) {
    // e + combining acute becomes one precomposed glyph whose text is both characters.
    const auto glyphs = shape_text(regular(), "e\u0301x");
    ASSERT_EQ(glyphs.size(), 2u);
    EXPECT_EQ(glyphs[0].glyph_id, glyph(regular(), U'\u00E9'));
    EXPECT_EQ(glyphs[0].text, "e\u0301");
    EXPECT_EQ(glyphs[1].text, "x");
}

TEST(ShapeText, MissingCharacterIsGlyphZeroCarryingItsText) {
    const auto glyphs = shape_text(regular(), "\u05D0");
    ASSERT_EQ(glyphs.size(), 1u);
    EXPECT_EQ(glyphs[0].glyph_id, 0);
    EXPECT_EQ(glyphs[0].text, "\u05D0");
    EXPECT_EQ(glyphs[0].width, std::round(FontFacts::parse(regular())->advance(0).value() * 1000.0f / 2048.0f));
}

TEST(ShapeText, BidiRunsComeInVisualOrder) {
    const std::string hebrew = "\u05D0\u05D1\u05D2";  // alef bet gimel
    // Left-to-right paragraph: "abc " first, then the word with its last letter first.
    EXPECT_EQ(texts(shape_text(dejavu(), "abc " + hebrew)),
              (std::vector<std::string>{"a", "b", "c", " ", "\u05D2", "\u05D1", "\u05D0"}));
    // Right-to-left paragraph: "abc" leftmost, then the space, then the word.
    EXPECT_EQ(texts(shape_text(dejavu(), hebrew + " abc")),
              (std::vector<std::string>{"a", "b", "c", " ", "\u05D2", "\u05D1", "\u05D0"}));
}

TEST(ShapeText, LigatureCarriesTheWholeClusterText) {
    // The symbol face ligates "fi", and lam with alef in Arabic.
    const auto glyphs = shape_text(dejavu(), "fi \u0644\u0627");
    EXPECT_EQ(texts(glyphs), (std::vector<std::string>{"fi", " ", "\u0644\u0627"}));
    EXPECT_EQ(glyphs[0].glyph_id, glyph(dejavu(), U'\uFB01'));
}

TEST(ShapeText, RightToLeftClusterOfBaseAndMarkGivesEachItsCharacter) {
    // Shin with its dot: the mark glyph is leftmost; read in reverse glyph order the
    // characters spell the cluster, so each glyph carries its own.
    const auto glyphs = shape_text(dejavu(), "\u05E9\u05C1");
    ASSERT_EQ(glyphs.size(), 2u);
    EXPECT_EQ(glyphs[0].glyph_id, glyph(dejavu(), U'\u05C1'));
    EXPECT_EQ(texts(glyphs), (std::vector<std::string>{"\u05C1", "\u05E9"}));
}

std::vector<int> fonts(const std::vector<ShapedGlyph>& glyphs) {
    std::vector<int> out;
    for (const auto& g : glyphs) out.push_back(g.font);
    return out;
}

TEST(ShapeWithFallbacks, EachCharacterTakesTheFirstFaceThatHasIt) {
    const auto first = TextShaper::prepare(regular());
    const auto second = TextShaper::prepare(dejavu());
    const TextShaper* const faces[] = {first.get(), second.get()};
    const std::string hebrew = "\u05E9\u05DC\u05D5\u05DD";  // shalom
    const std::string world = "\u05E2\u05D5\u05DC\u05DD";

    auto glyphs = shape_with_fallbacks(faces, "a\u05D0 b");
    EXPECT_EQ(texts(glyphs), (std::vector<std::string>{"a", "\u05D0", " ", "b"}));
    EXPECT_EQ(fonts(glyphs), (std::vector<int>{0, 1, 0, 0}));
    EXPECT_EQ(glyphs[1].glyph_id, glyph(dejavu(), U'\u05D0'));

    // A right-to-left run keeps its visual order across faces: the second word leftmost.
    glyphs = shape_with_fallbacks(faces, hebrew + " " + world);
    EXPECT_EQ(texts(glyphs), (std::vector<std::string>{"\u05DD", "\u05DC", "\u05D5", "\u05E2", " ", "\u05DD",
                                                       "\u05D5", "\u05DC", "\u05E9"}));
    EXPECT_EQ(fonts(glyphs), (std::vector<int>{1, 1, 1, 1, 0, 1, 1, 1, 1}));

    // Vietnamese letters with two marks, the rupee sign and a check mark.
    glyphs = shape_with_fallbacks(faces, "\u1EBF\u20B9\u2713");
    EXPECT_EQ(fonts(glyphs), (std::vector<int>{1, 1, 1}));
    for (const ShapedGlyph& g : glyphs) EXPECT_NE(g.glyph_id, 0) << g.text;

    // Zero-width characters call in no face of their own; what no face has stays glyph 0
    // of the first face.
    glyphs = shape_with_fallbacks(faces, "\u200B\u2713\u200D\u4E2D");
    EXPECT_EQ(fonts(glyphs), (std::vector<int>{0, 1, 1, 0}));
    EXPECT_EQ(glyphs.back().glyph_id, 0);
    EXPECT_EQ(glyphs.back().text, "\u4E2D");

    // One face alone shapes as shape_text does.
    const TextShaper* const alone[] = {first.get()};
    EXPECT_EQ(texts(shape_with_fallbacks(alone, "Hello")), texts(shape_text(regular(), "Hello")));
    EXPECT_TRUE(shape_with_fallbacks({}, "Hello").empty());
}

}  // namespace
}  // namespace pdfedit
