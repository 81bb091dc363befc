#pragma once
// The user's own shortcut chords: shortcuts.json in the settings folder, read once a run
// into the App and written again after every change.

#include "voru/shell/app/account_handoff.hpp"
#include "voru/shell/app/app.hpp"
#include "voru/shell/shortcuts/shortcut_chords.hpp"

#include <optional>
#include <string>
#include <string_view>

namespace voru {

// The overrides a file's bytes give: one JSON object whose members are a chord text or
// null (turned off). None when the bytes are not such an object; one member of another
// kind makes the whole file unusable.
std::optional<ShortcutOverrides> parse_user_shortcuts(std::string_view bytes);

// The text written to shortcuts.json: pretty JSON, two-space indent, ids in byte order,
// "{}" when empty, no final newline.
std::string user_shortcuts_json(const ShortcutOverrides& overrides);

// The App's overrides, read from shortcuts.json the first time in a run. A missing file
// gives none; a file that is there but unusable gives none too and says so in the App's
// error message, since the next change would write over it.
ShortcutOverrides& user_shortcuts(App& app, const GetEnv& getenv);

// Writes the App's overrides to shortcuts.json, replacing it whole. A failure goes to the
// Customise keyboard window's message; the overrides in memory keep the change.
void save_user_shortcuts(App& app, const GetEnv& getenv);

}  // namespace voru
