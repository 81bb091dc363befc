/*
 * Builds templates for fixed dates and opens the resulting bytes with the editor's own reader, so
 * a malformed package or body fails here. The first test checks every template's block count, date
 * text, title style and page count. The others look closer at the calendar, at kept spaces, at an
 * index out of range and at the markup of single paragraphs.
 */
#include "voru/home/templates.hpp"

#include "docx/body/block_text.hpp"
#include "platform/text_system.hpp"
#include "voru/editor/core/editor.hpp"
#include "voru/export/export_drawing.hpp"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace voru {
namespace {

struct ExpectedTemplate {
    std::size_t index;
    std::size_t blocks;
    std::size_t date_block;  // where today's date shows; blocks when nowhere
    std::string date_text;
};

// Each built-in template, made on 5 March 2026, opens in our reader and lays out to one page.
TEST(Templates, EachMakesADatedDocumentThatOpensAndLaysOutToOnePage) {
    std::tm today{};
    // tm_year counts from 1900 and tm_mon from 0, so 2 is March. The other fields, tm_wday among
    // them, stay zero.
    today.tm_year = 2026 - 1900;
    today.tm_mon = 2;
    today.tm_mday = 5;
    // A date_block equal to blocks means that no date is checked, as in the blank document (1, 1)
    // and the report (10, 10).
    const ExpectedTemplate cases[] = {
        {0, 1, 1, ""},
        {1, 15, 3, "5 March 2026"},
        {2, 7, 3, "Date: 5 March 2026"},
        {3, 9, 1, "Date: 5 March 2026"},
        {4, 4, 0, "March 2026"},
        {5, 10, 10, ""},
    };
    // Declared before the session that is built on it, so that it is destroyed after it.
    platform::TextSystem text;
    LayoutSession session(text);
    for (const ExpectedTemplate& c : cases) {
        SCOPED_TRACE(kTemplateLabels.at(c.index));
        const auto bytes = template_document(c.index, today);
        ASSERT_TRUE(bytes) << bytes.error();
        auto editor = Editor::open(*bytes, std::nullopt, "Document1.docx");
        ASSERT_TRUE(editor) << editor.error();
        const auto& blocks = editor->document().body.blocks;
        // Has to stop the test on a mismatch, because the lines below index into the blocks.
        ASSERT_EQ(blocks.size(), c.blocks);
        if (c.date_block < c.blocks) EXPECT_EQ(docx::block_text(*blocks[c.date_block]), c.date_text);
        if (c.index != 0) EXPECT_EQ(blocks[0]->paragraph()->style, "Title");
        EXPECT_EQ(paint_document_for_export(session, editor->document(), c.index + 1, 0, MarkupMode::NoMarkup).size(),
                  1U);
    }
}

TEST(Templates, CalendarGridFollowsTheTitleAndTrailingSpacesAreKept) {
    std::tm today{};
    // 126 is 2026 - 1900 and month 11 is December: the last day of a year must not roll over into
    // the next.
    today.tm_year = 126;
    today.tm_mon = 11;
    today.tm_mday = 31;
    auto calendar = Editor::open(*template_document(4, today), std::nullopt, "Document1.docx");
    ASSERT_TRUE(calendar);
    const auto& blocks = calendar->document().body.blocks;
    EXPECT_EQ(docx::block_text(*blocks[0]), "December 2026");
    EXPECT_FALSE(blocks[1]->paragraph());  // the table
    EXPECT_NE(docx::block_text(*blocks[1]).find("Mon"), std::string::npos);
    EXPECT_EQ(docx::block_text(*blocks[2]), "");
    EXPECT_EQ(docx::block_text(*blocks[3]), "");

    auto memo = Editor::open(*template_document(2, today), std::nullopt, "Document1.docx");
    ASSERT_TRUE(memo);
    // Without xml:space="preserve" a reader may drop the space after the colon.
    EXPECT_NE(memo->document().body.to_xml().find(R"(<w:t xml:space="preserve">Subject: </w:t>)"), std::string::npos);
    // An index past the last template is the blank document.
    auto past = Editor::open(*template_document(9, today), std::nullopt, "Document1.docx");
    ASSERT_TRUE(past);
    EXPECT_EQ(past->document().body.blocks.size(), 1U);
}

TEST(Templates, ParagraphMarkup) {
    // An empty style writes no w:pPr and an empty text no w:r, which leaves the bare paragraph.
    EXPECT_EQ(template_paragraph_xml("", ""), "<w:p></w:p>");
    EXPECT_EQ(template_paragraph_xml("Heading1", "R&D <x>"),
              R"(<w:p><w:pPr><w:pStyle w:val="Heading1"/></w:pPr><w:r><w:t xml:space="preserve">R&amp;D &lt;x&gt;</w:t></w:r></w:p>)");
}

}  // namespace
}  // namespace voru
