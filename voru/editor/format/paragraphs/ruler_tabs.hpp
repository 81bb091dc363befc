#pragma once
// Tab stops set on the ruler: the new list of the first selected paragraph written as
// w:tabs into every selected paragraph, as set and clear entries over the stops the
// paragraph's style gives it.

#include "docx/styles/paragraph_props.hpp"
#include "voru/editor/core/editor.hpp"

#include <optional>
#include <span>
#include <string>
#include <vector>

namespace voru {

// The w:tabs element that turns the style's stops `inherited` into `stops`: a clear
// entry for each inherited stop that is not kept, then a set entry for each new one.
// Two stops are the same when their positions differ by less than 0.05 pt and their
// kinds are equal. None when the lists are the same, so the element goes away.
std::optional<std::string> tabs_element(std::span<const docx::TabStop> stops,
                                        std::span<const docx::TabStop> inherited);

// Sorts `stops` by position and writes them into every selected paragraph of the
// focus's container as one undo step; nothing without selected paragraphs.
void write_ruler_tab_stops(Editor& editor, std::vector<docx::TabStop> stops);

}  // namespace voru
