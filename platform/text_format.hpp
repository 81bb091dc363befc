#pragma once
// What a piece of text looks like (TextFormat) and what to lay out (LayoutJob): UTF-8 text
// cut into sections, each with its own format. All lengths are pixels.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// Premultiplied RGBA, 8 bits per channel.
struct Rgba {
    std::uint8_t r = 0, g = 0, b = 0, a = 0;
    bool operator==(const Rgba&) const = default;
};

inline constexpr Rgba kTransparent{};
// Not a real colour: text in it is painted in the painter's fallback colour.
inline constexpr Rgba kPlaceholderColour{64, 254, 0, 128};

// A line drawn along the text; width 0 draws nothing.
struct Stroke {
    float width = 0;
    Rgba colour;
    bool doubled = false;  // two lines of `width`, the second one a width below the first
    bool operator==(const Stroke&) const = default;
};

// Where the text of a section sits when its row is taller than the text.
enum class VerticalAlign : std::uint8_t { Top, Center, Bottom };

// A registered font family, interned by name in the TextSystem.
enum class FamilyId : std::uint32_t {};
// "proportional", present in every TextSystem.
inline constexpr FamilyId kProportional{0};

struct TextFormat {
    FamilyId family = kProportional;
    float size = 14;  // em size
    float letter_spacing = 0;  // added after every character
    std::optional<float> line_height;  // row height; the font's natural height when unset
    Rgba colour = kPlaceholderColour;
    Rgba background = kTransparent;
    float background_expansion = 1;  // the background reaches this far past the glyphs and row
    Stroke underline;
    Stroke strikethrough;
    VerticalAlign valign = VerticalAlign::Bottom;
    bool operator==(const TextFormat&) const = default;
};

// Bytes [begin, end) of the job's text, on character boundaries, laid out after
// `leading_space` pixels of empty room.
struct LayoutSection {
    std::size_t begin = 0;
    std::size_t end = 0;
    float leading_space = 0;
    TextFormat format;
};

// Text to lay out without wrapping; a line feed starts a new row.
struct LayoutJob {
    std::string text;  // UTF-8
    std::vector<LayoutSection> sections;

    // Adds `piece` to the text: as a new section, or as more of the last one when it has
    // the same format and no room before it, so that a line of one format is one section.
    void append(std::string_view piece, float leading_space, const TextFormat& format);
};

}  // namespace platform
