#pragma once
// The process-wide cache of shaped texts: (face, text) to a shared list of glyphs, so a
// text met again in the same face, in this export or a later one, is shaped once.

#include "pdfedit/shape_text.hpp"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

namespace voru {

using ShapedGlyphs = std::shared_ptr<const std::vector<pdfedit::ShapedGlyph>>;

// At this many entries the cache is emptied whole before the next one goes in.
inline constexpr std::size_t kShapingCacheLimit = 4000;

// The shaper of a PDF font (see fonts.hpp), or none when its file is unusable.
using PreparedShaper = std::function<const pdfedit::TextShaper*(std::uint8_t font)>;

// The glyphs of a text in a face (0 to 3), each glyph's `font` the PDF font that draws
// it: the face, or a font of its fallback list for characters the face lacks. On a miss
// the text is shaped outside the lock with the shapers `prepared` gives (when it gives
// none for the face itself, the list is empty).
ShapedGlyphs shaped_text(std::uint8_t face, std::string_view text, const PreparedShaper& prepared);
// The same, preparing the fonts' files afresh on a miss.
ShapedGlyphs shaped_text(std::uint8_t face, std::string_view text);

// The number of entries now held.
std::size_t shaping_cache_size();

}  // namespace voru
