/*
 * Tests inserting, rebuilding and removing the table of contents, which sits in a content control
 * (w:sdt) as one body block. Tests compare the body's XML, because bookmarks, field switches and
 * the place of the control matter as much as the visible text. Some replace the body directly
 * between two commands to set up states the commands don't produce, and that leaves no undo step.
 * The last tests use a document file and the print layout in place of written page lists.
 */
#include "voru/editor/references/generated_tables/toc_commands.hpp"

#include "docx/references/table_of_contents.hpp"
#include "docx/xml/utf8.hpp"
#include "platform/text_system.hpp"
#include "voru/editor/tests/editor_test_support.hpp"

#include <array>
#include <fstream>
#include <gtest/gtest.h>

namespace voru {
namespace {

using test::body_place;
using test::cell;
using test::cell_place;
using test::editor_of;
using test::para;
using test::row;
using test::table;

// `inner` goes between the paragraph properties and the run, where a test can place a bookmark
// that is already there.
std::string heading(std::string_view style, std::string_view text, std::string_view inner = "") {
    return "<w:p><w:pPr><w:pStyle w:val=\"" + std::string(style) + "\"/></w:pPr>" + std::string(inner) +
           "<w:r><w:t xml:space=\"preserve\">" + std::string(text) + "</w:t></w:r></w:p>";
}

std::string body_xml(const Editor& editor) { return editor.document().body.to_xml(); }

// Moves on by one character after a hit, so overlapping hits count too: "aa" is found twice in
// "aaa".
std::size_t toc_count(std::string_view text, std::string_view needle) {
    std::size_t n = 0;
    for (std::size_t at = text.find(needle); at != std::string_view::npos; at = text.find(needle, at + 1)) ++n;
    return n;
}

// The body's closing section properties, which must stay behind everything a command inserts.
const std::string kSectPr = R"(<w:sectPr><w:pgSz w:w="11906" w:h="16838"/></w:sectPr>)";

TEST(InsertToc, ClampsTheLevelsInTheInstruction) {
    const struct {
        std::uint8_t levels;
        // Level counts outside 1 to 9 are moved to the nearest end: 0 becomes 1 and 12 becomes 9.
        std::string_view instruction;
    } cases[] = {{0, R"(TOC \o "1-1" \h \z \u)"}, {4, R"(TOC \o "1-4" \h \z \u)"}, {12, R"(TOC \o "1-9" \h \z \u)"}};
    for (const auto& c : cases) {
        Editor editor = editor_of(heading("Heading1", "Intro") + heading("Heading5", "Deep"));
        editor.set_caret(body_place(0, 0), false);
        insert_toc_from_gallery(editor, {}, c.levels);
        const auto location = docx::find_toc_sdt(body_xml(editor));
        ASSERT_TRUE(location) << int(c.levels);
        EXPECT_EQ(location->instruction, c.instruction);
        // The level 5 heading is listed only when the range reaches it, so just the last case has
        // two entries.
        EXPECT_EQ(toc_count(body_xml(editor), "PAGEREF"), c.levels >= 5 ? 2U : 1U);
        EXPECT_EQ(editor.undo_stack().size(), 1U);
        EXPECT_TRUE(editor.unsaved_parts());
    }
}

TEST(InsertToc, GoesBeforeTheCaretBlockOrItsTableAndNeverAfterTheSectionBreak) {
    const std::string doc =
        heading("Heading1", "One") + table(row(cell(para("a")) + cell(para("b")) + cell(para("c")))) + para("last");
    const struct {
        std::optional<Place> caret;
        // Where the table is expected afterwards. With the caret in a cell that is the place of
        // the whole table, block 1, and never inside the cell.
        std::size_t toc_block;
    } cases[] = {{std::nullopt, 0}, {cell_place(1, 0, 1, 0, 0), 1}, {body_place(2, 2), 2}};
    for (const auto& c : cases) {
        Editor editor = editor_of(doc + kSectPr);
        // The case without a place leaves the editor as it was opened, and the table goes to the
        // top.
        if (c.caret) editor.set_caret(*c.caret, false);
        const std::array<std::uint32_t, 3> pages{2, 2, 3};
        insert_toc(editor, pages);
        EXPECT_FALSE(editor.status_message());
        const auto& blocks = editor.document().body.blocks;
        // The three blocks and the new table; the section properties aren't counted as a block.
        ASSERT_EQ(blocks.size(), 4U);
        ASSERT_TRUE(blocks[c.toc_block]->element());
        EXPECT_EQ(blocks[c.toc_block]->element()->name, "w:sdt");
        const std::string xml = body_xml(editor);
        // The control has to end before the section properties even when the caret is in the last
        // block.
        EXPECT_LT(xml.find("</w:sdt>"), xml.find("<w:sectPr>"));
        EXPECT_NE(xml.find("<w:t>Contents</w:t>"), std::string::npos);
        // The heading is in block 0, which the list puts on page 2.
        EXPECT_NE(xml.find("<w:t>2</w:t>"), std::string::npos) << xml;
        editor.undo();
        EXPECT_EQ(editor.document().body.blocks.size(), 3U);
    }
}

TEST(InsertToc, NamesNewBookmarksAfterTheLargestAndKeepsExistingOnes) {
    // The marked heading stands between the two fresh ones, so its number has to be known before
    // the first of them gets a name.
    Editor editor =
        editor_of(heading("Heading1", "Fresh") +
                  heading("Heading1", "Marked",
                          R"(<w:bookmarkStart w:id="0" w:name="_Toc200000005"/><w:bookmarkEnd w:id="0"/>)") +
                  heading("Heading2", "Also fresh"));
    insert_toc(editor, {});
    const std::string xml = body_xml(editor);
    // New names count on from the largest number in the document: 200000005 is taken, so the fresh
    // headings get 200000006 and 200000007.
    EXPECT_NE(xml.find(R"(w:name="_Toc200000006")"), std::string::npos) << xml;
    EXPECT_NE(xml.find(R"(w:name="_Toc200000007")"), std::string::npos) << xml;
    // The entry of the marked heading links to the bookmark it already had.
    EXPECT_NE(xml.find(R"( PAGEREF _Toc200000005 \h )"), std::string::npos) << xml;
    EXPECT_EQ(toc_count(xml, "w:bookmarkStart"), 3U);

    Editor first = editor_of(heading("Heading1", "Only"));
    insert_toc(first, {});
    // Without any such bookmark the numbering starts at 100000001.
    EXPECT_NE(body_xml(first).find(R"(w:name="_Toc100000001")"), std::string::npos);
}

TEST(UpdateToc, KeepsACustomInstructionTheHeadingAndOldPagesPastThePageList) {
    Editor editor = editor_of(heading("Heading1", "Intro") + heading("Heading1", "Later") + kSectPr);
    const std::array<std::uint32_t, 2> pages{4, 9};
    insert_toc(editor, pages);  // the table is block 0, the headings blocks 1 and 2
    std::string xml = body_xml(editor);
    const std::string old_instruction = R"( TOC \o "1-3" \h \z \u )";
    // Differs from the inserted instruction by a \t switch, which an update has to keep.
    const std::string custom = R"( TOC \o "1-3" \h \z \u \t "Title,1" )";
    ASSERT_NE(xml.find(old_instruction), std::string::npos);
    xml.replace(xml.find(old_instruction), old_instruction.size(), custom);
    // Replaces the body outside a transaction, so the undo stack below counts only the insertion
    // and the update.
    ASSERT_TRUE(test::EditorInternals::document(editor).body.adopt_xml(xml));

    // Only the first heading has a page in the new list: the second keeps its old "9".
    const std::array<std::uint32_t, 2> fewer{1, 6};
    // The first number belongs to the table itself, now block 0. Intro in block 1 gets 6, while
    // Later in block 2 lies past the end of the list.
    update_toc(editor, fewer);
    EXPECT_FALSE(editor.status_message());
    xml = body_xml(editor);
    const auto location = docx::find_toc_sdt(xml);
    ASSERT_TRUE(location);
    EXPECT_EQ(location->instruction, docx::trim_white_space(custom));
    EXPECT_NE(xml.find("<w:t>Contents</w:t>"), std::string::npos);
    EXPECT_NE(xml.find("<w:t>6</w:t>"), std::string::npos) << xml;
    EXPECT_NE(xml.find("<w:t>9</w:t>"), std::string::npos) << xml;
    // Intro's old page must be gone, which shows that the entries were rebuilt and not merely left
    // alone.
    EXPECT_EQ(xml.find("<w:t>4</w:t>"), std::string::npos) << xml;
    EXPECT_EQ(editor.undo_stack().size(), 2U);
}

TEST(UpdateToc, RefusesALockedTableAndAMissingOne) {
    Editor editor = editor_of(heading("Heading1", "Intro"));
    const std::array<std::uint32_t, 1> pages{4};
    insert_toc(editor, pages);
    std::string xml = body_xml(editor);
    // Includes the start of the TOC instruction, so the match is the table's own field and not one
    // of the PAGEREF fields within it.
    const std::string begin = R"(<w:fldChar w:fldCharType="begin"/></w:r><w:r><w:instrText xml:space="preserve"> TOC)";
    ASSERT_NE(xml.find(begin), std::string::npos);
    // Inserts just behind the type attribute, still within the start tag, which makes the field
    // locked.
    xml.insert(xml.find(begin) + std::string_view(R"(<w:fldChar w:fldCharType="begin")").size(), R"( w:fldLock="1")");
    ASSERT_TRUE(test::EditorInternals::document(editor).body.adopt_xml(xml));
    const std::string locked = body_xml(editor);

    // Pages other than the 4 used before, so an update that ignored the lock would change the XML.
    const std::array<std::uint32_t, 2> moved{7, 8};
    update_toc(editor, moved);
    EXPECT_EQ(editor.status_message(), kNoTocToUpdate);
    EXPECT_EQ(body_xml(editor), locked);
    // The refused update leaves an undo step too, beside the one of the insertion.
    EXPECT_EQ(editor.undo_stack().size(), 2U);

    Editor none = editor_of(heading("Heading1", "Intro"));
    update_toc(none, pages);
    EXPECT_EQ(none.status_message(), kNoTocToUpdate);
    EXPECT_EQ(none.undo_stack().size(), 1U);
}

TEST(RemoveToc, RemovesOnlyTheTablesContentControl) {
    // Has no field at all: the gallery name in its properties is what marks it as a table of
    // contents.
    const std::string toc_sdt =
        R"(<w:sdt w:id="5"><w:sdtPr><w:docPartObj><w:docPartGallery w:val="Table of Contents"/></w:docPartObj></w:sdtPr>)"
        R"(<w:sdtContent><w:p><w:r><w:t>Contents</w:t></w:r></w:p></w:sdtContent></w:sdt>)";
    const std::string plain_sdt =
        R"(<w:sdt><w:sdtPr/><w:sdtContent><w:p><w:r><w:t>keep</w:t></w:r></w:p></w:sdtContent></w:sdt>)";
    const std::string field_sdt =
        R"(<w:sdt><w:sdtPr/><w:sdtContent><w:p><w:r><w:fldChar w:fldCharType="begin"/></w:r><w:r><w:instrText> TOC \o </w:instrText></w:r>)"
        R"(<w:r><w:fldChar w:fldCharType="separate"/></w:r><w:r><w:t>entry</w:t></w:r><w:r><w:fldChar w:fldCharType="end"/></w:r></w:p></w:sdtContent></w:sdt>)";
    const struct {
        std::string body;
        std::string removed;
    } cases[] = {
        {para("a") + toc_sdt + plain_sdt, toc_sdt},  // attributes on the table's start tag, a plain control later
        {para("a") + field_sdt, field_sdt},  // known by its field alone
        // The table inside a control that holds the whole document: only the table goes.
        {R"(<w:sdt><w:sdtPr/><w:sdtContent>)" + para("a") + toc_sdt + para("b") + "</w:sdtContent></w:sdt>", toc_sdt},
    };
    for (const auto& c : cases) {
        Editor editor = editor_of(c.body);
        const std::string before = body_xml(editor);
        remove_toc(editor);
        EXPECT_FALSE(editor.status_message());
        // The expected body is the old one with exactly this control cut out, so a change anywhere
        // else fails the comparison.
        std::string expected = before;
        expected.erase(expected.find(c.removed), c.removed.size());
        EXPECT_EQ(body_xml(editor), expected);
        EXPECT_EQ(editor.undo_stack().size(), 1U);
        editor.undo();
        EXPECT_EQ(body_xml(editor), before);
    }
}

TEST(RemoveToc, SaysSoWithoutATable) {
    Editor editor = editor_of(para("a") + R"(<w:sdt><w:sdtPr/><w:sdtContent>)" + para("b") + "</w:sdtContent></w:sdt>");
    const std::string before = body_xml(editor);
    remove_toc(editor);
    EXPECT_EQ(editor.status_message(), kNoTocToRemove);
    EXPECT_EQ(body_xml(editor), before);
    // As with a refused update, the command adds a step though the body is unchanged.
    EXPECT_EQ(editor.undo_stack().size(), 1U);
}

TEST(RemoveToc, InsertedTableComesOutWholeAndBookmarksStay) {
    Editor editor = editor_of(heading("Heading1", "Intro") + kSectPr);
    insert_toc(editor, {});
    remove_toc(editor);
    const std::string xml = body_xml(editor);
    EXPECT_EQ(xml.find("<w:sdt"), std::string::npos);
    // The bookmark given to the heading on insertion outlives the table, as other references may
    // use it.
    EXPECT_NE(xml.find(R"(w:name="_Toc100000001")"), std::string::npos);
    EXPECT_EQ(editor.document().body.blocks.size(), 1U);
}

}  // namespace
}  // namespace voru

