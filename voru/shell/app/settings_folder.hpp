#pragma once
// Where the program keeps its settings files (options.json and the others) and its
// AutoRecover copies.

#include "voru/shell/app/account_handoff.hpp"

#include <expected>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace voru {

// The settings folder, worked out anew on each call: VORLAN_VORU_CONFIG unchanged when it
// is set; else "Vorlan Voru" in $XDG_CONFIG_HOME, or in ~/.config when that is not set;
// none when neither XDG_CONFIG_HOME nor HOME names a folder.
std::optional<std::filesystem::path> settings_folder(const GetEnv& getenv);

// Where AutoRecover keeps its copies: "AutoRecover" inside the "Vorlan Voru" folder of
// $XDG_CONFIG_HOME or ~/.config. VORLAN_VORU_CONFIG does not move it; none when neither
// variable names a folder.
std::optional<std::filesystem::path> autorecover_folder(const GetEnv& getenv);

// Creates the settings folder when missing and replaces the file `name` in it with `text`
// through a temporary file, so that a stopped write never leaves half a file. The error
// is the sentence the user is shown: `failure` ("The options could not be saved.")
// followed by the reason.
std::expected<void, std::string> write_settings_file(const std::optional<std::filesystem::path>& folder,
                                                     std::string_view name, std::string_view text,
                                                     std::string_view failure);

}  // namespace voru
