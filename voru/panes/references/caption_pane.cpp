// The Insert caption pane: a label, a text and a side, and the button that puts a
// numbered caption above or below the block at the caret.

#include "voru/editor/references/fields/caption_commands.hpp"
#include "voru/panes/pane_input.hpp"
#include "voru/panes/references/reference_panes.hpp"

#include <imgui.h>
#include <imgui_stdlib.h>

namespace voru {

namespace {

constexpr const char* kCaptionLabels[] = {"Figure", "Table", "Equation"};

void caption_label_choices(std::string& label) {
    ImGui::SetNextItemWidth(-1);
    if (!ImGui::BeginCombo("##caption-label", label.c_str())) return;
    for (const char* choice : kCaptionLabels)
        if (ImGui::Selectable(choice, label == choice)) label = choice;
    ImGui::EndCombo();
}

}  // namespace

void caption_pane(PaneContext& context, ReferencePanesState& state) {
    if (state.caption_label.empty()) state.caption_label = kCaptionLabels[0];
    caption_label_choices(state.caption_label);
    focus_field_when_opened(context);
    ImGui::SetNextItemWidth(-1);
    ImGui::InputTextWithHint("##caption-text", "What it shows", &state.caption_text);
    const bool entered = field_left_with_enter();
    ImGui::Checkbox("Above the selected item", &state.caption_above);
    if (main_button("Insert caption", entered)) {
        insert_caption(context.editor, state.caption_label, state.caption_text, state.caption_above);
        state.caption_text.clear();
    }
}

}  // namespace voru
