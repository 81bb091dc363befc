/*
 * Checks edits on a parsed Body: changing shared blocks, writing a block's XML, inserting a run,
 * joining paragraphs and clipping a selection to one block. The bodies are built from short markup
 * by body_of, and the outcome is read through runs_of, which puts bars between runs and braces
 * around an object, or through the XML written. Blocks are held by shared pointers, so a direct
 * change to a block goes through Block::make_mut first, and comparing pointers shows who still
 * shares what.
 */
#include "docx/body/body.hpp"
#include "docx/body/table.hpp"
#include "docx/tests/body_test_support.hpp"

#include <gtest/gtest.h>

namespace docx {
namespace {

using test::body_of;
using test::runs_of;

constexpr std::string_view kEditedPicture =
    R"(<w:r><w:drawing><wp:inline><a:graphic><pic:pic/></a:graphic></wp:inline></w:drawing></w:r>)";
constexpr std::string_view kEquation = R"(<m:oMath><m:r><m:t>x</m:t></m:r></m:oMath>)";

TEST(MakeMut, CopiesOnlyWhatAnotherHolderSees) {
    Body body = body_of("<w:p><w:r><w:t>one</w:t></w:r></w:p><w:p><w:r><w:t>two</w:t></w:r></w:p>");
    const BlockPtr first = body.blocks[0];
    const Body snapshot = body.clone_deep();

    // The variable first and the snapshot hold this block too, so make_mut has to put a copy into
    // body.blocks[0] before the text changes.
    std::get<Paragraph>(Block::make_mut(body.blocks[0]).content).runs[0].text = "ONE";
    EXPECT_NE(body.blocks[0], first);
    EXPECT_EQ(runs_of(snapshot, 0), "|one|");
    EXPECT_EQ(runs_of(body, 0), "|ONE|");
    EXPECT_EQ(body.blocks[1], snapshot.blocks[1]);

    // Now the body is the only holder: changed in place.
    const Block* unique = body.blocks[0].get();
    Block::make_mut(body.blocks[0]);
    EXPECT_EQ(body.blocks[0].get(), unique);
}

TEST(CloneBlock, SharesTableAndRawButCopiesRuns) {
    Body body = body_of(R"(<w:tbl><w:tr><w:tc><w:p><w:r><w:t>cell</w:t></w:r></w:p></w:tc></w:tr></w:tbl>)");
    ElementBlock element = *body.blocks[0]->element();
    element.raw = std::make_shared<const std::string>("<w:tbl/>");
    element.runs.emplace_back();
    const Block block{element};
    Block copy = block.clone_block();
    const ElementBlock& copied = *copy.element();
    // Pointers are compared here, not contents: a cloned block shares its table and raw text, so
    // cloning costs no copy of all the cells.
    EXPECT_EQ(copied.table, element.table);
    EXPECT_EQ(copied.raw, element.raw);
    EXPECT_EQ(copied.text, "cell");
    EXPECT_EQ(copied.runs.size(), element.runs.size());
}

TEST(BlockXml, SourceWhileUnchangedAndFreshAfterAnEdit) {
    const std::string first = R"(<w:p w:rsidR="1"><w:r><w:t xml:space="preserve">as written</w:t></w:r></w:p>)";
    Body body = body_of(first + "\n  <w:sdt><w:sdtContent/></w:sdt><w:p/>");
    // The unchanged block comes back as its source text, which is why xml:space survives here but
    // not after the edit below.
    EXPECT_EQ(body.block_xml(0), first);
    EXPECT_EQ(body.block_xml_with_gap(1), "\n  <w:sdt><w:sdtContent/></w:sdt>");
    // There are three blocks, so index 7 is past the end and gives empty text.
    EXPECT_EQ(body.block_xml(7), "");

    std::get<Paragraph>(Block::make_mut(body.blocks[0]).content).runs[0].text = "new";
    EXPECT_EQ(body.block_xml(0), R"(<w:p w:rsidR="1"><w:r><w:t>new</w:t></w:r></w:p>)");

    // An element given raw text is written as that text alone, its gap inside it.
    std::get<ElementBox>(Block::make_mut(body.blocks[1]).content)->raw =
        std::make_shared<const std::string>("<!-- c --><w:sdt/>");
    EXPECT_EQ(body.block_xml_with_gap(1), "<!-- c --><w:sdt/>");
    EXPECT_EQ(body.block_xml(1), "<!-- c --><w:sdt/>");
}

TEST(InsertRunXml, InsertsAtAClampedOffsetAndGivesItsRange) {
    Body body = body_of("<w:p><w:r><w:t>Hello</w:t></w:r></w:p><w:tbl/>");
    auto range = Body::insert_run_xml(body.blocks, 0, 2, kEditedPicture);
    ASSERT_TRUE(range);
    EXPECT_EQ(*range, (std::pair<std::size_t, std::size_t>(2, 3)));
    // Hello is split at offset 2 and the picture counts as one character, U+FFFC. The text is now
    // 2 + 1 + 3 = 6 long, so the next insertion, asked for at 99, lands at 6.
    EXPECT_EQ(runs_of(body, 0), "|He|{\xEF\xBF\xBC}|llo|");
    // Inside an object the run goes after it; past the end it goes at the end.
    EXPECT_EQ(*Body::insert_run_xml(body.blocks, 0, 99, R"(<w:r><w:footnoteReference w:id="4"/></w:r>)"),
              (std::pair<std::size_t, std::size_t>(6, 7)));
    // Block 1 is a table and block 2 does not exist, so neither can take a run.
    EXPECT_FALSE(Body::insert_run_xml(body.blocks, 1, 0, kEditedPicture));
    EXPECT_FALSE(Body::insert_run_xml(body.blocks, 2, 0, kEditedPicture));
    const Body saved = test::reparsed(body);
    EXPECT_EQ(runs_of(saved, 0), "|He|{\xEF\xBF\xBC}|llo|{4}|");
}

TEST(MergeWithPrevious, JoinsIntoTheNonEmptyPreviousParagraph) {
    Body body = body_of(R"(<w:p><w:pPr><w:jc w:val="center"/></w:pPr><w:r><w:t>ab</w:t></w:r></w:p>)"
                        R"(<w:p><w:pPr><w:jc w:val="right"/></w:pPr><w:r><w:t>cd</w:t></w:r></w:p>)");
    ASSERT_TRUE(body.merge_with_previous(1));
    ASSERT_EQ(body.blocks.size(), 1u);
    EXPECT_EQ(runs_of(body, 0), "|abcd|");
    EXPECT_EQ(test::paragraph_of(body, 0).ppr, R"(<w:pPr><w:jc w:val="center"/></w:pPr>)");
    // span_index has one entry for each block and must shrink along with blocks.
    EXPECT_EQ(body.span_index.size(), 1u);
}

TEST(MergeWithPrevious, RemovesAnEmptyPreviousParagraph) {
    Body body = body_of(R"(<w:p><w:pPr><w:jc w:val="center"/></w:pPr></w:p>)"
                        R"(<w:p><w:pPr><w:jc w:val="right"/></w:pPr><w:r><w:t>cd</w:t></w:r></w:p>)");
    const BlockPtr current = body.blocks[1];
    ASSERT_TRUE(body.merge_with_previous(1));
    ASSERT_EQ(body.blocks.size(), 1u);
    EXPECT_EQ(body.blocks[0], current);
    // Block 0 now belongs to the second element of the source, so its entry is 1 although its
    // index is 0.
    EXPECT_EQ(body.span_index[0], 1u);
}

TEST(MergeWithPrevious, KeepsAnObjectThatShowsNoText) {
    // An equation or a bookmark shows no text but is content: Backspace joins the
    // paragraphs instead of deleting the previous one with it.
    for (std::string_view object : {kEquation, std::string_view(R"(<w:bookmarkStart w:id="1" w:name="b"/>)")}) {
        SCOPED_TRACE(object);
        Body body = body_of("<w:p>" + std::string(object) + "</w:p><w:p><w:r><w:t>cd</w:t></w:r></w:p>");
        ASSERT_EQ(runs_of(body, 0), "|{}|");
        ASSERT_TRUE(body.merge_with_previous(1));
        ASSERT_EQ(body.blocks.size(), 1u);
        EXPECT_EQ(runs_of(body, 0), "|{}|cd|");
        EXPECT_NE(body.to_xml().find(object), std::string::npos);
    }
}

TEST(MergeWithPrevious, RefusesToLoseASectionBreakOrAnythingNotAParagraph) {
    const std::string sectpr = R"(<w:pPr><w:sectPr><w:type w:val="continuous"/></w:sectPr></w:pPr>)";
    struct Case {
        std::string content;
        std::size_t block;
    };
    // In order: a section break in the current paragraph, one in an empty previous paragraph, a
    // table before, a content control as the current block, no block before, and an index past the
    // end.
    for (const Case& c :
         {Case{"<w:p><w:r><w:t>ab</w:t></w:r></w:p><w:p>" + sectpr + "<w:r><w:t>cd</w:t></w:r></w:p>", 1},
          Case{"<w:p>" + sectpr + "</w:p><w:p><w:r><w:t>cd</w:t></w:r></w:p>", 1},
          Case{"<w:tbl/><w:p><w:r><w:t>cd</w:t></w:r></w:p>", 1}, Case{"<w:p/><w:sdt/>", 1}, Case{"<w:p/><w:p/>", 0},
          Case{"<w:p/><w:p/>", 2}}) {
        SCOPED_TRACE(c.content);
        Body body = body_of(c.content);
        const std::string before = body.to_xml();
        EXPECT_FALSE(body.merge_with_previous(c.block));
        EXPECT_EQ(body.to_xml(), before);
    }
}

TEST(SelectedRangeInBlock, ClampsToTheBlockAndOrdersThePositions) {
    Body body = body_of(
        "<w:p><w:r><w:t>0123456789</w:t></w:r></w:p><w:p><w:r><w:t>abc</w:t></w:r></w:p>"
        "<w:p><w:r><w:t>xy</w:t></w:r></w:p>");
    using Range = std::pair<std::size_t, std::size_t>;
    // A position is a block and an offset, and the two may come in either order.
    EXPECT_EQ(Body::selected_range_in_block(body.blocks, 0, Pos{0, 7}, Pos{0, 3}), Range(3, 7));
    // Block 1 lies wholly between the ends, so all three of its characters are selected.
    EXPECT_EQ(Body::selected_range_in_block(body.blocks, 1, Pos{2, 1}, Pos{0, 5}), Range(0, 3));
    EXPECT_EQ(Body::selected_range_in_block(body.blocks, 0, Pos{2, 1}, Pos{0, 5}), Range(5, 10));
    EXPECT_EQ(Body::selected_range_in_block(body.blocks, 2, Pos{2, 9}, Pos{0, 5}), Range(0, 2));
    // Both 9 and 8 are cut to the length 3, which leaves an empty range at the end.
    EXPECT_EQ(Body::selected_range_in_block(body.blocks, 1, Pos{1, 9}, Pos{1, 8}), Range(3, 3));
    EXPECT_EQ(Body::selected_range_in_block(body.blocks, 5, Pos{0, 0}, Pos{9, 9}), Range(0, 0));
}

}  // namespace
}  // namespace docx
