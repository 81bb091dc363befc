/*
 * Checks operations on paragraphs, table cells and objects: removing section properties, editing
 * inside a cell, and reading or replacing the run that holds an object. Blocks and tables are
 * shared between a body, its snapshots, its copies and its parsed spans, so table_cell_mut gives
 * the body its own table before it hands out the cell's Body for editing. Object runs are
 * addressed by block and character offset, an object taking one character.
 */
#include "docx/body/body.hpp"
#include "docx/body/body_snapshot.hpp"
#include "docx/body/table.hpp"
#include "docx/tests/body_test_support.hpp"

namespace docx {
namespace {

using test::body_of;
using test::paragraph_of;
using test::reparsed;
using test::runs_of;

TEST(RemoveSectionProperties, KeepsTheOtherParagraphProperties) {
    Paragraph paragraph;
    paragraph.ppr = R"(<w:pPr><w:jc w:val="left"/><w:sectPr><w:pgSz w:w="1"/></w:sectPr></w:pPr>)";
    paragraph.remove_section_properties();
    EXPECT_EQ(paragraph.ppr, R"(<w:pPr><w:jc w:val="left"/></w:pPr>)");
    paragraph.ppr = R"(<w:pPr><w:sectPr/></w:pPr>)";
    paragraph.remove_section_properties();
    // With the section break gone nothing is left in w:pPr, so the whole element goes instead of
    // staying empty.
    EXPECT_EQ(paragraph.ppr, "");
}

constexpr std::string_view kTable =
    "<w:tbl><w:tblPr/><w:tr><w:tc><w:p><w:r><w:t>a</w:t></w:r></w:p></w:tc>"
    "<w:tc><w:p><w:r><w:t>b</w:t></w:r></w:p></w:tc></w:tr></w:tbl><w:p/>";

TEST(TableCellMut, RefusesWhatIsNoCell) {
    Body body = body_of(kTable);
    // Each entry is a block, then row and cell: a block past the end, a paragraph, a row past the
    // end and a cell past the end.
    const std::pair<std::size_t, std::pair<std::size_t, std::size_t>> misses[] = {
        {2, {0, 0}}, {1, {0, 0}}, {0, {1, 0}}, {0, {0, 2}}};
    for (const auto& [block, at] : misses) EXPECT_EQ(body.table_cell_mut(block, at.first, at.second), nullptr);
    EXPECT_NE(body.table_cell_mut(0, 0, 1), nullptr);
}

TEST(TableCellMut, EditingACellLeavesSnapshotsAndCopiesAlone) {
    Body body = body_of(kTable);
    const std::string before = body.to_xml();
    const BodySnapshot snapshot = body.snapshot();
    const Body copy = body.clone_deep();

    Body* cell = body.table_cell_mut(0, 0, 1);
    ASSERT_NE(cell, nullptr);
    ASSERT_TRUE(cell->insert_text(0, 1, "c"));

    // The [0] only dereferences the returned pointer to the cell's Body.
    EXPECT_EQ(runs_of(body.table_cell_mut(0, 0, 1)[0], 0), "|bc|");
    const Table& old_table = *snapshot.blocks[0]->element()->table;
    EXPECT_EQ(runs_of(old_table.rows[0].cells[1].body, 0), "|b|");
    // The snapshot's table is the one that was parsed, so it must not be marked as changed by an
    // edit to the copy.
    EXPECT_FALSE(old_table.is_changed());
    EXPECT_EQ(copy.to_xml(), before);

    const std::string after = body.to_xml();
    EXPECT_NE(after.find("<w:t>bc</w:t>"), std::string::npos) << after;
    EXPECT_EQ(runs_of(reparsed(body).table_cell_mut(0, 0, 1)[0], 0), "|bc|");
    body.restore(snapshot);
    EXPECT_EQ(body.to_xml(), before);
}

TEST(TableCellMut, CopiesTheParsedTableOnceThenEditsInPlace) {
    Body body = body_of(kTable);
    const Table* parsed = body.blocks[0]->element()->table.get();
    ASSERT_NE(body.table_cell_mut(0, 0, 0), nullptr);
    // The parsed record keeps the table as read; the body edits a copy of its own.
    const Table* copy = body.blocks[0]->element()->table.get();
    EXPECT_NE(copy, parsed);
    EXPECT_EQ(body.spans()[0].block->element()->table.get(), parsed);
    // By now the body has a table of its own, so a second call must not copy again.
    ASSERT_NE(body.table_cell_mut(0, 0, 0), nullptr);
    EXPECT_EQ(body.blocks[0]->element()->table.get(), copy);
}

// A picture after two characters of text.
constexpr std::string_view kPicture =
    R"(<w:r><w:drawing><wp:inline><a:graphic><pic:pic/></a:graphic></wp:inline></w:drawing></w:r>)";

// The picture is run 1 and stands at offset 2, between ab and cd.
std::string picture_paragraph() {
    std::string content = R"(<w:p><w:r><w:t>ab</w:t></w:r>)";
    content.append(kPicture).append("<w:r><w:t>cd</w:t></w:r></w:p>");
    return content;
}

TEST(ObjectRuns, ReadOnlyWhereAnObjectStarts) {
    const Body body = body_of(picture_paragraph() + std::string(kTable));
    EXPECT_EQ(body.object_run_xml(0, 2), kPicture);
    // Offset 3 is just behind the picture. Only the offset where an object begins finds it.
    for (std::size_t at : {0U, 1U, 3U, 4U}) EXPECT_FALSE(body.object_run_xml(0, at)) << at;
    EXPECT_FALSE(body.object_run_xml(1, 0));
    EXPECT_FALSE(body.object_run_xml(9, 0));
}

TEST(ObjectRuns, ReplacementStandsOutsideTheTrackedInsertion) {
    Body body = body_of(picture_paragraph());
    // The picture as a tracked insertion made while typing.
    std::get<Paragraph>(Block::make_mut(body.blocks[0]).content).runs[1].wrapper =
        std::make_shared<const std::string>(R"(<w:ins w:id="1" w:author="A">)");
    // Makes sure the wrapper is really written, or the check for its absence after the replacement
    // would prove nothing.
    ASSERT_NE(body.to_xml().find("<w:ins"), std::string::npos);
    const BodySnapshot snapshot = body.snapshot();
    constexpr std::string_view kField = R"(<w:r><w:rPr><w:b/></w:rPr><w:fldChar w:fldCharType="begin"/></w:r>)";
    ASSERT_TRUE(body.replace_object_run(0, 2, kField));
    const docx::Run& run = paragraph_of(body, 0).runs[1];
    EXPECT_EQ(run.raw, kField);
    // The run's formatting is taken from the new XML, so rpr agrees with raw.
    EXPECT_EQ(run.rpr, "<w:rPr><w:b/></w:rPr>");
    EXPECT_EQ(run.wrapper, nullptr);
    EXPECT_EQ(body.object_run_xml(0, 2), kField);
    EXPECT_EQ(body.to_xml().find("<w:ins"), std::string::npos);
    EXPECT_EQ(snapshot.blocks[0]->paragraph()->runs[1].raw, kPicture);
}

TEST(ObjectRuns, ReplacementRefusedWithoutAnObjectThere) {
    Body body = body_of(picture_paragraph() + std::string(kTable));
    const std::vector<BlockPtr> blocks = body.blocks;
    EXPECT_FALSE(body.replace_object_run(0, 1, kPicture));
    EXPECT_FALSE(body.replace_object_run(0, 3, kPicture));
    EXPECT_FALSE(body.replace_object_run(1, 0, kPicture));
    EXPECT_FALSE(body.replace_object_run(7, 0, kPicture));
    // The vectors compare pointers, so this also shows that a refused call has not swapped a block
    // for an equal copy.
    EXPECT_EQ(body.blocks, blocks);
}

}  // namespace
}  // namespace docx
