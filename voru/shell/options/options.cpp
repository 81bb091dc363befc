/*
 * Moves the user's options between JSON text, the App and the open editor. Reading starts from a
 * default Options and overwrites a field only when its key holds a fitting value, so one bad entry
 * does not spoil the others. app_options fills the App's copy on first use, and
 * save_confirmed_options replaces it after trying to write the file. Keys and number ranges are
 * spelled out here, and the names in parse_options and options_json must stay the same for a saved
 * file to read back.
 */
#include "voru/shell/options/options.hpp"

#include "docx/xml/utf8.hpp"
#include "voru/editor/text/autocorrect_switches.hpp"
#include "voru/shell/app/read_file.hpp"
#include "voru/shell/app/settings_folder.hpp"

#include <nlohmann/json.hpp>
#include <utility>

namespace voru {

namespace {

using Json = nlohmann::json;

constexpr const char* kFileName = "options.json";

// The pointer leads into the object passed in, so it is good only while that object lives
// unchanged.
const Json* member(const Json& object, const char* key) {
    auto found = object.find(key);
    return found == object.end() ? nullptr : &*found;
}

void read_text(const Json& object, const char* key, std::string& field) {
    if (const Json* value = member(object, key); value && value->is_string()) field = value->get<std::string>();
}

void read_flag(const Json& object, const char* key, bool& field) {
    if (const Json* value = member(object, key); value && value->is_boolean()) field = value->get<bool>();
}

// Only plain non-negative integers count: the parser keeps those (and only those) as
// unsigned numbers; fractions, exponents and a minus sign give other kinds.
void read_number(const Json& object, const char* key, std::uint32_t low, std::uint32_t high, std::uint32_t& field) {
    const Json* value = member(object, key);
    if (!value || !value->is_number_unsigned()) return;
    // Compared at 64 bits before narrowing: 4294967306 cut to 32 bits would be 10 and would pass
    // as a zoom, but here it is refused.
    const std::uint64_t number = value->get<std::uint64_t>();
    if (number >= low && number <= high) field = static_cast<std::uint32_t>(number);
}

}  // namespace

Options parse_options(std::string_view bytes) {
    Options options;
    // With exceptions turned off, malformed text gives a discarded value, which is not an object
    // and so leads to the defaults below.
    const Json root = Json::parse(bytes, nullptr, false);
    if (!root.is_object()) return options;
    read_text(root, "userName", options.user_name);
    read_text(root, "initials", options.user_initials);
    read_flag(root, "autosave", options.autosave);
    read_number(root, "recoverMinutes", 1, 120, options.autorecover_minutes);
    read_flag(root, "marks", options.formatting_marks);
    read_number(root, "zoom", 10, 500, options.zoom_percent);
    if (const Json* autocorrect = member(root, "autocorrect"); autocorrect && autocorrect->is_object())
        for (std::size_t i = 0; i < kAutoCorrectSwitchKeys.size(); ++i)
            read_flag(*autocorrect, kAutoCorrectSwitchKeys[i], options.autocorrect.switches[i]);
    return options;
}

Options read_options(const std::optional<std::filesystem::path>& folder) {
    if (!folder) return {};
    std::expected<std::vector<std::uint8_t>, std::string> bytes = read_file(*folder / kFileName);
    if (!bytes) return {};
    return parse_options(std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()));
}

std::string options_json(const Options& options) {
    Json autocorrect = Json::object();
    // The same key table and index are used for reading, so a switch's position and its key have
    // to move together.
    for (std::size_t i = 0; i < kAutoCorrectSwitchKeys.size(); ++i)
        autocorrect[kAutoCorrectSwitchKeys[i]] = options.autocorrect.switches[i];
    Json root = Json::object();
    root["userName"] = options.user_name;
    root["initials"] = options.user_initials;
    root["autosave"] = options.autosave;
    root["recoverMinutes"] = options.autorecover_minutes;
    root["marks"] = options.formatting_marks;
    root["zoom"] = options.zoom_percent;
    root["autocorrect"] = std::move(autocorrect);
    // Objects keep their keys sorted by byte value. Text that is not UTF-8 is written
    // with replacement characters rather than refused.
    return root.dump(2, ' ', false, Json::error_handler_t::replace);
}

std::expected<void, std::string> write_options(const std::optional<std::filesystem::path>& folder,
                                               const Options& options) {
    return write_settings_file(folder, kFileName, options_json(options), "The options could not be saved.");
}

const Options& app_options(App& app, const GetEnv& getenv) {
    // Later calls ignore getenv and the file; only save_confirmed_options changes the kept copy in
    // this code.
    if (!app.options) app.options = read_options(settings_folder(getenv));
    return *app.options;
}

void apply_options_to_editor(const Options& options, Editor& editor, ViewSettings& view) {
    // A name of nothing but white space leaves the editor's author name alone, while empty
    // initials are still passed on.
    const std::string_view name = docx::trim_white_space(options.user_name);
    if (!name.empty()) editor.set_author_name(std::string(name));
    editor.set_initials(options.user_initials);
    editor.set_autosave(options.autosave);
    view.formatting_marks = options.formatting_marks;
    // The option is a percentage and the view wants a factor: 125 becomes 1.25.
    view.zoom = static_cast<float>(options.zoom_percent) / 100.0F;
    editor.set_autocorrect(options.autocorrect.switches);
}

void save_confirmed_options(App& app, Options options, const GetEnv& getenv) {
    if (std::expected<void, std::string> written = write_options(settings_folder(getenv), options))
        app.status_text = "Options saved.";
    else
        app.error_message = written.error();
    // From here the parameter has been moved from, so the editor must be given the App's copy.
    app.options = std::move(options);
    if (app.editor) apply_options_to_editor(*app.options, *app.editor, document_view(app));
}

}  // namespace voru
