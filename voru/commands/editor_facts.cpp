/*
 * Takes one snapshot of the selection, the caret's table and the view, which the commands' checked
 * and enabled tests then read in place of asking the Editor again. Facts that do not apply stay at
 * their defaults or empty.
 */
#include "voru/commands/editor_facts.hpp"

#include "docx/xml/entities.hpp"
#include "voru/editor/tables/caret_table.hpp"
#include "voru/editor/objects/picture_commands.hpp"

namespace voru {

namespace {

// The name of the style the block at the selection's start names, else of the default
// paragraph style, else "Normal".
std::string style_name(const Editor& editor) {
    const docx::Styles& styles = editor.document().styles;
    std::optional<std::size_t> style;
    // An id that no style has leaves `style` empty, just as a missing id does, and both go on to
    // the default paragraph style.
    if (const std::optional<std::string> id = editor.start_block_properties()) style = styles.find(*id);
    if (!style) style = styles.default_paragraph_style();
    return style ? styles.styles[*style].name : "Normal";
}

}  // namespace

EditorFacts read_editor_facts(const Editor& editor, const ViewSettings& view) {
    EditorFacts facts;
    facts.view = view;
    facts.touches_paragraph = editor.first_selected_paragraph() != nullptr;
    facts.text_box_at_caret = text_box_at_caret(editor).has_value();
    facts.picture_selected = selected_picture(editor).has_value();
    // The index is itself the RunToggle code, so the array's size and order have to follow that
    // enumeration.
    for (std::size_t code = 0; code < facts.run_flags.size(); ++code)
        facts.run_flags[code] = editor.run_flag_active(static_cast<docx::RunToggle>(code));
    facts.alignment = editor.caret_alignment();
    facts.list_kind = list_kind_at_selection(editor);
    if (const std::optional<docx::RunProps> format = editor.selection_format_state()) {
        // The format holds the name as XML text: "A &amp; B" becomes "A & B" here. An empty name
        // counts as none.
        if (format->font && !format->font->empty()) facts.font = docx::unescape_xml(*format->font);
        facts.size = format->size;
    }
    facts.style_name = style_name(editor);
    facts.table_look = table_look_at_caret(editor);
    facts.table_style = table_style_name_at_caret(editor);
    facts.row_is_header = caret_row_is_header(editor);
    facts.cell_alignment = caret_cell_vertical_alignment(editor);
    return facts;
}

}  // namespace voru
