/*
 * Makes a file, a template or a blank package the app's current document. Each route gets the
 * bytes, passes them to Editor::open and calls replace_editor only on success; a failure sets
 * error_message and leaves the current document in place. Converted .doc files, templates and new
 * documents are opened without a path, while other files keep theirs. Opening a file also applies
 * the view variables from the environment, which a new document does not. The system dialogs are
 * created on first use and then shared through app.dialogs.
 */
#include "voru/shell/documents/open_document.hpp"

#include "docx/package/blank.hpp"
#include "docx/package/files.hpp"
#include "docx/xml/utf8.hpp"
#include "voru/home/templates.hpp"
#include "voru/shell/app/read_file.hpp"
#include "voru/shell/app/legacy_conversion.hpp"
#include "voru/shell/documents/template_package.hpp"

#include <charconv>
#include <chrono>
#include <cmath>
#include <ctime>
#include <cstdlib>
#include <string_view>
#include <utility>

namespace voru {

namespace {

// An optional "+", then one or more digits that fit in 64 bits.
std::optional<std::uint64_t> parse_count(std::string_view text) {
    if (text.starts_with('+')) text.remove_prefix(1);
    // A lone "+" is empty by now and is refused, as are signs and spaces. A number too big for 64
    // bits, such as 18446744073709551616, passes this test but fails in from_chars.
    if (text.empty() || text.find_first_not_of("0123456789") != std::string_view::npos) return std::nullopt;
    std::uint64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// A decimal number with an optional sign, fraction and exponent; only finite values.
std::optional<float> parse_decimal(std::string_view text) {
    // from_chars takes a leading "-" but not a "+", so the plus is removed here. In "+-5" it is
    // left in place, so that from_chars refuses the text instead of reading -5.
    if (text.starts_with('+') && !text.substr(1).starts_with('-')) text.remove_prefix(1);
    float value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) return std::nullopt;
    return value;
}

void replace_editor(App& app, Editor opened) {
    app.editor.reset();
    app.editor.emplace(std::move(opened));
}

}  // namespace

// The value is copied because the buffer getenv returns may change when the environment does. Text
// that is not valid UTF-8 counts as unset.
std::optional<std::string> environment_variable(const char* name) {
    const char* value = std::getenv(name);
    if (value == nullptr || docx::find_invalid_utf8(value)) return std::nullopt;
    return std::string(value);
}

// Unset or unrecognised values leave the zoom, view mode, caret, pane and pages across as they
// were. The ruler and split view are different: they are assigned every time, so an unset variable
// turns them off. For zoom, "150" gives a factor of 1.5.
void apply_view_variables(Editor& editor, ViewSettings& view, std::optional<PaneKind>& side_pane,
                          const EnvironmentLookup& variable) {
    if (const auto zoom = variable("VORLAN_VORU_ZOOM"))
        if (const auto percent = parse_decimal(*zoom)) view.zoom = *percent / 100.0f;
    if (const auto mode = variable("VORLAN_VORU_VIEW")) {
        if (*mode == "web")
            view.view_mode = ViewMode::WebLayout;
        else if (*mode == "draft")
            view.view_mode = ViewMode::Draft;
        else if (*mode == "outline")
            view.view_mode = ViewMode::Outline;
        else if (*mode == "reader")
            view.reading_room =
                ReadingRoom{.column_width = 520.0f, .first_setting = 1, .second_setting = 3, .wide_text_spacing = true};
    }
    // Only presence counts, so a value of "0" turns the ruler on too.
    view.ruler = variable("VORLAN_VORU_RULER").has_value();
    if (const auto caret = variable("VORLAN_VORU_CARET")) {
        if (const auto block = parse_count(*caret)) {
            const Place place{.cell = std::nullopt, .pos = {.block = static_cast<std::size_t>(*block), .at = 0}};
            // Both ends of the selection are the same place, which makes it a bare caret at the
            // start of the block.
            editor.select(Selection{place, place});
            view.scroll_to_caret = true;
        }
    }
    if (const auto panel = variable("VORLAN_VORU_PANEL")) {
        if (*panel == "list")
            side_pane = PaneKind::CustomiseList;
        else if (*panel == "styles")
            side_pane = PaneKind::Styles;
        else if (*panel == "borders")
            side_pane = PaneKind::BordersAndShading;
        else if (*panel == "paragraph")
            side_pane = PaneKind::ParagraphSettings;
    }
    view.split_view = variable("VORLAN_VORU_SPLIT").has_value();
    if (const auto across = variable("VORLAN_VORU_ACROSS"))
        if (const auto count = parse_count(*across)) view.pages_across = static_cast<unsigned>(*count);
}

const platform::FileFilter& voru_document_filter() {
    static const platform::FileFilter filter{"Voru document", {"docx", "docm", "dotx", "dotm", "doc"}};
    return filter;
}

namespace {

platform::Dialogs& installed_dialogs(App& app) {
    if (!app.dialogs) app.dialogs = platform::system_dialogs();
    return *app.dialogs;
}

}  // namespace

// Asking for the dialogs marks the frame as blocked, even if none is shown afterwards. To learn
// only whether dialogs exist, use app_dialogs_available, which leaves the mark alone.
platform::Dialogs& app_dialogs(App& app) {
    app.frame_blocked = true;
    return installed_dialogs(app);
}

// Does nothing once app.dialogs is set, so it must run before the first use of the dialogs;
// otherwise while_blocked is never attached.
void install_window_dialogs(App& app, const std::function<void()>& while_blocked) {
    if (app.dialogs) return;
    app.dialogs = platform::system_dialogs();
    app.dialogs->while_waiting = while_blocked;
}

bool app_dialogs_available(App& app) { return installed_dialogs(app).available(); }

void remember_in_recent_files(App& app, const std::filesystem::path& file) {
    // Rounds down to whole seconds since the clock's epoch, so 12.9 is stored as 12.
    app.home.remember_file(file, std::chrono::floor<std::chrono::seconds>(app.system_now()).time_since_epoch().count());
}

void App::open_document(std::filesystem::path path) {
    const bool converting = is_legacy_doc(path);
    // A placeholder error; each branch below assigns the real result.
    std::expected<Editor, std::string> opened = std::unexpected(std::string());
    if (converting) {
        frame_blocked = true;
        std::expected<std::vector<std::uint8_t>, std::string> bytes = convert_legacy_doc(path, doc_converter);
        opened = bytes ? Editor::open(std::move(*bytes), std::nullopt, converted_document_name(path))
                       : std::unexpected(std::move(bytes.error()));
    } else if (is_template_file(path)) {
        // A template opens as a new document based on it: unnamed, with no file of its
        // own, so that saving asks where and the template stays as it is.
        std::expected<std::vector<std::uint8_t>, std::string> bytes = read_file(path);
        if (bytes) bytes = document_from_template(std::move(*bytes));
        opened = bytes ? Editor::open(std::move(*bytes), std::nullopt, "Document1.docx")
                       : std::unexpected(std::move(bytes.error()));
        // Whether there are macros is known only once the package has been opened, so the name is
        // corrected afterwards.
        if (opened && has_macros(opened->document())) opened->rename_document("Document1.docm");
    } else {
        std::expected<std::vector<std::uint8_t>, std::string> bytes = read_file(path);
        opened = bytes ? Editor::open(std::move(*bytes), path.native(), docx::file_name_string(path))
                       : std::unexpected(std::move(bytes.error()));
    }
    if (!opened) {
        error_message = docx::file_name_string(path) + " could not be opened. " + opened.error();
        return;
    }
    // This runs after the failure check, so a file that does not open changes neither the view
    // settings nor the side pane.
    apply_view_variables(*opened, page_views.view_settings.of(*opened), side_pane, environment_variable);
    // The ribbon tab to show, for pictures of the window; one that is not listed gives way
    // to Home.
    if (std::optional<std::string> tab = environment_variable("VORLAN_VORU_TAB")) ribbon.current_tab = std::move(*tab);
    replace_editor(*this, std::move(*opened));
    error_message.reset();
    status_text.clear();
    // The path the user opened is remembered, also for a .doc or a template whose editor has no
    // path.
    remember_in_recent_files(*this, path);
    // Set last, because the status text was cleared just above.
    if (converting) status_text = "Opened as a .docx copy. Save it to keep it.";
}

void App::open_with_dialog() {
    if (std::optional<std::filesystem::path> chosen = app_dialogs(*this).open_file(voru_document_filter()))
        open_document(std::move(*chosen));
}

void App::new_document() { open_new_document(*this, docx::blank_docx()); }

// On failure the reason is in error_message and the result is false. Success leaves an earlier
// error_message standing, so a caller that wants it gone clears it, as create_from_template does.
bool open_new_document(App& app, std::vector<std::uint8_t> bytes) {
    std::expected<Editor, std::string> opened = Editor::open(std::move(bytes), std::nullopt, "Document1.docx");
    if (!opened) {
        app.error_message = opened.error();
        return false;
    }
    replace_editor(app, std::move(*opened));
    app.status_text.clear();
    return true;
}

void create_from_template(App& app, std::size_t index) {
    const std::time_t now = std::chrono::system_clock::to_time_t(app.system_now());
    std::tm today{};
    // Gives the template the local calendar date rather than the UTC one.
    localtime_r(&now, &today);
    std::expected<std::vector<std::uint8_t>, std::string> bytes = template_document(index, today);
    if (!bytes) {
        app.error_message = std::move(bytes.error());
        return;
    }
    // Made from the Home screen, where the last failure shows until something succeeds.
    if (open_new_document(app, std::move(*bytes))) app.error_message.reset();
}

}  // namespace voru
