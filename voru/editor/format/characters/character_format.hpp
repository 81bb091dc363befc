#pragma once
// Character formatting the Font and Styles panes choose: an effect that is one empty
// w:rPr child, the spacing between letters and a character style, each applied to the
// selection as the other run formatting is.

#include "voru/editor/core/editor.hpp"

#include <optional>
#include <string>
#include <string_view>

namespace voru {

// Puts the empty run property `element` ("w:caps") on the selection, or takes it off.
void set_run_element(Editor& editor, std::string_view element, bool on);

// Sets the spacing between letters to `points` (to the nearest twentieth; 0 takes the
// spacing off): above 0 expands the letters, below condenses them.
void set_character_spacing(Editor& editor, float points);

// Gives the selection the character style with id `style_id`.
void apply_character_style(Editor& editor, std::string_view style_id);

// The format painter's formatting (picked up first) given to every range of the
// selection, in one undo step, and the painter put down; the sentence of the refusal
// when the edit is not admitted. Nothing without selected text.
std::optional<std::string> apply_format_painter(Editor& editor);

}  // namespace voru
