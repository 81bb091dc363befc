/*
 * Checks how recipient lists are loaded from text and from file bytes, and how a merge field is
 * inserted at the caret. The list tests watch the editor's merge state: a list that reads replaces
 * the rows, the field matches and the previewed row, and a refused one changes just the message.
 * The insertion test takes one editor through a missing caret, a preview that is on, a normal
 * insertion, an undo and a table cell. Its steps depend on each other, since each starts from the
 * state the one before left.
 */
#include "voru/mailmerge/merge_markup_insertion.hpp"
#include "voru/mailmerge/recipient_list.hpp"

#include "docx/body/run_helpers.hpp"
#include "docx/merge/merge_markup.hpp"
#include "voru/editor/tests/editor_test_support.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace voru {
namespace {

using test::body_place;
using test::bytes_of;
using test::editor_of;
using test::para;

TEST(MailMergeRecipients, AReadListReplacesTheListAndItsMatches) {
    Editor editor = editor_of(para("Letter"));
    editor.set_merge_document_type(docx::MergeDocumentType::Normal);
    // Row 4 and the Normal type are set beforehand, so that row 0 and the Letters type below can
    // be seen to come from loading the list.
    editor.preview_recipient(4);
    // The last row ends in an empty value and still counts as a recipient.
    set_recipients_from_text(editor, "First Name,Surname,E-mail\nJane,Smith,j@x.org\nBob,Jones,b@x.org\nAl,Li,\n");
    ASSERT_TRUE(editor.mail_merge().recipients);
    EXPECT_EQ(editor.mail_merge().recipients->rows.size(), 3u);
    EXPECT_EQ(editor.status_message(), "3 recipients.");
    // Three headings give two matches here: "E-mail" is matched to no field.
    EXPECT_EQ(editor.mail_merge().field_matches, (docx::FieldMatches{{1, "First Name"}, {2, "Surname"}}));
    EXPECT_EQ(editor.mail_merge().previewed_row, 0u);
    EXPECT_EQ(editor.mail_merge().document_type, docx::MergeDocumentType::Letters);

    // A list that does not read changes nothing but the message.
    set_recipients_from_text(editor, "Name\n\"open");
    EXPECT_EQ(editor.status_message(), "A quoted value in this file is never closed.");
    EXPECT_EQ(editor.mail_merge().recipients->rows.size(), 3u);
    EXPECT_EQ(editor.mail_merge().field_matches.size(), 2u);

    // A type already chosen is kept; loading moved the document to Letters above because it was
    // Normal.
    editor.set_merge_document_type(docx::MergeDocumentType::Directory);
    set_recipients_from_text(editor, "City\nPerth");
    EXPECT_EQ(editor.mail_merge().recipients->headings, std::vector<std::string>{"City"});
    // The old matches 1 and 2 are gone, so matches are replaced and not added to.
    EXPECT_EQ(editor.mail_merge().field_matches, (docx::FieldMatches{{6, "City"}}));
    EXPECT_EQ(editor.mail_merge().document_type, docx::MergeDocumentType::Directory);
}

TEST(MailMergeRecipients, FilesThatAreNoTextAreRefusedWithASentence) {
    Editor editor = editor_of(para("Letter"));
    // The length 6 is given because a string made from the literal alone would stop at the first
    // zero byte. In the second case "Name" and its line end take bytes 0 to 4 and "Jos" bytes 5 to
    // 7, so the bad byte is at index 8.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {std::string("PK\x03\x04\0\0", 6), "That file could not be read. It holds binary data, not text."},
        {"Name\nJos\xE9\n", "That file could not be read. It is not UTF-8 text (invalid utf-8 sequence of 1 bytes "
                            "from index 8)."},
    };
    for (const auto& [bytes, sentence] : cases) {
        set_recipients_from_file(editor, bytes_of(bytes));
        EXPECT_EQ(editor.status_message(), sentence);
        EXPECT_FALSE(editor.mail_merge().recipients);
    }
    // A byte order mark and CRLF line ends are accepted, and the value comes out without the
    // carriage return.
    set_recipients_from_file(editor, bytes_of("\xEF\xBB\xBFName\r\nJos\xC3\xA9\r\n"));
    ASSERT_TRUE(editor.mail_merge().recipients);
    EXPECT_EQ(editor.mail_merge().recipients->rows[0][0], "Jos\xC3\xA9");
}

TEST(MailMergeMarkup, InsertsAtTheCaretAsOneUndoStep) {
    Editor editor = editor_of(para("Dear ,") + test::table(test::row(test::cell(para("cell")))));
    const std::string field = docx::merge_field_xml("First Name");

    editor.clear_selection();
    insert_merge_markup(editor, field);  // no caret: nothing
    EXPECT_EQ(test::texts(editor)[0], "Dear ,");

    editor.set_caret(body_place(0, 5), false);
    // Marks a preview as on by hand. Turning one on in the usual way needs a recipient list, which
    // this editor does not have.
    test::EditorInternals::mail_merge(editor).kept_letter_body = "<w:document/>";
    insert_merge_markup(editor, field);
    EXPECT_EQ(editor.status_message(), "Turn off Preview results to add fields.");
    test::EditorInternals::mail_merge(editor).kept_letter_body.reset();

    insert_merge_markup(editor, field);
    const std::string inserted = test::texts(editor)[0];
    EXPECT_NE(inserted.find("\u00ABFirst Name\u00BB"), std::string::npos);
    EXPECT_TRUE(inserted.starts_with("Dear ")) << inserted;
    EXPECT_TRUE(inserted.ends_with("\u00BB,")) << inserted;
    // The caret sits after the field, before the comma.
    const Place caret = editor.selection()->focus;
    // One character, the comma, is left between the caret and the end of the paragraph.
    EXPECT_EQ(caret.pos.at + 1, docx::runs_char_len(test::paragraph(editor, 0).runs));
    editor.undo();
    EXPECT_EQ(test::texts(editor)[0], "Dear ,");

    // Block 1 of the body is the table, so the caret is now inside its cell.
    editor.set_caret(test::cell_place(1, 0, 0, 0, 2), false);
    insert_merge_markup(editor, field);
    EXPECT_EQ(editor.status_message(), "This works in the document's own text, not in a table cell.");
}

}  // namespace
}  // namespace voru
