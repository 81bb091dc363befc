#pragma once
// The sections of the Mail merge pane that have files of their own.

#include "voru/editor/core/editor.hpp"
#include "voru/panes/mailmerge/merge_pane_state.hpp"

namespace voru {

inline constexpr const char* kChooseRuleField = "Choose the field the rule reads.";

// Rules: the kind menu, its condition row or text fields, and "Insert rule".
void rules_section(MergePaneState& state, Editor& editor);
// Match fields: one row per address field with the heading it is matched to.
void match_fields_section(Editor& editor);

}  // namespace voru
