/*
 * Follows page number fields from recognition to display. parse_page_number_field turns a field's
 * XML into a kind and an optional number format, section_page_num_type reads the format and start
 * number of a section, and fill_page_fields puts the numbers for one page into the runs of a body.
 * Filling changes the body it is given, so the tests fill a deep copy and check that the parsed
 * original keeps its text. The filled text is for display and does not show up in the body's XML.
 */
#include "docx/sections/page_fields.hpp"

#include "docx/body/body.hpp"
#include "docx/body/table.hpp"
#include "docx/document/document.hpp"
#include "docx/sections/header_footer.hpp"
#include "docx/tests/zip_test_support.hpp"

#include <gtest/gtest.h>

namespace docx {
namespace {

// Builds a field in its long form: begin, the instruction runs, separate, an old result "9", end.
// The result comes after the separator, so it must not be read as part of the instruction.
std::string complex_field(std::string_view instruction_runs) {
    std::string xml = R"(<w:r><w:fldChar w:fldCharType="begin"/></w:r>)";
    xml.append(instruction_runs);
    xml.append(R"(<w:r><w:fldChar w:fldCharType="separate"/></w:r><w:r><w:t>9</w:t></w:r>)");
    xml.append(R"(<w:r><w:fldChar w:fldCharType="end"/></w:r>)");
    return xml;
}

// The text is inserted without escaping, so it must not contain markup characters. Spaces are
// preserved because they separate the words of an instruction.
std::string instr(std::string_view text) {
    std::string xml = R"(<w:r><w:instrText xml:space="preserve">)";
    return xml.append(text).append("</w:instrText></w:r>");
}

TEST(PageFields, RecognisesFieldsAndSwitches) {
    using K = PageFieldKind;
    // An empty format in the expected field means that the field names none, which leaves the
    // choice to the section.
    struct Case {
        std::string xml;
        std::optional<PageNumberField> expected;
    };
    // The field name is matched in any case, but format names are not: "roman" and "ROMAN" give
    // different formats, "arabic" and "Arabic" both give decimal, and "ARABIC" gives none. The
    // last known format wins, so MERGEFORMAT after "roman" changes nothing while "ROMAN" after it
    // does. A switch needs a space before its argument. The instruction may be split over runs, so
    // "NUM" and "PAGES" join to NUMPAGES, and the whole word must match, so PAGEREF is not PAGE.
    const Case cases[] = {
        {R"(<w:fldSimple w:instr="PAGE"><w:r><w:t>1</w:t></w:r></w:fldSimple>)", PageNumberField{K::Page, {}}},
        {R"(  <w:fldSimple w:instr="  page \* ROMAN "/>)", PageNumberField{K::Page, "upperRoman"}},
        {R"(<w:fldSimple w:instr="PAGE \* &quot;x&amp;y&quot; \* arabic"/>)", PageNumberField{K::Page, "decimal"}},
        {R"(<w:fldSimple w:instr="PAGE \* Arabic"/>)", PageNumberField{K::Page, "decimal"}},
        {R"(<w:fldSimple w:instr="PAGE \* ARABIC"/>)", PageNumberField{K::Page, {}}},
        {R"(<w:fldSimple w:instr="PAGE \*roman"/>)", PageNumberField{K::Page, {}}},
        {R"(<w:fldSimple w:instr="PAGE \* roman \* MERGEFORMAT"/>)", PageNumberField{K::Page, "lowerRoman"}},
        {R"(<w:fldSimple w:instr="PAGE \* roman \* ROMAN"/>)", PageNumberField{K::Page, "upperRoman"}},
        {R"(<w:fldSimple w:instr="SECTIONPAGES \* alphabetic"/>)", PageNumberField{K::SectionPages, "lowerLetter"}},
        {R"(<w:fldSimple w:instr="PAGEREF x"/>)", std::nullopt},
        {R"(<w:fldSimple w:instr="DATE"/>)", std::nullopt},
        {R"(<w:fldSimple/>)", std::nullopt},
        {complex_field(instr("NUM") + instr("PAGES")), PageNumberField{K::NumPages, {}}},
        // A nested field's instruction and text after the separator are not the outer field's.
        {complex_field(instr(" PAGE ") + R"(<w:r><w:fldChar w:fldCharType="begin"/></w:r>)" + instr(" \\* ROMAN ") +
                       R"(<w:r><w:fldChar w:fldCharType="end"/></w:r>)") +
             instr("\\* roman"),
         PageNumberField{K::Page, {}}},
        {complex_field(instr("   ")), std::nullopt},
        {complex_field(""), std::nullopt},
        {"<w:r><w:t>PAGE</w:t></w:r>", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(parse_page_number_field(c.xml), c.expected) << c.xml;
}

TEST(PageFields, SectionPageNumbering) {
    EXPECT_EQ(section_page_num_type("<w:sectPr><w:pgSz/></w:sectPr>"), (PageNumType{"decimal", std::nullopt}));
    // A start of 0 is a real start number and differs from having none.
    EXPECT_EQ(section_page_num_type(R"(<w:sectPr><w:pgNumType w:fmt="upperRoman" w:start="0"/></w:sectPr>)"),
              (PageNumType{"upperRoman", 0U}));
    // An empty w:fmt is kept as it is; only a missing element gives "decimal" here.
    EXPECT_EQ(section_page_num_type(R"(<w:sectPr><w:pgNumType w:fmt="" w:start="+7"/></w:sectPr>)"),
              (PageNumType{"", 7U}));
    // The last value is one more than 32 unsigned bits can hold. It is dropped like the unreadable
    // ones, not wrapped round to 0.
    for (std::string_view start : {"-1", "x", "4294967296"}) {
        std::string sect_pr = R"(<w:sectPr><w:pgNumType w:start=")";
        sect_pr.append(start).append(R"("/></w:sectPr>)");
        EXPECT_EQ(section_page_num_type(sect_pr).start, std::nullopt) << start;
    }
}

// Finds the first run of a paragraph that holds raw XML, which is how a field is stored. It gives
// null for a block that is not a paragraph or has no such run. The pointer leads into the body, so
// the body must outlive it.
const Run* field_run(const Body& body, std::size_t block) {
    const Paragraph* paragraph = body.blocks.at(block)->paragraph();
    if (paragraph == nullptr) return nullptr;
    for (const Run& run : paragraph->runs)
        if (run.raw) return &run;
    return nullptr;
}

TEST(PageFields, FillsACopyInParagraphsAndTables) {
    const std::string cell_page = R"(<w:p><w:fldSimple w:instr="PAGE"><w:r><w:t>1</w:t></w:r></w:fldSimple></w:p>)";
    const std::string text = std::string(R"(<w:document><w:body>)") +
                             R"(<w:p><w:fldSimple w:instr="PAGE"><w:r><w:t>1</w:t></w:r></w:fldSimple></w:p>)" +
                             R"(<w:p><w:fldSimple w:instr="NUMPAGES"><w:r><w:t>1</w:t></w:r></w:fldSimple></w:p>)" +
                             "<w:p>" + complex_field(instr("SECTIONPAGES \\* ALPHABETIC")) + "</w:p>" +
                             R"(<w:tbl><w:tblGrid><w:gridCol w:w="100"/></w:tblGrid><w:tr><w:tc>)" + cell_page +
                             "</w:tc></w:tr></w:tbl>" + "</w:body></w:document>";
    const auto parsed = Body::parse(text);
    ASSERT_TRUE(parsed) << parsed.error();
    ASSERT_EQ(parsed->blocks.size(), 4U);
    // These checks stop the test early, because the pointers are followed without a check further
    // down.
    ASSERT_TRUE(field_run(*parsed, 0) && field_run(*parsed, 1) && field_run(*parsed, 2));
    ASSERT_TRUE(parsed->blocks[3]->element() && parsed->blocks[3]->element()->table);
    EXPECT_TRUE(has_page_fields(*parsed));
    // A field in a table cell alone counts; a body without one shows the same on every page.
    for (const std::string& blocks :
         {"<w:tbl><w:tr><w:tc>" + cell_page + "</w:tc></w:tr></w:tbl>",
          std::string(R"(<w:p><w:fldSimple w:instr="DATE"/><w:r><w:t>PAGE</w:t></w:r></w:p>)")}) {
        const auto other = Body::parse("<w:document><w:body>" + blocks + "</w:body></w:document>");
        ASSERT_TRUE(other) << blocks;
        // The table is the one body expected to have a field. The other holds a DATE field and the
        // plain word PAGE, neither of which changes from page to page.
        EXPECT_EQ(has_page_fields(*other), blocks.starts_with("<w:tbl>")) << blocks;
    }

    // Blocks are held through pointers, so the copy has to be deep for the filled numbers to stay
    // out of the original.
    Body copy = parsed->clone_deep();
    // The values are the section's format, the page number, the number of pages and the number of
    // pages in the section. PAGE names no format and shows 4 as "iv".
    fill_page_fields(copy, PageFieldNumbers{"lowerRoman", 4, 12, 28});
    EXPECT_EQ(field_run(copy, 0)->text, "iv");
    EXPECT_EQ(field_run(copy, 1)->text, "12");  // never in the section's format
    // The field's own ALPHABETIC switch overrides the section's format. After Z the letter is
    // repeated, so 27 is AA and 28 is BB.
    EXPECT_EQ(field_run(copy, 2)->text, "BB");
    const Table& table = *copy.blocks[3]->element()->table;
    EXPECT_EQ(field_run(table.rows.at(0).cells.at(0).body, 0)->text, "iv");
    EXPECT_EQ(field_run(copy, 0)->raw, field_run(*parsed, 0)->raw);

    // The original body and its table are untouched.
    EXPECT_EQ(field_run(*parsed, 0)->text, "1");
    EXPECT_EQ(field_run(parsed->blocks[3]->element()->table->rows.at(0).cells.at(0).body, 0)->text, "1");
    // A field run is written from its raw XML, so the filled numbers do not reach a saved file.
    EXPECT_EQ(copy.to_xml(), parsed->to_xml());
}

TEST(PageFields, FillsTheFooterOfAStoredDocument) {
    const auto document = Document::open(test::read_test_file("sections.docx"));
    ASSERT_TRUE(document) << document.error().fmt();
    const auto footer = header_footer_body(document->package, "rId4");
    ASSERT_TRUE(footer);
    Body page = footer->clone_deep();
    // The format applies to PAGE, giving "III" for 3, while the page count 7 stays in plain
    // digits.
    fill_page_fields(page, PageFieldNumbers{"upperRoman", 3, 7, 2});
    std::vector<std::string> texts;
    for (const docx::Run& run : page.blocks.at(0)->paragraph()->runs)
        if (run.raw) texts.push_back(run.text);
    // "ARABIC" in capitals is no switch, so the section's format applies to PAGE.
    EXPECT_EQ(texts, (std::vector<std::string>{"III", "7"}));
}

}  // namespace
}  // namespace docx
