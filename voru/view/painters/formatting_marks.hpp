#pragma once
// Formatting marks over a laid-out paragraph on the screen: a dot under every space, an
// arrow at every tab, and a mark after a line ended by a line break or after the
// paragraph's last line.

#include "voru/layout/text/line_building.hpp"

#include <imgui.h>
#include <span>

namespace platform {
class TextSystem;
}

namespace voru {

// `x`, `y` is the paragraph's origin on the screen; `chars` are its characters, which
// the lines' start, end and next offsets index.
void paint_formatting_marks(platform::TextSystem& text, ImDrawList& draw_list, float x, float y,
                            std::span<const LineLayout> lines, std::span<const char32_t> chars);

}  // namespace voru
