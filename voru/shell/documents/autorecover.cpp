#include "voru/shell/documents/autorecover.hpp"

#include "docx/package/files.hpp"
#include "voru/editor/text/text_utilities.hpp"
#include "voru/mailmerge/merge_preview.hpp"
#include "voru/commands/documents/autorecover_lock.hpp"
#include "voru/commands/documents/recovered_copy_name.hpp"
#include "voru/shell/app/action_support.hpp"
#include "voru/shell/app/settings_folder.hpp"
#include "voru/shell/documents/open_document.hpp"
#include "voru/shell/documents/save_document.hpp"
#include "voru/shell/options/options.hpp"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <system_error>
#include <utility>

namespace voru {

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

constexpr auto kOldestKept = std::chrono::seconds(4 * 24 * 60 * 60);
constexpr auto kRecoverCheckEvery = 30s;

// A listed write time (100-nanosecond units since 1601-01-01 UTC) on the system clock.
std::chrono::system_clock::time_point listed_time(std::uint64_t ticks) {
    using Ticks = std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>;
    constexpr std::int64_t kTicksFrom1601To1970 = 116'444'736'000'000'000;
    const Ticks since_1970(static_cast<std::int64_t>(ticks) - kTicksFrom1601To1970);
    return std::chrono::system_clock::time_point(std::chrono::duration_cast<std::chrono::system_clock::duration>(since_1970));
}

// The folder's next entry that is one of our copies: a regular file (not a link) with a
// copy's name.
std::optional<DocxEntry> next_copy(DirectoryListing& listing) {
    while (std::optional<DocxEntry> entry = next_docx_entry(listing)) {
        std::error_code error;
        if (is_autorecover_copy_name(entry->path.filename().string()) &&
            fs::symlink_status(entry->path, error).type() == fs::file_type::regular)
            return entry;
    }
    return std::nullopt;
}

// The recorded copy is gone from the books, and from the disk.
void forget_copy(App& app) {
    if (!app.last_autorecover_copy) return;
    remove_copy_and_lock(std::exchange(app.last_autorecover_copy, std::nullopt)->path);
}

// The recovered document now has a copy of this run, so the one it came from can go.
void settle_recovered_leftover(App& app, std::uint64_t document_id) {
    if (!app.recovered_leftover || app.recovered_leftover->opened_as != document_id) return;
    remove_copy_and_lock(std::exchange(app.recovered_leftover, std::nullopt)->path);
}

// The leftover copy chosen in the first frame has been opened, or failed to open.
void note_recovered_document(App& app) {
    if (!app.recovered_leftover || app.recovered_leftover->opened_as || app.requests.holds<OpenRecoveredCopy>()) return;
    const std::optional<std::uint64_t> now_open = app.editor ? std::optional(app.editor->document_id()) : std::nullopt;
    if (now_open && now_open != app.recovered_leftover->document_before && !app.editor->path())
        app.recovered_leftover->opened_as = now_open;
    else
        app.recovered_leftover.reset();  // it did not open: the copy stays
}

// Whether a copy of the open document was written to the AutoRecover folder.
bool write_copy(App& app, const GetEnv& getenv, App::Clock::time_point now) {
    const Editor& editor = *app.editor;
    const std::optional<fs::path> folder = autorecover_folder(getenv);
    if (!folder) return false;
    const auto bytes = [&] {
        // While the merge preview is on, the copy keeps the letter.
        const LetterInDocument letter(*app.editor);
        return saved_bytes_of_copy(app.editor->document());
    }();
    if (!bytes) return false;
    std::error_code error;
    // The copies are whole documents: only their owner may read them.
    if (fs::create_directories(*folder, error)) fs::permissions(*folder, fs::perms::owner_all, error);
    if (error) return false;
    const fs::path path =
        *folder / autorecover_copy_name(editor.display_name(), autorecover_run_mark(), editor.document_id());
    // The lock first: another running copy of the program never sees this copy unlocked.
    hold_copy_lock(path);
    if (!docx::write_file_atomically(path, **bytes)) return false;
    remove_old_copies(*folder, app.system_now());
    if (app.last_autorecover_copy && app.last_autorecover_copy->path != path) forget_copy(app);
    app.last_autorecover_copy = App::AutoRecoverCopy{.path = path, .written = now, .document_id = editor.document_id()};
    settle_recovered_leftover(app, editor.document_id());
    return true;
}

}  // namespace

void remove_old_copies(const fs::path& folder, std::chrono::system_clock::time_point now) {
    DirectoryListing listing = DirectoryListing::of(folder);
    while (const std::optional<DocxEntry> entry = next_copy(listing))
        if (now - listed_time(entry->write_time) > kOldestKept) remove_unheld_copy(entry->path);
}

void autorecover(App& app, platform::WindowFrame& frame, const GetEnv& getenv) {
    note_recovered_document(app);
    // The document the copy protects was replaced or closed, or the window is closing:
    // it was saved or the user let it go.
    if (app.last_autorecover_copy &&
        (!app.editor || app.editor->document_id() != app.last_autorecover_copy->document_id || app.close_allowed))
        forget_copy(app);
    if (!app.editor || app.close_allowed) return;
    if (!has_unsaved_changes(*app.editor)) {
        forget_copy(app);
        return;
    }
    const App::Clock::time_point now = app.steady_now();
    const auto interval = std::chrono::minutes(app_options(app, getenv).autorecover_minutes);
    // A clock that went backwards counts as no time passed.
    const auto waited = [&](App::Clock::time_point since) { return now > since && now - since >= interval; };
    // A copy of this document that could not be written is tried again an interval
    // later, not in every frame.
    const App::FailedAutoRecoverCopy* failed = app.autorecover_failed ? &*app.autorecover_failed : nullptr;
    const bool due = (!app.last_autorecover_copy || waited(app.last_autorecover_copy->written)) &&
                     (!failed || failed->document_id != app.editor->document_id() || waited(failed->tried));
    if (due) {
        if (write_copy(app, getenv, now))
            app.autorecover_failed.reset();
        else
            app.autorecover_failed = App::FailedAutoRecoverCopy{app.editor->document_id(), now};
    }
    frame.request_repaint_after(kRecoverCheckEvery);
}

void offer_leftover_copy(App& app, const GetEnv& getenv) {
    if (std::exchange(app.leftover_copies_looked_for, true)) return;
    const std::optional<fs::path> folder = autorecover_folder(getenv);
    if (!folder || !app_dialogs_available(app)) return;
    DirectoryListing listing = DirectoryListing::of(*folder);
    std::optional<DocxEntry> newest;
    while (std::optional<DocxEntry> entry = next_copy(listing)) {
        // The copy of a document that a running copy of the program has open is not lost.
        if (copy_is_held(entry->path)) continue;
        if (!newest || entry->write_time > newest->write_time) newest = std::move(entry);
    }
    if (!newest) return;
    static const std::array<std::string, 2> answers = {"Open", "Not now"};
    const std::optional<std::string> answer = app_dialogs(app).ask(
        "Vorlan Voru",
        "Changes to " + autorecover_file_name(newest->path) + " were not saved before the program last closed. Open the copy that was kept?",
        answers);
    if (answer != answers.front()) return;
    app.requests.push(OpenRecoveredCopy{newest->path});
    app.recovered_leftover =
        App::RecoveredLeftover{.path = newest->path,
                               .document_before = app.editor ? std::optional(app.editor->document_id()) : std::nullopt,
                               .opened_as = std::nullopt};
}

}  // namespace voru
