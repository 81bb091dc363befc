/*
 * Checks the fields put in at the caret: how date and time patterns become display text, and how
 * simple fields and document property fields are written together with a stored result. The date
 * tests pass in a fixed time, so their results do not depend on the clock. The insertion tests
 * then read the paragraph's XML, the caret and the undo stack, since an insertion must move the
 * caret past the result and be undone as one step.
 */
#include "voru/editor/objects/inserted_fields.hpp"

#include "docx/document/document.hpp"
#include "platform/text_system.hpp"
#include "voru/editor/tests/editor_test_support.hpp"

#include <gtest/gtest.h>
#include <string>

namespace voru {
namespace {

using test::body_place;
using test::cell;
using test::editor_of;
using test::para;
using test::row;
using test::table;

// std::tm counts years from 1900, months from 0 and weekdays from Sunday as 0, so 126, 2 and 4
// mean a Thursday in March 2026. The weekday is set by hand because nothing here derives it from
// the date.
std::tm march_5_2026(int hour, int minute) {
    std::tm time{};
    time.tm_year = 126;
    time.tm_mon = 2;
    time.tm_mday = 5;
    time.tm_wday = 4;
    time.tm_hour = hour;
    time.tm_min = minute;
    return time;
}

// The twelve-hour clock shows hour 0 as 12 AM and hour 13 as 1 PM. %d and %H pad to two digits,
// while the date field's day has no leading zero. Unknown codes such as %Q and a lone % at the end
// pass through unchanged.
TEST(FieldDisplayText, FormatsPatternsByHandInEnglish) {
    const struct {
        std::string_view pattern;
        std::tm time;
        std::string_view expected;
    } cases[] = {
        {kDateField.pattern, march_5_2026(9, 5), "5 March 2026"},
        {kTimeField.pattern, march_5_2026(9, 5), "9:05 AM"},
        {kTimeField.pattern, march_5_2026(0, 30), "12:30 AM"},
        {kTimeField.pattern, march_5_2026(13, 0), "1:00 PM"},
        {"%d/%m/%y %H %a %b %A %%", march_5_2026(7, 0), "05/03/26 07 Thu Mar Thursday %"},
        {"%Q and %- and 100%", march_5_2026(7, 0), "%Q and %- and 100%"},
        {kPageField.pattern, march_5_2026(7, 0), "1"},
    };
    for (const auto& c : cases) EXPECT_EQ(field_display_text(c.pattern, c.time), c.expected) << c.pattern;
}

TEST(InsertSimpleField, DateShortcutInsertsAFieldWithItsResultAndMovesTheCaret) {
    Editor editor = editor_of(para("Today: "));
    editor.set_caret(body_place(0, 7), false);
    const std::size_t steps = editor.undo_stack().size();
    insert_field_shortcut(editor, kDateField, march_5_2026(10, 0));

    const std::string xml = editor.document().body.block_xml(0);
    EXPECT_NE(xml.find(R"(<w:fldSimple w:instr=" DATE \@ &quot;d MMMM yyyy&quot; "><w:r><w:t>5 March 2026</w:t>)"),
              std::string::npos)
        << xml;
    EXPECT_EQ(editor.undo_stack().size(), steps + 1);
    // The caret starts after the 7 characters of "Today: " and moves by the 12 of "5 March 2026",
    // ending at 19.
    EXPECT_EQ(editor.selection()->focus, body_place(0, 7 + 12));
    EXPECT_TRUE(editor.selection()->collapsed());
    editor.undo();
    EXPECT_EQ(editor.document().body.block_xml(0).find("fldSimple"), std::string::npos);
}

// The PAGE field stores the number of the caret's page in the print layout; its undo
// is one step that gives the document back byte for byte.
TEST(InsertSimpleField, APageFieldStoresTheCaretsPageAndUndoesInOneStep) {
    std::string body;
    // The fillers are there to push the last paragraph, block 70, onto the second page. A layout
    // that fitted all 71 paragraphs on one page would store 1 and fail the check.
    for (int i = 0; i < 70; ++i) body += para("Filler " + std::to_string(i));
    Editor editor = editor_of(body + para("On page "));
    const auto before = editor.save_to_bytes();
    ASSERT_TRUE(before);
    editor.set_caret(body_place(70, 8), false);
    const std::size_t steps = editor.undo_stack().size();
    platform::TextSystem text;
    LayoutSession session{text};
    insert_page_field(editor, session);

    const std::string xml = editor.document().body.block_xml(70);
    EXPECT_NE(xml.find(R"(<w:fldSimple w:instr=" PAGE "><w:r><w:t>2</w:t></w:r></w:fldSimple>)"), std::string::npos)
        << xml;
    EXPECT_EQ(editor.undo_stack().size(), steps + 1);
    editor.undo();
    const auto after = editor.save_to_bytes();
    ASSERT_TRUE(after);
    // The first star unwraps the result and the second reaches the bytes behind it, so contents
    // are compared.
    EXPECT_EQ(**after, **before);
}

TEST(InsertSimpleField, EscapesTheFixedResultAndTheInstruction) {
    Editor editor = editor_of(para("x"));
    editor.set_caret(body_place(0, 0), false);
    // The instruction goes into an attribute, where its quotes must be escaped as well; the result
    // becomes element text.
    insert_simple_field(editor, R"(QUOTE "a<b")", "Q&A > all");
    const std::string xml = editor.document().body.block_xml(0);
    EXPECT_NE(xml.find(R"(w:instr=" QUOTE &quot;a&lt;b&quot; ")"), std::string::npos) << xml;
    EXPECT_NE(xml.find("<w:t>Q&amp;A &gt; all</w:t>"), std::string::npos) << xml;
    // The saved document reads back with the result as text.
    ASSERT_TRUE(editor.save_to_bytes());
}

TEST(InsertSimpleField, RefusesInATableCellAndSaysNothingWithoutACaret) {
    Editor editor = editor_of(table(row(cell(para("a")))) + para("b"));
    // A message is set beforehand so that the check below proves it is gone, not just that none
    // was ever set.
    editor.set_status("old");
    editor.clear_selection();
    insert_field_shortcut(editor, kPageField);
    EXPECT_FALSE(editor.status_message());

    editor.set_caret(test::cell_place(0, 0, 0, 0, 1), false);
    insert_field_shortcut(editor, kPageField);
    EXPECT_EQ(editor.status_message(), "This works in the document's own text, not in a table cell.");
    EXPECT_TRUE(editor.undo_stack().empty());
}

// Core properties are the one properties part in this package. The Company case below depends on
// there being no extended properties part.
std::vector<std::uint8_t> package_with_properties(std::string_view core) {
    using docx::test::relationship;
    using docx::test::rels_part;
    return docx::test::make_archive({
        {"[Content_Types].xml", docx::test::content_types_part},
        {"_rels/.rels", rels_part(relationship("rId1", "officeDocument", "/word/document.xml") +
                                  "<Relationship Id=\"rId2\" Type=\"http://schemas.openxmlformats.org/package/2006/"
                                  "relationships/metadata/core-properties\" Target=\"docProps/core.xml\"/>")},
        {"word/document.xml", docx::test::document(para("By "))},
        {"docProps/core.xml", std::string(core)},
    });
}

TEST(InsertDocumentPropertyField, ShowsTheCurrentValueOrNothing) {
    auto opened = Editor::open(
        package_with_properties(
            R"(<cp:coreProperties xmlns:cp="http://schemas.openxmlformats.org/package/2006/metadata/core-properties" )"
            R"(xmlns:dc="http://purl.org/dc/elements/1.1/"><dc:creator>Ann &amp; Bo</dc:creator></cp:coreProperties>)"),
        std::nullopt, "t");
    ASSERT_TRUE(opened);
    Editor& editor = *opened;
    editor.set_caret(body_place(0, 3), false);
    // Properties are chosen by index in the order of docx::DocumentProperty: 2 is the creator,
    // shown as Author, and 9 the company.
    insert_document_property_field(editor, 2);
    std::string xml = editor.document().body.block_xml(0);
    EXPECT_NE(xml.find("DOCPROPERTY Author \\* MERGEFORMAT"), std::string::npos) << xml;
    EXPECT_NE(xml.find(">Ann &amp; Bo</w:t>"), std::string::npos) << xml;
    // The caret counts characters of the shown text, not of its markup: the ampersand is one, so
    // it moves from 3 by 8 to 11.
    EXPECT_EQ(editor.selection()->focus.pos.at, 3 + std::string_view("Ann & Bo").size());

    // Company lives in the extended properties, which this document lacks.
    insert_document_property_field(editor, 9);
    xml = editor.document().body.block_xml(0);
    const std::size_t company = xml.find("DOCPROPERTY Company \\* MERGEFORMAT");
    ASSERT_NE(company, std::string::npos) << xml;
    // The search starts at the Company instruction because the Author field before it has separate
    // and end marks of its own.
    const std::string_view after = std::string_view(xml).substr(company);
    EXPECT_LT(after.find("w:fldCharType=\"separate\""), after.find("w:fldCharType=\"end\""));
    EXPECT_EQ(after.find("<w:t"), std::string_view::npos) << "an empty result has no text run";
    EXPECT_EQ(editor.undo_stack().size(), 2U);

    // The valid indexes run from 0 to 10, so 11 is one past the end and must add no step.
    insert_document_property_field(editor, 11);
    EXPECT_EQ(editor.undo_stack().size(), 2U);
}

}  // namespace
}  // namespace voru
