#pragma once
// The borders menu and the shading button: a border preset or the default shading
// for every selected paragraph, one undo step each time. In a table cell they act on
// the selected paragraphs of that cell, as the other paragraph commands do.

#include "docx/sections/page_borders.hpp"
#include "voru/editor/core/editor.hpp"
#include "voru/editor/format/borders/border_option.hpp"
#include "voru/editor/format/borders/borders_choice.hpp"

#include <optional>
#include <string>
#include <string_view>

namespace voru {

// The fill of the default shading.
inline constexpr std::string_view kDefaultShadingFill = "D9D9D9";

// Applies the option drawn with `line`: one side is added to the borders a paragraph
// has, Outside (a box), All and None replace them; the inside lines are the lines
// between paragraphs (paragraphs have no vertical ones, so InsideVertical adds none).
void apply_paragraph_border_preset(Editor& editor, BorderOption option, const docx::BorderSpec& line);

// Gives every selected paragraph the default clear shading.
void apply_default_shading(Editor& editor);

// What the borders and shading pane writes: the sides the user changed (the other
// sides of each paragraph stay as they are) and, when `shading` holds a value, that
// fill (none takes the shading away). One undo step over the selected paragraphs.
void apply_borders_and_shading(Editor& editor, const BordersChoice& choice,
                               const std::optional<std::optional<std::string>>& shading);

}  // namespace voru
