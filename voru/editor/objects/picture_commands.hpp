#pragma once
// Objects in a paragraph reached from the caret: a picture selected as its one
// character, whose wrapping and position the picture commands rewrite, check-box
// characters next to the caret and the text of a selected text box.

#include "docx/drawings/drawing_edits.hpp"
#include "docx/drawings/drawing_props.hpp"
#include "voru/editor/core/editor.hpp"

#include <cstdint>
#include <expected>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <utility>

namespace voru {

// The picture whose one character is selected: the selection's start and the
// drawing's properties; none for any other selection.
std::optional<std::pair<Place, docx::DrawingProps>> selected_picture(const Editor& editor);

// Rewrites the selected picture's markup through `rewrite` as one undo step, keeping
// it selected; nothing, and no step, without a selected picture or when the markup
// would not change.
void rewrite_picture(Editor& editor, const std::function<std::string(std::string_view)>& rewrite);

// Puts `xml` in place of the picture run at `place` as one undo step, as a drag of the
// picture does; the sentence of the refusal when the edit is not admitted.
std::optional<std::string> replace_picture_run(Editor& editor, const Place& place, std::string_view xml);

// Each rewrites the selected picture's markup as one undo step and keeps the picture
// selected. Without a selected picture, or when the markup would not change, nothing
// happens and no step is taken.
void make_picture_inline(Editor& editor);
void set_picture_wrapping(Editor& editor, docx::TextWrap wrap);
// Aligns the picture to the margins, anchoring an inline picture with square wrapping.
void set_picture_position(Editor& editor, docx::DrawingAlignH horizontal, docx::DrawingAlignV vertical);

// Check-box characters: U+2610, U+2611 and U+2612.
bool is_check_box_char(char32_t c);
// The check-box character (or the character of a check box content control, whatever
// it shows) at the caret, else the one just before it, in a body paragraph; none in a
// table cell.
std::optional<Pos> check_box_at_caret(const Editor& editor);

// The selected picture's place and, when it is a text box, its paragraphs' plain
// texts joined by line feeds.
std::optional<std::pair<Place, std::string>> text_box_at_caret(const Editor& editor);

// The picture's bytes put in at the caret (replacing a selection) as one undo step, at
// its pixel size (96 to the inch) or narrowed to the section's text width, keeping its
// shape; the caret goes after it. A refusal leaves the document and the history as
// they were.
std::expected<void, std::string> insert_picture_at_caret(Editor& editor, std::span<const std::uint8_t> bytes);

}  // namespace voru
