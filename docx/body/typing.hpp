#pragma once
// Typing, Backspace and Delete, and Enter on a body (the operations themselves are
// Body members): why a deletion is refused, and the section-break test it uses.

#include "docx/body/body.hpp"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

namespace docx {

enum class DeleteRefusal : std::uint8_t {
    // With tracking off, the deletion spans paragraphs and would remove a section break.
    CrossesSectionBreak = 0,
    // An end of the range is outside the block list or not in a paragraph.
    EndNotParagraph = 1,
    // An end of the range falls inside content kept as written that cannot be divided
    // there, so deleting would take characters outside the range with it.
    CutsUndividableContent = 2,
    // With tracking on, the range holds content whose deletion a tracked change
    // cannot record (such as a hyperlink or an equation).
    CannotRecordDeletion = 3,
};

// The sentence the user is shown for a refusal of deleting a selection.
std::string_view refusal_message(DeleteRefusal refusal);
// The same for Backspace or Delete at a caret, with nothing selected.
std::string_view caret_refusal_message(DeleteRefusal refusal);

// The characters [from, to) of the item kept as written that `offset` falls inside
// and that cannot be divided there (a field, a link): a deletion ending at `offset`
// would be refused. None when nothing is cut there.
std::optional<std::pair<std::size_t, std::size_t>> undividable_item_around(const std::vector<Run>& runs,
                                                                            std::size_t offset);

// Whether a block with an index in [from, to) ends a section.
bool range_has_section_break(const std::vector<BlockPtr>& blocks, std::size_t from, std::size_t to);

}  // namespace docx
