/*
 * Checks that inserting, deleting and jumping between footnotes and endnotes keeps several parts
 * of a package in step: the notes part, its relationship and content type, the styles, the
 * settings and the references in the body. The tests build an in-memory editor, place the caret,
 * run a command and compare the resulting XML, selection, status message and undo stack. Styles
 * and ready-made notes are written straight into the document through EditorInternals, before the
 * caret is set, so the undo stack holds only what the commands put there. Note ids tie a reference
 * in the body to its note, while the marks shown are numbered separately.
 */
#include "voru/editor/pages/note_commands.hpp"

#include "docx/format/style_edit.hpp"
#include "docx/package/related_parts.hpp"
#include "docx/package/settings.hpp"
#include "docx/review/comments.hpp"
#include "voru/editor/tests/editor_test_support.hpp"

#include <gtest/gtest.h>

namespace voru {
namespace {

using docx::NoteKind;
using test::body_place;
using test::cell;
using test::editor_of;
using test::para;
using test::row;
using test::table;

// Deliberately left without the closing w:styles tag, so that styled_editor can append a test's
// own styles before closing it. Normal is the only style here; the note styles have to come from
// the command or from the test.
constexpr std::string_view kNoteStyles =
    R"(<w:styles xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main">)"
    R"(<w:style w:type="paragraph" w:default="1" w:styleId="Normal"><w:name w:val="Normal"/></w:style>)";

// The styles are set behind the editor's back, not by a command, so a test can still expect
// exactly one undo step after its first insert.
Editor styled_editor(std::string_view content, std::string_view extra_styles = "") {
    Editor editor = editor_of(content, "");
    const std::string styles = std::string(kNoteStyles) + std::string(extra_styles) + "</w:styles>";
    EXPECT_TRUE(docx::set_styles_xml(test::EditorInternals::document(editor), styles));
    return editor;
}

// Finds the part through its relationship rather than by file name. The tests of refused inserts
// rely on the text being empty when the document has no notes part of the kind.
std::string notes_text(const Editor& editor, NoteKind kind) {
    return docx::related_part_text(editor.document().package, docx::note_relationship_type(kind));
}

// An absent part reads as empty text, so a search in it fails as an ordinary expectation instead
// of dereferencing nothing.
std::string part(const Editor& editor, std::string_view name) {
    auto text = editor.document().package.read_part_text(name);
    return text ? *text : std::string();
}

// For paragraphs directly in the body only; a caret in a table cell needs test::cell_place and
// set_caret.
void caret_at(Editor& editor, std::size_t block, std::size_t at) { editor.set_caret(body_place(block, at), false); }

// The two spellings are spliced into the expected XML: the lower-case one into element, part and
// content type names, the capitalised one into style ids such as FootnoteText.
struct KindCase {
    NoteKind kind;
    std::string word;  // "footnote"
    std::string Word;  // "Footnote"
};

class FirstNote : public ::testing::TestWithParam<KindCase> {};

// The document starts with no notes part, so a single insert has to create all that a note depends
// on, and still count as one undo step.
TEST_P(FirstNote, CreatesThePartItsSeparatorsStylesAndSettings) {
    const auto& [kind, word, Word] = GetParam();
    Editor editor = styled_editor(para("Hello"));
    caret_at(editor, 0, 5);
    insert_note(editor, kind, "Source");

    const auto name = docx::related_part_name(editor.document().package, docx::note_relationship_type(kind));
    ASSERT_EQ(name, "word/" + word + "s.xml");
    const std::string text = notes_text(editor, kind);
    // The separators take the ids -1 and 0, which leaves 1 for the first real note.
    const std::string separators =
        "<w:" + word + R"( w:type="separator" w:id="-1"><w:p><w:pPr><w:spacing w:after="0" w:line="240" )" +
        R"(w:lineRule="auto"/></w:pPr><w:r><w:separator/></w:r></w:p></w:)" + word + ">" + "<w:" + word +
        R"( w:type="continuationSeparator" w:id="0"><w:p><w:pPr><w:spacing w:after="0" w:line="240" )" +
        R"(w:lineRule="auto"/></w:pPr><w:r><w:continuationSeparator/></w:r></w:p></w:)" + word + ">";
    // The same run properties are expected twice: on the mark inside the note and on the reference
    // in the body.
    const std::string rpr = R"(<w:rPr><w:rStyle w:val=")" + Word + R"(Reference"/></w:rPr>)";
    // A note's paragraph opens with its mark and a space in a run of its own; xml:space="preserve"
    // keeps that lone space from being dropped when the XML is read.
    const std::string note =
        "<w:" + word + R"( w:id="1"><w:p><w:pPr><w:pStyle w:val=")" + Word + R"(Text"/></w:pPr><w:r>)" + rpr +
        "<w:" + word +
        R"(Ref/></w:r><w:r><w:t xml:space="preserve"> </w:t></w:r><w:r><w:t>Source</w:t></w:r></w:p></w:)" + word + ">";
    // Only the start and the end of the part are pinned, which leaves the attributes of the root
    // element open.
    EXPECT_TRUE(text.starts_with(R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)"
                                 "\n<w:" +
                                 word));
    // Also fixes the order: separators first, then the note, then the closing root tag with
    // nothing in between.
    EXPECT_TRUE(text.ends_with(separators + note + "</w:" + word + "s>")) << text;

