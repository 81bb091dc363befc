/*
 * Drives the Mail merge, Envelopes and Labels panes through headless ImGui frames, from pasted
 * list to finished document. A test fills in the pane's state directly, presses buttons by their
 * id, and then reads the outcome from the editor, its status message or the requests. A list has
 * to be taken over with "Use this list" before the steps that depend on recipients. Documents that
 * the panes make are taken out of the requests, opened again and searched as XML, while the letter
 * in the editor is compared with its earlier text.
 */
#include "docx/document/document.hpp"
#include "docx/merge/merge_markup.hpp"
#include "docx/tests/text_counting.hpp"
#include "platform/headless_gui.hpp"
#include "voru/editor/tests/editor_test_support.hpp"
#include "voru/mailmerge/merge_markup_insertion.hpp"
#include "voru/panes/mailmerge/merge_pane_state.hpp"
#include "voru/panes/task_pane.hpp"
#include "voru/panes/tests/saved_package_check.hpp"

#include <functional>
#include <gtest/gtest.h>
#include <imgui.h>
#include <imgui_internal.h>
#include <optional>
#include <string>

namespace voru {
namespace {

using docx::test::occurrences;
using test::body_place;
using test::para;

// The rows are out of first-name order so that sorting shows, each city occurs once so that it
// identifies its recipient, and the last state is in lower case to test matching without regard to
// case.
constexpr std::string_view kList =
    "First Name,Last Name,Address 1,City,State\n"
    "Jane,Smith,1 High St,Perth,WA\n"
    "Bob,Jones,2 Low Rd,Hobart,TAS\n"
    "Ann,Lee,3 Mid Way,Darwin,wa\n";

// The Mail merge pane in frames without a window, tall enough that every section is in
// view. Controls are pressed by their id, as a click or a key would press them.
class MailMergePane : public ::testing::Test {
protected:
    // Markup is inserted at the caret, so it starts at a known place, the beginning of the only
    // paragraph.
    MailMergePane() { editor.set_caret(body_place(0, 0), false); }

    // One frame; `before` runs in the pane's window before the body is drawn.
    void frame(const std::function<void()>& before = {}) {
        platform::run_headless_frame(
            gui, {.screen_max = {400, 4000}}, [&](platform::GuiContext&, const platform::FrameRegion&) {
                ImGui::SetNextWindowPos({0, 0});
                ImGui::SetNextWindowSize({360, 4000});
                ImGui::Begin("pane", nullptr, ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoSavedSettings);
                if (before) before();
                // Built anew in each frame, so a test changes panes by assigning to `shown`
                // between frames.
                PaneContext pane{.kind = shown,
                                 .editor = editor,
                                 .view = view,
                                 .requests = requests,
                                 .states = states,
                                 .layout = layout};
                task_pane_ui(pane);
                ImGui::End();
            });
    }
    // Takes two frames: ImGui keeps the activation asked for in the first and hands it to the
    // control in the second. The id is computed inside the pane's window because it depends on the
    // window's id stack. A control that is not drawn simply does not react, and the press itself
    // reports no failure.
    void press(const std::function<ImGuiID()>& id_of) {
        frame([&] { ImGui::ActivateItem(id_of()); });
        frame();
    }
    void press(const char* label) {
        press([&] { return ImGui::GetID(label); });
    }
    // A button of a row drawn under PushID(index).
    void press_in_row(int index, const char* label) {
        // The index has to be on the id stack while the label is hashed, or the id would differ
        // from that of the button in the row.
        press([&] {
            ImGui::PushID(index);
            const ImGuiID id = ImGui::GetID(label);
            ImGui::PopID();
            return id;
        });
    }
    std::string letter() const { return editor.document().body.to_xml(); }
    std::string shown_text() const {
        std::string text;
        for (const std::string& paragraph : test::texts(editor)) text.append(paragraph).append("\n");
        return text;
    }

