#pragma once
// The application object: every piece of application state that outlives a frame. Built
// once at start-up with the defaults below, owned by the window while it is open, used only
// on the UI thread. Nothing is read from disk at construction; the settings files are read
// on first use.

#include "desktopauth/account_state.hpp"
#include "platform/dialogs.hpp"
#include "platform/launcher.hpp"
#include "voru/commands/requests/pane_kind.hpp"
#include "voru/commands/requests/ui_request.hpp"
#include "voru/editor/core/editor.hpp"
#include "voru/home/home_state.hpp"
#include "voru/panes/pane_context.hpp"
#include "voru/panes/pane_states.hpp"
#include "voru/ribbon/model/ribbon_state.hpp"
#include "voru/shell/app/legacy_conversion.hpp"
#include "voru/shell/app/status_line.hpp"
#include "voru/view/page_view.hpp"

#include <array>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace voru {

using desktopauth::AccountFailure;
using desktopauth::AccountReceiver;
using desktopauth::AccountSender;
using desktopauth::AccountState;
using desktopauth::AccountUpdate;
using desktopauth::Session;
using desktopauth::SignedOut;
using desktopauth::SigningIn;

// The autocorrect switches, all on by default.
struct AutoCorrectOptions {
    std::array<bool, 10> switches{true, true, true, true, true, true, true, true, true, true};
    bool operator==(const AutoCorrectOptions&) const = default;
};

struct Options {
    std::string user_name;
    std::string user_initials;
    bool autosave = true;
    std::uint32_t autorecover_minutes = 1;
    bool formatting_marks = false;
    std::uint32_t zoom_percent = 100;
    AutoCorrectOptions autocorrect;
    bool operator==(const Options&) const = default;
};

// What waits on the unsaved-changes question when it is asked inside the window.
enum class AfterUnsavedQuestion { Nothing, Close, OpenWithDialog, NewDocument, OpenHandedOver };

struct App {
    using Clock = std::chrono::steady_clock;

    // Document.
    std::optional<Editor> editor;
    std::optional<std::uint64_t> options_applied_document;
    bool close_allowed = false;
    std::string last_window_title;
    std::optional<PaneKind> side_pane;  // none: the side pane is closed; only the shell sets it
    // The pane the last frame drew: one that differs from it was just opened. Cleared to
    // give a pane's field the keyboard again (Ctrl+F with Find open).
    std::optional<PaneKind> pane_drawn_last;
    // The document the side pane was drawn for last: for another one it starts at its top.
    std::optional<std::uint64_t> pane_document_last;
    // The section of the side pane to bring into view, kept until the pane stands there.
    std::optional<SectionToShow> pane_section;
    // What the ribbon, menus, shortcuts, commands and panes asked of the shell, carried
    // out at the end of each frame (file_actions/carry_out_request.cpp).
    UiRequests requests;

    // Messages.
    std::string status_text;  // empty: nothing to show
    std::optional<std::string> editor_message;
    std::uint64_t last_seen_revision = 0;
    std::uint64_t last_seen_requests_made = 0;
    std::optional<std::string> error_message;
    std::optional<std::string> account_message;
    StatusLine status_line;  // which of the texts above the status bar shows

    // Account.
    std::optional<AccountReceiver> account_receiver;
    AccountState account_state = SignedOut{};

    // Settings windows.
    std::optional<Options> options;  // read from options.json on first use
    bool options_window_open = false;
    Options options_draft;
    std::optional<std::map<std::string, std::optional<std::string>>> shortcut_overrides;
    bool customise_keyboard_open = false;
    std::optional<std::string> shortcut_being_assigned;
    std::string customise_keyboard_search;
    std::optional<std::string> customise_keyboard_message;

    RibbonState ribbon;
    HomeState home;

    // AutoSave and AutoRecover bookkeeping (autosave.cpp, autorecover.cpp): the revision
    // AutoSave waits on and when it was first seen; the copy written last, for which
    // document, and when a copy last could not be written; whether the copies an earlier
    // run left were looked for, and the one the user chose to open, kept until this run
    // has a copy of its own of that document.
    struct AutoRecoverCopy {
        std::filesystem::path path;
        Clock::time_point written;
        std::uint64_t document_id = 0;
    };
    struct RecoveredLeftover {
        std::filesystem::path path;
        std::optional<std::uint64_t> document_before;  // the document open when it was chosen
        std::optional<std::uint64_t> opened_as;  // the document it became, once it opened
    };
    std::optional<std::pair<std::uint64_t, Clock::time_point>> autosave_debounce;
    // The changes the user chose not to save ("Don't save"): the document and its revision
    // then. AutoSave leaves them alone until the document changes again.
    std::optional<std::pair<std::uint64_t, std::uint64_t>> changes_not_to_save;
    std::optional<AutoRecoverCopy> last_autorecover_copy;
    struct FailedAutoRecoverCopy {
        std::uint64_t document_id = 0;
        Clock::time_point tried;
    };
    std::optional<FailedAutoRecoverCopy> autorecover_failed;
    bool leftover_copies_looked_for = false;
    std::optional<RecoveredLeftover> recovered_leftover;
    // The clocks they read: the monotonic one times their waits, the system one ages old
    // copies. Tests put fake ones here.
    std::function<Clock::time_point()> steady_now = [] { return Clock::now(); };
    std::function<std::chrono::system_clock::time_point()> system_now = [] { return std::chrono::system_clock::now(); };

    // What the side panes keep, kept here so it survives closing and reopening a pane.
    PaneStates pane_states;

    // The page views' layout session and caches.
    PageViewState page_views;

    // Opening and saving documents (file_actions.cpp).
    // Opens the file at `path`; success or failure shows in the App.
    void open_document(std::filesystem::path path);
    // The open-file dialog, then open_document with the chosen path.
    void open_with_dialog();
    // Replaces the document with a new blank one.
    void new_document();
    // Writes the document (asking for a path first for save as, or when it has none);
    // whether it was written. When its own file cannot be written, the reason goes to
    // error_message and the save dialog is offered in the same action.
    bool save(bool save_as);
    // Whether the caller may replace or close the document, asking about unsaved changes.
    // Without a dialog program the question is asked inside the window instead: the
    // answer is no for now, and `then` is done once the question is answered.
    bool ask_to_save_changes(AfterUnsavedQuestion then = AfterUnsavedQuestion::Nothing);
    // The question inside the window while it is open, with what waits on it.
    std::optional<AfterUnsavedQuestion> unsaved_question;

    // Opening and saving documents: the file dialogs and message boxes (none until the
    // first is shown, then the system's; tests put scripted ones here) and the converter
    // that opens legacy .doc files.
    std::unique_ptr<platform::Dialogs> dialogs;
    DocConverter doc_converter;
    // Set when a dialog or the converter held up this frame: the input that queued up
    // meanwhile is dropped at the frame's end.
    bool frame_blocked = false;
    // The last frame that was held up so, by the window's frame counter.
    std::optional<int> last_blocked_frame;
    // What opens a printed PDF and hands a document to the mail program (the desktop's
    // unless a test put another in).
    std::unique_ptr<platform::Launcher> launcher;

    // The window's panels (frame_panels.cpp): the side pane's width in points, as the user
    // dragged it.
    float side_pane_width = 320;
};

// How the open document is shown; only while a document is open.
inline ViewSettings& document_view(App& app) { return app.page_views.view_settings.of(*app.editor); }

}  // namespace voru
