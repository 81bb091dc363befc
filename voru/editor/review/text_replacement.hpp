#pragma once
// Replacing found text: every match of a search at once, as one undo step.

#include "voru/editor/core/editor.hpp"

#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

namespace voru {

// Puts `replacement` in place of each match that is not left alone (`left_alone` has one
// flag per match), as one undo step of text: while changes are tracked the old text stays
// as a deletion and the new text follows it. The matches come in reading order, as
// Editor::find_text gives them. The number replaced; none when the edit is not admitted.
std::optional<std::size_t> replace_matches(Editor& editor, const std::vector<FindMatch>& matches,
                                           const std::vector<bool>& left_alone, std::string_view replacement);

}  // namespace voru
