#pragma once
// The ribbon controls without a command of their own, run by their label: the Reading
// Room's settings and a few insert and pane buttons.

#include "voru/ribbon/executor/button_executor.hpp"

#include <optional>
#include <string_view>

namespace voru {

inline constexpr const char* kNotInTableCell = "This works in the document's own text, not in a table cell.";

// Runs the control labelled `label`; none when no control is run by that label.
std::optional<bool> run_label_control(const ButtonTarget& target, std::string_view label);

}  // namespace voru
