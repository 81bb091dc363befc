#pragma once
// The colour swatch lists of the ribbon's colour pickers, in the order their grids show them.

#include "voru/ribbon/ribbon_records.hpp"

namespace voru {

extern const ColourSwatch kHighlightSwatches[16];
extern const ColourSwatch kFontColourSwatches[10];
extern const ColourSwatch kParagraphShadingSwatches[10];
extern const ColourSwatch kPageColourSwatches[10];
extern const ColourSwatch kTableShadingSwatches[11];
extern const ColourSwatch kPenColourSwatches[7];

}  // namespace voru
