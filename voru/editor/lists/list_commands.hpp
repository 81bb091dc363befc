#pragma once
// Bullets, numbering and multilevel lists on the selected paragraphs, and moving them
// a list level (or half an inch) in or out. None of them reports anything: without
// selected paragraphs they do nothing and take no undo step.

#include "docx/lists/lists.hpp"
#include "voru/editor/core/editor.hpp"
#include "voru/editor/lists/list_change.hpp"

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace voru {

// Bullets (numbered false) or numbering. When the first selected paragraph is already
// in a list of that kind the lists are taken off; otherwise each paragraph not yet of
// that kind joins the list of the paragraph before it, or a list made or reused for it.
void toggle_list(Editor& editor, bool numbered);

// A new multilevel list from at most nine levels; the paragraphs keep their levels.
void apply_multilevel_list(Editor& editor, std::span<const docx::LevelSpec> levels);
// What it changes: the new list's definition and the selected paragraphs' properties
// (list_change.hpp); none without selected paragraphs.
std::optional<ListChange> multilevel_list_change(const Editor& editor, std::span<const docx::LevelSpec> levels);

// Positive steps indent, negative ones outdent: list levels when every selected
// paragraph is in a list, else the left indent by half an inch per step.
void change_indent(Editor& editor, std::int32_t steps);

}  // namespace voru
