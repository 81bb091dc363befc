#pragma once
// The Options window: the fields of a working copy of the options, confirmed with OK or
// dropped with Cancel or the window's close control.

#include "voru/shell/app/account_handoff.hpp"
#include "voru/shell/app/app.hpp"

#include <optional>

namespace voru {

// The window's content in the current ImGui window, bound to `draft`. "OK" puts a copy
// of it into `confirmed`, "Cancel" clears `open`, "Customise keyboard" sets
// `customise_keyboard`.
void options_window_body(Options& draft, bool& customise_keyboard, std::optional<Options>& confirmed, bool& open);

// The window while the App's flag is set, over the App's working copy. Confirmed options
// are written to options.json and applied to the open document; Cancel or the close
// control leave both as they were. "Customise keyboard" opens that window above it.
void options_window(App& app, const GetEnv& getenv);

}  // namespace voru
