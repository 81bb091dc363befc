/*
 * Puts one style on each selected paragraph through the shared selection helper, which hands the
 * callback a block list and an index.
 */
#include "voru/editor/format/styles/style_choice.hpp"

#include "docx/format/paragraph_format.hpp"
#include "voru/editor/core/selected_paragraphs.hpp"

namespace voru {

void apply_style_to_selected_paragraphs(Editor& editor, std::string_view style_id) {
    edit_selected_paragraphs(editor, [&](std::vector<docx::BlockPtr>& blocks, std::size_t index) {
        docx::set_paragraph_style(blocks, index, style_id);
    });
}

}  // namespace voru
