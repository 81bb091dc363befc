/*
 * Checks that content_control_body turns the content of one w:sdt element into a body of blocks,
 * and that it tells a control without content, which gives an empty body, from XML that is cut
 * off, which gives no body.
 */
#include "docx/body/content_controls.hpp"

#include "docx/body/table.hpp"

#include <gtest/gtest.h>
#include <string>

namespace docx {
namespace {

TEST(ContentControlBody, ParagraphsAndTablesOfTheContentInOrder) {
    const auto body = content_control_body(
        "<w:sdt><w:sdtPr><w:docPartObj><w:docPartGallery w:val=\"Table of Contents\"/></w:docPartObj></w:sdtPr>"
        "<w:sdtContent><w:p><w:pPr><w:pStyle w:val=\"TOCHeading\"/></w:pPr><w:r><w:t>Contents</w:t></w:r></w:p>"
        "<w:tbl><w:tblGrid><w:gridCol w:w=\"100\"/></w:tblGrid><w:tr><w:tc><w:p><w:r><w:t>cell</w:t></w:r></w:p>"
        "</w:tc></w:tr></w:tbl><w:sdt><w:sdtContent><w:p/></w:sdtContent></w:sdt></w:sdtContent></w:sdt>");
    ASSERT_TRUE(body);
    // The paragraph, the table and the nested control; the properties in w:sdtPr add no block.
    ASSERT_EQ(body->blocks.size(), 3u);
    const Paragraph* heading = body->blocks[0]->paragraph();
    ASSERT_TRUE(heading);
    EXPECT_EQ(heading->style, "TOCHeading");
    ASSERT_EQ(heading->runs.size(), 1u);
    EXPECT_EQ(heading->runs[0].text, "Contents");
    // A table is an element block with its parsed table attached, so both pointers are checked
    // before the rows are read.
    ASSERT_TRUE(body->blocks[1]->element() && body->blocks[1]->element()->table);
    EXPECT_EQ(body->blocks[1]->element()->table->rows.size(), 1u);
    ASSERT_TRUE(body->blocks[2]->element());
    EXPECT_EQ(body->blocks[2]->element()->name, "w:sdt");  // a nested control stays one block
}

TEST(ContentControlBody, EmptyControlsGiveNoBlocksAndCutOffOnesNothing) {
    const struct {
        const char* xml;
        // Whether a body comes back at all; when one does, it must have no blocks.
        bool reads;
    } cases[] = {
        {"<w:sdt><w:sdtPr/></w:sdt>", true},
        {"<w:sdt><w:sdtContent/></w:sdt>", true},
        {"<w:sdt><w:sdtContent></w:sdtContent></w:sdt>", true},
        {"<w:sdt/>", true},
        {"<w:sdt><w:sdtContent><w:p><w:r><w:t>a</w:t></w:r></w:p>", false},
        {"<w:sdt><w:sdtContent", false},
    };
    for (const auto& c : cases) {
        const auto body = content_control_body(c.xml);
        // Fatal, and with the XML in the message, since the cases share one loop.
        ASSERT_EQ(body.has_value(), c.reads) << c.xml;
        if (body) {
            EXPECT_TRUE(body->blocks.empty()) << c.xml;
        }
    }
}

}  // namespace
}  // namespace docx
