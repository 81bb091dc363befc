#include "voru/shell/frame/frame_update.hpp"

#include "docx/package/files.hpp"
#include "docx/xml/utf8.hpp"
#include "platform/cjk_face.hpp"
#include "platform/context_memory.hpp"
#include "platform/key_presses.hpp"
#include "platform/snapshot.hpp"
#include "ui/widgets/open_menus.hpp"
#include "voru/panes/settings/settings_panes_state.hpp"
#include "voru/shell/documents/autosave.hpp"
#include "voru/shell/file_actions/carry_out_request.hpp"
#include "voru/shell/frame/frame_panels.hpp"
#include "voru/shell/documents/open_document.hpp"
#include "voru/shell/options/options.hpp"
#include "voru/shell/options/options_window.hpp"
#include "voru/shell/app/settings_folder.hpp"
#include "voru/shell/shortcuts/customise_keyboard.hpp"
#include "voru/shell/shortcuts/keyboard_shortcuts.hpp"
#include "voru/shell/documents/unsaved_question.hpp"
#include "voru/shell/frame/window_title.hpp"
#include "voru/view/page_view.hpp"

#include <chrono>
#include <filesystem>
#include <imgui.h>
#include <utility>

namespace voru {

namespace {

using namespace std::chrono_literals;

constexpr int kSnapshotFrame = 20;
constexpr int kLastForcedFrame = 199;
constexpr int kCaretTestFrames = 15;

// The window's frame counter: 0 in the first frame.
int frame_counter() { return ImGui::GetFrameCount() - 1; }

// Snapshot mode: frames keep coming until frame 199; frame 20 is written to the file
// VORLAN_VORU_SNAPSHOT names, and the window then closes.
void snapshot_mode(platform::WindowFrame& frame, const GetEnv& getenv) {
    std::optional<std::string> path = getenv("VORLAN_VORU_SNAPSHOT");
    if (!path || docx::find_invalid_utf8(*path) || frame_counter() > kLastForcedFrame) return;
    frame.request_repaint();
    if (frame_counter() != kSnapshotFrame) return;
    frame.request_screenshot(
        [path = std::filesystem::path(*path)](const platform::RgbaImage& image, platform::WindowFrame& later) {
            if (const auto encoded = platform::encode_image(path, image))
                (void)docx::write_file_atomically(path, *encoded);
            later.close();
            later.request_repaint();
        });
}

// Stores a new session's refresh token under the account server's entry.
void keep_session(App& app, const Session& session, const FrameServices& services) {
    bool kept = false;
    if (services.store) {
        auto entry = desktopauth::session_keyring_entry(*services.store, account_server(services.getenv));
        kept = entry && (*entry)->store(session.refresh_token).has_value();
    }
    if (!kept) app.account_message = "This computer would not keep the sign in. You will be asked again next time.";
}

void account_results(App& app, platform::WindowFrame& frame, const FrameServices& services) {
    if (!app.account_receiver) return;
    std::optional<AccountUpdate> update = app.account_receiver->try_receive();
    if (!update) {
        frame.request_repaint_after(250ms);
        return;
    }
    app.account_receiver.reset();
    if (std::holds_alternative<SignedOut>(*update)) {
        app.account_state = SignedOut{};
    } else if (const AccountFailure* failure = std::get_if<AccountFailure>(&*update)) {
        if (!failure->message.empty()) app.account_message = failure->message;
        if (std::holds_alternative<SigningIn>(app.account_state)) app.account_state = SignedOut{};
    } else {
        const Session& session = std::get<Session>(*update);
        keep_session(app, session, services);
        app.account_state = session;
    }
    frame.request_repaint();
}

// Ctrl+S (with Shift: under another name) and Ctrl+O, read without taking them.
void save_and_open_keys(App& app) {
    const ImGuiIO& io = ImGui::GetIO();
    if (!io.KeyCtrl) return;
    if (platform::key_pressed(platform::letter_key('S'), false) && app.editor) app.save(io.KeyShift);
    if (platform::key_pressed(platform::letter_key('O'), false) &&
        app.ask_to_save_changes(AfterUnsavedQuestion::OpenWithDialog))
        app.open_with_dialog();
}

// Redo wins over undo, and Ctrl+Shift+Z is tried before Ctrl+Z would take it. A text
// field being edited keeps these keys for its own undo.
void undo_and_redo_keys(App& app) {
    if (!app.editor || ImGui::GetIO().WantTextInput) return;
    const int z = platform::letter_key('Z');
    if (platform::take_ctrl_chord({.key = z, .shift = true}) ||
        platform::take_ctrl_chord({.key = platform::letter_key('Y')}))
        app.editor->redo();
    else if (platform::take_ctrl_chord({.key = z}))
        app.editor->undo();
}

void close_request(App& app, platform::WindowFrame& frame) {
    if (!frame.close_requested() || app.close_allowed) return;
    if (app.ask_to_save_changes(AfterUnsavedQuestion::Close))
        app.close_allowed = true;
    else
        frame.cancel_close();
}

void title(App& app, platform::WindowFrame& frame) {
    std::string text = window_title(app);
    if (text == app.last_window_title) return;
    frame.set_title(text);
    app.last_window_title = std::move(text);
}

void settings_windows(App& app, const FrameServices& services) {
    // The unsaved-changes question keeps the keyboard from the pages too.
    platform::set_modal_window_open(app.customise_keyboard_open || app.unsaved_question);
    if (app.customise_keyboard_open) customise_keyboard_window(app, services.getenv);
    if (!app.options_window_open) return;
    platform::set_modal_window_open(true);
    options_window(app, services.getenv);
}

void options_for_open_document(App& app, const FrameServices& services) {
    const Options& options = app_options(app, services.getenv);
    if (!app.editor || app.options_applied_document == app.editor->document_id()) return;
    apply_options_to_editor(options, *app.editor, document_view(app));
    app.options_applied_document = app.editor->document_id();
}

void read_aloud_child(App& app, platform::WindowFrame& frame) {
    if (app.editor && app.editor->read_aloud_child() && app.editor->poll_read_aloud())
        frame.request_repaint_after(500ms);
}

// Escape leaves read mode and focus mode (the press is left for others to see).
float top_panel_with_escape(App& app, platform::GuiContext& context, platform::WindowFrame& frame) {
    ViewSettings& view = document_view(app);
    if ((view.read_mode || view.focus_mode) && platform::key_pressed(platform::named_key(ImGuiKey_Escape), false)) {
        view.focus_mode = false;
        if (view.read_mode) {
            view.read_mode = false;
            view.pages_across = 1;
        }
    }
    return top_panel(app, context, frame);
}

// Ctrl+F and Ctrl+H alone: with Shift or Alt held they are other chords (Ctrl+Shift+H
// hides text), and a modal window keeps them from the panes behind it.
void find_and_replace_keys(App& app) {
    const ImGuiIO& io = ImGui::GetIO();
    if (io.KeyShift || io.KeyAlt || platform::modal_window_open()) return;
    const bool find = platform::take_ctrl_chord({.key = platform::letter_key('F')});
    const bool replace = platform::take_ctrl_chord({.key = platform::letter_key('H')});
    if (!find && !replace) return;
    app.side_pane = replace ? PaneKind::Replace : PaneKind::Find;
    // The search field takes the keyboard, also when the pane was open already.
    app.pane_drawn_last.reset();
}

// The folder the Recover pane lists, given before the pane draws.
void give_settings_panes(App& app, const GetEnv& getenv) {
    app.pane_states.of<SettingsPanesState>().recovery_folder = autorecover_folder(getenv);
}

}  // namespace

void update_frame(App& app, platform::GuiContext& context, platform::WindowFrame& frame,
                  const FrameServices& services) {
    snapshot_mode(frame, services.getenv);
    app.home.recent_folder = settings_folder(services.getenv);
    if (frame.while_blocked()) install_window_dialogs(app, frame.while_blocked());
    if (app.editor && services.getenv("VORLAN_VORU_CARET") && frame_counter() < kCaretTestFrames)
        document_view(app).scroll_to_caret = true;
    account_results(app, frame, services);
    // Before the keys and panels: an Escape that closes a menu is taken, and a click outside
    // a menu closes it before the panels see the click.
    ui::settle_open_menus();
    keyboard_shortcuts(app, context, services.getenv);
    save_and_open_keys(app);
    undo_and_redo_keys(app);
    close_request(app, frame);
    title(app, frame);
    settings_windows(app, services);
    options_for_open_document(app, services);
    read_aloud_child(app, frame);
    if (app.editor) document_view(app).spacing_bands = app.side_pane == PaneKind::ParagraphSettings;
    const float top = app.editor ? top_panel_with_escape(app, context, frame) : 0.0F;
    find_and_replace_keys(app);
    give_settings_panes(app, services.getenv);
    const float right = side_pane(app, context, top);
    autosave_and_autorecover(app, frame, services.getenv);
    central_area(context, app, frame, top, right, services.getenv, services.store);
    // Once laying out or exporting text first needed the CJK face and found none.
    if (std::optional<std::string> notice = platform::take_cjk_face_notice()) app.status_text = std::move(*notice);
    // Every panel has drawn: what they asked for is done in this frame, also while read
    // mode or focus mode hides the chrome.
    carry_out_requests(app, context, services.getenv);
    // After the panels, so that none of them first appears while the question is open.
    unsaved_question_window(app, frame);
    if (std::exchange(app.frame_blocked, false)) {
        frame.drop_queued_input();
        app.last_blocked_frame = frame_counter();
        // The next frame at once, so that the window shows what the answer did.
        frame.request_repaint();
    }
}

}  // namespace voru
