#pragma once
// Autocorrect of the word the user has just finished typing: symbols and fractions,
// the word rules (autocorrect_rules.hpp), an en dash between words and a raised
// ordinal suffix. Each correction is an undo step of its own after the typing that led
// to it, so one undo brings back exactly what was typed.

#include "voru/editor/core/editor.hpp"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace voru {

// A collapsed caret in a paragraph of the body or of a table cell that exists.
struct CaretTextContext {
    Place caret;
    std::u32string before;  // the paragraph's characters before the caret
    bool in_table_cell = false;
};

std::optional<CaretTextContext> caret_text_context(const Editor& editor);

// Replaces the characters [start, end) of a paragraph by `text` as one undo step and
// puts a collapsed caret where the caret at offset `caret` (after the range) logically
// is now. A refused change leaves text and caret as they were.
void replace_text_range(Editor& editor, const ParagraphAddress& paragraph, std::size_t start, std::size_t end,
                        std::string_view text, std::size_t caret);

// Corrects the last word before the caret, at most once, by the editor's switches.
// `after_word_end`: the character before the caret is the word-ending character just
// typed (else the caller is about to split the paragraph).
void autocorrect_at_caret(Editor& editor, bool after_word_end);

// Whether typing this character ends a word, so that autocorrect runs after it.
bool ends_word(char32_t c);

}  // namespace voru
