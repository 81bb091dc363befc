/*
 * Combines the paragraph's own numbering with that of its style to find the effective list, then
 * names the kind by that list's level 0.
 */
#include "voru/editor/format/paragraphs/list_kind.hpp"

#include "docx/lists/numbering.hpp"
#include "docx/lists/numbering_part.hpp"

namespace voru {

ListKind list_kind_at_selection(const Editor& editor) {
    const docx::Paragraph* paragraph = editor.first_selected_paragraph();
    if (!paragraph) return ListKind::None;
    const std::optional<docx::NumPr> own = docx::read_num_pr(paragraph->ppr);
    const std::optional<docx::NumPr> from_style =
        paragraph->style ? docx::style_num_pr(editor.document().styles, *paragraph->style) : std::nullopt;
    if (!own && !from_style) return ListKind::None;
    const docx::Numbering numbering = docx::numbering(editor.document().package);
    const std::optional<docx::ListLevel> list =
        docx::effective_list_level(numbering, own, from_style, paragraph->style);
    if (!list) return ListKind::None;
    // Level 0 decides, whatever level the paragraph is on: a numbered sub-item of a bullet list
    // counts as Bullet. A list without a level 0 definition counts as Numbered.
    const docx::NumLevel* first = docx::numbering_level(numbering, list->num_id, 0);
    return first && first->num_fmt == "bullet" ? ListKind::Bullet : ListKind::Numbered;
}

}  // namespace voru
