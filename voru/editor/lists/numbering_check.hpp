#pragma once
// The numbering check: numbered body paragraphs whose number shows a parent level
// that their own list never reached (a sub-clause in a list of its own reads 1.1.
// under clause 3.), each with the list of the nearest clause above it, and joining
// them back to that list.

#include "voru/editor/core/editor.hpp"

#include <span>
#include <string_view>
#include <vector>

namespace voru {

inline constexpr std::string_view kNumbersNotJoined = "Those numbers could not be joined back.";

// The findings of the document body, made afresh at most once per revision: the
// status bar and the list pane ask every frame.
std::vector<NumberingFinding> numbering_check(Editor& editor);

// Each finding's paragraph moves to its clause's list at the level it has now, as
// one undo step; the numbering part does not change. When no finding names a body
// paragraph in a list, nothing changes and the status message says so.
void join_numbers(Editor& editor, std::span<const NumberingFinding> findings);

}  // namespace voru
