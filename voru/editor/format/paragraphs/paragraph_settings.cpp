/*
 * Applies one set of pane values to the selected paragraphs through edit_selected_paragraphs,
 * passing over the optional values that are not given.
 */
#include "voru/editor/format/paragraphs/paragraph_settings.hpp"

#include "docx/format/paragraph_format.hpp"
#include "voru/editor/core/selected_paragraphs.hpp"

namespace voru {

void write_paragraph_settings(Editor& editor, const ParagraphSettingsWrite& write) {
    const docx::Styles& styles = editor.document().styles;
    edit_selected_paragraphs(editor, [&](std::vector<docx::BlockPtr>& blocks, std::size_t index) {
        if (write.indents)
            docx::set_paragraph_indent(blocks, index, write.indents->left, write.indents->right,
                                       write.indents->first_line, styles);
        // Unlike the other settings, before and after are not optional: a caller that wants to
        // keep them must pass the current values.
        docx::set_paragraph_spacing(blocks, index, write.before, write.after);
        if (write.line) docx::set_line_spacing(blocks, index, *write.line);
        // Index k pairs a flag with its element name, so the two arrays must keep the same order.
        // A flag holding false is written as off, which differs from leaving it out.
        for (std::size_t k = 0; k < write.flags.size(); ++k)
            if (write.flags[k]) docx::set_paragraph_toggle(blocks, index, kParagraphFlagElements[k], *write.flags[k]);
    });
}

}  // namespace voru
