#pragma once
// A laid-out LayoutJob: rows of positioned glyphs, one glyph per character of the text in
// logical order. Galleys are immutable and shared by reference count.

#include "platform/text_format.hpp"

#include <cstddef>
#include <cstdint>
#include <span>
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

class Galley {
public:
    // The rows' glyph spans point into `glyphs` (moving a vector keeps its storage).
    Galley(LayoutJob job, std::vector<Glyph> glyphs, std::vector<Row> rows);
    // Rows point into the galley's own glyphs, so a galley is never copied.
    Galley(const Galley&) = delete;
    Galley& operator=(const Galley&) = delete;

    const LayoutJob& job() const { return job_; }
    const std::vector<Row>& rows() const { return rows_; }
    std::span<const Glyph> glyphs() const { return glyphs_; }
    // Widest row by the sum of the row heights.
    Size size() const { return size_; }
    Rect rect() const { return {0, 0, size_.width, size_.height}; }

    // Left edge of character `k` (counted over all rows, line feeds included), or the
    // width of its row when `k` is past the row's last glyph.
    float x_of_char(std::size_t k) const;
    // The character index a click at (x, y) puts the caret before: the first glyph of the
    // row at y whose centre lies right of x.
    std::size_t cursor_from_pos(float x, float y) const;

private:
    LayoutJob job_;
    std::vector<Glyph> glyphs_;
    std::vector<Row> rows_;
    Size size_;
};

}  // namespace platform
