#pragma once
// A ribbon control drawn at its size with its icon, label and drop-down caret, but without
// state, tooltip or action: what the strip shows until controls are interactive.

#include "platform/text_system.hpp"
#include "voru/ribbon/label_galleys.hpp"
#include "voru/ribbon/ribbon_records.hpp"

#include <imgui.h>

namespace voru {

inline constexpr float kControlLabelSize = 12;

// The control's size: a value box is its width by 28; a button is 32 high and as wide
// as its look needs (`label_width` is the label laid out at kControlLabelSize), plus 12
// for a menu button's caret unless its look already holds an arrow.
ImVec2 control_size(const RibbonControl& control, float label_width);

// Allocates the control in the current layout (with the arrow part of a split button or
// colour picker after it) and paints it.
void control_placeholder(const RibbonControl& control, platform::TextSystem& text, LabelGalleys& galleys);

}  // namespace voru
