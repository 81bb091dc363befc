#pragma once
// What a drag on the horizontal ruler does to the selected paragraphs: an indent
// marker dropped at a pointer position becomes new indents, written into every
// selected paragraph as one undo step; a tab stop dragged off the ruler leaves its
// working list.

#include "docx/styles/paragraph_props.hpp"
#include "voru/editor/core/editor.hpp"

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

namespace voru {

// The indent markers, by kind, and their hover labels.
enum class IndentMarker : std::uint8_t { FirstLine = 0, Hanging = 1, Right = 2, Left = 3 };
inline constexpr std::array<std::string_view, 4> kIndentMarkerLabels{"First line indent", "Hanging indent",
                                                                     "Right indent", "Left indent"};

// The ruler's working values: the paragraph's indents in points (first-line relative
// to the left indent, negative for a hanging one) and the ruler's geometry in view px.
struct RulerValues {
    float left = 0.0F;
    float right = 0.0F;
    float first_line = 0.0F;
    float origin_x = 0.0F;  // the left text edge
    float scale = 1.0F;  // px per point
    float text_width = 0.0F;
};

// Whole twips for a distance in points: rounded half away from zero, saturated to
// 32 bits, 0 for a value that is not a number.
std::int32_t points_to_twips(float points);

// Writes the indents that dropping marker `kind` at `pointer_x` gives into every
// selected paragraph, as one undo step; without selected paragraphs nothing changes.
// A kind that is no marker moves the right indent.
void apply_ruler_indent_drag(const RulerValues& values, Editor& editor, std::uint8_t kind, float pointer_x);

// Takes the stop at `index` out of the list; the index must lie inside it.
void remove_tab_stop(std::vector<docx::TabStop>& stops, std::uint64_t index);

}  // namespace voru
