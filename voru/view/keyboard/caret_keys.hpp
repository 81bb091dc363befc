#pragma once
// The caret keys of the page view: Left, Right, Up, Down, Home and End with their
// modifiers, moving the caret through the laid-out lines, and extending the selection
// when Shift is held.

#include "voru/editor/core/editor.hpp"
#include "voru/layout/body/body_layout.hpp"
#include "voru/view/keyboard/keyboard_events.hpp"

#include <cstddef>
#include <span>

namespace voru {

// How many 2 px steps Up and Down look past the caret's paragraph for the next line.
inline constexpr unsigned kVerticalProbes = 1000;

// The line of a paragraph that holds the caret at character `at`: the first whose next
// line starts beyond it, else the last.
std::size_t caret_line_index(const ParagraphLines& paragraph, std::size_t at);

// Moves the caret for one of Left, Right, Up, Down, Home and End; `layout` is the
// frame's laid-out body (empty when there is none: the moves that need lines then
// leave the caret where it is). Does nothing without a selection or for other keys.
void press_caret_key(Editor& editor, std::span<const BlockLayout> layout, PageKey key, const KeyModifiers& modifiers);

}  // namespace voru
