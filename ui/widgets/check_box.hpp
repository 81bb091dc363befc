#pragma once
// A check box whose label wraps at the window's right edge instead of running past it.

namespace ui {

// The box and its label (the text before any "##"); a click on either flips `value`.
// True in the frame it changed.
bool check_box(const char* label, bool& value);

}  // namespace ui
