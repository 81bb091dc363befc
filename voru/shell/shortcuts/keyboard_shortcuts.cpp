#include "voru/shell/shortcuts/keyboard_shortcuts.hpp"

#include "platform/context_memory.hpp"
#include "platform/key_presses.hpp"
#include "voru/editor/core/protection.hpp"
#include "voru/shell/shortcuts/shortcut_actions.hpp"
#include "voru/shell/shortcuts/shortcut_capture.hpp"
#include "voru/shell/shortcuts/shortcut_chords.hpp"
#include "voru/shell/shortcuts/user_shortcuts.hpp"

#include <imgui.h>

namespace voru {

namespace {

// The first row, in table order, that has the chord now and is carried out.
const ShortcutDef* row_for_chord(const App& app, const std::string& chord) {
    for (const ShortcutDef& row : shortcut_defs())
        if (effective_chord(row, app.shortcut_overrides) == chord)
            return shortcut_is_implemented(row.id) ? &row : nullptr;
    return nullptr;
}

// Whether the chord is the default of a row the user gave another chord or turned off.
bool moved_default(const App& app, const std::string& chord) {
    if (!app.shortcut_overrides) return false;
    for (const auto& entry : *app.shortcut_overrides) {
        const ShortcutDef* row = find_shortcut(entry.first);
        if (row && default_chord_text(*row) == chord) return true;
    }
    return false;
}

// Each press whose chord is a row's chord now is taken from the input and runs that row
// on the document, in order. Presses of a default chord the user rebound or turned off
// are taken and do nothing. While editing is blocked no row runs, view rows included,
// and the status text says why. A text field that has the keyboard keeps every press, and
// no row reaches the document behind a modal window (Options, the unsaved-changes question).
void dispatch_shortcuts(App& app, platform::GuiContext& context) {
    if (ImGui::GetIO().WantTextInput || platform::modal_window_open()) return;
    for (const ChordPress& press : frame_chord_presses(true)) {
        const ShortcutDef* row = row_for_chord(app, press.chord);
        if (!row) {
            if (moved_default(app, press.chord)) platform::take_key_press(press.key);
            continue;
        }
        platform::take_key_press(press.key);
        if (!app.editor) continue;
        if (app.editor->editing_blocked()) {
            app.status_text = blocked_editing_message(*app.editor);
            continue;
        }
        run_shortcut_action(app, context, row->id);
    }
}

}  // namespace

void keyboard_shortcuts(App& app, platform::GuiContext& context, const GetEnv& getenv) {
    user_shortcuts(app, getenv);
    if (app.customise_keyboard_open && app.shortcut_being_assigned)
        capture_shortcut(app, getenv);
    else if (!app.customise_keyboard_open && !app.shortcut_being_assigned)
        dispatch_shortcuts(app, context);
}

}  // namespace voru
