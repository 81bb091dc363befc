#pragma once
// Opening documents into the App: the view settings the environment asks for, and the
// App's dialogs.

#include "platform/dialogs.hpp"
#include "voru/shell/app/app.hpp"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace voru {

// An environment variable's value when it is set and valid UTF-8.
using EnvironmentLookup = std::function<std::optional<std::string>(const char* name)>;
std::optional<std::string> environment_variable(const char* name);

// Applies the view settings of the VORLAN_VORU_* variables (zoom, view, ruler, caret,
// side pane, split view, pages across) to a newly opened editor, its view settings and
// the side pane.
void apply_view_variables(Editor& editor, ViewSettings& view, std::optional<PaneKind>& side_pane,
                          const EnvironmentLookup& variable);

// The filter of every file dialog that opens or saves documents.
const platform::FileFilter& voru_document_filter();

// The App's dialogs, the system's unless a test put others in. Each one is modal and
// blocks the frame, so asking for them marks the frame blocked.
platform::Dialogs& app_dialogs(App& app);
// The system's dialogs for the App, keeping the window alive with `while_blocked` while
// one is up; once, when no dialogs were put in before.
void install_window_dialogs(App& app, const std::function<void()>& while_blocked);
// Replaces the document with a new one made of `bytes`, named Document1.docx and without a
// file; whether it opened (when not, the reason is the error message).
bool open_new_document(App& app, std::vector<std::uint8_t> bytes);

// Replaces the document with a new one from built-in template `index`, dated today.
void create_from_template(App& app, std::size_t index);

// Puts a file just opened or saved at the front of the recent list, at the App's clock.
void remember_in_recent_files(App& app, const std::filesystem::path& file);

// Whether the App's dialogs can be shown (a dialog program was found), without showing one.
bool app_dialogs_available(App& app);

}  // namespace voru
