/*
 * Swaps a template's styles into the open document and can put the earlier ones back. An import
 * opens a transaction, keeps the current styles text, takes over the template's styles, then pairs
 * the styles the body uses with the template's before it commits. The kept text travels in the
 * result, and restore_styles writes it back through the same kind of transaction.
 */
#include "voru/editor/format/styles/template_styles.hpp"

#include "docx/format/style_edit.hpp"
#include "docx/format/style_import.hpp"

#include <algorithm>

namespace voru {

std::vector<std::string> used_paragraph_styles(const docx::Body& body) {
    std::vector<std::string> used;
    for (const docx::BlockPtr& block : body.blocks) {
        const docx::Paragraph* paragraph = block->paragraph();
        if (!paragraph || !paragraph->style) continue;
        // The linear search keeps first-use order: paragraphs styled Quote, none, Title, Quote
        // give Quote, Title.
        if (std::ranges::find(used, *paragraph->style) == used.end()) used.emplace_back(*paragraph->style);
    }
    return used;
}

std::size_t paragraphs_of_style(const docx::Body& body, std::string_view style_id) {
    return static_cast<std::size_t>(std::ranges::count_if(body.blocks, [&](const docx::BlockPtr& block) {
        const docx::Paragraph* paragraph = block->paragraph();
        // An empty style equals no id, so paragraphs without a style are not counted, even when
        // the id is the default style's.
        return paragraph && paragraph->style == style_id;
    }));
}

std::optional<TemplateImport> import_template_styles(Editor& editor, const docx::Document& template_document) {
    std::optional<EditTransaction> edit = editor.begin_transaction(EditKind::Untracked, UndoScope::None);
    if (!edit) return std::nullopt;
    // Has to be read before import_styles changes the part, or there would be nothing to go back
    // to.
    std::string before = docx::styles_xml(editor.document());
    if (!docx::import_styles(edit->document(), template_document)) return std::nullopt;
    TemplateImport result;
    result.styles_before = std::move(before);
    const docx::Styles& styles = template_document.styles;
    for (const std::size_t i : styles.of_type("paragraph"))
        result.template_styles.push_back({styles.styles[i].id, styles.styles[i].name});
    const std::vector<std::string> used = used_paragraph_styles(editor.document().body);
    StyleMatchIteration iteration{used, editor.document().styles, result.template_styles};
    while (std::optional<StyleMatch> match = next_style_match(iteration)) result.matches.push_back(std::move(*match));
    edit->parts_changed();
    edit->commit(kKeepCaretFormatAndCells);
    return result;
}

void restore_styles(Editor& editor, std::string_view styles_xml) {
    std::optional<EditTransaction> edit = editor.begin_transaction(EditKind::Untracked, UndoScope::None);
    if (!edit) return;
    if (!docx::set_styles_xml(edit->document(), styles_xml)) return;
    edit->parts_changed();
    edit->commit(kKeepCaretFormatAndCells);
}

}  // namespace voru