namespace voru {
namespace {

// Runs update and removal on a document from the fixture folder, whose table has its own switches
// and wasn't inserted by these commands.
TEST(UpdateToc, RebuildsAndRemovesTheTableOfARealDocument) {
    std::ifstream in(test::fixture_folder() + "/fields.docx", std::ios::binary);
    auto opened = Editor::open({std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()}, std::nullopt,
                               "fields.docx");
    ASSERT_TRUE(opened) << opened.error();
    Editor& editor = *opened;
    // One entry for each block, so no heading lacks a page.
    const std::vector<std::uint32_t> pages(editor.document().body.blocks.size(), 2);
    const std::size_t blocks = editor.document().body.blocks.size();
    update_toc(editor, pages);
    EXPECT_FALSE(editor.status_message());
    const auto location = docx::find_toc_sdt(body_xml(editor));
    ASSERT_TRUE(location);
    // The document's own switches and their order are kept.
    EXPECT_EQ(location->instruction, R"(TOC \f \o "1-3" \h)");
    // The rebuilt table takes the place of the old one as a single block, so the headings behind
    // it don't move.
    EXPECT_EQ(editor.document().body.blocks.size(), blocks);

    remove_toc(editor);
    EXPECT_FALSE(editor.status_message());
    EXPECT_FALSE(docx::find_toc_sdt(body_xml(editor)));
    // Exactly one block goes, the table's control.
    EXPECT_EQ(editor.document().body.blocks.size(), blocks - 1);
}

}  // namespace
}  // namespace voru

