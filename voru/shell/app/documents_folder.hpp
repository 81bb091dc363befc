#pragma once
// The user's Documents folder, where a document that has no file yet is first saved.

#include "voru/shell/app/account_handoff.hpp"

#include <filesystem>
#include <optional>

namespace voru {

// The folder the desktop names for documents (XDG_DOCUMENTS_DIR in user-dirs.dirs of
// $XDG_CONFIG_HOME or ~/.config), else ~/Documents, when it is a folder; else the home
// folder; none when HOME names no absolute folder either.
std::optional<std::filesystem::path> documents_folder(const GetEnv& getenv);

}  // namespace voru
