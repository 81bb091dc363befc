// What a first-time user meets in the program's window: "Don't save" leaves the file as it
// was even with AutoSave on and the question left open for a while; Ctrl+F gives the
// search field the keyboard; keys typed into a pane's number field stay there; a template
// opens as a new document that asks where to save.

#include "docx/package/package.hpp"
#include "voru/ribbon/top_bar.hpp"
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

// The points of Layout > Page setup in a window of the program's size, found in headless
// frames over plain.docx: the Layout tab, the Page setup group's launcher, the pane's
// "Left" field and its "Apply" (enabled once Left holds 3), with the main part that one
// click in Left, Ctrl+A, "3", Enter and Apply write there.
struct PageSetupPoints {
    ImVec2 layout_tab, launcher, left, apply;
    std::string main_part;
};

std::optional<PageSetupPoints> page_setup_points() {
    constexpr int kEnter = 257;
    Frames frames;
    ImGuiIO& io = frames.context.io();
    io.KeyMap[ImGuiKey_Enter] = kEnter;
    io.KeyMap[ImGuiKey_A] = 'A';
    frames.app.editor.emplace(test::fixture_editor("plain.docx"));
    frames.frame();
    frames.frame();
    PageSetupPoints points;
    const ImGuiWindow* top = window_named("##top-panel");
    const ImGuiID tab = ImHashStr("##tab", 0, ImHashStr("Layout", 0, ImHashStr("top-bar", 0, top->ID)));
    // The tab headers stand in the top bar's row, under its margin of 4.
    const auto tab_point = point_hovering(frames, tab, {top->Pos.x + 4, top->Pos.y + 4 + kTopBarHeight / 2}, {6, 0}, 150);
    if (!tab_point) return std::nullopt;
    points.layout_tab = *tab_point;
    click_here(frames);
    frames.frame();
    const ImGuiWindow* strip = window_named("##top-panel/##ribbon-strip");
    const ImGuiID launcher = ImHashStr("##launcher", 0, ImHashStr("Page setup", 0, ImHashStr("launcher", 0, strip->ID)));
    // The launcher stands in the group's name band, under the group's two rows.
    const auto launcher_point = point_hovering(frames, launcher, {strip->Pos.x + 4, strip->Pos.y + 79}, {4, 0}, 150);
    if (!launcher_point) return std::nullopt;
    points.launcher = *launcher_point;
    click_here(frames);
    if (frames.app.side_pane != PaneKind::PageSetup) return std::nullopt;
    frames.frame();
    frames.frame();
    const ImGuiWindow* pane = window_named("##side-pane");
    const ImGuiID left = ImHashStr("##value", 0, ImHashStr("Left", 0, pane->ID));
    const auto left_point = point_hovering(frames, left, {pane->Pos.x + 150, pane->Pos.y + 40}, {0, 3}, 150);
    if (!left_point) return std::nullopt;
    points.left = *left_point;
    click_here(frames);
    frames.frame({'A'}, true);
    io.AddInputCharacter('3');
    frames.frame();
    frames.frame({kEnter});
    const auto apply_point = point_hovering(frames, ImHashStr("Apply", 0, pane->ID), {pane->Pos.x + 30, points.left.y},
                                            {0, 3}, 150);
    if (!apply_point) return std::nullopt;
    points.apply = *apply_point;
    click_here(frames);
    points.main_part = test::saved_main_part(*frames.app.editor);
    return points;
}

// AutoSave on, Layout > Page setup, one click in "Left", Ctrl+A, "3" and Enter: the keys stay
// in the field and the document is not touched, so AutoSave writes nothing. "Apply" then
// writes the new left margin, and AutoSave saves it: the file holds every paragraph as it
// was, with what the same steps write in headless frames.
TEST(WindowSession, TypingInAPaneFieldNeverEditsTheDocument) {
    const std::optional<PageSetupPoints> points = page_setup_points();
    ASSERT_TRUE(points) << "Layout > Page setup's points were not found in headless frames";
    PlainDocumentSession session("voru-pane-field-keys");
    ASSERT_NO_FATAL_FAILURE(session.start({}, kAutoSaveOn));
    const std::vector<std::string> paragraphs = paragraph_texts(session.document);
    const std::vector<std::uint8_t> original = bytes_of(session.document);
    ASSERT_NO_FATAL_FAILURE(session.click(points->layout_tab));
    ASSERT_NO_FATAL_FAILURE(session.click(points->launcher));
    ASSERT_TRUE(session.wait_until("the Page setup pane", [](const WindowState& s) { return s["pane"] == "Page setup"; }));
    const long long revision = session.state().number("revision");

    ASSERT_NO_FATAL_FAILURE(session.click(points->left));
    ASSERT_TRUE(session.wait_until("Left with the keyboard", [](const WindowState& s) {
        return s["text_field"].starts_with("##side-pane");
    }));
    ASSERT_NO_FATAL_FAILURE(session.tap(XK_a, XK_Control_L));
    ASSERT_NO_FATAL_FAILURE(session.type("3"));
    ASSERT_NO_FATAL_FAILURE(session.tap(XK_Return));
    const auto left = session.wait_until("Left let go", [](const WindowState& s) { return s["text_field"] == "none"; });
    ASSERT_TRUE(left);
    EXPECT_EQ(left->number("revision"), revision) << "the keys reached the document";
    EXPECT_EQ((*left)["unsaved"], "0");
    EXPECT_EQ(bytes_of(session.document), original);

    ASSERT_NO_FATAL_FAILURE(session.click(points->apply));
    ASSERT_TRUE(session.wait_for_edit(revision, "the margin applied"));
    ASSERT_TRUE(session.wait_until("AutoSave's save", [](const WindowState& s) { return s["unsaved"] == "0"; }));
    ASSERT_NO_FATAL_FAILURE(session.close());
    EXPECT_EQ(paragraph_texts(session.document), paragraphs);
    auto saved = Editor::open(bytes_of(session.document), session.document.string(), "plain.docx");
    ASSERT_TRUE(saved) << saved.error();
    EXPECT_EQ(docx::test::part_text(saved->document().package, kMainPart), points->main_part);
    EXPECT_TRUE(points->main_part.contains(R"(w:left="1701")")) << "no left margin of 3 cm";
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
