#pragma once
// The value a spacing band drag gives for the pointer's travel.

#include "voru/editor/format/paragraphs/spacing_edits.hpp"

namespace voru {

// Space before or after: one point per point of travel (six-point steps while Shift is
// held), upwards adding space before and downwards space after, within 0..1584 pt.
// Line spacing: half a line per 14 points of downward travel, in steps of 0.05, within
// 0.5..10. `dy` is the travel in px, `scale` px per point.
float dragged_band_value(SpacingBand kind, float start_value, float dy, float scale, bool shift);

}  // namespace voru
