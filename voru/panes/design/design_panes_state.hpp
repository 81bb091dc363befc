#pragma once
// What the Watermark and Drop cap panes keep between frames: the user's choices, for
// the program's life.

#include "docx/sections/watermark.hpp"

#include <cstdint>
#include <optional>

namespace voru {

struct DesignPanesState {
    // Loaded once from the caret's section, then the user's own.
    std::optional<docx::WatermarkSpec> watermark;
    std::uint32_t drop_cap_lines = 0;  // 0 is read as 3
};

}  // namespace voru
