#pragma once
// The values of a TrueType or OpenType file that PDF export reads: metrics as the tables
// store them (in font units), naming records and character maps in table order.

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace pdfedit {

struct NameRecord {
    std::uint16_t platform = 0;
    std::uint16_t encoding = 0;
    std::uint16_t name_id = 0;
    std::string bytes;
};

// A line's position (top of the line, negative below the baseline) and thickness.
struct LineMetrics {
    std::int16_t position = 0;
    std::int16_t thickness = 0;
};

struct BoundingBox {
    std::int16_t x_min = 0, y_min = 0, x_max = 0, y_max = 0;
};

class FontFacts {
public:
    // Reads the font at collection index 0; nothing when it does not parse. The bytes must
    // outlive the result.
    static std::unique_ptr<FontFacts> parse(std::span<const std::byte> font);
    ~FontFacts();
    FontFacts(const FontFacts&) = delete;
    FontFacts& operator=(const FontFacts&) = delete;

    // Units per em as stored (0 when the head table says so).
    std::uint16_t units_per_em() const;
    // The horizontal advance of a glyph in font units; nothing past the last glyph.
    std::optional<std::uint16_t> advance(std::uint32_t glyph) const;
    std::vector<NameRecord> name_records() const;
    BoundingBox bounding_box() const;
    // Degrees; 0 without a post table.
    float italic_angle() const;
    std::int16_t ascender() const;
    std::int16_t descender() const;
    // The OS/2 capital height (table version 2 or later).
    std::optional<std::int16_t> capital_height() const;
    // The post table's underline values; nothing without a post table.
    std::optional<LineMetrics> underline() const;
    // The OS/2 strikeout values; nothing without an OS/2 table.
    std::optional<LineMetrics> strikeout() const;
    // The glyph of a character in the first Unicode subtable, in table order, that maps it.
    std::optional<std::uint32_t> glyph_of(char32_t c) const;
    // Every glyph to the smallest printable character any Unicode subtable gives it.
    std::map<std::uint32_t, char32_t> glyph_characters() const;

private:
    struct State;
    explicit FontFacts(std::unique_ptr<State> state);
    std::unique_ptr<State> state_;
};

}  // namespace pdfedit
