#pragma once
// Numbered captions: a paragraph of the Caption style holding a label, a SEQ field
// numbering the label's captions and a text, put above or below the block at the caret.

#include "voru/editor/core/editor.hpp"

#include <string>
#include <string_view>

namespace voru {

inline constexpr const char* kCaptionNotHere = "A caption cannot go here.";

// The caption paragraph's XML: the label and a blank, the number field (result "1"),
// then the text, after ": " unless it begins with white space or punctuation. Each run
// carries `rpr`.
std::string caption_paragraph_xml(std::string_view label, std::string_view text, bool above, std::string_view rpr);

// Puts a caption above or below the caret's block (the whole table when the caret is
// in a cell; block 0 without a caret) and renumbers every caption of the same label,
// as one undo step. The label is trimmed; it must begin with a letter and hold only
// letters, numbers and "_".
void insert_caption(Editor& editor, std::string_view label, std::string_view text, bool above);

}  // namespace voru
