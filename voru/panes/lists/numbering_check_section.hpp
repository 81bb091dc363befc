#pragma once
// The numbering check section at the top of the list pane: the numbers that lost the
// clause above them, each with its marker and the start of its text, a button that
// goes to it and one that joins it back, and one that joins them all.

#include "voru/editor/core/editor.hpp"

#include <cstddef>
#include <optional>
#include <string>

namespace voru {

// Findings listed with their rows; the rest are counted.
inline constexpr std::size_t kListedFindings = 20;

// What the section says for `count` findings (1 or more).
struct NumberingCheckTexts {
    std::string summary;
    std::size_t rows = 0;  // findings listed
    std::optional<std::string> more;  // "And {} more."
    std::optional<std::string> join_all;  // the join-all button's label
};
NumberingCheckTexts numbering_check_texts(std::size_t count);

// Puts the caret at the start of the first body paragraph at or after the block and
// scrolls to it; nothing when there is none.
void go_to_block(Editor& editor, std::size_t block);

// Draws the section into the current window; nothing when there is no finding.
void numbering_check_section(Editor& editor);

}  // namespace voru
