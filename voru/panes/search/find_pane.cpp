// The Find and Replace pane. The matches are found afresh every frame, so the count
// follows every edit; the position is kept as set and clamped where it is used.

#include "ui/widgets/buttons.hpp"
#include "ui/widgets/labels.hpp"
#include "voru/panes/pane_input.hpp"
#include "voru/panes/search/search_actions.hpp"
#include "voru/panes/search/search_panes.hpp"

#include <cfloat>
#include <string>
#include <imgui.h>
#include <imgui_stdlib.h>

namespace voru {

namespace {

// Previous and Next, and Enter (Shift+Enter going back) in the search field. With no
// match they do nothing.
void step_through_matches(SearchPanesState& state, Editor& editor, const std::vector<FindMatch>& matches,
                          bool find_field_entered) {
    ImGui::BeginDisabled(state.find_text.empty());
    const bool previous = ui::secondary_button("Previous").clicked;
    ImGui::SameLine();
    const bool next = ui::secondary_button("Next").clicked;
    ImGui::EndDisabled();
    const bool shift = ImGui::GetIO().KeyShift;
    const bool backward = previous || (find_field_entered && shift);
    const bool forward = next || (find_field_entered && !shift);
    if (matches.empty() || !(backward || forward)) return;
    state.find_position = stepped_position(state.find_position, matches.size(), forward);
    select_match(editor, matches[state.find_position]);
}

void replace_buttons(SearchPanesState& state, Editor& editor) {
    ImGui::BeginDisabled(state.find_text.empty());
    const bool replace = ui::primary_button("Replace").clicked;
    ImGui::SameLine();
    const bool replace_every = ui::secondary_button("Replace all").clicked;
    ImGui::EndDisabled();
    if (replace) replace_current(editor, state.find_text, state.match_case, state.find_position, state.replace_text);
    if (replace_every) {
        state.replace_result = replace_all(editor, state.find_text, state.match_case, state.replace_text).line();
        state.find_position = 0;
    }
    if (state.replace_result) ui::grey_label(*state.replace_result);
}

}  // namespace

void find_pane(PaneContext& context, SearchPanesState& state) {
    Editor& editor = context.editor;
    const bool replacing = context.kind == PaneKind::Replace;

    focus_field_when_opened(context);
    ImGui::SetNextItemWidth(-FLT_MIN);
    if (ImGui::InputTextWithHint("##find", "Find", &state.find_text)) state.find_position = 0;
    const bool find_field_entered = field_left_with_enter();
    // Enter leaves the field; it takes the keyboard back so that Enter can be pressed again.
    if (find_field_entered) ImGui::SetKeyboardFocusHere(-1);
    if (replacing) {
        ImGui::SetNextItemWidth(-FLT_MIN);
        ImGui::InputTextWithHint("##replace", "Replace with", &state.replace_text);
    }
    ImGui::Checkbox("Match case", &state.match_case);
    if (bool whole_words = editor.find_whole_words(); ImGui::Checkbox("Find whole words only", &whole_words))
        editor.set_find_whole_words(whole_words);

    const std::vector<FindMatch> matches = editor.find_text(state.find_text, state.match_case);
    if (std::optional<std::string> line = find_status_line(state.find_text, matches.size(), state.find_position))
        ui::grey_label(*line);
    step_through_matches(state, editor, matches, find_field_entered);
    if (replacing) replace_buttons(state, editor);
}

}  // namespace voru
