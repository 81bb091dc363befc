#pragma once
// Drop caps at the caret: a framed paragraph holding the first letter of the
// paragraph it stands before. The caret may be in that paragraph or in the drop cap.

#include "voru/editor/core/editor.hpp"

#include <cstdint>

namespace voru {

inline constexpr const char* kDropCapNeedsLetter = "A drop cap needs a paragraph that starts with a letter.";

// Mode 0 removes the drop cap (its letter goes back into the paragraph), 1 puts one
// in the text and 2 in the margin, spanning `lines` lines; an existing drop cap is
// changed. Always one undo step, even when nothing could be done; a refusal says so
// in the status message.
void apply_drop_cap(Editor& editor, std::uint8_t mode, std::uint32_t lines);

}  // namespace voru
