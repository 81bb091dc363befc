#pragma once
// The side task pane: a panel along the right edge of the window, under the top panel,
// that the user can drag wider or narrower, with the pane's header (its title and a
// close button), a rule, and the body of the pane shown.

#include "voru/panes/pane_context.hpp"

#include <string_view>

namespace voru {

inline constexpr float kTaskPaneMinimumWidth = 96;

// Draws the panel from `top` down to the window's foot, `width` points wide (dragging its
// left edge changes `width`, never below the minimum nor so wide that less than the
// minimum is left beside it). Returns the panel's width.
float task_pane(PaneContext& context, float top, float& width);

// What the panel holds: the header, the rule and the body of `context.kind`. A click on
// the close button asks the shell to close the pane; the body still draws in this frame.
void task_pane_ui(PaneContext& context);

// Called right after a section's heading is drawn: when the shell was asked to show the
// section of that heading, scrolls the panel so that the heading stands at its top, and
// forgets the ask once it stands there (or the panel can scroll no further).
void bring_section_into_view(PaneContext& context, std::string_view heading);

}  // namespace voru
