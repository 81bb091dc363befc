#pragma once
// Texts shaped for PDF by one thread: (face, text) to a shared list of glyphs, so a text
// met again in the same face is shaped once. Each cache prepares the fonts it shapes with
// from their bytes and keeps them to itself (a prepared font is for one thread at a
// time), so caches on several threads never wait for one another.

#include "pdfedit/shape_text.hpp"
#include "voru/export/pdf/fonts.hpp"

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace voru {

using ShapedGlyphs = std::shared_ptr<const std::vector<pdfedit::ShapedGlyph>>;

// At this many entries a cache is emptied whole before the next one goes in.
inline constexpr std::size_t kShapingCacheLimit = 4000;

class ShapingCache {
public:
    explicit ShapingCache(std::size_t limit = kShapingCacheLimit) : limit_(limit) {}

    // The glyphs of a text in a face (0 to 3; any other is the regular face), each glyph's
    // `font` the PDF font that draws it: the face, or a font of its fallback list for
    // characters the face lacks. Empty when the face's own file is unusable.
    ShapedGlyphs shaped(std::uint8_t face, std::string_view text);

    // The number of entries now held.
    std::size_t size() const { return size_; }

private:
    struct TextHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
    };
    using Entries = std::unordered_map<std::string, ShapedGlyphs, TextHash, std::equal_to<>>;

    // The font's file prepared on first use; null when it is unusable.
    const pdfedit::TextShaper* shaper(std::uint8_t font);

    std::size_t limit_;
    std::size_t size_ = 0;
    std::array<Entries, 4> entries_;  // per face
    std::array<std::unique_ptr<pdfedit::TextShaper>, kFontCount> shapers_;
    std::array<bool, kFontCount> prepared_{};
};

}  // namespace voru