    EXPECT_NE(part(editor, "word/_rels/document.xml.rels").find(R"(Target=")" + word + R"(s.xml")"), std::string::npos);
    const std::string types = part(editor, "[Content_Types].xml");
    EXPECT_NE(types.find("/word/" + word + "s.xml"), std::string::npos);
    EXPECT_NE(types.find("wordprocessingml." + word + "s+xml"), std::string::npos);

    // kNoteStyles defines neither style, so finding both ids shows that the insert added them.
    const std::string styles = docx::styles_xml(editor.document());
    EXPECT_NE(styles.find(R"(w:styleId=")" + Word + R"(Text")"), std::string::npos);
    EXPECT_NE(styles.find(R"(w:styleId=")" + Word + R"(Reference")"), std::string::npos);
    // The settings have to name both separators by the ids they carry in the notes part.
    EXPECT_NE(
        docx::settings_text(editor.document().package)
            .find("<w:" + word + "Pr><w:" + word + R"( w:id="-1"/><w:)" + word + R"( w:id="0"/></w:)" + word + "Pr>"),
        std::string::npos);

    EXPECT_NE(editor.document().body.to_xml().find("<w:r>" + rpr + "<w:" + word + R"(Reference w:id="1"/></w:r>)"),
              std::string::npos);
    // The reference counts as one character: put in at 5, after "Hello", it leaves the caret
    // behind it at 6.
    EXPECT_EQ(editor.selection(), (Selection{body_place(0, 6), body_place(0, 6)}));
    EXPECT_TRUE(editor.unsaved_parts());
    EXPECT_EQ(editor.undo_stack().size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Kinds, FirstNote,
                         ::testing::Values(KindCase{NoteKind::Footnote, "footnote", "Footnote"},
                                           KindCase{NoteKind::Endnote, "endnote", "Endnote"}));

// Opens the root element but leaves its closing tag to `notes`, so a test can also build a part
// that is never closed.
Editor with_footnotes(std::string_view content, std::string_view notes) {
    Editor editor = styled_editor(content);
    const std::string text =
        R"(<w:footnotes xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main">)" + std::string(notes);
    EXPECT_TRUE(docx::write_related_part(test::EditorInternals::document(editor).package,
                                         docx::note_relationship_type(NoteKind::Footnote), "footnotes.xml",
                                         "application/vnd.openxmlformats-officedocument.wordprocessingml.footnotes+xml",
                                         text, "footnotes"));
    return editor;
}

// Closes the root that with_footnotes opens. An empty list gives a part that exists but holds no
// notes, not even separators.
std::string numbered_notes(std::initializer_list<int> ids) {
    std::string xml;
    for (int id : ids) xml += R"(<w:footnote w:id=")" + std::to_string(id) + R"("><w:p/></w:footnote>)";
    return xml + "</w:footnotes>";
}

// A bare run without the reference style, as a document from elsewhere may hold; `kind` is the
// element's prefix, "footnote" or "endnote".
std::string reference(int id, std::string_view kind = "footnote") {
    return "<w:r><w:" + std::string(kind) + R"(Reference w:id=")" + std::to_string(id) + R"("/></w:r>)";
}

