#pragma once
// Where a list's numbers count from, without changing its look: restarting or
// setting the numbering at the first selected paragraph, and continuing the list
// before it. Each acts on the run of that paragraph's list from there on, in the
// caret's container.

#include "voru/editor/core/editor.hpp"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace voru {

inline constexpr std::string_view kListNotFound = "That list could not be found in this document.";
inline constexpr std::string_view kNoListToContinue = "There is no list before this one to continue.";
inline constexpr std::string_view kNoNumberedListToContinue =
    "There is no numbered list before this one to continue.";
inline constexpr std::string_view kNoBulletedListToContinue =
    "There is no bulleted list before this one to continue.";

// One entry per block of the caret's container (without a selection, of the body):
// the numId of the block's own w:numPr, or none for a block in no list of its own.
std::vector<std::optional<std::string>> container_list_ids(const Editor& editor);

// The run from the first selected paragraph moves to a new w:num of the same list
// definition whose level starts at `value` (0 for a negative value).
void set_numbering_value(Editor& editor, std::int64_t value);

// The run from the first selected paragraph joins the nearest earlier list of the
// container of the same kind (numbered with numbered, bulleted with bulleted) and
// counts on from it; joining a list of the other kind would change how its items look.
void continue_numbering(Editor& editor);

}  // namespace voru
