/*
 * Finds the program's folders from environment variables and writes settings files. Both lookups
 * share one helper for the per-user folder, but only the settings lookup lets VORLAN_VORU_CONFIG
 * come first. A lookup touches no disk: folders are made when a file is written. The write accepts
 * a lookup's result as it is, and turns a missing folder into an error for the user.
 */
#include "voru/shell/app/settings_folder.hpp"

#include "docx/package/files.hpp"

#include <cstdint>
#include <span>
#include <system_error>

namespace voru {

namespace {

constexpr const char* kFolderName = "Vorlan Voru";

// An absolute folder named by the variable; relative or empty values name none, as the
// desktop's base-directory rules say.
std::optional<std::filesystem::path> absolute_folder(const GetEnv& getenv, const char* name) {
    std::optional<std::string> value = getenv(name);
    if (!value || value->empty() || value->front() != '/') return std::nullopt;
    return std::filesystem::path(*value);
}

// "Vorlan Voru" in the user's configuration folder: $XDG_CONFIG_HOME, else ~/.config.
std::optional<std::filesystem::path> user_program_folder(const GetEnv& getenv) {
    if (std::optional<std::filesystem::path> base = absolute_folder(getenv, "XDG_CONFIG_HOME"))
        return *base / kFolderName;
    // Also reached when XDG_CONFIG_HOME is set but relative, such as "conf".
    if (std::optional<std::filesystem::path> home = absolute_folder(getenv, "HOME"))
        return *home / ".config" / kFolderName;
    return std::nullopt;
}

}  // namespace

std::optional<std::filesystem::path> settings_folder(const GetEnv& getenv) {
    // Taken as it stands, without the check for an absolute path that the other variables get.
    if (std::optional<std::string> config = getenv("VORLAN_VORU_CONFIG")) return std::filesystem::path(*config);
    return user_program_folder(getenv);
}

std::optional<std::filesystem::path> autorecover_folder(const GetEnv& getenv) {
    std::optional<std::filesystem::path> folder = user_program_folder(getenv);
    if (folder) *folder /= "AutoRecover";
    return folder;
}

std::expected<void, std::string> write_settings_file(const std::optional<std::filesystem::path>& folder,
                                                     std::string_view name, std::string_view text,
                                                     std::string_view failure) {
    if (!folder) return std::unexpected("This computer has no settings folder for Vorlan Voru.");
    const std::filesystem::path path = *folder / name;
    std::error_code error;
    // Makes the parent of the whole path, so a name with a subfolder in it works too; folders that
    // already exist are no error.
    std::filesystem::create_directories(path.parent_path(), error);
    if (error) return std::unexpected(std::string(failure) + " " + error.message());
    // The text goes out as raw bytes, with no change to newlines or encoding here.
    std::expected<void, std::string> written =
        docx::write_file_atomically(path, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
    if (!written) return std::unexpected(std::string(failure) + " " + written.error());
    return {};
}

}  // namespace voru
