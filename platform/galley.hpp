#pragma once
// A laid-out LayoutJob: rows of positioned glyphs, one glyph per character of the text in
// logical order. Galleys are immutable and shared by reference count.
//
// A galley from TextSystem::layout keeps, in one block of memory, its counts, its sections
// (each format once, however many sections share it, and none that the palette of its
// paragraph's lines holds), its rows' sizes and each glyph's pick (under a byte a character:
// an index, in as few bits as the palette needs, into a palette of characters with their
// font choices, which the lines of a paragraph share). Its text is read back from the
// picks' characters, so it keeps no text of its own unless that would not give the text
// back byte for byte (a line feed, bytes that are not UTF-8). The placed glyphs (24 bytes
// each) and the job as given are rebuilt from them, bit for bit, when something reads
// them, and the glyphs are dropped again once nothing holds them and they are no longer
// among the most recently read. A document of many pages thus keeps placed glyphs only for
// the lines being drawn, and each of its lines in about a hundred bytes. Galleys laid out
// together (the lines of a paragraph) can be gathered into one array that keeps their
// blocks in one buffer, so that a line takes no allocation of its own.

#include "platform/text_format.hpp"

#include <atomic>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <utility>
#include <vector>

namespace platform {

// Index of a registered font file in its TextSystem.
using FaceId = std::uint16_t;
// The glyph has no ink (zero-width characters, or a family without faces).
inline constexpr FaceId kNoFace = 0xFFFF;

struct Rect {
    float x = 0, y = 0, width = 0, height = 0;
};

struct Size {
    float width = 0, height = 0;
};

// The glyph a font family draws a character with, and its advance in font units.
struct GlyphChoice {
    FaceId face = kNoFace;
    std::uint16_t glyph = 0;
    std::uint16_t advance = 0;  // font units
    std::uint16_t units_per_em = 0;
};

// Sizes that are not finite or are negative count as 0.
inline float usable_size(float size) { return std::isfinite(size) && size >= 0 ? size : 0; }

// The advance of a chosen glyph at `size` pixels per em. Measuring and layout both use this,
// so a measured character matches its glyph in a galley bit for bit.
inline float advance_px(const GlyphChoice& choice, float size) {
    return static_cast<float>(choice.advance) * size / static_cast<float>(choice.units_per_em);
}

struct Glyph {
    char32_t chr = 0;  // the character of the text, whatever glyph draws it
    float x = 0;  // left edge, from the row's left
    float y = 0;  // baseline, from the row's top
    float advance = 0;  // without letter spacing
    std::uint32_t section = 0;  // index into the job's sections
    FaceId face = kNoFace;
    std::uint16_t glyph_id = 0;  // in `face`
};

struct Row {
    Rect rect;  // in galley coordinates; x is always 0
    std::span<const Glyph> glyphs;
    bool ends_with_newline = false;

    // Characters of the text this row stands for: its glyphs and its line feed.
    std::size_t char_count() const { return glyphs.size() + (ends_with_newline ? 1 : 0); }
};

// A galley's placed glyphs and its rows, whose glyph spans point into them.
struct PlacedGlyphs {
    std::vector<Glyph> glyphs;
    std::vector<Row> rows;
    LayoutJob job;  // the job they were placed from
};

// Glyphs or rows of a galley, holding them alive as long as this lives: keep it (not a
// reference into it) while using a row's glyphs.
template <typename T>
class Kept {
public:
    Kept(std::shared_ptr<const PlacedGlyphs> placed, std::span<const T> items)
        : placed_(std::move(placed)), items_(items) {}

