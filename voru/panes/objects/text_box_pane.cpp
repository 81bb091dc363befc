// The Text box pane: the words of the selected text box, or a new text box after the
// caret's block.

#include "ui/widgets/buttons.hpp"
#include "ui/widgets/labels.hpp"
#include "voru/editor/objects/picture_commands.hpp"
#include "voru/panes/multiline_field.hpp"
#include "voru/panes/objects/form_object_panes.hpp"

#include <imgui.h>

namespace voru {

namespace {

constexpr const char* kNewTextBoxText = "Type your text here.";
constexpr int kEditRows = 4;
constexpr int kInsertRows = 3;

}  // namespace

// Runs every frame in one of two modes, chosen by whether text_box_at_caret finds a box. Both
// modes share text_box_text, so text_box_source records whose words it holds.
void text_box_pane(PaneContext& context, FormObjectValues& state) {
    Editor& editor = context.editor;
    FormObjectValues& values = state;
    const std::optional<std::pair<Place, std::string>> box = text_box_at_caret(editor);
    if (box) {
        const TextBoxSource source{editor.document_id(), box->first};
        // Refills the field only when the document or the place differs from the last fill;
        // refilling every frame would wipe out what is being typed.
        if (values.text_box_source != source) {
            values.text_box_source = source;
            values.text_box_text = box->second;
        }
        ui::hint_label("The words in the selected text box, a line for each paragraph.");
        multiline_field("##text-box-text", "", values.text_box_text, kEditRows);
        // Apply stays disabled while the field still equals the box's words, so an unchanged text
        // is not written.
        ImGui::BeginDisabled(values.text_box_text == box->second);
        const bool apply = ui::primary_button("Apply").clicked;
        ImGui::EndDisabled();
        if (apply) set_selected_text_box_text(editor, values.text_box_text);
        return;
    }
    // Read before the reset below, which would lose it. The words of a box just left are cleared,
    // so they are not offered as a new box's text.
    const bool left_a_box = values.text_box_source.has_value();
    values.text_box_source.reset();
    if (left_a_box) values.text_box_text.clear();
    // Also refills a field the user has emptied, on the next frame.
    if (values.text_box_text.empty()) values.text_box_text = kNewTextBoxText;
    multiline_field("##text-box-new", "", values.text_box_text, kInsertRows);
    if (ui::primary_button("Insert text box").clicked) insert_text_box(editor, values.text_box_text);
}

}  // namespace voru
