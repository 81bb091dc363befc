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

private:
    struct State;
    explicit TextShaper(std::unique_ptr<State> state);
    std::unique_ptr<State> state_;
};

// Never fails: an unusable font file gives an empty list.
std::vector<ShapedGlyph> shape_text(std::span<const std::byte> font, std::string_view text);

}  // namespace pdfedit
