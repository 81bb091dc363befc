// The document's chrome in headless frames: the requests commands queue reach it and are
// carried out once, and the status bar shows the App's messages by their priority.

#include "platform/headless_gui.hpp"
#include "voru/editor/tests/editor_test_support.hpp"
#include "voru/shell/frame/status_bar.hpp"
#include "voru/shell/tests/app_frames.hpp"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <unistd.h>

namespace voru {
namespace {

namespace fs = std::filesystem;
using test::Frames;

// Each step pairs a request with the pane expected after it. A bare PaneKind toggles: asking for
// Changes while Comments is up switches to Changes, and asking for Changes again closes the side
// pane. The steps share one App, so their order matters.
TEST(DocumentChrome, PaneRequestsShowTheirPaneOrCloseItWhenShown) {
    Frames frames;
    App& app = frames.app;
    app.editor.emplace(test::editor_of(test::para("Text")));
    const std::pair<PaneKind, std::optional<PaneKind>> steps[] = {
        {PaneKind::Comments, PaneKind::Comments},
        {PaneKind::Changes, PaneKind::Changes},
        {PaneKind::Changes, std::nullopt},
        {PaneKind::Find, PaneKind::Find},
    };
    for (const auto& [request, shown] : steps) {
        app.requests.push(request);
        frames.frame();
        EXPECT_EQ(app.side_pane, shown);
        // A second frame without a new request. Had the first request stayed in the queue, it
        // would toggle the pane again and the Changes pane just opened would be closed.
        frames.frame();
        EXPECT_EQ(app.side_pane, shown) << "carried out once";
    }
}

// Three requests of different kinds are queued before a single frame. The options request sits
// between two pane requests, so the test shows both that the queue is emptied in one frame and
// that a request in the middle is not skipped.
TEST(DocumentChrome, EveryRequestIsCarriedOutInTheFrameInTheOrderMade) {
    Frames frames;
    App& app = frames.app;
    app.editor.emplace(test::editor_of(test::para("Text")));
    app.requests.push(PaneKind::Symbol);
    app.requests.push(FileAction::Options);
    app.requests.push(ShowPane{PaneKind::Find});
    frames.frame();
    // Symbol and Find both set the side pane; carried out in the order pushed, Find is the one
    // left showing. The reverse order would leave Symbol.
    EXPECT_EQ(app.side_pane, PaneKind::Find) << "the later request wins";
    EXPECT_TRUE(app.options_window_open);
    EXPECT_TRUE(app.requests.empty());
}

// Runs each listed action from the request queue against a fresh App, with scripted dialog answers
// in place of the user's. The dialog and launcher counts show that an action ran exactly once, and
// `check` looks at one effect it leaves behind.
TEST(DocumentChrome, EachFileActionReachesTheChromeAndRunsOnce) {
    // The process id keeps test runs going on at the same time out of each other's folder; a
    // leftover folder with the same name is cleared first.
    const fs::path folder = fs::temp_directory_path() / ("voru_chrome_requests_" + std::to_string(::getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    const fs::path fixture = fs::path(test::fixture_folder()) / "plain.docx";
    struct Case {
        FileAction action;
        std::vector<std::optional<std::string>> replies;
        // The dialogs shown (with the unsaved-changes question) and the launcher's calls.
        std::size_t dialogs;
        // Only Print and Share expect a launcher call, one each, and both also write the file
        // chosen in the dialog.
        std::size_t launches;
        std::function<void(const App&)> check;
    };
    // Builds a dialog reply naming a file in the test's folder. A reply of nullopt stands for a
    // dialog closed without a choice, as the InsertPicture case uses to show that cancelling
    // leaves no error.
    const auto file = [&](const char* name) { return std::optional<std::string>((folder / name).string()); };
    // The counts also show that the document made for each case does not bring up the
    // unsaved-changes question: NewDocument shows no dialog, and Open shows only the one that
    // takes the file name.
    const Case cases[] = {
        {FileAction::NewDocument,
         {},
         0,
         0,
         [](const App& app) { EXPECT_EQ(app.editor->display_name(), "Document1.docx"); }},
        {FileAction::Open,
         {fixture.string()},
         1,
         0,
         [](const App& app) { EXPECT_EQ(app.editor->display_name(), "plain.docx"); }},
        {FileAction::Save, {file("saved.docx")}, 1, 0, [](const App& app) { EXPECT_EQ(app.status_text, "Saved"); }},
        {FileAction::SaveAs,
         {file("copy.docx")},
         1,
         0,
         [](const App& app) { EXPECT_EQ(app.editor->display_name(), "copy.docx"); }},
        {FileAction::InsertPicture, {std::nullopt}, 1, 0, [](const App& app) { EXPECT_FALSE(app.error_message); }},
        {FileAction::Options, {}, 0, 0, [](const App& app) { EXPECT_TRUE(app.options_window_open); }},
        {FileAction::Print,
         {file("printed.pdf")},
         1,
         1,
         [&](const App&) { EXPECT_TRUE(fs::exists(folder / "printed.pdf")); }},
        {FileAction::TextFromFile,
         {fixture.string()},
         1,
         0,
         [](const App& app) { EXPECT_GT(app.editor->document().body.blocks.size(), 1U); }},
        {FileAction::Compare,
         {fixture.string()},
         1,
         0,
         [](const App& app) { EXPECT_EQ(app.editor->display_name(), "Compare result.docx"); }},
        {FileAction::SaveAsTemplate,
         {file("made.dotx")},
         1,
         0,
         [&](const App&) { EXPECT_TRUE(fs::exists(folder / "made.dotx")); }},
        {FileAction::ExportPng,
         {file("page.png")},
         1,
         0,
         [&](const App&) { EXPECT_TRUE(fs::exists(folder / "page.png")); }},
        {FileAction::Share,
         {file("shared.docx")},
         1,
         1,
         [&](const App&) { EXPECT_TRUE(fs::exists(folder / "shared.docx")); }},
    };
    for (const Case& c : cases) {
        Frames frames;
        App& app = frames.app;
        app.editor.emplace(test::editor_of(test::para("Text")));
        app.editor->set_caret(test::body_place(0, 0), false);
        // Replies are queued before the frame runs, because the dialogs are answered while the
        // action is being carried out.
        for (const auto& reply : c.replies) frames.dialogs->replies.push_back(reply);
        app.requests.push(c.action);
        frames.frame();
        // The counts are taken after a further frame, so an action still queued would show up as
        // an extra dialog or launch: Print would then give 2 and 2 instead of 1 and 1.
        frames.frame();
        EXPECT_EQ(frames.dialogs->shown.size(), c.dialogs) << static_cast<int>(c.action);
        EXPECT_EQ(frames.launcher->calls.size(), c.launches) << static_cast<int>(c.action);
        c.check(app);
    }
    fs::remove_all(folder);
}

// Follows one message through its life: it moves from the editor to the App, stays through idle
// frames, and goes with the next request or the next change to the text. The frames run on one
// App, so each check builds on the state left by the one before.
TEST(DocumentChrome, EditorMessagesLastUntilAnEditOrARequest) {
    Frames frames;
    App& app = frames.app;
    app.editor.emplace(test::editor_of(test::para("Text")));
    app.editor->set_caret(test::body_place(0, 4), false);
    app.requests.push(UpdateFields{});  // the document has no fields
    frames.frame();
    frames.frame();
    EXPECT_EQ(app.editor_message, "There are no fields to update.");
    // The App has taken the message over, so the editor no longer holds it; the App's own copy is
    // what keeps it on show from here on.
    EXPECT_FALSE(app.editor->status_message());
    frames.frame();
    EXPECT_EQ(app.editor_message, "There are no fields to update.") << "kept while nothing changes";
    // Opening a pane does not touch the document, so this clears the message by the request alone.
    app.requests.push(PaneKind::Find);
    frames.frame();
    EXPECT_EQ(app.editor_message, std::nullopt) << "a request clears it";
    // Set directly on the editor with no request queued, to show that the frame picks up a message
    // whatever its source. The edit below then has a message to clear.
    app.editor->set_status("Refused.");
    frames.frame();
    EXPECT_EQ(app.editor_message, "Refused.");
    ASSERT_TRUE(app.editor->insert_text("!"));
    frames.frame();
    EXPECT_EQ(app.editor_message, std::nullopt) << "an edit clears it";
}

// Opens a file that is not a package and expects an error that begins with the file's name. The
// document already open must survive the failed attempt, which its unchanged display name shows.
TEST(DocumentChrome, FailedSavesAndOpensShowTheirSentenceInTheStatusBar) {
    Frames frames;
    App& app = frames.app;
    const fs::path folder = fs::temp_directory_path() / ("voru_chrome_failures_" + std::to_string(::getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    std::ofstream(folder / "broken.docx") << "not a package";
    app.editor.emplace(test::editor_of(test::para("Text")));
    frames.dialogs->replies.push_back((folder / "broken.docx").string());
    app.requests.push(FileAction::Open);
    frames.frame();
    ASSERT_TRUE(app.error_message);
    EXPECT_TRUE(app.error_message->starts_with("broken.docx could not be opened. ")) << *app.error_message;
    EXPECT_EQ(app.editor->display_name(), "test");
    fs::remove_all(folder);
}

// The status bar drawn alone in a window of a headless frame.
struct StatusBarFrame {
    platform::GuiContext context;
    UiRequests requests;
    StatusLine line;
    // Starts with a value so that a test can see the click on the warning drop it.
    std::optional<CustomiseListDraft> list_draft = CustomiseListDraft{};
    ImVec2 last_item_min, last_item_max;
    float height = 0;

    void draw(const StatusBarInputs& inputs, std::optional<ImVec2> click = std::nullopt) {
        ImGuiIO& io = context.io();
        // Without a click the pointer is parked outside the window, so nothing counts as hovered.
        // With one, position and button change together, and the press falls in the frame about to
        // be drawn.
        io.MousePos = click.value_or(ImVec2(-1, -1));
        io.MouseDown[0] = click.has_value();
        platform::run_headless_frame(context, {}, [&](platform::GuiContext&, const platform::FrameRegion&) {
            ImGui::SetNextWindowPos({0, 0});
            ImGui::SetNextWindowSize({800, 100});
            ImGui::Begin("##status", nullptr, ImGuiWindowFlags_NoDecoration);
            const float top = ImGui::GetCursorPosY();
            status_bar(inputs, line, requests, list_draft);
            // The rectangle belongs to the last text the bar submitted: the warning when there is
            // one, else the sentence. It has to be read before the next item is added.
            last_item_min = ImGui::GetItemRectMin();
            last_item_max = ImGui::GetItemRectMax();
            ImGui::NewLine();
            height = ImGui::GetCursorPosY() - top;
            ImGui::End();
        });
        // Releases the button so that a later draw with a click counts as a new press; ImGui
        // reports a click only when the button goes from up to down.
        io.MouseDown[0] = false;
    }
};

TEST(StatusBar, FirstTextByPriority) {
    const std::optional<std::string> none;
    const std::optional<std::string> refused = "Refused.";
    const std::string empty;
    const std::string saved = "Saved";
    struct Case {
        const std::optional<std::string>& editor_message;
        bool unsaved;
        const std::string& status;
        const char* shown;
    };
    // An editor message is tried with and without unsaved changes, and wins both times. The status
    // text shows only when neither applies, and may be empty.
    const Case cases[] = {
        {refused, true, saved, "Refused."},
        {refused, false, saved, "Refused."},
        {none, true, saved, "Unsaved changes"},
        {none, false, saved, "Saved"},
        {none, false, empty, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(status_first_text({.editor_message = c.editor_message,
                                     .unsaved = c.unsaved,
                                     .status_text = c.status,
                                     .lost_clauses = 0,
                                     .error_message = none}),
                  c.shown);
    EXPECT_EQ(lost_clauses_warning(0), "");
    // One lost clause has a sentence of its own, since both noun and verb change with the number.
    EXPECT_EQ(lost_clauses_warning(1), "1 number has lost its clause");
    EXPECT_EQ(lost_clauses_warning(2), "2 numbers have lost their clause");
}

// Frame after frame the bar shows one sentence, the newest of its first text and the
// error, drawn alone: never "Saved" run together with an error that came after it.
TEST(StatusLine, ShowsOneSentenceAtATime) {
    const std::string not_opened = "zero.docx could not be opened. It is not a document.";
    const std::string not_saved = "The PDF was not saved. The disk is full.";
    struct Step {
        std::optional<std::string> editor_message;
        bool unsaved;
        std::string status;
        std::optional<std::string> error;
        std::string shown;
        bool error_shown;
    };
    // Each step is one frame, and what it shows depends on the steps before it, so they cannot be
    // reordered. In the fourth step the error is unchanged but the first text turns from "Saved"
    // into "Unsaved changes", so the first text is the newer of the two. In the sixth the first
    // text stays "Refused." while the error changes, and the error takes over.
    const Step steps[] = {
        {std::nullopt, false, "Saved", std::nullopt, "Saved", false},
        {std::nullopt, false, "Saved", not_opened, not_opened, true},  // the open failed after the save
        {std::nullopt, false, "Saved", not_opened, not_opened, true},  // and stays the newest
        {std::nullopt, true, "Saved", not_opened, "Unsaved changes", false},  // then the user typed
        {"Refused.", true, "Saved", not_opened, "Refused.", false},
        {"Refused.", true, "Saved", not_saved, not_saved, true},  // another error
        {std::nullopt, false, "Saved", std::nullopt, "Saved", false},  // a save clears it
        {std::nullopt, false, "", not_opened, not_opened, true},
        {std::nullopt, false, "", not_opened, not_opened, true},
        {std::nullopt, false, "Options saved.", not_opened, "Options saved.", false},
        {std::nullopt, false, "", not_opened, not_opened, true},  // with nothing else to say
    };
    StatusBarFrame bar;
    // Kept apart from the bar's own line, which drawing already moves on once per step; asking
    // that one again would feed it the same step twice.
    StatusLine line;  // the same choice, apart from the drawing
    float first_text_left = 0;
    for (std::size_t i = 0; i < std::size(steps); ++i) {
        const Step& step = steps[i];
        SCOPED_TRACE(i);
        const StatusBarInputs inputs{.editor_message = step.editor_message,
                                     .unsaved = step.unsaved,
                                     .status_text = step.status,
                                     .lost_clauses = 0,
                                     .error_message = step.error};
        bar.draw(inputs);
        // The last text drawn is the sentence, alone: it starts where the row's first text
        // does and is exactly as wide as its words.
        if (i == 0) first_text_left = bar.last_item_min.x;
        // Together the two checks rule out a second text in the row: a joined one would be wider,
        // and one drawn after another would start further right.
        EXPECT_FLOAT_EQ(bar.last_item_min.x, first_text_left) << step.shown;
        EXPECT_FLOAT_EQ(bar.last_item_max.x - bar.last_item_min.x, ImGui::CalcTextSize(step.shown.c_str()).x)
            << step.shown;
        const StatusSentence sentence = line.sentence(status_first_text(inputs), step.error);
        EXPECT_EQ(sentence.text, step.shown);
        EXPECT_EQ(sentence.error, step.error_shown);
    }
}

TEST(StatusBar, TheRowIsTwentyPointsHighAndTheWarningOpensCustomiseList) {
    const std::optional<std::string> none;
    const std::string empty;
    StatusBarFrame bar;
    // Nothing to say and no warning: the row must keep its height even with an empty sentence.
    bar.draw({.editor_message = none, .unsaved = false, .status_text = empty, .lost_clauses = 0, .error_message = none});
    EXPECT_GE(bar.height, 20);

    const StatusBarInputs warned{
        .editor_message = none, .unsaved = false, .status_text = empty, .lost_clauses = 2, .error_message = none};
    // This first draw only finds out where the warning lies. It is the last text drawn, so the
    // recorded rectangle is the warning's; one from x = 40 to 240 would be clicked at 140.
    bar.draw(warned);
    const ImVec2 centre{(bar.last_item_min.x + bar.last_item_max.x) / 2, (bar.last_item_min.y + bar.last_item_max.y) / 2};
    bar.draw(warned, centre);  // the pointer goes down over the warning
    EXPECT_EQ(bar.requests.take(), UiRequest(ShowPane{PaneKind::CustomiseList}));
    // The draft held a value until the click, so an empty one here shows that the click dropped it
    // along with queueing the request.
    EXPECT_FALSE(bar.list_draft.has_value());
}

}  // namespace
}  // namespace voru
