#pragma once
// A text field of several rows, as wide as the pane, showing a grey hint while it is
// empty (the multi-line field has no hint of its own).

#include <string>

namespace voru {

// Returns whether the text changed this frame.
bool multiline_field(const char* id, const char* hint, std::string& text, int rows);

}  // namespace voru
