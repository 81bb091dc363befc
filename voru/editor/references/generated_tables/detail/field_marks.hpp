#pragma once
// Hidden field marks the index and citation commands put into the text: one at the
// selection's end, and one after the first match in each body paragraph.

#include "docx/body/block_text.hpp"
#include "voru/editor/core/editor.hpp"
#include "voru/editor/core/writable_document.hpp"
#include "voru/editor/text/utf32_text.hpp"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace voru::detail {

// Inserts the runs at the selection's later end, in the body or in the cell that end
// lies in; where they end, or none when nothing was inserted.
inline std::optional<Place> insert_mark_at_selection_end(Editor& editor, std::string_view runs) {
    if (!editor.selection()) return std::nullopt;
    const Place end = editor.selection()->end();
    CellBody body = WritableDocument::body_at(editor, end.cell);
    if (!body) return std::nullopt;
    const auto inserted = docx::Body::insert_run_xml(body->blocks, end.pos.block, end.pos.at, runs);
    if (!inserted) return std::nullopt;
    return Place{end.cell, {end.pos.block, inserted->second}};
}

// Commits the marking with a collapsed caret at `place`, dropping the selection's
// typing state.
inline void commit_caret_after_mark(EditTransaction& edit, const Place& place) {
    edit.commit(edit.editor().normalize_selection(Selection{place, place}));
}

// Inserts the runs after the first match in each paragraph of the body (not those
// in tables), `skip` left out. `match_end` gives, for a paragraph's characters, where
// its first match ends. The number of marks made.
template <typename MatchEnd>
std::size_t mark_each_paragraph(EditTransaction& edit, std::string_view runs, std::optional<std::size_t> skip,
                                MatchEnd match_end) {
    std::vector<docx::BlockPtr>& blocks = edit.body().blocks;
    std::size_t marked = 0;
    for (std::size_t i = 0; i < blocks.size(); ++i) {
        if (i == skip || !blocks[i]->paragraph()) continue;
        const std::optional<std::size_t> at = match_end(chars_of(docx::block_text(*blocks[i])));
        if (at && docx::Body::insert_run_xml(blocks, i, *at, runs)) ++marked;
    }
    return marked;
}

}  // namespace voru::detail
