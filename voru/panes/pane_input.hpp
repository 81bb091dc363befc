#pragma once
// Input tests the pane bodies share.

namespace voru {

// Whether an Enter key went down this frame (the main Enter key or the keypad's).
bool enter_pressed();

// Whether the text field drawn last lost the keyboard with an Enter press this frame:
// what the Find and Go to fields act on.
bool field_left_with_enter();

}  // namespace voru