// The notes end at id 3 but the body already refers to 7, so the new id is 8: one above the
// highest found in either place. Taking 4 from the notes alone would ignore ids that only
// references use.
TEST(InsertNote, TakesTheNextIdAfterNotesAndReferencesAndKeepsTheSettings) {
    Editor editor = with_footnotes("<w:p><w:r><w:t>A</w:t></w:r>" + reference(7) + "</w:p>", numbered_notes({1, 2, 3}));
    caret_at(editor, 0, 0);
    insert_note(editor, NoteKind::Footnote, "x");
    EXPECT_NE(notes_text(editor, NoteKind::Footnote).find(R"(<w:footnote w:id="8">)"), std::string::npos);
    EXPECT_NE(editor.document().body.to_xml().find(R"(<w:footnoteReference w:id="8"/>)"), std::string::npos);
    // The footnotes part was already there, so the insert adds no separator list to the settings;
    // that happens when the part is created.
    EXPECT_EQ(docx::settings_text(editor.document().package).find("w:footnotePr"), std::string::npos);
    EXPECT_EQ(editor.selection()->focus.pos.at, 1u);
}

// Each line becomes a paragraph in the note text style, but only the first carries the mark.
TEST(InsertNote, WritesOneParagraphPerLine) {
    const std::string mark =
        R"(<w:r><w:rPr><w:rStyle w:val="FootnoteReference"/></w:rPr><w:footnoteRef/></w:r><w:r><w:t xml:space="preserve"> </w:t></w:r>)";
    const std::string ppr = R"(<w:pPr><w:pStyle w:val="FootnoteText"/></w:pPr>)";
    // Empty text still gives one paragraph with its mark, and a trailing line break gives a last
    // paragraph that is empty: "one\n" makes two.
    const struct {
        std::string text;
        std::string paragraphs;
    } cases[] = {
        {"", "<w:p>" + ppr + mark + "</w:p>"},
        {"one\ntwo",
         "<w:p>" + ppr + mark + "<w:r><w:t>one</w:t></w:r></w:p><w:p>" + ppr + "<w:r><w:t>two</w:t></w:r></w:p>"},
        {"one\n", "<w:p>" + ppr + mark + "<w:r><w:t>one</w:t></w:r></w:p><w:p>" + ppr + "</w:p>"},
    };
    for (const auto& c : cases) {
        // A fresh editor for each text keeps the new note's id at 1.
        Editor editor = with_footnotes(para("A"), numbered_notes({}));
        caret_at(editor, 0, 1);
        insert_note(editor, NoteKind::Footnote, c.text);
        EXPECT_NE(notes_text(editor, NoteKind::Footnote)
                      .find(R"(<w:footnote w:id="1">)" + c.paragraphs + "</w:footnote></w:footnotes>"),
                  std::string::npos)
            << c.text;
    }
}

// The style is recognised by its name, whatever the case, and its own id is then used in place of
// FootnoteText. The id holds an ampersand, so it also has to be escaped again when written into
// the note.
TEST(InsertNote, FindsTheNoteStylesByNameInAnyCase) {
    Editor editor = styled_editor(para("A"), R"(<w:style w:type="paragraph" w:styleId="Notes&amp;Co">)"
                                             R"(<w:name w:val="FOOTNOTE Text"/></w:style>)");
    caret_at(editor, 0, 1);
    insert_note(editor, NoteKind::Footnote, "x");
    EXPECT_NE(notes_text(editor, NoteKind::Footnote).find(R"(<w:pStyle w:val="Notes&amp;Co"/>)"), std::string::npos);
}

// A refused insert gives a status message and leaves neither an undo step nor a notes part. The
// two refusals here are a caret in a table cell and a document under enforced read-only
// protection.
TEST(InsertNote, RefusalsChangeNothingBeforeTheUndoStep) {
    Editor in_cell = styled_editor(table(row(cell(para("c")))) + para("A"));
    in_cell.set_caret(test::cell_place(0, 0, 0, 0, 1), false);
    insert_note(in_cell, NoteKind::Footnote, "x");
    EXPECT_EQ(in_cell.status_message(), kNoteInTableCell);
    EXPECT_TRUE(in_cell.undo_stack().empty());
    EXPECT_TRUE(notes_text(in_cell, NoteKind::Footnote).empty());

    Editor protected_doc = editor_of(para("A"), R"(<w:documentProtection w:edit="readOnly" w:enforcement="1"/>)");
    caret_at(protected_doc, 0, 1);
    insert_note(protected_doc, NoteKind::Endnote, "x");
    EXPECT_TRUE(protected_doc.status_message());
    EXPECT_TRUE(protected_doc.undo_stack().empty());
    EXPECT_TRUE(notes_text(protected_doc, NoteKind::Endnote).empty());
}

