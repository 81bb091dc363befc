#pragma once
// One ribbon control: drawn by its look and kind at its size in its state of the frame
// (checked, its value, its colour bar, its remembered border option), with its tooltip;
// a click on an enabled control (or on its arrow part) is reported to the caller, which
// runs it.

#include "platform/text_system.hpp"
#include "voru/ribbon/controls/control_tooltip.hpp"
#include "voru/ribbon/model/label_galleys.hpp"
#include "voru/ribbon/model/ribbon_records.hpp"

#include <imgui.h>
#include <optional>

namespace voru {

// The ink of the ribbon's icons and labels, and the same at 40 % for what cannot be used.
inline constexpr platform::Rgba kRibbonInk{51, 65, 85, 255};
inline constexpr platform::Rgba kRibbonDisabledInk{20, 26, 34, 102};
// The darkest ink: checked controls, the selected tab header and the Save button.
inline constexpr platform::Rgba kRibbonDarkInk{15, 23, 42, 255};

inline constexpr float kControlLabelSize = 12;

// The control's size: a value box is its width by 28, widened to hold its label with
// its margins; a button is 32 high and as wide
// as its look needs (`label_width` is the label laid out at kControlLabelSize), plus 12
// for a menu button's caret unless its look already holds an arrow. The arrow part of a
// split button or colour picker comes on top.
ImVec2 control_size(const RibbonControl& control, float label_width);

// Whether the program carries the control out: its command, or for a control without one
// its label or its menu items' commands.
bool control_is_enabled(const RibbonControl& control);

struct ControlClick {
    const RibbonControl* control = nullptr;
    bool arrow = false;  // the arrow part of a split button or colour picker
};

struct ControlState;

struct ControlContext {
    platform::TextSystem& text;
    LabelGalleys& galleys;
    const CommandChord& chord;
    const ControlState& state;  // control_state of this frame
};

// Allocates the control in the current layout (the arrow part after it) and paints it.
std::optional<ControlClick> ribbon_control(const RibbonControl& control, const ControlContext& context);

}  // namespace voru