    // The document the pane last asked the shell to open, once taken from the requests.
    bool take_made_document() {
        // Taking removes the request, so a later call cannot return the same document again. When
        // there is none, the document of an earlier press is cleared as well.
        std::optional<UiRequest> request = requests.take_first<OpenMadeDocument>();
        made = request ? std::optional(std::get<OpenMadeDocument>(std::move(*request))) : std::nullopt;
        return made.has_value();
    }

    platform::GuiContext gui;
    PaneKind shown = PaneKind::MailMerge;
    // The caret offset 5 lies between the space and the comma.
    Editor editor = test::editor_of(para("Dear ,"));
    UiRequests requests;
    ViewSettings view;
    PaneStates states;
    // The very object the panes work on, so assigning to it stands for typing. It refers into the
    // member above and therefore has to be declared after it.
    MergePaneState& state = states.of<MergePaneState>();
    // Uses the text system of the GUI context, which must be constructed earlier and so stands
    // first among the members.
    LayoutSession layout{gui.text()};
    std::optional<OpenMadeDocument> made;
};

TEST_F(MailMergePane, FromAPastedListToOneSectionPerTickedRecipient) {
    frame();
    press("Insert address block");
    EXPECT_EQ(occurrences(letter(), "ADDRESSBLOCK"), 0u) << "without a list only the Recipients section shows";

    // The pasted text is still empty here, which is reported as a list without headings.
    press("Use this list");
    EXPECT_EQ(editor.status_message(), "This file has no column headings.");

    state.pasted_list = kList;
    press("Use this list");
    ASSERT_TRUE(editor.mail_merge().recipients);
    EXPECT_EQ(editor.mail_merge().recipients->rows.size(), 3u);

    press("Insert address block");
    press("Insert greeting line");
    press_in_row(3, "City");  // the merge field button of the fourth heading
    EXPECT_EQ(occurrences(letter(), "ADDRESSBLOCK"), 1u);
    EXPECT_EQ(occurrences(letter(), "GREETINGLINE"), 1u);
    EXPECT_EQ(occurrences(letter(), "MERGEFIELD City"), 1u);

    press("Check for errors");
    // An empty list and not an empty optional: the check has run and every name has a column.
    EXPECT_EQ(state.check_result, std::vector<std::string>{});

    // Recipient 2 in the preview, then the letter back as it was.
    const std::string before_preview = letter();
    press("Preview results");
    // The letter's own body is kept only while the preview is on; its presence is how the test
    // tells the two states apart.
    ASSERT_TRUE(editor.mail_merge().kept_letter_body);
    press("##next");
    // Rows count from 0, so the second recipient, Bob, is row 1.
    EXPECT_EQ(editor.mail_merge().previewed_row, 1u);
    EXPECT_NE(shown_text().find("Bob Jones"), std::string::npos) << shown_text();
    EXPECT_NE(shown_text().find("Hobart"), std::string::npos) << shown_text();
    // The same button ends the preview, and the XML must then match the earlier text exactly, with
    // the merge fields back in place.
    press("Preview results");
    EXPECT_FALSE(editor.mail_merge().kept_letter_body);
    EXPECT_EQ(letter(), before_preview);

    // Only the recipients in WA take part.
    press("Edit recipient list");
    // The heading is in another case and the value has spaces around it, yet both "WA" and "wa"
    // match: Jane and Ann are ticked, Bob is not.
    state.filter_column = "state";
    state.filter_value = " WA ";
    press("Filter");
    EXPECT_EQ(editor.mail_merge().recipients->ticks, (std::vector<bool>{true, false, true}));

    press("Edit individual documents");
    ASSERT_TRUE(take_made_document()) << editor.status_message().value_or("");
    EXPECT_EQ(made->name, "Letters.docx");
    auto merged = docx::Document::open(made->bytes);
    ASSERT_TRUE(merged);
    const std::string text = merged->body.to_xml();
    // Jane and Ann are ticked, hence two sections; the cities below confirm which two.
    EXPECT_EQ(occurrences(text, "<w:sectPr"), 2u) << "one section per ticked recipient";
    EXPECT_NE(text.find("Perth"), std::string::npos);
    EXPECT_NE(text.find("Darwin"), std::string::npos);
    EXPECT_EQ(text.find("Hobart"), std::string::npos);
    EXPECT_EQ(letter(), before_preview) << "the open letter is not changed";
}

// Envelopes and labels are new documents: of the typed addresses, or, once the letter
// has a list and each recipient is on, one envelope per recipient and a sheet whose
// labels take the recipients in turn. The open letter is not changed.
TEST_F(MailMergePane, EnvelopesAndLabelsAreNewDocumentsOfTypedOrMergedAddresses) {
    const std::string before = letter();
    // Without a list the flag has nothing to take addresses from: the typed ones count.
    state.each_recipient = true;
    state.delivery_address = "Ms Kim Park\n9 Far St";
    state.return_address = "Sender";
    shown = PaneKind::Envelopes;
    frame();
    press("Make the envelope");
    ASSERT_TRUE(take_made_document()) << editor.status_message().value_or("");
    EXPECT_EQ(made->name, "Envelope.docx");
    auto envelope = test::check_saved_package(made->bytes);
    ASSERT_TRUE(envelope);
    // The delivery address has two lines and gives both frames; the one-line return address adds
    // none.
    EXPECT_EQ(occurrences(envelope->body.to_xml(), "<w:framePr "), 2u) << "a framed paragraph per delivery line";
    EXPECT_NE(envelope->body.to_xml().find("9 Far St"), std::string::npos);

    // The list is loaded in the Mail merge pane, so the test goes back there first. The flag for
    // each recipient is still on from above, and the same button now makes three envelopes.
    shown = PaneKind::MailMerge;
    state.pasted_list = kList;
    frame();
    press("Use this list");
    shown = PaneKind::Envelopes;
    frame();
    press("Make the envelope");
    ASSERT_TRUE(take_made_document()) << editor.status_message().value_or("");
    envelope = test::check_saved_package(made->bytes);
    ASSERT_TRUE(envelope);
    std::string text = envelope->body.to_xml();
    EXPECT_EQ(occurrences(text, "<w:sectPr"), 3u) << "an envelope per recipient";
    // With a list present the typed delivery address is no longer used.
    EXPECT_EQ(text.find("9 Far St"), std::string::npos);
    for (const char* city : {"Perth", "Hobart", "Darwin"}) EXPECT_NE(text.find(city), std::string::npos) << city;

    shown = PaneKind::Labels;
    frame();
    press("Make the labels");
    ASSERT_TRUE(take_made_document()) << editor.status_message().value_or("");
    EXPECT_EQ(made->name, "Labels.docx");
    const auto labels = test::check_saved_package(made->bytes);
    ASSERT_TRUE(labels);
    text = labels->body.to_xml();
    EXPECT_EQ(occurrences(text, "<w:tbl>"), 1u) << "one sheet holds the three recipients";
    // A count of exactly one shows that the labels move from recipient to recipient and that the
    // labels left over repeat nobody.
    for (const char* city : {"Perth", "Hobart", "Darwin"}) EXPECT_EQ(occurrences(text, city), 1u) << city;
    EXPECT_EQ(letter(), before);
}

TEST_F(MailMergePane, RulesNeedTheirColumnAndWriteTheirFields) {
    state.pasted_list = kList;
    frame();
    press("Use this list");

    state.rule_kind = 0;  // If...Then...Else
    press("Insert rule");
    // The rule is refused before any markup is made, so the letter must hold no IF field.
    EXPECT_EQ(editor.status_message(), "Choose the field the rule reads.");
    EXPECT_EQ(occurrences(letter(), " IF "), 0u);

    state.rule_column = "State";
    state.rule_value = "WA";
    // The second text stays empty, which does not stop the rule from being inserted.
    state.rule_text_1 = "Local";
    press("Insert rule");
    EXPECT_EQ(occurrences(letter(), " IF \""), 1u);

    // This kind reads no field, so the column and value left from the IF rule play no part. The
    // space in the bookmark name becomes an underscore, while the prompt keeps it.
    state.rule_kind = 1;  // Ask: the bookmark text is its name and its prompt
    state.rule_text_1 = "Phone no";
    press("Insert rule");
    EXPECT_EQ(occurrences(letter(), "ASK Phone_no \"Phone no\""), 1u) << letter();
}

TEST_F(MailMergePane, CheckForErrorsListsTheNamesNoColumnFills) {
    editor.set_caret(body_place(0, 5), false);
    // The field goes in before there is a list, between "Dear " and the comma. The check looks at
    // the letter against the list loaded afterwards, which has no such column.
    insert_merge_markup(editor, docx::merge_field_xml("Phone"));
    state.pasted_list = kList;
    frame();
    press("Use this list");
    press("Check for errors");
    EXPECT_EQ(state.check_result, std::vector<std::string>{"Phone"});
}

TEST_F(MailMergePane, SortingAndFindingFollowTheChosenColumnAndText) {
    state.pasted_list = kList;
    frame();
    press("Use this list");
    press("Edit recipient list");

    press("A to Z");  // no column chosen: nothing happens
    EXPECT_EQ(editor.mail_merge().recipients->rows[0][0], "Jane");
    // Written unlike the heading "First Name" on purpose, since the column is found without regard
    // to case.
    state.sort_column = "first name";
    // Ticks are set directly, past the pane. Bob is row 1 before the sort and after it, so the
    // expected ticks read the same while Jane and Ann change places around him.
    test::EditorInternals::mail_merge(editor).recipients->ticks = {true, false, true};
    press("A to Z");
    const std::vector<std::string> first_names = {editor.mail_merge().recipients->rows[0][0],
                                                  editor.mail_merge().recipients->rows[1][0],
                                                  editor.mail_merge().recipients->rows[2][0]};
    EXPECT_EQ(first_names, (std::vector<std::string>{"Ann", "Bob", "Jane"}));
    EXPECT_EQ(editor.mail_merge().recipients->ticks, (std::vector<bool>{true, false, true})) << "Bob stays unticked";

    press("All");
    EXPECT_EQ(editor.mail_merge().recipients->ticks, (std::vector<bool>{true, true, true}));

    // Gives the preview something that differs from recipient to recipient, which the last check
    // of this test reads.
    insert_merge_markup(editor, docx::merge_field_xml("First Name"));
    press("Preview results");
    // One press of "Find": the row previewed before it, the text sought, the row previewed after
    // it and the status it leaves.
    struct Case {
        std::size_t previewed;
        std::string text;
        std::size_t found;
        std::optional<std::string> status;
    };
    // The rows are now Ann, Bob and Jane. "perth" stands in Jane's address, so the search is not
    // limited to names. A text that nobody has leaves the previewed row alone and is quoted
    // without its spaces.
    const Case cases[] = {
        {1, "ann", 0, std::nullopt},  // after the previewed row there is none: from the top again
        {1, "JONES", 1, std::nullopt},  // only the previewed row matches: found again
        {0, "perth", 2, std::nullopt},
        {2, "  nobody ", 2, "Nothing matches nobody."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        editor.preview_recipient(c.previewed);
        // Clears what an earlier case left, so that an empty status can only come from this press.
        editor.clear_status();
        state.find_text = c.text;
        press("Find");
        EXPECT_EQ(editor.mail_merge().previewed_row, c.found);
        EXPECT_EQ(editor.status_message(), c.status);
    }
    EXPECT_NE(shown_text().find("Jane"), std::string::npos) << "the preview shows the found recipient";
}

}  // namespace
}  // namespace voru
