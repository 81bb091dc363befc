#pragma once
// The text format of a run: its effective formatting and its paragraph's line spacing
// turned into what the text layout takes, in layout pixels at the current zoom.
//
// Values from the document arrive clamped and finite whatever the file says: font sizes
// within docx::min_font_size_points..docx::max_font_size_points, spacing and line heights
// within docx::max_distance_points.

#include "docx/styles/paragraph_props.hpp"
#include "docx/styles/run_props.hpp"
#include "platform/text_format.hpp"
#include "voru/layout/session/layout_session.hpp"

#include <optional>
#include <string_view>

namespace voru {

inline constexpr platform::Rgba kDefaultTextColour{15, 23, 42, 255};
inline constexpr platform::Rgba kDarkPageTextColour{229, 231, 235, 255};
// Hidden text, when shown, is drawn at this opacity.
inline constexpr float kHiddenTextOpacity = 0.35F;

// An opaque colour from six hexadecimal digits, after any number of leading "#".
std::optional<platform::Rgba> hex_to_colour(std::string_view text);

// The opaque background of a w:highlight value (compared exactly); none for "white" and
// every value not in the palette.
std::optional<platform::Rgba> highlight_colour(std::string_view value);

// The run's font size in points, clamped.
float font_points(const docx::RunProps& run);

// The natural height of a line of text at `points`: the line-height factor of the view,
// half as much again with text spacing on.
float natural_line_height(const LayoutSession& session, float points);

// A line's height under the paragraph's line rule: exact heights replace the natural
// height, at-least heights are a minimum, automatic spacing multiplies it. `scale` is
// layout pixels per point.
float rule_line_height(const docx::ParagraphProps& paragraph, float natural, float scale);

platform::TextFormat run_text_format(const LayoutSession& session, const docx::RunProps& run,
                                     const docx::ParagraphProps& paragraph);

}  // namespace voru