namespace voru {
namespace {

// Uses one session for all three view modes: the result must follow the print layout and not the
// mode shown on screen.
TEST(InsertToc, PageNumbersComeFromThePrintLayoutInEveryView) {
    const std::string doc =
        heading("Heading1", "First") +
        R"(<w:p><w:pPr><w:pStyle w:val="Heading1"/><w:pageBreakBefore/></w:pPr><w:r><w:t>Second</w:t></w:r></w:p>)" +
        kSectPr;
    platform::TextSystem text;
    LayoutSession session{text};
    std::string expected;
    for (const PageGeometryMode geometry :
         {PageGeometryMode::Document, PageGeometryMode::Web, PageGeometryMode::Endless}) {
        Editor editor = editor_of(doc);
        // Set before the commands run, so a page number that depended on the view would differ
        // between the passes.
        session.view.geometry_mode = geometry;
        insert_toc(editor, session);
        update_toc(editor, session);
        EXPECT_FALSE(editor.status_message());
        const std::string xml = body_xml(editor);
        // The first pass, in Document mode, supplies the result that the Web and Endless passes
        // must match. The second heading starts a new page, hence the 2.
        if (expected.empty()) {
            expected = xml;
            EXPECT_NE(xml.find("<w:t>2</w:t>"), std::string::npos) << xml;
        }
        EXPECT_EQ(xml, expected);
    }
}

}  // namespace
}  // namespace voru
