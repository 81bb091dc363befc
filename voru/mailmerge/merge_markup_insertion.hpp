#pragma once
// Putting merge-field markup into the letter at the caret.

#include "voru/editor/core/editor.hpp"

#include <string_view>

namespace voru {

inline constexpr const char* kPreviewHoldsFields = "Turn off Preview results to add fields.";

// Inserts the field runs at the caret (a selection is not replaced) as one undo
// step, the caret after them. Refused in a table cell and while the preview is on.
void insert_merge_markup(Editor& editor, std::string_view runs);

}  // namespace voru