    std::span<const T> span() const { return items_; }
    std::size_t size() const { return items_.size(); }
    bool empty() const { return items_.empty(); }
    const T& operator[](std::size_t i) const { return items_[i]; }
    const T& front() const { return items_.front(); }
    const T& back() const { return items_.back(); }
    const T* data() const { return items_.data(); }
    auto begin() const { return items_.begin(); }
    auto end() const { return items_.end(); }

private:
    std::shared_ptr<const PlacedGlyphs> placed_;
    std::span<const T> items_;
};

// What placing a section's glyphs on their rows needs beside the job: its font's extent
// above and below the baseline at the section's size.
struct SectionExtent {
    float ascent = 0;
    float descent = 0;
};

// The order a palette keeps its choices in.
inline std::uint64_t choice_key(const GlyphChoice& choice) {
    return std::uint64_t{choice.face} << 48 | std::uint64_t{choice.glyph} << 32 | std::uint64_t{choice.advance} << 16 |
           choice.units_per_em;
}

// A character of the text and the glyph chosen for it.
struct CharChoice {
    char32_t chr = 0;
    GlyphChoice choice;
};

// The order a palette keeps its characters with their choices in.
inline std::pair<std::uint64_t, char32_t> char_choice_key(const CharChoice& choice) {
    return {choice_key(choice.choice), choice.chr};
}

// A section's format with its font's extent at the format's size.
struct SectionStyle {
    TextFormat format;
    SectionExtent extent;
};

// Characters with their font choices, and section styles, that galleys index into, so that
// the lines of one paragraph keep each choice and each style once between them rather than
// each line its own. Never changed once made.
struct GlyphPalette {
    std::vector<CharChoice> choices;  // distinct, in the order of char_choice_key
    std::vector<SectionStyle> styles;  // distinct; a few at most
};

// A palette keeps at most this many styles, so that looking a section's style up in it
// stays short.
inline constexpr std::size_t kMostPaletteStyles = 16;

// The palette of `choices` and `styles` (TextSystem::palette gives the styles of formats).
// Past kMostPaletteStyles distinct styles, none is kept.
std::shared_ptr<const GlyphPalette> make_palette(std::vector<CharChoice> choices,
                                                 std::vector<SectionStyle> styles = {});

class Galley {
public:
    // Placed glyphs given whole (the rows' spans point into `glyphs`; moving a vector keeps
    // its storage): kept as they are.
    Galley(LayoutJob job, std::vector<Glyph> glyphs, std::vector<Row> rows);
    // Glyphs kept as their characters' font choices, one per character of the text that is
    // not a line feed, in order, and placed when read: `rows` are the rows' boxes, `extents`
    // one per section of the job. The galley indexes its choices in `palette` when it holds them
    // all, else in a palette of its own, and its sections' styles in `palette` where it
    // holds them, else in its own block.
    Galley(LayoutJob job, std::vector<CharChoice> choices, std::vector<Rect> rows, std::vector<SectionExtent> extents,
           std::shared_ptr<const GlyphPalette> palette);
    ~Galley();
    // The same galleys, in order, those with a packed block that nothing else holds moved
    // into one array that keeps their blocks in one buffer: each pointer to one of them
    // holds the whole array. The others (given their glyphs, held elsewhere too, or
    // empty) are handed back as they are.
    static std::vector<std::shared_ptr<const Galley>> gather(std::vector<std::shared_ptr<const Galley>> galleys);
    // Rows point into the galley's own glyphs, so a galley is never copied.
    Galley(const Galley&) = delete;
    Galley& operator=(const Galley&) = delete;

    // The job as it was laid out, made again from what the galley keeps (with its glyphs,
    // which the next read of them then finds placed): read it once per use and keep the copy.
    LayoutJob job() const;
    Kept<Row> rows() const;
    Kept<Glyph> glyphs() const;
    std::size_t row_count() const;
    // Widest row by the sum of the row heights.
    Size size() const;
    Rect rect() const {
        const Size whole = size();
        return {0, 0, whole.width, whole.height};
    }

    // Left edge of character `k` (counted over all rows, line feeds included), or the
    // width of its row when `k` is past the row's last glyph.
    float x_of_char(std::size_t k) const;
    // The character index a click at (x, y) puts the caret before: the first glyph of the
    // row at y whose centre lies right of x.
    std::size_t cursor_from_pos(float x, float y) const;

private:
    class Gathered;

    Galley() = default;
    const GlyphPalette& palette() const { return *static_cast<const GlyphPalette*>(held_.get()); }
    const PlacedGlyphs& given() const { return *static_cast<const PlacedGlyphs*>(held_.get()); }
    std::shared_ptr<const PlacedGlyphs> placed() const;
    std::shared_ptr<const PlacedGlyphs> place() const;

    // A packed galley holds the palette its picks index into; one given its glyphs holds
    // them (and has no packed block).
    std::shared_ptr<const void> held_;
    // The counts, then the job's parts, the boxes and the picks; a gathered galley's lies in
    // the buffer of its array, which lets it go before the galley ends.
    std::unique_ptr<std::byte[]> packed_;
    mutable std::atomic<std::weak_ptr<const PlacedGlyphs>> last_placed_;  // read by several threads
};

// Lets go of the placed glyphs this thread kept because it read them last; those still
// held elsewhere stay. Galleys place their glyphs again when next read.
void forget_recent_glyphs();

}  // namespace platform
