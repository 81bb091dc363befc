/*
 * Turns the user's chord overrides into JSON text and back, and ties that text to the App. The
 * first call to user_shortcuts fills app.shortcut_overrides from disk and later calls return the
 * same object, so callers change it through the reference and then call save_user_shortcuts.
 */
#include "voru/shell/shortcuts/user_shortcuts.hpp"

#include "voru/shell/app/read_file.hpp"
#include "voru/shell/app/settings_folder.hpp"

#include <nlohmann/json.hpp>
#include <system_error>

namespace voru {

namespace {

using Json = nlohmann::json;

constexpr const char* kShortcutsFileName = "shortcuts.json";

}  // namespace

std::optional<ShortcutOverrides> parse_user_shortcuts(std::string_view bytes) {
    // With exceptions off, malformed text gives a discarded value, which is not an object, so
    // broken JSON and a valid "[]" both leave at the next test.
    const Json root = Json::parse(bytes, nullptr, false);
    if (!root.is_object()) return std::nullopt;
    ShortcutOverrides overrides;
    for (const auto& [id, value] : root.items()) {
        if (value.is_null())
            overrides[id] = std::nullopt;
        else if (value.is_string())
            overrides[id] = value.get<std::string>();
        else
            return std::nullopt;
    }
    return overrides;
}

std::string user_shortcuts_json(const ShortcutOverrides& overrides) {
    Json root = Json::object();
    // A turned-off chord is written as null, not left out: without its member, the next run would
    // read no override for that id.
    for (const auto& [id, chord] : overrides) root[id] = chord ? Json(*chord) : Json(nullptr);
    // Objects keep their keys sorted by byte value; text that is not UTF-8 is written with
    // replacement characters rather than refused.
    return root.dump(2, ' ', false, Json::error_handler_t::replace);
}

ShortcutOverrides& user_shortcuts(App& app, const GetEnv& getenv) {
    if (app.shortcut_overrides) return *app.shortcut_overrides;
    // Set before any reading, so a missing folder or a failed read still counts as the one read of
    // this run, and the error message is not set again by later calls.
    ShortcutOverrides& overrides = app.shortcut_overrides.emplace();
    const std::optional<std::filesystem::path> folder = settings_folder(getenv);
    if (!folder) return overrides;
    const std::filesystem::path path = *folder / kShortcutsFileName;
    std::error_code missing;
    if (!std::filesystem::exists(path, missing)) return overrides;
    const std::expected<std::vector<std::uint8_t>, std::string> bytes = read_file(path);
    std::optional<ShortcutOverrides> read;
    if (bytes) read = parse_user_shortcuts(std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()));
    // A failed read and unusable contents both leave `read` empty and share one message. An empty
    // file ends here too, since it is not valid JSON.
    if (read)
        overrides = std::move(*read);
    else
        app.error_message = "Your keyboard shortcuts could not be read from " + path.string() +
                            ", so Voru's own keys are in use.";
    return overrides;
}

void save_user_shortcuts(App& app, const GetEnv& getenv) {
    // Going through user_shortcuts loads the file first if nothing has yet, so its members are
    // carried into the new text.
    const std::string text = user_shortcuts_json(user_shortcuts(app, getenv));
    const std::expected<void, std::string> written =
        write_settings_file(settings_folder(getenv), kShortcutsFileName, text, "The shortcuts could not be saved.");
    if (!written) app.customise_keyboard_message = written.error();
}

}  // namespace voru
