#pragma once
// Text shaping for PDF: a text in one font file to glyphs in visual order, each with the
// piece of text it stands for, so that a reader can copy the text back.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace pdfedit {

// Lengths are thousandths of an em.
struct ShapedGlyph {
    std::string text;  // may be empty: another glyph of the cluster carries it
    float x_advance = 0;
    float x_offset = 0;
    float y_offset = 0;
    float width = 0;  // the nominal advance, rounded: what the PDF width array says
    std::uint16_t glyph_id = 0;
    // Which face of the list the text was shaped with drew the glyph (0 for the first).
    std::uint8_t font = 0;
};

// A font file prepared for shaping many texts.
class TextShaper {
public:
    // Nothing for a file that is too short, a collection, or one the parser rejects. The
    // bytes must outlive the shaper.
    static std::unique_ptr<TextShaper> prepare(std::span<const std::byte> font);
    ~TextShaper();
    TextShaper(const TextShaper&) = delete;
    TextShaper& operator=(const TextShaper&) = delete;

    // The glyphs of a UTF-8 text in visual order, left to right.
    std::vector<ShapedGlyph> shape(std::string_view text) const;
    // Whether the face's character map gives the character a glyph.
    bool maps(char32_t c) const;

private:
    friend std::vector<ShapedGlyph> shape_with_fallbacks(std::span<const TextShaper* const> faces,
                                                         std::string_view text);
    // Appends the glyphs of one piece of a single embedding level, in visual order.
    void shape_piece(std::string_view piece, bool rtl, std::uint8_t font, std::vector<ShapedGlyph>& out) const;

    struct State;
    explicit TextShaper(std::unique_ptr<State> state);
    std::unique_ptr<State> state_;
};

// Shapes a text with a list of faces, first face first: each character goes to the first
// face that maps it (a character none maps stays with the first face, as its glyph 0),
// zero-width format characters stay with the character before them (the first face at
// the start), and each stretch of
// one face and one embedding level is shaped by that face. Glyphs come in visual order,
// each with the index of its face. An empty list gives nothing.
std::vector<ShapedGlyph> shape_with_fallbacks(std::span<const TextShaper* const> faces, std::string_view text);

// Never fails: an unusable font file gives an empty list.
std::vector<ShapedGlyph> shape_text(std::span<const std::byte> font, std::string_view text);

}  // namespace pdfedit
