#pragma once
// Reviewing tracked changes: listing them by body block, moving the caret from one
// changed block to the next, and accepting or rejecting one change, the first change
// of the caret's paragraph, or all of them, each as one undo step.

#include "docx/review/tracked_changes.hpp"
#include "voru/editor/core/editor.hpp"

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace voru {

// A change of a body block; its spans are relative to that block's XML. Changes
// inside a table carry the table's block.
struct ListedChange {
    std::size_t block = 0;
    docx::TrackedChange change;
};

// What to resolve: the change of `block` with w:id `id`, or without an id every change
// of the document. Writers reuse ids within a block, so the selector also counts the
// changes of the block with the same id that come before the one meant.
struct ChangeSelector {
    std::size_t block = 0;
    std::optional<std::string> id;
    std::size_t same_id_before = 0;
};

// The selector of change `index` of the list.
ChangeSelector change_selector(const std::vector<ListedChange>& listed, std::size_t index);

std::vector<ListedChange> tracked_changes(const Editor& editor);
// Moves the caret to the start of the next (or previous) changed block, wrapping.
void go_to_change(Editor& editor, bool forward);
void resolve_changes(Editor& editor, const ChangeSelector& selector, bool accept);
// Accepts or rejects the first change of the caret's block.
void resolve_change_in_paragraph(Editor& editor, bool accept);

}  // namespace voru
