#pragma once
// A paragraph style chosen from a list, put on the selected paragraphs.

#include "voru/editor/core/editor.hpp"

#include <string_view>

namespace voru {

// Gives every selected paragraph of the focus's container the style `style_id`, as
// one undo step; nothing without a selection or selected paragraphs.
void apply_style_to_selected_paragraphs(Editor& editor, std::string_view style_id);

}  // namespace voru
