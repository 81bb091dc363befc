#pragma once
// One edit applied to every selected paragraph, the step the character and paragraph
// formatting, border and ruler commands share: with a range of cells selected, every
// paragraph of each of its cells.

#include "docx/body/body.hpp"
#include "voru/editor/core/editor.hpp"
#include "voru/editor/core/writable_document.hpp"

#include <cstddef>
#include <optional>
#include <vector>

namespace voru {

// Runs `edit` (blocks, index, from, to) on each of `ranges` within an edit already
// begun, reaching each cell's body once for its run of ranges.
template <typename Edit>
void edit_ranges(Editor& editor, const std::vector<Editor::SelectedRange>& ranges, Edit edit) {
    for (std::size_t first = 0; first < ranges.size();) {
        std::size_t end = first + 1;
        while (end < ranges.size() && ranges[end].paragraph.cell == ranges[first].paragraph.cell) ++end;
        CellBody container = WritableDocument::body_at(editor, ranges[first].paragraph.cell);
        if (container)
            for (std::size_t i = first; i < end; ++i)
                edit(container->blocks, ranges[i].paragraph.block, ranges[i].from, ranges[i].to);
        first = end;
    }
}

// Runs `edit` (blocks, index) on each selected paragraph as one undo step; nothing at
// all without a selection, without selected paragraphs or where editing is restricted.
template <typename Edit>
void edit_selected_paragraphs(Editor& editor, Edit edit) {
    if (!editor.selection()) return;
    const std::vector<Editor::SelectedRange> ranges = editor.selection_ranges();
    if (ranges.empty()) return;
    std::optional<EditTransaction> transaction = editor.begin_transaction(EditKind::Untracked);
    if (!transaction) return;
    edit_ranges(editor, ranges, [&](std::vector<docx::BlockPtr>& blocks, std::size_t index, std::size_t, std::size_t) {
        edit(blocks, index);
    });
    transaction->commit(kKeepCaretFormatAndCells);
}

}  // namespace voru
