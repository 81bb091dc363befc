#pragma once
// Input tests the pane bodies share.

#include "voru/panes/pane_context.hpp"

#include <string_view>

namespace voru {

// Gives the field drawn next the keyboard in the frame its pane was opened: for the panes
// whose first job is to be typed into.
void focus_field_when_opened(const PaneContext& context);

// Whether an Enter key went down this frame (the main Enter key or the keypad's).
bool enter_pressed();

// Whether the text field drawn last lost the keyboard with an Enter press this frame:
// what the Find and Go to fields act on.
bool field_left_with_enter();

// The pane's main button: true when it is clicked, or when Enter left the pane's main
// text field (`entered`, from field_left_with_enter) while the button is enabled.
bool main_button(std::string_view label, bool entered, bool enabled = true);

}  // namespace voru
