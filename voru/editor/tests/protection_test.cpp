/*
 * Checks how an enforced document protection setting gates the editing commands, and how the
 * compatibility mode setting is rewritten. Each test builds an editor from paragraph XML and a
 * settings fragment, runs commands on it, and then reads back the settings text, the revision, the
 * undo stack or the status message. Settings are compared as raw XML text, so attribute order and
 * spacing count.
 */
#include "voru/editor/core/protection.hpp"

#include "docx/package/revision_settings.hpp"
#include "docx/package/settings.hpp"
#include "voru/editor/review/change_review.hpp"
#include "voru/editor/review/comment_commands.hpp"
#include "voru/editor/pages/section_commands.hpp"
#include "voru/editor/tests/editor_test_support.hpp"

#include <gtest/gtest.h>

namespace voru {
namespace {

using test::editor_of;
using test::para;

// The exact element an upgrade must leave in the settings, compared character by character.
constexpr std::string_view kMode15 =
    R"(<w:compatSetting w:name="compatibilityMode" w:uri="http://schemas.microsoft.com/office/word" w:val="15"/>)";

std::string settings_of(const Editor& editor) { return docx::settings_text(editor.document().package); }

// Restriction applies only while enforcement is on: "on", "1" and "true" enforce, while "0",
// "false" or a missing attribute leave the document open whatever the edit value says. Enforcement
// with a missing or unknown edit value falls back to ReadOnly, the strictest reading, so a
// restriction the editor cannot interpret is not ignored.
TEST(Protection, RestrictionsAndTheCommandsTheyAdmit) {
    struct Case {
        std::string_view settings;
        docx::DocumentProtection enforced;
        // The first four flags say whether that kind of edit is admitted; edit_refusal yields a
        // value when it refuses, hence the negation in the checks below. The last says whether
        // tracking is forced, which holds only for the trackedChanges row: there text edits pass,
        // but untracked ones and reviewing do not.
        bool text, untracked, comment, review, forced;
    };
    using enum docx::DocumentProtection;
    const Case cases[] = {
        {"", None, true, true, true, true, false},
        {R"(<w:documentProtection w:edit="comments" w:enforcement="on"/>)", Comments, false, false, true, false, false},
        {R"(<w:documentProtection w:edit="comments" w:enforcement="0"/>)", None, true, true, true, true, false},
        {R"(<w:documentProtection w:edit="comments" w:enforcement="false"/>)", None, true, true, true, true, false},
        {R"(<w:documentProtection w:edit="readOnly"/>)", None, true, true, true, true, false},
        {R"(<w:documentProtection w:enforcement="1"/>)", ReadOnly, false, false, false, false, false},
        {R"(<w:documentProtection w:edit="forms" w:enforcement="true"/>)", Forms, false, false, false, false, false},
        {R"(<w:documentProtection w:edit="somethingNew" w:enforcement="1"/>)", ReadOnly, false, false, false, false,
         false},
        {R"(<w:documentProtection w:edit="trackedChanges" w:enforcement="1"/>)", TrackedChanges, true, false, true,
         false, true},
    };
    for (const Case& c : cases) {
        // Names the failing row by its settings fragment, as all rows share the same expectations.
        SCOPED_TRACE(c.settings);
        const Editor editor = editor_of(para("a"), c.settings);
        EXPECT_EQ(editor.enforced_protection(), c.enforced);
        EXPECT_EQ(!edit_refusal(editor, EditKind::Text), c.text);
        EXPECT_EQ(!edit_refusal(editor, EditKind::Untracked), c.untracked);
        EXPECT_EQ(!edit_refusal(editor, EditKind::Comment), c.comment);
        EXPECT_EQ(!edit_refusal(editor, EditKind::Review), c.review);
        EXPECT_EQ(tracking_forced(editor), c.forced);
    }
}

// Walks one editor through restricting, a refused toggle, lifting and an accepted toggle; each
// step relies on the state the previous one left.
TEST(Protection, TrackedChangesOnlyForcesTrackingUntilLifted) {
    Editor editor = editor_of(para("a"), "");
    set_document_protection(editor, docx::DocumentProtection::TrackedChanges);
    const std::string settings = settings_of(editor);
    EXPECT_NE(settings.find(R"(<w:documentProtection w:edit="trackedChanges" w:enforcement="1"/>)"), std::string::npos);
    EXPECT_NE(settings.find("<w:trackRevisions/>"), std::string::npos);
    EXPECT_TRUE(editor.tracking());
    EXPECT_TRUE(editor.unsaved_parts());
    // Protection is a settings change: it marks parts as unsaved but cannot be undone.
    EXPECT_TRUE(editor.undo_stack().empty());

    // A refused toggle must leave no trace except the status message, so the settings and revision
    // are captured first and compared after.
    const std::uint64_t revision = editor.revision();
    toggle_track_changes(editor);
    EXPECT_EQ(editor.status_message(), "Track changes stays on while editing is restricted to tracked changes.");
    EXPECT_EQ(settings_of(editor), settings);
    EXPECT_EQ(editor.revision(), revision);

    // Lifting removes the protection element but leaves trackRevisions in the settings, so
    // tracking stays on until it is toggled off.
    set_document_protection(editor, docx::DocumentProtection::None);
    EXPECT_EQ(editor.enforced_protection(), docx::DocumentProtection::None);
    EXPECT_TRUE(docx::track_revisions(editor.document().package));
    EXPECT_EQ(settings_of(editor).find("documentProtection"), std::string::npos);

    toggle_track_changes(editor);
    EXPECT_FALSE(editor.tracking());
    EXPECT_FALSE(docx::track_revisions(editor.document().package));
    EXPECT_TRUE(editor.undo_stack().empty());
}

// Runs a batch of commands against a read-only document and checks the outcome once at the end. A
// command that misses the check would show as changed XML, an undo entry, unsaved parts or a
// revision above 0.
TEST(Protection, EveryEditingCommandChecksTheRestriction) {
    const std::string body = para("a") + para("b");
    Editor editor = editor_of(body, R"(<w:documentProtection w:edit="readOnly" w:enforcement="1"/>)");
    const std::string before_body = editor.document().body.to_xml();
    const std::string before_settings = settings_of(editor);

    set_line_numbering(editor, LineNumbering{});
    toggle_suppress_line_numbers(editor);
    remove_header_footer_reference(editor, false, docx::HeaderFooterKind::Default);
    // This command also hands its refusal back as an error, with the same text as the status
    // message.
    EXPECT_EQ(ensure_header_footer(editor, false, docx::HeaderFooterKind::Default).error(), kEditingRestricted);
    delete_comment(editor, "0");
    resolve_changes(editor, ChangeSelector{}, true);
    resolve_change_in_paragraph(editor, false);
    toggle_track_changes(editor);
    upgrade_compatibility_mode(editor);
    // The selection reaches from the first paragraph into the second, so the alignment command has
    // text to act on and only the restriction holds it back.
    editor.select_exactly(Selection{test::body_place(0, 0), test::body_place(1, 1)});
    editor.set_alignment(static_cast<std::uint8_t>(docx::ParagraphAlignment::Center));

    EXPECT_EQ(editor.status_message(), kEditingRestricted);
    EXPECT_EQ(editor.document().body.to_xml(), before_body);
    EXPECT_EQ(settings_of(editor), before_settings);
    EXPECT_TRUE(editor.undo_stack().empty());
    EXPECT_FALSE(editor.unsaved_parts());
    EXPECT_EQ(editor.revision(), 0u);

    // The restriction is read for every command: lifting it lets them run again.
    set_document_protection(editor, docx::DocumentProtection::None);
    set_line_numbering(editor, LineNumbering{});
    EXPECT_EQ(editor.undo_stack().size(), 1u);
}

// Upgrading must put mode 15 in the compat element, and the result must survive saving and
// reopening.
TEST(Protection, CompatibilityModeIsWrittenAndReadBack) {
    const std::string mode(kMode15);
    // Pins the literal's length, so a stray change to its spacing fails here before the rows
    // below.
    EXPECT_EQ(mode.size(), 105u);
    const std::string other = R"(<w:compatSetting w:name="overrideTableStyleFontSizeAndJustification" )"
                              R"(w:uri="http://schemas.microsoft.com/office/word" w:val="1"/>)";
    const std::string mode14 =
        R"(<w:compatSetting w:name="compatibilityMode" w:uri="http://schemas.microsoft.com/office/word" w:val="14"/>)";
    struct Case {
        std::string settings;
        std::string compat;
    };
    // A missing or empty compat element gains the setting. An existing mode is replaced where it
    // stands, with its neighbours and their order kept, and without one the new setting goes last.
    // The final row has its attributes in the other order and a separate closing tag, so the old
    // element must be recognised by its name and replaced whole.
    const Case cases[] = {
        {"", "<w:compat>" + mode + "</w:compat>"},
        {"<w:compat/>", "<w:compat>" + mode + "</w:compat>"},
        {"<w:compat><w:useFELayout/>" + mode14 + other + "</w:compat>",
         "<w:compat><w:useFELayout/>" + mode + other + "</w:compat>"},
        {"<w:compat>" + other + "</w:compat>", "<w:compat>" + other + mode + "</w:compat>"},
        {R"(<w:compat><w:compatSetting w:uri="http://schemas.microsoft.com/office/word" w:name="compatibilityMode" )"
         R"(w:val="12"></w:compatSetting>)" +
             other + "</w:compat>",
         "<w:compat>" + mode + other + "</w:compat>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.settings);
        Editor editor = editor_of(para("a"), c.settings);
        upgrade_compatibility_mode(editor);
        EXPECT_TRUE(editor.unsaved_parts());
        // The upgrade counts as one revision yet adds no undo entry.
        EXPECT_EQ(editor.revision(), 1u);
        EXPECT_TRUE(editor.undo_stack().empty());
        // Reading the setting from a reopened copy shows that it reached the saved bytes and not
        // just the package in memory.
        auto saved = editor.save_to_bytes();
        ASSERT_TRUE(saved);
        auto reopened = Editor::open(std::vector<std::uint8_t>(**saved), std::nullopt, "again");
        ASSERT_TRUE(reopened);
        EXPECT_EQ(docx::setting_element(reopened->document().package, "w:compat"), c.compat);
    }
}

}  // namespace
}  // namespace voru
