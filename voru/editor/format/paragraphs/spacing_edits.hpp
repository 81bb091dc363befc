#pragma once
// What releasing a paragraph spacing band writes: the dragged space before, space after
// or line spacing into one body paragraph's w:spacing, as one undo step.

#include "voru/editor/core/editor.hpp"

#include <cstddef>
#include <cstdint>

namespace voru {

enum class SpacingBand : std::uint8_t { Before = 0, After = 1, LineSpacing = 2 };

// Writes `value` (points for the space before or after, a multiple for line spacing)
// into body block `block`; the other of before and after keeps its effective value.
// Spaces are written in whole twips, below 0 as 0. A block that is no longer a body
// paragraph, or a document that may not be edited now, is left alone (false). The write
// is made even when the value did not change, so that each drag is one undo step.
bool write_spacing_band(Editor& editor, std::size_t block, SpacingBand kind, float value);

}  // namespace voru
