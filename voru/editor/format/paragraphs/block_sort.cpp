/*
 * Sorting works on a permutation of positions: the lower-case texts are the keys, and the blocks
 * themselves are not touched until the new order is known. The positions whose content changes are
 * then rewritten with the XML of the block that belongs there. That XML is collected before the
 * transaction opens, so an already sorted range leaves without one.
 */
#include "voru/editor/format/paragraphs/block_sort.hpp"

#include "docx/body/block_text.hpp"
#include "docx/xml/unicode_case.hpp"

#include <algorithm>
#include <numeric>
#include <optional>
#include <ranges>
#include <string>
#include <utility>
#include <vector>

namespace voru {

void sort_selected_blocks(Editor& editor, bool descending) {
    if (!editor.selection()) {
        editor.set_status(std::string());
        return;
    }
    const Selection& selection = *editor.selection();
    if (selection.anchor.cell || selection.focus.cell) {
        editor.set_status(kNotInTableCell);
        return;
    }
    const std::size_t first = selection.start().pos.block;
    const std::size_t last = selection.end().pos.block;
    if (first == last) {
        editor.set_status(kSelectParagraphsToSort);
        return;
    }
    const docx::Body& body = editor.document().body;
    std::vector<std::string> keys;
    for (std::size_t block = first; block <= last && block < body.blocks.size(); ++block)
        keys.push_back(docx::lower_case(docx::shown_text(*body.blocks[block])));
    std::vector<std::size_t> order(keys.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::ranges::stable_sort(order, [&](std::size_t a, std::size_t b) { return keys[a] < keys[b]; });
    // Reversing the finished order also reverses equal texts: keys b, a, b give 1, 0, 2 ascending
    // and 2, 0, 1 descending.
    if (descending) std::ranges::reverse(order);
    std::vector<std::pair<std::size_t, std::string>> moved;
    // With first = 4 and order 1, 0, 2 this holds block 5's XML for place 4 and block 4's for
    // place 5.
    for (std::size_t place = 0; place < order.size(); ++place)
        if (order[place] != place) moved.emplace_back(first + place, body.block_xml(first + order[place]));
    if (moved.empty()) return;
    std::optional<EditTransaction> edit = editor.begin_transaction(EditKind::Untracked);
    if (!edit) return;
    edit->body().replace_blocks_xml(moved);
    edit->commit(kKeepCaretFormatAndCells);
}

}  // namespace voru
