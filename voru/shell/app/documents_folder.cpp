/*
 * Picks the folder from the environment and the desktop's own settings file, worked out afresh on
 * each call. HOME is settled first, because the default configuration folder, $HOME paths in the
 * settings file and the last fallback are all built on it. The candidates are then tried in order
 * and the first that exists as a folder wins.
 */
#include "voru/shell/app/documents_folder.hpp"

#include <fstream>
#include <string>
#include <string_view>
#include <system_error>

namespace voru {

namespace {

// An unset, empty or relative value counts as none, so the result never depends on the working
// directory.
std::optional<std::filesystem::path> absolute_variable(const GetEnv& getenv, const char* name) {
    std::optional<std::string> value = getenv(name);
    if (!value || !value->starts_with('/')) return std::nullopt;
    return std::filesystem::path(*value);
}

bool is_folder(const std::filesystem::path& path) {
    std::error_code error;
    // The error_code overload reports a missing or unreadable path as false instead of throwing.
    return std::filesystem::is_directory(path, error);
}

// XDG_DOCUMENTS_DIR="$HOME/Documents" as user-dirs.dirs writes it: a quoted path that is
// absolute or starts with $HOME.
std::optional<std::filesystem::path> desktop_documents_folder(const std::filesystem::path& config,
                                                              const std::filesystem::path& home) {
    std::ifstream in(config / "user-dirs.dirs");
    constexpr std::string_view kKey = "XDG_DOCUMENTS_DIR=\"";
    // A later matching line replaces an earlier one; a file that does not open yields no lines and
    // leaves this empty.
    std::optional<std::filesystem::path> found;
    for (std::string line; std::getline(in, line);) {
        if (!line.starts_with(kKey) || !line.ends_with('"')) continue;
        std::string_view value(line);
        // Cuts off the key with its opening quote, and the closing quote:
        // XDG_DOCUMENTS_DIR="$HOME/Docs" leaves $HOME/Docs, and dropping the six characters of
        // "$HOME/" gives home / "Docs".
        value = value.substr(kKey.size(), value.size() - kKey.size() - 1);
        if (value.starts_with("$HOME/"))
            found = home / std::string(value.substr(6));
        else if (value.starts_with('/'))
            found = std::filesystem::path(std::string(value));
    }
    return found;
}

}  // namespace

std::optional<std::filesystem::path> documents_folder(const GetEnv& getenv) {
    const std::optional<std::filesystem::path> home = absolute_variable(getenv, "HOME");
    if (!home) return std::nullopt;
    const std::filesystem::path config = absolute_variable(getenv, "XDG_CONFIG_HOME").value_or(*home / ".config");
    for (const std::optional<std::filesystem::path>& candidate :
         {desktop_documents_folder(config, *home), std::optional(*home / "Documents")})
        if (candidate && is_folder(*candidate)) return candidate;
    return home;
}

}  // namespace voru