// Without a closing root tag the note has no place to go in. The part must stay exactly as it was
// and the body must not gain a reference, which would point at a note that does not exist.
TEST(InsertNote, LeavesNoReferenceWhenThePartHasNoClosingTag) {
    Editor editor = with_footnotes(para("A"), R"(<w:footnote w:id="1"><w:p/></w:footnote>)");
    const std::string before = notes_text(editor, NoteKind::Footnote);
    caret_at(editor, 0, 1);
    insert_note(editor, NoteKind::Footnote, "x");
    EXPECT_EQ(editor.status_message(), kNoteNotEditable);
    EXPECT_EQ(notes_text(editor, NoteKind::Footnote), before);
    EXPECT_EQ(editor.document().body.to_xml().find("w:footnoteReference"), std::string::npos);
}

// Covers both starting points: the endnotes part is created by the insert, so undo has to remove
// it with its relationship and settings; the footnotes part existed before, so undo only returns
// it to its one earlier note.
TEST(InsertNote, UndoTakesTheNoteOutOfThePartAndRedoBringsItBack) {
    Editor editor = with_footnotes(para("A"), numbered_notes({1}));
    caret_at(editor, 0, 1);
    insert_note(editor, NoteKind::Endnote, "gone");
    ASSERT_EQ(docx::notes(editor.document(), NoteKind::Endnote).size(), 1u);
    editor.undo();
    EXPECT_TRUE(docx::notes(editor.document(), NoteKind::Endnote).empty());
    EXPECT_FALSE(docx::related_part_name(editor.document().package, docx::note_relationship_type(NoteKind::Endnote)));
    EXPECT_EQ(docx::settings_text(editor.document().package).find("w:endnotePr"), std::string::npos);
    EXPECT_EQ(editor.document().body.to_xml().find("w:endnoteReference"), std::string::npos);

    insert_note(editor, NoteKind::Footnote, "gone too");
    ASSERT_EQ(docx::notes(editor.document(), NoteKind::Footnote).size(), 2u);
    editor.undo();
    EXPECT_EQ(docx::notes(editor.document(), NoteKind::Footnote).size(), 1u);
    // Redo has to restore the note and its reference together, under the same id 2.
    editor.redo();
    EXPECT_EQ(docx::notes(editor.document(), NoteKind::Footnote).size(), 2u);
    EXPECT_NE(editor.document().body.to_xml().find(R"(<w:footnoteReference w:id="2"/>)"), std::string::npos);
}

TEST(GoToNote, MovesBetweenReferencesAndWraps) {
    // References at (0, 1), (2, 0) and (2, 3); the one in the table cell is not a stop.
    Editor editor = editor_of("<w:p><w:r><w:t>A</w:t></w:r>" + reference(1) + "</w:p>" +
                              table(row(cell("<w:p>" + reference(2) + "</w:p>"))) + "<w:p>" + reference(3) +
                              "<w:r><w:t>bc</w:t></w:r>" + reference(4) + "</w:p>" + para("end"));
    // A reference takes up one character, so in the last of these paragraphs the first is at 0,
    // "bc" fills 1 and 2, and the second is at 3. The table is block 1, which makes that paragraph
    // block 2.
    EXPECT_EQ(note_reference_positions(editor, NoteKind::Footnote),
              (std::vector<std::pair<std::size_t, std::size_t>>{{0, 1}, {2, 0}, {2, 3}}));
    const struct {
        Place from;
        bool forward;
        Place to;
    } cases[] = {
        {body_place(3, 2), true, body_place(0, 1)},  // after the last: wraps to the first
        {body_place(0, 0), false, body_place(2, 3)},  // before the first: wraps to the last
        {body_place(0, 1), true, body_place(2, 0)},  // at a reference: the next one
        {body_place(2, 3), false, body_place(2, 0)},
    };
    for (const auto& c : cases) {
        editor.set_caret(c.from, false);
        // Read after set_caret, so that the difference is the jump made by go_to_note alone.
        const std::uint64_t jumps = editor.caret_jumps();
        go_to_note(editor, NoteKind::Footnote, c.forward);
        EXPECT_EQ(editor.selection(), (Selection{c.to, c.to}));
        EXPECT_EQ(editor.caret_jumps(), jumps + 1);
    }
}

