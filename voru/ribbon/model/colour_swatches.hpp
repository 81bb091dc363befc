#pragma once
// The colour swatch lists of the ribbon's colour pickers, in the order their grids show them.

#include "platform/text_format.hpp"
#include "voru/ribbon/model/ribbon_records.hpp"

#include <optional>
#include <span>
#include <string_view>

namespace voru {

extern const ColourSwatch kHighlightSwatches[16];
extern const ColourSwatch kFontColourSwatches[10];
extern const ColourSwatch kParagraphShadingSwatches[10];
extern const ColourSwatch kPageColourSwatches[10];
extern const ColourSwatch kTableShadingSwatches[11];
extern const ColourSwatch kPenColourSwatches[7];

// The colour of the first swatch whose value is `value`; none when no swatch has it or
// its swatch is no "#RRGGBB" colour ("transparent").
std::optional<platform::Rgba> swatch_colour(std::span<const ColourSwatch> swatches, std::string_view value);

}  // namespace voru
