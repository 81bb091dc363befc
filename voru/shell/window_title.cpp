/*
 * Builds the title afresh from the App on each call, so the mark follows the editor's current
 * state.
 */
#include "voru/shell/window_title.hpp"

namespace voru {

bool has_unsaved_changes(const Editor& editor) { return editor.unsaved_parts || editor.document.body.is_changed(); }

std::string window_title(const App& app) {
    if (!app.editor) return kApplicationName;
    std::string title = has_unsaved_changes(*app.editor) ? "* " : "";
    title += app.editor->display_name;
    // U+00B7 is the middle dot.
    title += " \u00B7 ";
    title += kApplicationName;
    return title;
}

}  // namespace voru
