/*
 * Builds the hover text by precedence: a disabled control gets the extra line and no shortcut,
 * then the chord lookup is asked, and the record's own shortcut serves only when the lookup gives
 * no answer.
 */
#include "voru/ribbon/controls/control_tooltip.hpp"

namespace voru {

namespace {

// The record's own shortcut text as it reads on any system.
std::string either_system(std::string_view shortcut) {
    constexpr std::string_view kCtrl = "Ctrl+";
    std::string text;
    for (std::size_t at = 0; at < shortcut.size();) {
        // "Ctrl+B" becomes "Cmd or Ctrl+B"; other characters are copied one by one.
        if (shortcut.substr(at).starts_with(kCtrl)) {
            text += "Cmd or Ctrl+";
            at += kCtrl.size();
        } else {
            text += shortcut[at++];
        }
    }
    return text;
}

}  // namespace

std::string control_tooltip(const RibbonControl& control, bool enabled, const CommandChord& chord) {
    std::string text(control.tooltip);
    if (!enabled) return text + "\nNot in Vorlan Voru yet.";
    if (!control.command.empty() && chord) {
        if (const std::optional<std::string> row_chord = chord(control.command)) {
            // An empty chord adds nothing but still returns, so the record's shortcut does not
            // bring back one the user removed.
            if (!row_chord->empty()) text += " (" + *row_chord + ")";
            return text;
        }
    }
    if (!control.shortcut.empty()) text += " (" + either_system(control.shortcut) + ")";
    return text;
}

}  // namespace voru