// The only note reference is an endnote, so the search for footnotes must not stop at it. With a
// single reference, going forward lands on it wherever the caret was.
TEST(GoToNote, SaysWhenTheDocumentHasNoneOfTheKind) {
    Editor editor = editor_of("<w:p>" + reference(1, "endnote") + "</w:p>");
    go_to_note(editor, NoteKind::Footnote, true);
    EXPECT_EQ(editor.status_message(), "This document has no footnotes.");
    go_to_note(editor, NoteKind::Endnote, true);
    EXPECT_EQ(editor.selection(), (Selection{body_place(0, 0), body_place(0, 0)}));
}

// The numbers as shown to the reader, which follow from the references and are not the stored ids.
std::vector<std::string> marks(const Editor& editor, NoteKind kind) {
    std::vector<std::string> out;
    for (const docx::NoteMark& mark : docx::note_marks(editor.document(), kind)) out.push_back(mark.text);
    return out;
}

// Two footnotes and an endnote, so the test can tell that deleting the first footnote renumbers
// the second and leaves the other kind alone.
TEST(DeleteNote, RemovesTheNoteAndEveryRunReferringToItAsOneStep) {
    Editor editor = styled_editor(para("one") + para("two"));
    caret_at(editor, 0, 3);
    insert_note(editor, NoteKind::Footnote, "First");
    caret_at(editor, 1, 3);
    insert_note(editor, NoteKind::Footnote, "Second");
    caret_at(editor, 1, 0);
    insert_note(editor, NoteKind::Endnote, "End");
    ASSERT_EQ(docx::notes(editor.document(), NoteKind::Footnote).size(), 2U);
    EXPECT_EQ(marks(editor, NoteKind::Footnote), (std::vector<std::string>{"1", "2"}));

    const std::int64_t first = docx::notes(editor.document(), NoteKind::Footnote).front().id;
    // The three inserts have already filled the undo stack, so the deletion is measured as one
    // step more than before.
    const std::size_t steps = editor.undo_stack().size();
    delete_note(editor, NoteKind::Footnote, first);
    const auto left = docx::notes(editor.document(), NoteKind::Footnote);
    ASSERT_EQ(left.size(), 1U);
    EXPECT_EQ(left[0].text, "Second");
    EXPECT_EQ(marks(editor, NoteKind::Footnote), std::vector<std::string>{"1"});  // renumbered
    EXPECT_EQ(docx::note_refs(editor.document().body.to_xml(), NoteKind::Footnote).size(), 1U);
    EXPECT_EQ(docx::notes(editor.document(), NoteKind::Endnote).size(), 1U);
    EXPECT_EQ(test::texts(editor)[0], "one");
    EXPECT_EQ(editor.undo_stack().size(), steps + 1);

    editor.undo();
    EXPECT_EQ(docx::notes(editor.document(), NoteKind::Footnote).size(), 2U);
    EXPECT_EQ(marks(editor, NoteKind::Footnote), (std::vector<std::string>{"1", "2"}));
}

// The separators live in the same part as the notes but are not listed by docx::notes, so the list
// can be empty while they are still in the text.
TEST(DeleteNote, ANoteReferencedTwiceLosesBothRunsAndSeparatorsStay) {
    Editor editor = styled_editor(para("text"));
    caret_at(editor, 0, 4);
    insert_note(editor, NoteKind::Footnote, "Twice");
    const std::int64_t id = docx::notes(editor.document(), NoteKind::Footnote).front().id;
    const std::string twice = R"(<w:p><w:r><w:footnoteReference w:id=")" + std::to_string(id) + R"("/></w:r></w:p>)";
    // Swaps the body for one that refers to the same note from two paragraphs, leaving the notes
    // part as the insert made it. The id must be read first, since both references are built from
    // it.
    ASSERT_TRUE(
        test::EditorInternals::document(editor).body.adopt_xml(docx::test::document(para("a") + twice + twice)));
    delete_note(editor, NoteKind::Footnote, id);
    EXPECT_TRUE(docx::note_refs(editor.document().body.to_xml(), NoteKind::Footnote).empty());
    EXPECT_TRUE(docx::notes(editor.document(), NoteKind::Footnote).empty());
    EXPECT_NE(notes_text(editor, NoteKind::Footnote).find(R"(w:type="separator")"), std::string::npos);
}

}  // namespace
}  // namespace voru
