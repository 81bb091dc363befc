/*
 * Checks how an address becomes a link target and how links to addresses and to bookmarks are put
 * into the text. An address is first completed by link_target, and the accepting and opening rules
 * then judge that result. An external link needs two changes that belong together, the w:hyperlink
 * element in the text and a relationship in the main part's relationships part, so the tests look
 * at both, after insertion as well as after undo. A bookmark link names its target in the element
 * itself.
 */
#include "voru/editor/references/links/link_insertion.hpp"

#include "docx/package/part_names.hpp"
#include "voru/editor/core/caret_jump.hpp"
#include "voru/editor/references/links/hyperlink_commands.hpp"
#include "docx/tests/text_counting.hpp"
#include "voru/editor/tests/editor_test_support.hpp"

#include <algorithm>
#include <gtest/gtest.h>

namespace voru {
namespace {

using test::body_place;

constexpr std::string_view kRels = "word/_rels/document.xml.rels";

// A missing relationships part reads as an empty list, so a test can expect no relationships
// whether or not the part exists.
std::vector<docx::Relationship> relationships(const Editor& editor) {
    const auto text = editor.document().package.read_part_text(kRels);
    return text ? docx::parse_relationships(*text) : std::vector<docx::Relationship>{};
}


TEST(LinkTarget, WhatAnAddressStandsForAndWhetherItMayBecomeOrOpenALink) {
    const struct {
        std::string_view address;
        std::string_view target;
        bool accepted;
        bool opens;
    } cases[] = {
        {"example.com", "https://example.com", true, true},
        {"jane@x.org", "mailto:jane@x.org", true, true},
        {"tel:0123456", "tel:0123456", true, false},
        {"mailto:a@b.c", "mailto:a@b.c", true, true},
        {"HTTPS://X.ORG", "HTTPS://X.ORG", true, true},
        {"http://a", "http://a", true, true},
        {"ftp://x", "ftp://x", false, false},
        {"file:///etc/passwd", "file:///etc/passwd", false, false},
        {"javascript://x", "javascript://x", false, false},
        // Without "://" another scheme is only the start of a host name.
        {"javascript:alert(1)", "https://javascript:alert(1)", true, true},
        {"https://", "https://", false, false},
        {"mailto:", "mailto:", false, false},
        {"tel:", "tel:", false, false},
    };
    for (const auto& c : cases) {
        const std::string target = link_target(c.address);
        EXPECT_EQ(target, c.target) << c.address;
        EXPECT_EQ(link_target_accepted(target), c.accepted) << c.address;
        EXPECT_EQ(link_opens(target), c.opens) << c.address;
    }
}

// Two links to one address share a relationship, a third address takes the next id;
// the main part learns the relationships prefix; each link is one undo step that takes
// its relationship back too.
TEST(InsertExternalLink, ReusesTheRelationshipOfItsAddressAndUndoesWhole) {
    Editor editor = test::editor_of(test::para("Hello world"));
    editor.set_caret(body_place(0, 5), false);
    // Address and shown text are both trimmed. The caret ends behind the new link, so the
    // following links line up after it without another set_caret.
    insert_external_link(editor, "  example.com ", " A ");
    // Written differently from the first address but the same once completed, so it shares rId1.
    insert_external_link(editor, "https://example.com", "B");
    insert_external_link(editor, "jane@x.org", "");
    EXPECT_EQ(editor.status_message(), std::nullopt);
    EXPECT_EQ(test::texts(editor), std::vector<std::string>{"HelloABmailto:jane@x.org world"});
    EXPECT_EQ(editor.selection()->focus, body_place(0, 24));
    EXPECT_EQ(editor.undo_stack().size(), 3u);

    // The first link also gave the document a styles part for the Hyperlink style.
    const std::vector<docx::Relationship> rels = relationships(editor);
    // Three links give only two hyperlink relationships; the styles part takes the third entry,
    // which is why the second address gets rId3.
    ASSERT_EQ(rels.size(), 3u);
    EXPECT_EQ(rels[0].id, "rId1");
    EXPECT_EQ(rels[0].target, "https://example.com");
    EXPECT_EQ(rels[1].id, "rId2");
    EXPECT_TRUE(docx::is_relationship_type(rels[1].type, "styles"));
    EXPECT_EQ(rels[2].id, "rId3");
    EXPECT_EQ(rels[2].target, "mailto:jane@x.org");
    for (const docx::Relationship& rel : {rels[0], rels[2]}) {
        EXPECT_TRUE(rel.external);
        EXPECT_TRUE(docx::is_relationship_type(rel.type, "hyperlink"));
    }
    const std::string main = test::saved_main_part(editor);
    // Each link uses the r: prefix, but its namespace may be declared only once.
    EXPECT_EQ(docx::test::occurrences(main, "xmlns:r="), 1u) << main;
    EXPECT_EQ(docx::test::occurrences(main, R"(<w:hyperlink r:id="rId1" w:history="1"><w:r><w:rPr><w:rStyle w:val="Hyperlink"/>)"), 2u);
    EXPECT_EQ(docx::test::occurrences(main, R"(<w:hyperlink r:id="rId3" w:history="1">)"), 1u);

    editor.undo();
    // Undoing the third link takes rId3 away and leaves rId1 and the styles relationship, which
    // belong to the first step.
    EXPECT_EQ(relationships(editor).size(), 2u);
    EXPECT_EQ(test::texts(editor), std::vector<std::string>{"HelloAB world"});
}

// Refused insertions leave the document and the undo history alone; every one says why
// but the one without a caret.
TEST(InsertExternalLink, RefusalsChangeNothing) {
    // The table is block 1, the block that the cell place below refers to.
    const std::string content = test::para("text") + test::table(test::row(test::cell(test::para("cell"))));
    const struct {
        std::optional<Place> caret;
        std::string_view address;
        std::optional<std::string> status;
    } cases[] = {
        {std::nullopt, "example.com", std::nullopt},
        {test::cell_place(1, 0, 0, 0, 1), "example.com", kNoteInTableCell},
        {body_place(0, 1), "ftp://example.com", kLinkTargetRefused},
        {body_place(0, 1), "file:///etc/passwd", kLinkTargetRefused},
        {body_place(0, 1), "https://", kLinkTargetRefused},
    };
    for (const auto& c : cases) {
        Editor editor = test::editor_of(content);
        if (c.caret)
            editor.set_caret(*c.caret, false);
        else
            editor.clear_selection();
        // Without a caret the expected status is empty, so this shows that the old message is
        // cleared even when no reason is given.
        editor.set_status("before");
        const std::string before = editor.document().body.to_xml();
        insert_external_link(editor, c.address, "shown");
        EXPECT_EQ(editor.status_message(), c.status) << c.address;
        EXPECT_EQ(editor.document().body.to_xml(), before) << c.address;
        EXPECT_TRUE(editor.undo_stack().empty()) << c.address;
        // A refusal must come before the relationship is written, or an unused entry would stay in
        // the package.
        EXPECT_TRUE(relationships(editor).empty()) << c.address;
    }
    Editor editor = test::editor_of(content);
    editor.set_caret(test::cell_place(1, 0, 0, 0, 1), false);
    // Links to bookmarks are refused in a table cell with the same note.
    insert_bookmark_link(editor, "mark", "");
    EXPECT_EQ(editor.status_message(), kNoteInTableCell);
    EXPECT_TRUE(editor.undo_stack().empty());
}

// Selected words give way to the link, in the same undo step.
TEST(InsertLink, ReplacesTheSelection) {
    for (const bool to_bookmark : {false, true}) {
        Editor editor = test::editor_of(test::para("Hello world"));
        test::select(editor, body_place(0, 6), body_place(0, 11));
        if (to_bookmark)
            insert_bookmark_link(editor, "mark", "");
        else
            insert_external_link(editor, "example.com", "world");
        // The external link shows the same word it replaces, so the text alone would not reveal
        // the change; the XML check below does. The bookmark link shows the bookmark's name.
        const std::string expected_text = to_bookmark ? "Hello mark" : "Hello world";
        EXPECT_EQ(test::texts(editor), std::vector<std::string>{expected_text});
        const std::string main = test::saved_main_part(editor);
        // A bookmark link carries w:anchor, an external one the id of its relationship.
        EXPECT_NE(main.find(to_bookmark ? R"(<w:hyperlink w:anchor="mark" w:history="1">)" : R"(<w:hyperlink r:id="rId1")"),
                  std::string::npos)
            << main;
        // Removing the selected word and inserting the link count as one step, so one undo brings
        // the word back.
        EXPECT_EQ(editor.undo_stack().size(), 1u);
        editor.undo();
        EXPECT_EQ(test::texts(editor), std::vector<std::string>{"Hello world"});
    }
}

}  // namespace
}  // namespace voru
