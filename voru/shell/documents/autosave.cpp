#include "voru/shell/documents/autosave.hpp"

#include "voru/shell/documents/autorecover.hpp"
#include "voru/shell/documents/save_document.hpp"

#include <chrono>
#include <expected>
#include <string>

namespace voru {

namespace {

using namespace std::chrono_literals;

constexpr auto kQuietTime = 3s;
constexpr auto kCheckEvery = 500ms;

}  // namespace

namespace {

// Whether the user has a say about the unsaved changes now or had it: while the question
// about them is up, once they let the window close, and after "Don't save" until the
// next change.
bool changes_are_the_users_call(const App& app) {
    const Editor& editor = *app.editor;
    return app.unsaved_question || app.close_allowed ||
           app.changes_not_to_save == std::pair{editor.document_id(), editor.revision()};
}

}  // namespace

void autosave(App& app, platform::WindowFrame& frame) {
    const Editor& editor = *app.editor;
    if (!editor.autosave() || !editor.path() || !has_unsaved_changes(editor) || changes_are_the_users_call(app)) {
        app.autosave_debounce.reset();
        return;
    }
    const App::Clock::time_point now = app.steady_now();
    if (!app.autosave_debounce || app.autosave_debounce->first != editor.revision()) {
        app.autosave_debounce = {editor.revision(), now};
    } else if (now - app.autosave_debounce->second >= kQuietTime) {
        app.autosave_debounce.reset();
        const std::expected<void, std::string> saved = save_to_own_file(app);
        if (saved) return;
        app.error_message = saved.error();
    }
    frame.request_repaint_after(kCheckEvery);
}

void autosave_and_autorecover(App& app, platform::WindowFrame& frame, const GetEnv& getenv) {
    offer_leftover_copy(app, getenv);
    if (app.editor) autosave(app, frame);
    autorecover(app, frame, getenv);
}

}  // namespace voru
