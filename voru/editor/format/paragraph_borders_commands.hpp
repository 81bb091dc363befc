#pragma once
// The borders menu and the shading button: a border preset or the default shading
// for every selected paragraph, one undo step each time. In a table cell they act on
// the selected paragraphs of that cell, as the other paragraph commands do.

#include "docx/sections/page_borders.hpp"
#include "voru/editor/core/editor.hpp"

#include <string_view>

namespace voru {

// The fill of the default shading.
inline constexpr std::string_view kDefaultShadingFill = "D9D9D9";

// Applies the preset named `label` ("Box", "Outside borders", "All borders", "No
// border", "Top border", "Bottom border", "Left border", "Right border", "Inside
// borders"; any other label acts as "Bottom border") drawn with `line`.
void apply_paragraph_border_preset(Editor& editor, std::string_view label, const docx::BorderSpec& line);

// Gives every selected paragraph the default clear shading.
void apply_default_shading(Editor& editor);

}  // namespace voru
