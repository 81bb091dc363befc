/*
 * Reads ImGui's state for the item drawn last, so field_left_with_enter has to come straight after
 * the text field, before another item is drawn; main_button then takes its answer.
 */
#include "voru/panes/pane_input.hpp"

#include "platform/key_presses.hpp"
#include "ui/widgets/buttons.hpp"

#include <imgui.h>

namespace voru {

bool enter_pressed() {
    return platform::key_pressed(platform::named_key(ImGuiKey_Enter), true) ||
           platform::key_pressed(platform::named_key(ImGuiKey_KeyPadEnter), true);
}

void focus_field_when_opened(const PaneContext& context) {
    if (context.newly_shown) ImGui::SetKeyboardFocusHere();
}

bool field_left_with_enter() { return ImGui::IsItemDeactivated() && enter_pressed(); }

bool main_button(std::string_view label, bool entered, bool enabled) {
    ImGui::BeginDisabled(!enabled);
    const bool clicked = ui::primary_button(label).clicked;
    ImGui::EndDisabled();
    // `enabled` counts here too, since BeginDisabled stops the click but not `entered`: Enter on a
    // blank bookmark name adds nothing.
    return enabled && (clicked || entered);
}

}  // namespace voru
