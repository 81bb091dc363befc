/*
 * Runs whole frames of the application without a window and checks what they leave behind. A test
 * sets fields of `App` or pushes a request, calls `frames.frame` with the keys, modifiers, close
 * request and extra drawing of that frame, then reads `App` again or the returned `WindowFrame`.
 * State carries over from one frame to the next within a `Frames`, so the order and number of
 * frames matter: focus, mouse hovering and window placement need earlier frames to take hold.
 * Dialog answers come from `dialogs->replies` in order, and tests that write to disk use names
 * with the process id so that parallel runs don't collide.
 */
#include "voru/shell/frame/frame_update.hpp"

#include "platform/context_memory.hpp"
#include "platform/dialogs.hpp"
#include "platform/headless_gui.hpp"
#include "voru/editor/tests/editor_test_support.hpp"
#include "voru/shell/documents/save_document.hpp"
#include "voru/shell/documents/unsaved_question.hpp"
#include "voru/shell/tests/app_frames.hpp"
#include "voru/shell/tests/question_button.hpp"
#include "voru/shell/frame/window_state_file.hpp"

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <imgui_internal.h>
#include <map>
#include <set>
#include <string>
#include <unistd.h>

namespace voru {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using test::environment;
using test::Frames;
using test::question_button;
using test::kEscape;

// A document whose one paragraph was typed into once.
Editor edited_editor() {
    Editor editor = test::editor_of(test::para("Text"));
    // Offset 4 is the end of "Text", so the insert makes "Text!" and leaves one step on the undo
    // stack, which the undo counts below rely on.
    editor.set_caret(test::body_place(0, 4), false);
    // `EXPECT_TRUE` rather than `ASSERT_TRUE`, since a fatal assertion can't be used in a function
    // that returns a value.
    EXPECT_TRUE(editor.insert_text("!"));
    return editor;
}

// Rows differ in the state set up, the keys held in the second frame and the check made after it.
// A new row needs a `check`, while `setup` may stay empty.
TEST(FrameUpdate, KeysOfTheFrame) {
    struct Case {
        const char* name;
        std::set<int> keys;
        bool ctrl = true;
        bool shift = false;
        std::function<void(App&)> setup;
        // Takes a mutable `App` because some checks go through `document_view`; the lambdas taking
        // `const App&` convert to it as well.
        std::function<void(App&)> check;
    };
    // The counts are captured by value because the returned check runs long after this call has
    // ended.
    auto steps = [](std::size_t undo, std::size_t redo) {
        return [=](const App& app) {
            EXPECT_EQ(app.editor->undo_stack().size(), undo);
            EXPECT_EQ(app.editor->redo_stack().size(), redo);
        };
    };
    auto edited = [](App& app) { app.editor.emplace(edited_editor()); };
    // Undoing the one edit moves it to the redo stack, so these rows start at 0 undo and 1 redo
    // steps, and a single redo gives 1 and 0.
    auto edited_and_undone = [](App& app) {
        app.editor.emplace(edited_editor());
        app.editor->undo();
    };
    // Three pages across is a value that leaving read mode must change and leaving focus mode must
    // keep, so the two Escape rows can be told apart.
    auto reading = [](bool read, bool focus) {
        return [=](App& app) {
            app.editor.emplace(test::editor_of(test::para("Text")));
            document_view(app).read_mode = read;
            document_view(app).focus_mode = focus;
            document_view(app).pages_across = 3;
        };
    };
    // In the row with both Z and Y the stacks start at 0 and 1. A redo followed by an undo would
    // end there again, so ending at 1 and 0 shows that the redo was not taken back.
    const Case cases[] = {
        {"Ctrl+Z undoes", {'Z'}, true, false, edited, steps(0, 1)},
        {"Ctrl+Y redoes", {'Y'}, true, false, edited_and_undone, steps(1, 0)},
        {"Ctrl+Shift+Z redoes", {'Z'}, true, true, edited_and_undone, steps(1, 0)},
        {"Ctrl+Z with Ctrl+Y only redoes", {'Z', 'Y'}, true, false, edited_and_undone, steps(1, 0)},
        {"Z without Ctrl does nothing", {'Z'}, false, false, edited, steps(1, 0)},
        {"Ctrl+F opens Find without a document",
         {'F'},
         true,
         false,
         {},
         [](const App& app) { EXPECT_EQ(app.side_pane, PaneKind::Find); }},
        {"Ctrl+F with Ctrl+H opens Replace",
         {'F', 'H'},
         true,
         false,
         edited,
         [](const App& app) { EXPECT_EQ(app.side_pane, PaneKind::Replace); }},
        {"Escape leaves read mode",
         {kEscape},
         false,
         false,
         reading(true, false),
         [](App& app) {
             EXPECT_FALSE(document_view(app).read_mode);
             // Read mode sets the page count back to 1 from the 3 given by the setup.
             EXPECT_EQ(document_view(app).pages_across, 1u);
         }},
        {"Escape leaves focus mode",
         {kEscape},
         false,
         false,
         reading(false, true),
         [](App& app) {
             EXPECT_FALSE(document_view(app).focus_mode);
             EXPECT_EQ(document_view(app).pages_across, 3u);
         }},
        {"a ribbon tab asked for by a pane opens and expands the ribbon",
         {},
         false,
         false,
         [](App& app) {
             // Pushed before the first frame, with the ribbon collapsed, so handling the request
             // has to both choose the tab and expand the ribbon.
             app.requests.push(ShowRibbonTab{"Insert"});
             app.ribbon.collapsed = true;
         },
         [](const App& app) {
             EXPECT_EQ(app.ribbon.current_tab, "Insert");
             EXPECT_FALSE(app.ribbon.collapsed);
             EXPECT_TRUE(app.requests.empty());
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Frames frames;
        // Calling an empty `std::function` throws, and the row that opens Find without a document
        // has no setup.
        if (c.setup) c.setup(frames.app);
        // A frame without keys comes first, so the keys arrive at an application that has already
        // drawn the state from the setup.
        frames.frame();
        frames.frame(c.keys, c.ctrl, c.shift);
        c.check(frames.app);
    }
}

// The same Ctrl+Z that undoes in the document must leave it alone while an ImGui text field has
// the keyboard.
TEST(FrameUpdate, UndoKeysAreLeftToATextFieldBeingEdited) {
    Frames frames;
    frames.app.editor.emplace(edited_editor());
    std::string field;
    bool focus = true;
    auto text_field = [&] {
        ImGui::Begin("field");
        // `std::exchange` gives true on the first call only, so focus is asked for once and not
        // taken anew in each frame.
        if (std::exchange(focus, false)) ImGui::SetKeyboardFocusHere();
        // The buffer may start empty in each frame because ImGui keeps its own copy of the text
        // while the field is active.
        char buffer[16] = {};
        ImGui::InputText("##text", buffer, sizeof buffer);
        ImGui::End();
    };
    // The focus request takes effect in a later frame, and `WantTextInput` follows later still,
    // hence several frames before the key.
    for (int i = 0; i < 3; ++i) frames.frame({}, false, false, false, text_field);
    ASSERT_TRUE(frames.context.io().WantTextInput);
    // The field has to be drawn in this frame too, or ImGui would let go of it.
    frames.frame({'Z'}, true, false, false, text_field);
    // The step from `edited_editor` is still there; an undo would have left 0.
    EXPECT_EQ(frames.app.editor->undo_stack().size(), 1u);
}

TEST(FrameUpdate, TitleShowsTheDocumentAndItsUnsavedMarkAndIsSentOnlyWhenItChanges) {
    Frames frames;
    EXPECT_EQ(frames.frame().title(), "Vorlan Voru");
    // Nothing changed since the frame before, so no title is sent at all.
    EXPECT_EQ(frames.frame().title(), std::nullopt);

    Editor editor = test::editor_of(test::para("Text"));
    // The name alone doesn't count as a change: the title below has no asterisk until text is
    // inserted.
    editor.rename_document("x.docx");
    frames.app.editor.emplace(std::move(editor));
    EXPECT_EQ(frames.frame().title(), "x.docx \u00B7 Vorlan Voru");
    frames.app.editor->set_caret(test::body_place(0, 0), false);
    ASSERT_TRUE(frames.app.editor->insert_text("A"));
    EXPECT_EQ(frames.frame().title(), "* x.docx \u00B7 Vorlan Voru");
    EXPECT_EQ(frames.app.last_window_title, "* x.docx \u00B7 Vorlan Voru");
}

// The options apply once per document, not once per frame, or the user's own zoom would be
// overwritten straight away.
TEST(FrameUpdate, OptionsReachEachNewDocumentOnce) {
    Frames frames;
    Options options;
    options.zoom_percent = 200;
    frames.app.options = options;
    frames.app.editor.emplace(test::editor_of(test::para("Text")));
    frames.frame();
    // 200 percent becomes a factor of 2.
    EXPECT_FLOAT_EQ(document_view(frames.app).zoom, 2.0F);
    document_view(frames.app).zoom = 1.25F;  // the user zoomed
    frames.frame();
    EXPECT_FLOAT_EQ(document_view(frames.app).zoom, 1.25F);
    // A new document in the same `App` starts from the options again, not from the 1.25 set on the
    // one before.
    frames.app.editor.emplace(test::editor_of(test::para("Other")));
    frames.frame();
    EXPECT_FLOAT_EQ(document_view(frames.app).zoom, 2.0F);
}

TEST(FrameUpdate, DocumentsHandedOverOpenAsUnsaved) {
    const fs::path folder = fs::temp_directory_path() / ("voru-frame-" + std::to_string(getpid()));
    fs::create_directories(folder);
    // The addition in brackets belongs to the copy only: the recovered document is called
    // "Report.docx".
    const fs::path copy = folder / "Report (AutoRecover 3).docx";
    const std::vector<std::uint8_t> bytes = test::package_bytes(test::para("Made"));
    // The temporary stream closes at the end of this statement, so the bytes are on disk before a
    // frame reads them.
    std::ofstream(copy, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());

    Frames frames;
    frames.app.requests.push(OpenMadeDocument{bytes, "Letter.docx"});
    frames.frame();
    ASSERT_TRUE(frames.app.editor);
    EXPECT_EQ(frames.app.editor->display_name(), "Letter.docx");
    EXPECT_EQ(frames.app.status_text, "Made. Save it to keep it.");
    EXPECT_TRUE(frames.app.requests.empty());
    EXPECT_EQ(frames.frame().title(), "* Letter.docx \u00B7 Vorlan Voru");

    // The made document is unsaved: from here on the question comes first.
    frames.dialogs->replies = {"Don't save", "Don't save", "Don't save"};
    // Bytes that are no document keep the open one and say why.
    frames.app.requests.push(OpenMadeDocument{{'n', 'o'}, "Bad.docx"});
    frames.frame();
    // "Don't save" has already been answered here, yet the open document stays, because the new
    // bytes could not take its place.
    EXPECT_EQ(frames.app.editor->display_name(), "Letter.docx");
    EXPECT_TRUE(frames.app.error_message);

    // The copy the Recover pane chose.
    frames.app.requests.push(OpenRecoveredCopy{copy});
    frames.frame();
    EXPECT_TRUE(frames.app.requests.empty());
    EXPECT_EQ(frames.app.editor->display_name(), "Report.docx");
    // Without a path the document isn't tied to the recovery copy it was read from.
    EXPECT_EQ(frames.app.editor->path(), std::nullopt);
    EXPECT_TRUE(frames.app.editor->unsaved_parts());
    EXPECT_EQ(frames.app.status_text, "Recovered. Save it to keep it.");

    // A copy that cannot be read is dropped without a word.
    frames.app.error_message.reset();
    frames.app.requests.push(OpenRecoveredCopy{folder / "gone.docx"});
    frames.frame();
    EXPECT_TRUE(frames.app.requests.empty());
    EXPECT_EQ(frames.app.editor->display_name(), "Report.docx");
    // The message from earlier was reset before this request, so one found here could only come
    // from the unreadable copy.
    EXPECT_FALSE(frames.app.error_message);
    fs::remove_all(folder);
}

// The result of signing in arrives over a channel that the frame polls. Once it is taken, the
// receiver goes, so a later frame can't take it twice.
TEST(FrameUpdate, AccountResultsAreTakenOnceAndTheSessionKept) {
    struct Case {
        const char* name;
        AccountUpdate update;
        bool refuse = false;
        std::optional<std::string> message;
        std::size_t state;  // index in AccountState
    };
    // Failure ends in the same state as being signed out, and an empty reason gives no message
    // rather than an empty one. A session that can't be stored still signs in, with a message that
    // it won't last.
    const Case cases[] = {
        {"signed out", SignedOut{}, false, std::nullopt, 0},
        {"failure", AccountFailure{"The server said no."}, false, "The server said no.", 0},
        {"failure without words", AccountFailure{""}, false, std::nullopt, 0},
        {"session", Session{"access", "token", "", ""}, false, std::nullopt, 2},
        {"session the store refuses", Session{"access", "token", "", ""}, true,
         "This computer would not keep the sign in. You will be asked again next time.", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Frames frames;
        platform::MemoryCredentialStore store;
        // The services hold only a pointer, so the store must live as long as frames are drawn
        // with it.
        frames.services.store = &store;
        store.refuse_storing = c.refuse;
        frames.app.account_state = SigningIn{};
        auto [sender, receiver] = desktopauth::make_channel<AccountUpdate>();
        frames.app.account_receiver = receiver;
        // While the channel is empty the frame asks to be drawn again in 250 ms, which is what
        // keeps the polling going without any input.
        EXPECT_EQ(frames.frame().repaint_after(), 250ms);  // nothing yet
        sender.send(c.update);
        // A result asks for another frame at once.
        EXPECT_EQ(frames.frame().repaint_after(), 0ms);
        EXPECT_FALSE(frames.app.account_receiver);
        EXPECT_EQ(frames.app.account_message, c.message);
        EXPECT_EQ(frames.app.account_state.index(), c.state);
        // Only a session that the store accepted can be looked up, and what is kept is its second
        // string, not the first.
        if (std::holds_alternative<Session>(c.update) && !c.refuse)
            EXPECT_EQ(store.secret_of("Vorlan Voru", "https://vorlan.io"), "token");
        EXPECT_EQ(frames.frame().repaint_after(), std::nullopt);  // idle again
    }
}

TEST(FrameUpdate, ReadAloudChildIsWatched) {
    Frames frames;
    frames.app.editor.emplace(test::editor_of(test::para("Text")));
    // The first argument is the program's own name, as in `argv`. Thirty seconds is far longer
    // than the test needs, so the child is still running at the first check.
    const std::vector<std::string> arguments = {"sleep", "30"};
    auto child = platform::ChildProcess::start("/bin/sleep", arguments);
    ASSERT_TRUE(child);
    // The editor owns the child from here on, so the test reaches it through the editor
    // afterwards.
    test::EditorInternals::read_aloud_child(*frames.app.editor) = std::move(*child);
    EXPECT_EQ(frames.frame().repaint_after(), 500ms);
    // The next frame notices that the child has ended, drops it and stops asking for frames;
    // before that it asked for one every 500 ms.
    test::EditorInternals::read_aloud_child(*frames.app.editor)->terminate();
    EXPECT_EQ(frames.frame().repaint_after(), std::nullopt);
    EXPECT_FALSE(frames.app.editor->read_aloud_child());
}

TEST(FrameUpdate, CloseRequestsAskOnceThenPass) {
    Frames frames;
    frames.app.editor.emplace(edited_editor());
    frames.dialogs->replies = {"Cancel", "Don't save"};
    // The last argument is the request to close the window. "Cancel" answers this one and "Don't
    // save" the next.
    EXPECT_TRUE(frames.frame({}, false, false, true).close_cancelled());
    EXPECT_FALSE(frames.app.close_allowed);
    EXPECT_FALSE(frames.frame({}, false, false, true).close_cancelled());
    EXPECT_TRUE(frames.app.close_allowed);
    EXPECT_EQ(frames.dialogs->shown.size(), 2U);
    // No replies are left, and none is needed: `close_allowed` from the frame before lets the
    // request through without a dialog.
    EXPECT_FALSE(frames.frame({}, false, false, true).close_cancelled());
    EXPECT_EQ(frames.dialogs->shown.size(), 2U);  // not asked again
}

// Ctrl+S on a file that cannot be written puts the reason in the error slot and offers
// the save dialog; Ctrl+Shift+S always asks for a name. A frame that showed a dialog drops
// the input queued meanwhile.
TEST(FrameUpdate, FailingSavesSayWhyAndCloseKeepsTheWindow) {
    const fs::path folder = fs::temp_directory_path() / ("voru-read-only-save-" + std::to_string(getpid()));
    fs::create_directories(folder);
    const fs::path path = folder / "locked.docx";
    Frames frames;
    frames.app.editor.emplace(edited_editor());
    // Ties the editor to the path. The file itself is made by the test below, with other content.
    frames.app.editor->saved_as(path.native(), "locked.docx");
    std::ofstream(path) << "old";
    // This replaces the permissions as a whole, so it must come after the file has been written.
    fs::permissions(path, fs::perms::owner_read);

    // An empty reply stands for a dialog closed without a choice.
    frames.dialogs->replies = {std::nullopt};
    platform::WindowFrame frame = frames.frame({'S'}, true);
    EXPECT_EQ(frames.app.error_message, "Could not save locked.docx: the file is read-only.");
    ASSERT_EQ(frames.dialogs->shown.size(), 1U);
    EXPECT_EQ(frames.dialogs->shown[0].kind, "save");
    EXPECT_TRUE(frame.dropping_queued_input());
    EXPECT_FALSE(frames.frame().dropping_queued_input());

    // Reset so that the message checked next must come from the save made while closing.
    frames.app.error_message.reset();
    // "Save" answers the question about unsaved changes. That save fails too, and the empty reply
    // dismisses the save dialog it offers, so closing has to be cancelled or the edit would be
    // lost.
    frames.dialogs->replies = {"Save", std::nullopt};
    EXPECT_TRUE(frames.frame({}, false, false, true).close_cancelled());
    EXPECT_FALSE(frames.app.close_allowed);
    EXPECT_EQ(frames.app.error_message, "Could not save locked.docx: the file is read-only.");

    frames.dialogs->replies = {std::nullopt};
    frames.frame({'S'}, true, true);
    // One dialog from Ctrl+S, two from closing (the question and the save dialog) and one from
    // Ctrl+Shift+S make 4.
    ASSERT_EQ(frames.dialogs->shown.size(), 4U);
    EXPECT_EQ(frames.dialogs->shown[3].kind, "save");
    fs::remove_all(folder);
}

// Without a dialog program on PATH, closing with unsaved changes asks inside the window:
// the pages lose the keyboard meanwhile, "Cancel" keeps the window and "Don't save"
// closes it.
TEST(FrameUpdate, WithoutADialogProgramTheCloseQuestionIsAskedInTheWindow) {
    Frames frames;
    test::ask_inside_the_window(frames);
    frames.app.editor.emplace(edited_editor());

    // Both answers use the same `Frames`, so "Cancel" must come first: after "Don't save" closing
    // is allowed and no question would appear.
    for (const std::string answer : {"Cancel", "Don't save"}) {
        std::optional<ImVec2> button;
        // The button is looked up while the frame is being drawn, when the question's window is
        // there to be found.
        platform::WindowFrame asked = frames.frame({}, false, false, true, [&] { button = question_button(answer); });
        // The request is turned down for now, as the answer can only come in a later frame.
        EXPECT_TRUE(asked.close_cancelled());
        EXPECT_FALSE(asked.closing());
        EXPECT_TRUE(platform::modal_window_open());
        ASSERT_TRUE(button) << "no question in the window";
        frames.frame();  // the question settles where it is centred
        // Looked up again because the button has moved since the question first appeared.
        frames.frame({}, false, false, false, [&] { button = question_button(answer); });
        ASSERT_TRUE(button);

        ImGuiIO& io = frames.context.io();
        io.MousePos = *button;
        // An ImGui button acts on release, so the press and the release need a frame each, and
        // nothing may close on the press.
        io.MouseDown[0] = true;
        EXPECT_FALSE(frames.frame().closing());
        io.MouseDown[0] = false;
        const platform::WindowFrame answered = frames.frame();
        EXPECT_FALSE(frames.app.unsaved_question);
        // The close request itself was cancelled earlier, so the answer has to start the closing
        // on its own.
        EXPECT_EQ(answered.closing(), answer == "Don't save") << answer;
        EXPECT_EQ(frames.app.close_allowed, answer == "Don't save") << answer;
        frames.frame();
        // The modal flag is checked one frame after the answer, when the question is no longer
        // drawn.
        EXPECT_FALSE(platform::modal_window_open());
    }
}

// New from the File menu with unsaved changes, asked inside the window: "Don't save"
// goes on to the new document, "Cancel" keeps the one open.
TEST(FrameUpdate, NewAskedInTheWindowGoesOnOnceAnswered) {
    for (const std::string answer : {"Don't save", "Cancel"}) {
        SCOPED_TRACE(answer);
        Frames frames;
        test::ask_inside_the_window(frames);
        frames.app.editor.emplace(edited_editor());
        // A new document gets another id, which tells a replaced document from one that was kept.
        const std::uint64_t edited = frames.app.editor->document_id();
        frames.app.requests.push(FileAction::NewDocument);
        frames.frame();
        // The request waits behind the question: nothing is replaced before the answer.
        ASSERT_TRUE(frames.app.unsaved_question);
        ASSERT_TRUE(test::answer_inside_the_window(frames, answer));
        EXPECT_FALSE(frames.app.unsaved_question);
        EXPECT_EQ(frames.app.editor->document_id() != edited, answer == "Don't save");
    }
}

TEST(FrameUpdate, SettingsWindowsSetTheModalFlag) {
    Frames frames;
    // Starts as true, so the first check also fails if the callback never ran.
    bool flag = true;
    auto read_flag = [&] { flag = platform::modal_window_open(); };
    frames.frame({}, false, false, false, read_flag);
    EXPECT_FALSE(flag);
    frames.app.options_window_open = true;
    frames.frame({}, false, false, false, read_flag);
    EXPECT_TRUE(flag);
    frames.app.options_window_open = false;
    // One window closes and the other opens between two frames, so a flag still set can't be owed
    // to the options window.
    frames.app.customise_keyboard_open = true;
    frames.app.shortcut_being_assigned = "Bold";
    frames.frame({}, false, false, false, read_flag);
    EXPECT_TRUE(flag);
    frames.app.customise_keyboard_open = false;
    frames.frame({}, false, false, false, read_flag);
    EXPECT_FALSE(flag);
}

TEST(FrameUpdate, ExitBarButtonLeavesReadMode) {
    Frames frames;
    frames.app.editor.emplace(test::editor_of(test::para("Text")));
    document_view(frames.app).read_mode = true;
    document_view(frames.app).pages_across = 2;
    ImGuiIO& io = frames.context.io();
    io.MousePos = {12, 12};  // inside the button, past the bar's 6-point margin
    // ImGui finds the hovered window from what was drawn before, so the mouse rests on the button
    // for two frames before the press.
    frames.frame();
    frames.frame();
    // Hovering alone must not leave read mode.
    ASSERT_TRUE(document_view(frames.app).read_mode);
    io.MouseDown[0] = true;
    frames.frame();
    io.MouseDown[0] = false;
    frames.frame();
    EXPECT_FALSE(document_view(frames.app).read_mode);
    EXPECT_EQ(document_view(frames.app).pages_across, 1u);
}

TEST(FrameUpdate, SidePaneIsDraggedWiderAndNoNarrowerThanItsMinimum) {
    Frames frames;
    frames.app.editor.emplace(test::editor_of(test::para("Text")));
    frames.app.side_pane = PaneKind::Find;
    ImGuiIO& io = frames.context.io();
    // The pane starts 320 wide at the right of an 1100 wide window, so its left edge is at 780 and
    // the mouse at 782.
    io.MousePos = {1100 - 320 + 2, 400};  // on the pane's left edge
    frames.frame();
    frames.frame();
    // The press gets a frame of its own before the mouse moves, so the drag starts on the edge.
    io.MouseDown[0] = true;
    frames.frame();
    // Moving left widens the pane: 320 + 50 = 370.
    io.MousePos.x -= 50;
    frames.frame();
    EXPECT_FLOAT_EQ(frames.app.side_pane_width, 370);
    // Following the mouse would give 370 - 1000 = -630, so the width stops at the minimum of 96.
    io.MousePos.x += 1000;
    frames.frame();
    EXPECT_FLOAT_EQ(frames.app.side_pane_width, 96);
    io.MouseDown[0] = false;
    frames.frame();
}

// With VORLAN_VORU_STATE set every frame shown replaces the file with the window's state,
// as the window writes it once the frame is on the screen; a frame a dialog held up is
// named, and the next one asked for at once.
TEST(FrameUpdate, StateFileFollowsEveryFrame) {
    const fs::path file = fs::temp_directory_path() / ("voru-window-state-" + std::to_string(getpid()));
    Frames frames;
    frames.services.getenv = environment({{"VORLAN_VORU_STATE", file.string()}});
    // Reads the file anew on each call. A line is split at its first space only, so values such as
    // titles may hold spaces; a line without a space would give itself as both name and value.
    const auto state = [&] {
        std::map<std::string, std::string> values;
        std::ifstream in(file);
        for (std::string line; std::getline(in, line);)
            values[line.substr(0, line.find(' '))] = line.substr(line.find(' ') + 1);
        return values;
    };
    // Drawing a frame doesn't write the file here, so this does the window's part for the frames
    // whose state is checked.
    const auto shown = [&](platform::WindowFrame frame) {
        write_window_state(frames.app, frame, frames.services.getenv);
        return frame;
    };
    shown(frames.frame());
    EXPECT_EQ(state()["frame"], "0");
    EXPECT_EQ(state()["title"], "Vorlan Voru");
    EXPECT_EQ(state()["blocked"], "none");
    // `contains` is needed because `[]` on a map gives an empty string for a missing name too.
    EXPECT_FALSE(state().contains("document"));

    frames.app.editor.emplace(edited_editor());
    frames.app.editor->rename_document("Notes.docx");
    // The caret goes to 0 and is then extended to 4, which selects "Text" and leaves out the "!".
    frames.app.editor->set_caret(test::body_place(0, 0), false);
    frames.app.editor->set_caret(test::body_place(0, 4), true);
    frames.dialogs->replies = {std::nullopt};
    const platform::WindowFrame asked = shown(frames.frame({'O'}, true));
    EXPECT_EQ(asked.repaint_after(), 0ms);
    auto now = state();
    EXPECT_EQ(now["frame"], "1");
    // Names the frame that was held up, here the same one as in "frame".
    EXPECT_EQ(now["blocked"], "1");
    EXPECT_EQ(now["document"], "Notes.docx");
    EXPECT_EQ(now["path"], "");
    EXPECT_EQ(now["unsaved"], "1");
    EXPECT_EQ(now["selection"], "Text");
    EXPECT_EQ(now["pane"], "none");
    EXPECT_EQ(now["title"], "* Notes.docx · Vorlan Voru");

    // This frame opens the pane and isn't written to the file; the next one finds the keyboard in
    // the pane's text field.
    frames.frame({'F'}, true);
    shown(frames.frame());
    now = state();
    EXPECT_EQ(now["pane"], "Find");
    EXPECT_TRUE(now["text_field"].starts_with("##side-pane")) << now["text_field"];
    fs::remove(file);
}

TEST(FrameUpdate, SnapshotModeDrawsUntilFrame200AndWritesFrame20) {
    const fs::path folder = fs::temp_directory_path() / ("voru-snapshot-" + std::to_string(getpid()));
    fs::create_directories(folder);
    struct Case {
        std::string path;
        bool forced;  // frames are asked for
        bool written;
    };
    // The ending counts in either case. An unknown ending still runs the frames but leaves no
    // file, while a path that isn't valid UTF-8 is treated as if no snapshot were asked for.
    const Case cases[] = {
        {(folder / "out.png").string(), true, true},
        {(folder / "out.PNG").string(), true, true},
        {(folder / "out.xyz").string(), true, false},
        {(folder / "bad-\xFF.png").string(), false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        Frames frames;
        frames.services.getenv = environment({{"VORLAN_VORU_SNAPSHOT", c.path}});
        platform::ScreenshotHandler handler;
        for (int i = 0; i <= 20; ++i) {
            platform::WindowFrame frame = frames.frame();
            EXPECT_EQ(frame.repaint_after().has_value(), c.forced) << i;
            // Frames count from 0, so the handler comes with the 21st and with no other up to
            // there.
            EXPECT_EQ(bool(frame.screenshot_handler()), c.forced && i == 20) << i;
            // Copied out because `frame` ends with this pass of the loop.
            if (frame.screenshot_handler()) handler = frame.screenshot_handler();
        }
        if (!c.forced) continue;
        platform::WindowFrame later;
        // Two pixels of four bytes each, matching the 2 by 1 size. The handler closes the window
        // through `later` whether or not it could write the file.
        handler(platform::RgbaImage{2, 1, {0xF8, 0xFA, 0xFC, 0xFF, 0, 0, 0, 0xFF}}, later);
        EXPECT_TRUE(later.closing());
        EXPECT_EQ(later.repaint_after(), 0ms);
        EXPECT_EQ(fs::exists(c.path), c.written);
        if (c.written) EXPECT_GT(fs::file_size(c.path), 8u);
        // Removing a file that was never written is no error, so the row without output passes
        // here as well.
        fs::remove(c.path);
        while (frames.count < 200) EXPECT_TRUE(frames.frame().repaint_after());
        // Frame 200 is the first that no longer asks for another.
        EXPECT_FALSE(frames.frame().repaint_after());
    }
    fs::remove_all(folder);
}

}  // namespace
}  // namespace voru
