#include "voru/editor/review/text_replacement.hpp"

#include "voru/editor/core/writable_document.hpp"

namespace voru {

std::optional<std::size_t> replace_matches(Editor& editor, const std::vector<FindMatch>& matches,
                                           const std::vector<bool>& left_alone, std::string_view replacement) {
    std::optional<EditTransaction> edit = editor.begin_transaction(EditKind::Text);
    if (!edit) return std::nullopt;
    std::size_t replaced = 0;
    // From the last to the first, so that the places of the earlier ones stay valid and
    // no inserted text is searched again.
    for (std::size_t i = matches.size(); i-- > 0;) {
        if (left_alone[i]) continue;
        const FindMatch& match = matches[i];
        const std::optional<CellRef>& cell = match.paragraph.cell;
        std::optional<Pos> start;
        {
            CellBody body = WritableDocument::body_at(editor, cell);
            if (!body) continue;
            const std::size_t block = match.paragraph.block;
            const auto deleted = body->delete_range({block, match.start}, {block, match.start + match.length});
            if (!deleted) continue;
            start = *deleted;
        }
        ++replaced;
        if (replacement.empty()) continue;
        // With change tracking the deleted text stays: the new text goes after it.
        const Place at = outside_deletion(editor.document().body, {cell, *start});
        CellBody body = WritableDocument::body_at(editor, cell);
        if (body) (void)body->insert_text(at.pos.block, at.pos.at, replacement);
    }
    edit->commit(kKeepCaretFormatAndCells);
    return replaced;
}

}  // namespace voru
