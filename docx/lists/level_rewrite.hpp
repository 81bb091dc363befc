#pragma once
// Rewriting the levels of an existing list definition in place, as the list
// customising pane does on OK: every w:num that shares the abstract definition sees
// the new levels.

#include "docx/lists/lists.hpp"

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace docx {

// The numbering text with the w:lvl children of the abstract definition behind
// `num_id` rewritten. The definition's other children (and the text between them)
// stay in order before the levels. Level i is written from `levels[i]`; when it
// equals `loaded[i]`, the level as it was read, the definition's own w:lvl for that
// index is kept byte for byte, so that what LevelSpec does not model (run formatting,
// restarts, picture bullets) survives an unchanged level. Levels the working copy
// does not hold keep their elements too. None when the root, the w:num, its abstract
// id or the definition is missing, or the definition is not a closed element.
std::optional<std::string> replace_abstract_levels(std::string_view numbering, std::string_view num_id,
                                                   std::span<const LevelSpec> levels,
                                                   std::span<const LevelSpec> loaded);

}  // namespace docx
