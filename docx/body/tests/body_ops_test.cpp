#include "docx/body/body_ops.hpp"

#include "docx/body/body_snapshot.hpp"
#include "docx/body/table.hpp"
#include "docx/tests/body_test_support.hpp"

namespace docx {
namespace {

using test::body_of;
using test::paragraph_of;
using test::parse_ok;
using test::reparsed;
using test::runs_of;

constexpr std::string_view kFinal = R"(<w:sectPr><w:pgSz w:w="11906"/></w:sectPr>)";

std::string section_of(const Paragraph& paragraph) {
    const auto span = find_child_element(paragraph.ppr, "w:sectPr");
    return span ? paragraph.ppr.substr(span->start, span->end - span->start) : std::string();
}

TEST(SetSectionType, SetsOrRemovesTheTypeChild) {
    struct Case {
        std::string_view sect_pr;
        SectionBreak kind;
        std::string_view expected;
    };
    const Case cases[] = {
        {"", SectionBreak::Continuous, R"(<w:sectPr><w:type w:val="continuous"/></w:sectPr>)"},
        {" \n", SectionBreak::OddPage, R"(<w:sectPr><w:type w:val="oddPage"/></w:sectPr>)"},
        {"<w:sectPr/>", SectionBreak::EvenPage, R"(<w:sectPr><w:type w:val="evenPage"/></w:sectPr>)"},
        // The type goes after the header references and before the page size.
        {R"(<w:sectPr><w:headerReference r:id="h"/><w:pgSz w:w="1"/></w:sectPr>)", SectionBreak::Continuous,
         R"(<w:sectPr><w:headerReference r:id="h"/><w:type w:val="continuous"/><w:pgSz w:w="1"/></w:sectPr>)"},
        {R"(<w:sectPr><w:type w:val="oddPage"/><w:pgSz w:w="1"/></w:sectPr>)", SectionBreak::NextPage,
         R"(<w:sectPr><w:pgSz w:w="1"/></w:sectPr>)"},
        {R"(<w:sectPr><w:type w:val="oddPage"/><w:pgSz w:w="1"/></w:sectPr>)", SectionBreak::Continuous,
         R"(<w:sectPr><w:type w:val="continuous"/><w:pgSz w:w="1"/></w:sectPr>)"},
        // Emptied section properties still stand for a section.
        {R"(<w:sectPr><w:type w:val="continuous"/></w:sectPr>)", SectionBreak::NextPage, "<w:sectPr/>"},
        {"", SectionBreak::NextPage, "<w:sectPr/>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sect_pr);
        EXPECT_EQ(set_section_type(c.sect_pr, c.kind), c.expected);
    }
}

TEST(RemoveSectionProperties, KeepsTheOtherParagraphProperties) {
    Paragraph paragraph;
    paragraph.ppr = R"(<w:pPr><w:jc w:val="left"/><w:sectPr><w:pgSz w:w="1"/></w:sectPr></w:pPr>)";
    paragraph.remove_section_properties();
    EXPECT_EQ(paragraph.ppr, R"(<w:pPr><w:jc w:val="left"/></w:pPr>)");
    paragraph.ppr = R"(<w:pPr><w:sectPr/></w:pPr>)";
    paragraph.remove_section_properties();
    EXPECT_EQ(paragraph.ppr, "");
}

TEST(InsertSectionBreak, InTheMiddleOfTheLastSection) {
    Body body = body_of("<w:p><w:r><w:t>abcd</w:t></w:r></w:p>");
    ASSERT_TRUE(body.insert_section_break(0, 2, SectionBreak::Continuous));
    ASSERT_EQ(body.blocks.size(), 2U);
    EXPECT_EQ(runs_of(body, 0), "|ab|");
    EXPECT_EQ(runs_of(body, 1), "|cd|");
    EXPECT_EQ(section_of(paragraph_of(body, 0)), kFinal);
    EXPECT_EQ(section_of(paragraph_of(body, 1)), "");
    EXPECT_EQ(body.sectpr_override, R"(<w:sectPr><w:type w:val="continuous"/><w:pgSz w:w="11906"/></w:sectPr>)");
    const Body saved = reparsed(body);
    const auto entries = section_entries(saved);
    ASSERT_EQ(entries.size(), 2U);
    EXPECT_EQ(entries[0].sect_pr, kFinal);
    EXPECT_EQ(entries[1].sect_pr, *body.sectpr_override);
}

TEST(InsertSectionBreak, NextPageMovesTheTypeToTheNewSectionOnly) {
    constexpr std::string_view kOdd = R"(<w:sectPr><w:type w:val="oddPage"/><w:pgSz w:w="2"/></w:sectPr>)";
    std::string content = "<w:p><w:r><w:t>ab</w:t></w:r></w:p><w:p><w:pPr>";
    content.append(kOdd).append("</w:pPr><w:r><w:t>c</w:t></w:r></w:p><w:p/>");
    Body body = body_of(content);
    ASSERT_TRUE(body.insert_section_break(0, 1, SectionBreak::NextPage));
    ASSERT_EQ(body.blocks.size(), 4U);
    EXPECT_EQ(section_of(paragraph_of(body, 0)), kOdd);
    EXPECT_EQ(section_of(paragraph_of(body, 1)), "");
    EXPECT_EQ(section_of(paragraph_of(body, 2)), R"(<w:sectPr><w:pgSz w:w="2"/></w:sectPr>)");
    EXPECT_FALSE(body.sectpr_override);
}

TEST(InsertSectionBreak, AtTheEndOfAParagraphThatEndsASection) {
    constexpr std::string_view kBreak = R"(<w:sectPr><w:pgSz w:w="2"/></w:sectPr>)";
    std::string content = "<w:p><w:pPr>";
    content.append(kBreak).append("</w:pPr><w:r><w:t>ab</w:t></w:r></w:p><w:p/>");
    Body body = body_of(content);
    ASSERT_TRUE(body.insert_section_break(0, 2, SectionBreak::EvenPage));
    ASSERT_EQ(body.blocks.size(), 3U);
    EXPECT_EQ(runs_of(body, 0), "|ab|");
    EXPECT_EQ(section_of(paragraph_of(body, 0)), kBreak);
    EXPECT_EQ(section_of(paragraph_of(body, 1)), R"(<w:sectPr><w:type w:val="evenPage"/><w:pgSz w:w="2"/></w:sectPr>)");
    EXPECT_EQ(section_entries(reparsed(body)).size(), 3U);
}

TEST(InsertSectionBreak, WithoutAnySectionPropertiesBothSectionsGetEmptyOnes) {
    Body body =
        parse_ok(R"(<w:document xmlns:w="w"><w:body><w:p><w:r><w:t>ab</w:t></w:r></w:p></w:body></w:document>)");
    ASSERT_TRUE(body.insert_section_break(0, 1, SectionBreak::Continuous));
    EXPECT_EQ(section_of(paragraph_of(body, 0)), "<w:sectPr></w:sectPr>");
    EXPECT_EQ(body.sectpr_override, R"(<w:sectPr><w:type w:val="continuous"/></w:sectPr>)");
    EXPECT_EQ(section_entries(reparsed(body)).size(), 2U);
}

TEST(InsertSectionBreak, RefusalChangesNothing) {
    // The section is ended by a paragraph kept as written, whose properties cannot be
    // stored; and a table is not a paragraph.
    const std::string_view contents[] = {
        "<w:p><w:r><w:t>ab</w:t></w:r></w:p><w:sdt><w:sdtContent><w:p><w:pPr><w:sectPr><w:pgSz w:w=\"3\"/>"
        "</w:sectPr></w:pPr><w:r><w:t>x</w:t></w:r></w:p></w:sdtContent></w:sdt><w:p/>",
        "<w:tbl><w:tr><w:tc><w:p/></w:tc></w:tr></w:tbl><w:p/>",
    };
    for (std::string_view content : contents) {
        SCOPED_TRACE(content);
        Body body = body_of(content);
        const std::string before = body.to_xml();
        const std::vector<BlockPtr> blocks = body.blocks;
        EXPECT_FALSE(body.insert_section_break(0, 1, SectionBreak::Continuous));
        EXPECT_EQ(body.blocks, blocks);
        EXPECT_EQ(body.to_xml(), before);
        EXPECT_FALSE(body.is_changed());
    }
}

constexpr std::string_view kTable =
    "<w:tbl><w:tblPr/><w:tr><w:tc><w:p><w:r><w:t>a</w:t></w:r></w:p></w:tc>"
    "<w:tc><w:p><w:r><w:t>b</w:t></w:r></w:p></w:tc></w:tr></w:tbl><w:p/>";

TEST(TableCellMut, RefusesWhatIsNoCell) {
    Body body = body_of(kTable);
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

    EXPECT_EQ(runs_of(body.table_cell_mut(0, 0, 1)[0], 0), "|bc|");
    const Table& old_table = *snapshot.blocks[0]->element()->table;
    EXPECT_EQ(runs_of(old_table.rows[0].cells[1].body, 0), "|b|");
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
    ASSERT_NE(body.table_cell_mut(0, 0, 0), nullptr);
    EXPECT_EQ(body.blocks[0]->element()->table.get(), copy);
}

// A picture after two characters of text.
constexpr std::string_view kPicture =
    R"(<w:r><w:drawing><wp:inline><a:graphic><pic:pic/></a:graphic></wp:inline></w:drawing></w:r>)";

std::string picture_paragraph() {
    std::string content = R"(<w:p><w:r><w:t>ab</w:t></w:r>)";
    content.append(kPicture).append("<w:r><w:t>cd</w:t></w:r></w:p>");
    return content;
}

TEST(ObjectRuns, ReadOnlyWhereAnObjectStarts) {
    const Body body = body_of(picture_paragraph() + std::string(kTable));
    EXPECT_EQ(body.object_run_xml(0, 2), kPicture);
    for (std::size_t at : {0U, 1U, 3U, 4U}) EXPECT_FALSE(body.object_run_xml(0, at)) << at;
    EXPECT_FALSE(body.object_run_xml(1, 0));
    EXPECT_FALSE(body.object_run_xml(9, 0));
}

TEST(ObjectRuns, ReplacementStandsOutsideTheTrackedInsertion) {
    Body body = body_of(picture_paragraph());
    // The picture as a tracked insertion made while typing.
    std::get<Paragraph>(Block::make_mut(body.blocks[0]).content).runs[1].wrapper =
        std::make_shared<const std::string>(R"(<w:ins w:id="1" w:author="A">)");
    ASSERT_NE(body.to_xml().find("<w:ins"), std::string::npos);
    const BodySnapshot snapshot = body.snapshot();
    constexpr std::string_view kField = R"(<w:r><w:rPr><w:b/></w:rPr><w:fldChar w:fldCharType="begin"/></w:r>)";
    ASSERT_TRUE(body.replace_object_run(0, 2, kField));
    const docx::Run& run = paragraph_of(body, 0).runs[1];
    EXPECT_EQ(run.raw, kField);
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
    EXPECT_EQ(body.blocks, blocks);
}

}  // namespace
}  // namespace docx
