/*
 * Builds the title afresh from the App on each call and stores nothing, so it follows the editor's
 * name and unsaved state.
 */
#include "voru/shell/frame/window_title.hpp"

#include "voru/shell/documents/save_document.hpp"

namespace voru {

std::string window_title(const App& app) {
    if (!app.editor) return kApplicationName;
    std::string title = has_unsaved_changes(*app.editor) ? "* " : "";
    title += app.editor->display_name();
    title += " \u00B7 ";
    title += kApplicationName;
    return title;
}

}  // namespace voru
