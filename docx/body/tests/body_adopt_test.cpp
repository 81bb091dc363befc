/*
 * Tests that a body taking in edited XML keeps the blocks the edit did not touch, and that text it
 * cannot parse changes nothing. The tests build a body from small markup, alter the text to_xml
 * returns or name blocks to replace, and look at what the body then holds. Blocks are compared by
 * pointer, which tells a block that was kept from an equal one parsed again; span_index and parsed
 * show whether the body still rests on its first source.
 */
#include "docx/body/body.hpp"
#include "docx/body/table.hpp"
#include "docx/body/typing.hpp"
#include "docx/tests/body_test_support.hpp"

#include <gtest/gtest.h>

namespace docx {
namespace {

using test::body_of;
using test::document;
using test::runs_of;

std::string paragraph(std::string_view text) {
    std::string xml = "<w:p><w:r><w:t>";
    xml.append(text).append("</w:t></w:r></w:p>");
    return xml;
}

// Five paragraphs "p0" to "p4", one per line.
std::string five_paragraphs() {
    std::string content;
    for (int i = 0; i < 5; ++i) {
        std::string name = "p";
        name += std::to_string(i);
        content.append(paragraph(name)).append("\n");
    }
    return content;
}

// Replaces the first match. EXPECT is used because ASSERT returns without a value and cannot stand
// in a function that returns a string; a missing match fails the test and gives the text back
// unchanged.
std::string replaced(std::string text, std::string_view from, std::string_view to) {
    const std::size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

TEST(AdoptXml, ItsOwnSerializationKeepsEveryBlockAndSpan) {
    Body body = body_of(five_paragraphs() + "<w:tbl><w:tr><w:tc><w:p/></w:tc></w:tr></w:tbl><w:sdt/>");
    const Body before = body.clone_deep();
    ASSERT_TRUE(body.adopt_xml(body.to_xml()));
    EXPECT_EQ(body.blocks, before.blocks);
    EXPECT_EQ(body.span_index, before.span_index);
    EXPECT_EQ(body.parsed, before.parsed);
    EXPECT_FALSE(body.is_changed());
}

TEST(AdoptXml, AChangeInTheMiddleReplacesOnlyTheBlocksItTouches) {
    Body body = body_of(five_paragraphs());
    // Edited paragraphs on both sides make the serialization differ from the source.
    ASSERT_TRUE(body.insert_text(0, 2, " edited"));
    ASSERT_TRUE(body.insert_text(4, 2, " edited"));
    const Body before = body.clone_deep();
    ASSERT_TRUE(body.adopt_xml(replaced(body.to_xml(), "p2", "changed")));
    ASSERT_EQ(body.blocks.size(), 5u);
    // Blocks 0 and 4 were edited and 1 and 3 were not, yet all four keep their pointer and their
    // span entry.
    for (std::size_t i : {0, 1, 3, 4}) {
        EXPECT_EQ(body.blocks[i], before.blocks[i]) << i;
        EXPECT_EQ(body.span_index[i], before.span_index[i]) << i;
    }
    EXPECT_NE(body.blocks[2], before.blocks[2]);
    // The new block has no span, since its text is not in the source that parsed still holds.
    EXPECT_FALSE(body.span_index[2]);
    EXPECT_EQ(runs_of(body, 2), "|changed|");
    EXPECT_EQ(body.parsed, before.parsed);
    EXPECT_EQ(runs_of(test::reparsed(body), 4), "|p4 edited|");

    // Blocks added and removed in the middle.
    ASSERT_TRUE(body.adopt_xml(replaced(body.to_xml(), paragraph("p3"), paragraph("x") + paragraph("y"))));
    // One block out and two in make 6, so the old block 4 moves to index 5; taking those two out
    // again leaves 4 blocks and puts it at index 3.
    ASSERT_EQ(body.blocks.size(), 6u);
    EXPECT_EQ(body.blocks[5], before.blocks[4]);
    EXPECT_EQ(runs_of(body, 4), "|y|");
    ASSERT_TRUE(body.adopt_xml(replaced(body.to_xml(), paragraph("x") + paragraph("y"), "")));
    ASSERT_EQ(body.blocks.size(), 4u);
    EXPECT_EQ(body.blocks[3], before.blocks[4]);
}

TEST(AdoptXml, AParagraphAfterACommentIsKeptWithItsGap) {
    Body body = body_of(five_paragraphs());
    const std::string text = replaced(body.to_xml(), paragraph("p2"), "<!-- note -->" + paragraph("new"));
    ASSERT_TRUE(body.adopt_xml(text));
    // The comment lies between two blocks, where the kept source has no text for it. The block is
    // therefore an element whose raw text begins with the gap, newline included, and not an
    // editable paragraph.
    const ElementBlock* element = body.blocks[2]->element();
    ASSERT_NE(element, nullptr);
    EXPECT_EQ(element->name, "w:p");
    EXPECT_EQ(element->text, "new");
    ASSERT_TRUE(element->raw);
    EXPECT_TRUE(element->raw->starts_with("\n<!-- note -->"));
    EXPECT_EQ(body.to_xml(), text);
}

TEST(AdoptXml, TakesOverWholeWhenTheFrameDiffers) {
    Body body = body_of(five_paragraphs());
    const Body before = body.clone_deep();
    const std::string original = before.to_xml();
    // The page size comes from the frame body_of puts round the paragraphs, so no block differs
    // here.
    const std::string new_tail = replaced(original, R"(<w:pgSz w:w="11906"/>)", R"(<w:pgSz w:w="12240"/>)");
    Body with_override = body.clone_deep();
    // This case adopts the unchanged original, so the override alone sets it apart.
    with_override.sectpr_override = "<w:sectPr/>";
    for (auto [name, target, text] :
         {std::tuple{"new tail", &body, new_tail}, std::tuple{"override", &with_override, original}}) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(target->adopt_xml(text));
        EXPECT_NE(target->parsed, before.parsed);
        EXPECT_EQ(target->source(), text);
        EXPECT_FALSE(target->sectpr_override);
        EXPECT_FALSE(target->is_changed());
        // The paragraphs have the same text as before, so unequal pointers show that they were
        // parsed anew.
        for (std::size_t i = 0; i < 5; ++i) EXPECT_NE(target->blocks[i], before.blocks[i]);
    }
    // A snapshot taken before still writes what it held.
    EXPECT_EQ(before.to_xml(), original);
}

TEST(AdoptXml, TextThatDoesNotParseLeavesTheBodyAsItWas) {
    Body body = body_of(five_paragraphs());
    // An edit before the failing calls gives the body a state of its own that they could lose.
    ASSERT_TRUE(body.insert_text(1, 0, "x"));
    const Body before = body.clone_deep();
    const std::string text = body.to_xml();
    EXPECT_FALSE(body.adopt_xml(replaced(text, "</w:p>", "</w:q>")));
    EXPECT_FALSE(body.replace_blocks_xml(std::vector<std::pair<std::size_t, std::string>>{{2, "<w:p>"}}));
    EXPECT_EQ(body.blocks, before.blocks);
    EXPECT_EQ(body.span_index, before.span_index);
    EXPECT_EQ(body.parsed, before.parsed);
    EXPECT_EQ(body.to_xml(), text);
    // An empty list of replacements returns false as well.
    EXPECT_FALSE(body.replace_blocks_xml({}));
}

TEST(ReplaceBlocksXml, WritesTheReplacementsAndAdoptsTheResult) {
    Body body = body_of(five_paragraphs());
    const BlockPtr first = body.blocks[0];
    // The numbers are block indices from before the call. Block 1 becomes two and block 3 goes, so
    // 5 - 1 + 2 - 1 leaves 5: p0, one, more, p2, p4.
    ASSERT_TRUE(body.replace_blocks_xml(
        std::vector<std::pair<std::size_t, std::string>>{{1, paragraph("one") + paragraph("more")}, {3, ""}}));
    ASSERT_EQ(body.blocks.size(), 5u);
    EXPECT_EQ(body.blocks[0], first);
    EXPECT_EQ(runs_of(body, 1), "|one|");
    EXPECT_EQ(runs_of(body, 2), "|more|");
    EXPECT_EQ(runs_of(body, 3), "|p2|");
    EXPECT_EQ(runs_of(body, 4), "|p4|");
}

TEST(AdoptXml, NewMarkupRaisesTheIdCounter) {
    Body body = body_of(five_paragraphs());
    const std::uint32_t before = body.next_id;
    ASSERT_TRUE(body.adopt_xml(
        replaced(body.to_xml(), paragraph("p2"), R"(<w:p><w:bookmarkStart w:id="90" w:name="b"/></w:p>)")));
    // A later id taken from the counter must not repeat the 90 that came in with the markup.
    EXPECT_GT(body.next_id, 90u);
    EXPECT_GE(body.next_id, before);
}

// Typing into a table cell after the table went through adopt_xml is saved.
TEST(AdoptXml, ATableInTheChangedMiddleStaysEditable) {
    const std::string table = R"(<w:tbl><w:tr><w:tc><w:p><w:r><w:t>cell</w:t></w:r></w:p></w:tc></w:tr></w:tbl>)";
    Body body = body_of(paragraph("before") + "\n" + table + "\n" + paragraph("after"));
    // Changes on both sides put the table in the middle of what is taken over.
    std::string text = replaced(body.to_xml(), "before", "BEFORE");
    ASSERT_TRUE(body.adopt_xml(replaced(text, "after", "AFTER")));
    ASSERT_EQ(body.blocks.size(), 3u);

    ElementBlock& element = *std::get<ElementBox>(Block::make_mut(body.blocks[1]).content);
    ASSERT_TRUE(element.table);
    // The table is held by shared pointer, so it is swapped for a copy before the cell is edited;
    // other holders of the old one do not see the typing.
    element.table = std::make_shared<Table>(element.table->clone_table());
    Body& cell = element.table->rows[0].cells[0].body;
    ASSERT_TRUE(cell.insert_text(0, 4, " typed"));

    const Body saved = test::reparsed(body);
    ASSERT_EQ(saved.blocks.size(), 3u);
    const ElementBlock* saved_table = saved.blocks[1]->element();
    ASSERT_TRUE(saved_table && saved_table->table);
    EXPECT_EQ(runs_of(saved_table->table->rows[0].cells[0].body, 0), "|cell typed|");
    EXPECT_EQ(runs_of(saved, 0), "|BEFORE|");
    EXPECT_EQ(runs_of(saved, 2), "|AFTER|");
}

TEST(AdoptXml, ATableAfterACommentIsTakenOverWholeAndStaysEditable) {
    const std::string table = R"(<w:tbl><w:tr><w:tc><w:p><w:r><w:t>cell</w:t></w:r></w:p></w:tc></w:tr></w:tbl>)";
    Body body = body_of(paragraph("before") + table + paragraph("after"));
    std::string text = replaced(body.to_xml(), "before", "BEFORE");
    text = replaced(replaced(text, "after", "AFTER"), "<w:tbl>", "<!-- c --><w:tbl>");
    ASSERT_TRUE(body.adopt_xml(text));
    // Unlike a paragraph after a comment, this makes the body take the new text as its source, so
    // the comment needs no raw text on the block.
    EXPECT_EQ(body.source(), text);
    ElementBlock& element = *std::get<ElementBox>(Block::make_mut(body.blocks[1]).content);
    EXPECT_FALSE(element.raw);
    element.table = std::make_shared<Table>(element.table->clone_table());
    ASSERT_TRUE(element.table->rows[0].cells[0].body.insert_text(0, 0, "new "));
    const std::string saved = body.to_xml();
    EXPECT_NE(saved.find("<!-- c --><w:tbl>"), std::string::npos);
    EXPECT_NE(saved.find("new cell"), std::string::npos);
}

}  // namespace
}  // namespace docx
