// What a first-time user meets in the program's window: "Don't save" leaves the file as it
// was even with AutoSave on and the question left open for a while; Ctrl+F gives the
// search field the keyboard; a template opens as a new document that asks where to save.

#include "docx/package/package.hpp"
#include "voru/editor/tests/editor_test_support.hpp"
#include "voru/shell/file_actions/save_as_template.hpp"
#include "voru/shell/tests/pointer_search.hpp"
#include "voru/shell/tests/window/window_session.hpp"
#include "voru/shell/documents/unsaved_question.hpp"

#include <algorithm>
#include <cctype>
#include <gtest/gtest.h>

namespace voru {
namespace {

using namespace voru::test;

constexpr const char* kAutoSaveOn = R"({"autosave": true})";

// Where the window shows the "Don't save" button of the unsaved-changes question it asks
// itself (without a dialog program), as headless frames of its size draw it.
std::optional<ImVec2> dont_save_point() {
    Frames frames;
    frames.app.editor.emplace(test::fixture_editor("plain.docx"));
    frames.app.unsaved_question = AfterUnsavedQuestion::Close;
    frames.frame();
    frames.frame();
    const ImGuiWindow* question = window_named("Vorlan Voru###unsaved-changes");
    if (!question) return std::nullopt;
    const ImGuiID id = ImHashStr("Don't save", 0, question->ID);
    for (float y = question->Pos.y; y < question->Pos.y + question->Size.y; y += 4)
        if (auto found = point_hovering(frames, id, {question->Pos.x + 2, y}, {4, 0},
                                        static_cast<int>(question->Size.x / 4)))
            return found;
    return std::nullopt;
}

// The close question, from the desktop's dialog program or inside the window, is left
// open for ten seconds with AutoSave on, then answered "Don't save": the window closes
// and the file keeps its bytes.
TEST(WindowSession, DontSaveWithAutoSaveOnLeavesTheFile) {
    for (const bool dialog_program : {true, false}) {
        SCOPED_TRACE(dialog_program ? "the dialog program asks" : "the window asks");
        const std::optional<ImVec2> dont_save = dont_save_point();
        ASSERT_TRUE(dont_save) << "no Don't save button in headless frames";
        PlainDocumentSession session("voru-dont-save");
        const StandInDialogs dialogs(session.folder.path);
        std::vector<std::string> environment;
        if (dialog_program) environment.push_back(dialogs.path_variable());
        ASSERT_NO_FATAL_FAILURE(session.start(environment, kAutoSaveOn));
        const std::vector<std::uint8_t> original = bytes_of(session.document);
        ASSERT_NO_FATAL_FAILURE(session.type("x"));
        ASSERT_TRUE(session.wait_until("the unsaved edit with AutoSave on", [](const WindowState& s) {
            return s["unsaved"] == "1" && s["autosave"] == "1";
        }));
        session.send_close_message();
        if (dialog_program) {
            ASSERT_TRUE(dialogs.shown(1)) << "no question about the unsaved changes";
            EXPECT_TRUE(dialogs.arguments(1).contains("Save the changes to plain.docx?")) << dialogs.arguments(1);
        } else {
            ASSERT_TRUE(session.wait_until("the question", [](const WindowState& s) { return s["question"] == "1"; }));
        }
        // The user thinks it over, far longer than AutoSave's wait.
        std::this_thread::sleep_for(10s);
        EXPECT_EQ(bytes_of(session.document), original) << "written while the question was up";
        if (dialog_program)
            dialogs.answer(1, "1\nDon't save\n");
        else
            ASSERT_NO_FATAL_FAILURE(session.click(*dont_save));
        const std::optional<int> status = session.program.wait();
        ASSERT_TRUE(status) << "the window did not close";
        EXPECT_EQ(*status, 0);
        EXPECT_EQ(bytes_of(session.document), original) << "written after Don't save";
    }
}

std::string lower(std::string text) {
    std::ranges::transform(text, text.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// Ctrl+F opens Find with the keyboard in its field: the word typed goes there, Enter
// selects a match, and the document stays as it was.
TEST(WindowSession, FindTakesTheKeyboard) {
    PlainDocumentSession session("voru-find-keyboard");
    ASSERT_NO_FATAL_FAILURE(session.start());
    const std::vector<std::uint8_t> original = bytes_of(session.document);
    const WindowState before = session.state();
    ASSERT_NO_FATAL_FAILURE(session.tap(XK_f, XK_Control_L));
    ASSERT_TRUE(session.wait_until("Find's field with the keyboard", [](const WindowState& s) {
        return s["pane"] == "Find" && s["text_field"].starts_with("##side-pane");
    }));
    ASSERT_NO_FATAL_FAILURE(session.type("paragraph"));
    ASSERT_NO_FATAL_FAILURE(session.tap(XK_Return));
    const auto found =
        session.wait_until("the match selected", [](const WindowState& s) { return lower(s["selection"]) == "paragraph"; });
    ASSERT_TRUE(found);
    EXPECT_EQ((*found)["revision"], before["revision"]);
    EXPECT_EQ((*found)["unsaved"], "0");
    EXPECT_EQ((*found)["title"], PlainDocumentSession::kTitle);
    ASSERT_NO_FATAL_FAILURE(session.close());
    EXPECT_EQ(bytes_of(session.document), original);
}

// A template opened in the window gives a new, unnamed document based on it: Ctrl+S asks
// where to save it, starting in the home folder (there is no Documents folder), and the
// template stays as it was.
TEST(WindowSession, TemplateOpensAsANewDocument) {
    WindowSession session("voru-template-opens");
    const StandInDialogs dialogs(session.folder.path);
    const fs::path report = session.folder.path / "Report.dotx";
    {
        const Editor source = test::fixture_editor("plain.docx");
        const auto bytes = template_bytes(source.document());
        ASSERT_TRUE(bytes) << bytes.error();
        std::ofstream(report, std::ios::binary).write(reinterpret_cast<const char*>(bytes->data()),
                                                      static_cast<std::streamsize>(bytes->size()));
    }
    const std::vector<std::uint8_t> template_file = bytes_of(report);
    ASSERT_NO_FATAL_FAILURE(
        session.start({report.string()}, "Document1.docx · Vorlan Voru", {dialogs.path_variable()}, kAutoSaveOn));
    const WindowState opened = session.state();
    EXPECT_EQ(opened["document"], "Document1.docx");
    EXPECT_EQ(opened["path"], "");

    ASSERT_NO_FATAL_FAILURE(session.type("x"));
    // The frame that takes Ctrl+S waits on the save dialog: the key is sent without waiting.
    ASSERT_NO_FATAL_FAILURE(session.send_tap(XK_s, XK_Control_L));
    ASSERT_TRUE(dialogs.shown(1)) << "Ctrl+S asked for no name";
    const std::string asked = dialogs.arguments(1);
    EXPECT_TRUE(asked.contains("--save")) << asked;
    EXPECT_TRUE(asked.contains("--filename=" + (session.folder.path / "Document1.docx").string())) << asked;
    const fs::path saved = session.folder.path / "Saved.docx";
    dialogs.answer(1, "0\n" + saved.string() + "\n");
    ASSERT_TRUE(session.wait_until("the saved document", [&](const WindowState& s) { return s["path"] == saved.string(); }));

    EXPECT_EQ(bytes_of(report), template_file);
    auto package = docx::Package::from_bytes(bytes_of(saved));
    ASSERT_TRUE(package);
    const auto types = package->read_part_text("[Content_Types].xml");
    ASSERT_TRUE(types);
    EXPECT_TRUE(types->contains("wordprocessingml.document.main+xml")) << *types;
    EXPECT_FALSE(types->contains("template")) << *types;
    EXPECT_TRUE(paragraph_texts(saved).at(0).starts_with("x"));
}

}  // namespace
}  // namespace voru
