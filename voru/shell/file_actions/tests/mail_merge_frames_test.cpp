// The Mail merge pane through the App's frames: what it asks of the shell is done in the
// frame it asks, and the merged letters open as a new document once the user allows it,
// with no panel left behind.

#include "docx/merge/merge_markup.hpp"
#include "voru/editor/tests/editor_test_support.hpp"
#include "voru/mailmerge/merge_markup_insertion.hpp"
#include "voru/commands/command_registry.hpp"
#include "voru/mailmerge/recipient_list.hpp"
#include "voru/shell/app/action_support.hpp"
#include "voru/shell/tests/app_frames.hpp"
#include "voru/shell/tests/pointer_search.hpp"
#include "voru/shell/tests/question_button.hpp"
#include "voru/shell/tests/temp_folder.hpp"

#include <fstream>
#include <gtest/gtest.h>
#include <imgui_internal.h>
#include <string>
#include <vector>

namespace voru {
namespace {

using test::Frames;

// "Dear «First Name»," with two recipients: an edited, unsaved letter.
Editor letter() {
    Editor editor = test::editor_of(test::para("Dear ,"));
    editor.rename_document("Letter.docx");
    editor.set_caret(test::body_place(0, 5), false);
    insert_merge_markup(editor, docx::merge_field_xml("First Name"));
    set_recipients_from_text(editor, "First Name\nAnn\nBen\n");
    editor.clear_status();
    return editor;
}

ImGuiWindow* side_pane_window() { return ImGui::FindWindowByName("##side-pane"); }

// Scrolls the Mail merge pane to its foot with the wheel and clicks "Edit individual
// documents" there.
void edit_individual_documents(Frames& frames) {
    ImGuiIO& io = frames.context.io();
    frames.frame();
    frames.frame();
    ImGuiWindow* pane = side_pane_window();
    ASSERT_TRUE(pane && pane->Active);
    io.MousePos = {pane->Pos.x + pane->Size.x / 2, pane->Pos.y + pane->Size.y / 2};
    for (int i = 0; i < 40 && (i < 2 || pane->Scroll.y < pane->ScrollMax.y); ++i) {
        io.MouseWheel = -5;
        frames.frame();
    }
    const ImGuiID button = ImHashStr("Edit individual documents", 0, pane->ID);
    const std::optional<ImVec2> at =
        test::point_hovering(frames, button, {pane->Pos.x + 40, pane->Pos.y + pane->Size.y - 4}, {0, -4},
                             static_cast<int>(pane->Size.y / 4));
    ASSERT_TRUE(at) << "no \"Edit individual documents\" in view";
    test::click_here(frames);
}

// The panels drawn: the top panel, the pages and the side pane showing the top of its
// body, its header (title and close button) in view.
void expect_side_pane_header_in_view(Frames& frames) {
    for (int i = 0; i < 3; ++i) frames.frame();
    for (const ImGuiWindow* window : ImGui::GetCurrentContext()->Windows) {
        if (!window->Active || window->ParentWindow) continue;
        const std::string_view name = window->Name;
        if (name == "##top-panel" || name == "##central-area" || name.starts_with("Debug##")) continue;
        ASSERT_EQ(name, "##side-pane") << "a panel of its own";
        EXPECT_FLOAT_EQ(window->Scroll.y, 0) << "the header is out of view";
    }
}

// "Open a CSV file" reads the chosen list in the very frame the click on it ends: with the
// chrome shown, and while read mode or focus mode hides it and draws no ribbon.
TEST(MailMergeFrames, ThePanesListFileIsReadInTheFrameItIsAskedFor) {
    struct Mode {
        const char* name;
        bool read_mode;
        bool focus_mode;
    };
    const Mode modes[] = {{"chrome shown", false, false}, {"read mode", true, false}, {"focus mode", false, true}};
    for (const Mode& m : modes) {
        SCOPED_TRACE(m.name);
        test::TempFolder folder;
        const std::filesystem::path list = folder.path() / "people.csv";
        std::ofstream(list) << "First Name,City\nAda,Leeds\nBo,York\n";
        Frames frames;
        frames.dialogs->replies = {list.string()};
        frames.app.editor.emplace(test::editor_of(test::para("Dear ,")));
        document_view(frames.app).read_mode = m.read_mode;
        document_view(frames.app).focus_mode = m.focus_mode;
        frames.app.side_pane = PaneKind::MailMerge;
        frames.frame();
        const ImGuiWindow* pane = side_pane_window();
        ASSERT_TRUE(pane && pane->Active);
        // The button is on the row of "Use this list", right of it.
        const std::optional<ImVec2> row = test::point_hovering(frames, ImHashStr("Use this list", 0, pane->ID),
                                                               {pane->Pos.x + 16, pane->Pos.y + 40}, {0, 4},
                                                               static_cast<int>(pane->Size.y / 4));
        ASSERT_TRUE(row) << "no \"Use this list\" in view";
        ASSERT_TRUE(test::point_hovering(frames, ImHashStr("Open a CSV file", 0, pane->ID), *row, {6, 0},
                                         static_cast<int>(pane->Size.x / 6)))
            << "no \"Open a CSV file\" in view";
        ImGuiIO& io = frames.context.io();
        io.MouseDown[0] = true;
        frames.frame();
        EXPECT_TRUE(frames.dialogs->shown.empty()) << "asked before the click ended";
        io.MouseDown[0] = false;
        frames.frame();
        ASSERT_EQ(frames.dialogs->shown.size(), 1U);
        EXPECT_EQ(frames.dialogs->shown[0].filter.name, "Comma separated values");
        ASSERT_TRUE(frames.app.editor->mail_merge().recipients) << "not read in the frame of the click";
        EXPECT_EQ(frames.app.editor->mail_merge().recipients->rows.size(), 2U);
        EXPECT_TRUE(frames.app.requests.empty());
        EXPECT_EQ(document_view(frames.app).read_mode, m.read_mode);
        EXPECT_EQ(frames.app.side_pane, PaneKind::MailMerge);
    }
}

// "Finish and merge" shows the Mail merge pane at its last step, with the button that
// merges the letters in view without scrolling: from a closed pane, and from the pane open
// at its top. Then the pane is the user's to scroll again.
TEST(MailMergeFrames, FinishAndMergeShowsTheFinishStep) {
    for (const bool open_before : {false, true}) {
        SCOPED_TRACE(open_before);
        Frames frames;
        frames.app.editor.emplace(letter());
        if (open_before) {
            frames.app.side_pane = PaneKind::MailMerge;
            frames.frame();
            frames.frame();
        }
        ASSERT_TRUE(run_command(app_command_target(frames.app, frames.context), "mailings.finish"));
        for (int i = 0; i < 3; ++i) frames.frame();
        ASSERT_EQ(frames.app.side_pane, PaneKind::MailMerge);
        const ImGuiWindow* pane = side_pane_window();
        ASSERT_TRUE(pane && pane->Active);
        EXPECT_GT(pane->Scroll.y, 0);
        EXPECT_FALSE(frames.app.pane_section);
        const ImGuiID button = ImHashStr("Edit individual documents", 0, pane->ID);
        EXPECT_TRUE(test::point_hovering(frames, button, {pane->Pos.x + 40, pane->Pos.y + pane->Size.y - 4}, {0, -4},
                                         static_cast<int>(pane->Size.y / 4)))
            << "\"Edit individual documents\" is out of view";
    }
}

struct Answer {
    const char* name;
    bool in_window;  // no dialog program: the question is asked in the window
    const char* answer;
    bool merged_opens;
};

// The letter has unsaved changes: the merged letters wait for the question, whether a
// dialog or the window asks it, and open once it is answered "Don't save"; "Cancel"
// keeps the letter and drops them. The pane was scrolled to its foot for the button:
// for the merged letters, and for another pane, it shows its top with its header.
TEST(MailMergeFrames, MergedLettersOpenOnceTheUnsavedQuestionIsAnswered) {
    const Answer answers[] = {
        {"dialog, Don't save", false, "Don't save", true},
        {"dialog, Cancel", false, "Cancel", false},
        {"window, Don't save", true, "Don't save", true},
        {"window, Cancel", true, "Cancel", false},
    };
    for (const Answer& a : answers) {
        SCOPED_TRACE(a.name);
        Frames frames;
        if (a.in_window)
            test::ask_inside_the_window(frames);
        else
            frames.dialogs->replies = {std::string(a.answer)};
        frames.app.editor.emplace(letter());
        frames.app.side_pane = PaneKind::MailMerge;
        ASSERT_NO_FATAL_FAILURE(edit_individual_documents(frames));
        frames.frame();
        if (a.in_window) {
            ASSERT_TRUE(frames.app.unsaved_question);
            EXPECT_EQ(frames.app.editor->display_name(), "Letter.docx") << "nothing opens before the answer";
            ASSERT_TRUE(test::answer_inside_the_window(frames, a.answer)) << "no question in the window";
            EXPECT_FALSE(frames.app.unsaved_question);
        }
        EXPECT_EQ(frames.app.editor->display_name(), a.merged_opens ? "Letters.docx" : "Letter.docx");
        EXPECT_FALSE((frames.app.requests.holds<OpenMadeDocument>()));
        if (a.merged_opens)
            EXPECT_EQ(test::texts(*frames.app.editor), (std::vector<std::string>{"Dear Ann,", "Dear Ben,"}));
        if (!a.merged_opens) {
            ASSERT_GT(side_pane_window()->Scroll.y, 0);
            frames.app.requests.push(PaneKind::Styles);
        }
        ASSERT_NO_FATAL_FAILURE(expect_side_pane_header_in_view(frames));
    }
}

}  // namespace
}  // namespace voru
