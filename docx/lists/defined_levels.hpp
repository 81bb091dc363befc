#pragma once
// The nine levels of the lists a user defines in one step: a bullet list with a
// chosen character, and a numbered list from a number style and a format text.

#include "docx/lists/lists.hpp"

#include <cstdint>
#include <string_view>
#include <vector>

namespace docx {

// Nine levels showing `bullet`, half an inch deeper each, without a bullet font.
std::vector<LevelSpec> bullet_list_levels(std::string_view bullet);

// Nine levels numbered in `num_fmt`, each showing `format` with its "%1" turned into
// the reference to the level's own number; the first level counts from `start`, the
// others from 1.
std::vector<LevelSpec> number_format_list_levels(std::string_view num_fmt, std::string_view format,
                                                 std::int64_t start);

}  // namespace docx
