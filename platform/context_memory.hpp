#pragma once
// Memory kept with the current GUI context rather than with a window: flags that one part
// of the frame sets and another reads.

#include <imgui.h>
#include <string>
#include <string_view>

namespace platform {

// The context's own memory, alive as long as the context; valid after its first frame
// has started.
ImGuiStorage& context_memory();

// A text kept with the context under `key`, `initial` until first written; alive as long
// as the context (ImGui's own memory keeps numbers only).
std::string& context_text(ImGuiID key, std::string_view initial);

// Whether one of the program's settings windows is open over the page view, which then
// leaves the keyboard and the pointer to it.
bool modal_window_open();
void set_modal_window_open(bool open);

}  // namespace platform
