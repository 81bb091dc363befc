#pragma once
// The user's options: options.json in the settings folder, read once a run with every
// missing or invalid value at its default, written when the Options window is confirmed,
// and copied into each open document's editor.

#include "voru/shell/app/account_handoff.hpp"
#include "voru/shell/app/app.hpp"

#include <expected>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace voru {

// The options a file's bytes give. Bytes that are not a JSON object give the defaults;
// otherwise each key is read on its own, and a missing key or a value of the wrong form
// (numbers: plain non-negative integers in range) gives that option its default.
Options parse_options(std::string_view bytes);

// options.json in the folder; the defaults when there is no folder or no readable file.
Options read_options(const std::optional<std::filesystem::path>& folder);

// The text written to options.json: pretty JSON, two-space indent, keys in byte order,
// no final newline.
std::string options_json(const Options& options);

// Creates the settings folder when missing and replaces options.json in it. The error is
// the sentence the user is shown.
std::expected<void, std::string> write_options(const std::optional<std::filesystem::path>& folder,
                                               const Options& options);

// The App's options, read from options.json the first time in a run and kept after that.
const Options& app_options(App& app, const GetEnv& getenv);

// Copies the options into an editor and its view settings: the trimmed user name when it
// is not empty, the initials as they are, AutoSave, formatting marks, zoom and the
// autocorrect switches.
void apply_options_to_editor(const Options& options, Editor& editor, ViewSettings& view);

// The Options window was confirmed: writes options.json (the outcome shows in the App's
// status or error message), then keeps the options and applies them to the open document
// whether or not the file was written.
void save_confirmed_options(App& app, Options options, const GetEnv& getenv);

}  // namespace voru
