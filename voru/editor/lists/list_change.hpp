#pragma once
// The last step of every list command: the new paragraph properties and, when the
// command wrote list definitions, the new numbering text, put in place as one undo
// step. The numbering part is kept outside that step on purpose: undo brings the
// paragraphs back, and the definitions a command added stay for later lists.

#include "voru/editor/core/editor.hpp"
#include "voru/editor/format/styles/paragraph_styles.hpp"

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace voru {

struct ListChange {
    // New w:pPr texts (empty for none) of paragraphs of the caret's container.
    std::vector<ParagraphNumbering> paragraphs;
    std::optional<std::string> numbering;
};

// Nothing without a selection. Otherwise one undo step; the numbering text is stored
// when it differs from the document's (the part is created when there is none) and
// each paragraph of the caret's container takes its new properties.
void apply_list_change(Editor& editor, const ListChange& change);
// The same within an edit already begun on the editor, for a command that changes more
// in the same step: false, with the edit to be left uncommitted, when the numbering
// cannot be stored (the status message says why) or the caret's cell does not exist.
[[nodiscard]] bool put_list_change(Editor& editor, EditTransaction& edit, const ListChange& change);

// The blocks of the caret's container (without a selection, the body); null when the
// caret's cell does not exist.
const docx::Body* caret_container(const Editor& editor);

}  // namespace voru
