#pragma once
// One edit applied to every selected paragraph, the step the paragraph formatting,
// border and ruler commands share.

#include "docx/body/body.hpp"
#include "voru/editor/core/editor.hpp"
#include "voru/editor/core/writable_document.hpp"

#include <cstddef>
#include <optional>
#include <vector>

namespace voru {

// Runs `edit` (blocks, index) on each selected paragraph as one undo step; nothing at
// all without a selection, without selected paragraphs or where editing is restricted.
template <typename Edit>
void edit_selected_paragraphs(Editor& editor, Edit edit) {
    if (!editor.selection()) return;
    const std::vector<std::size_t> indices = editor.selected_paragraph_indices();
    if (indices.empty()) return;
    std::optional<EditTransaction> transaction = editor.begin_transaction(EditKind::Untracked);
    if (!transaction) return;
    {
        CellBody container = WritableDocument::body_at(editor, editor.selection()->focus.cell);
        if (!container) return;
        for (const std::size_t index : indices) edit(container->blocks, index);
    }
    transaction->commit(kKeepCaretFormatAndCells);
}

}  // namespace voru
