/*
 * Checks the path from a citation mark in the text to the printed table of authorities. Marks are
 * written as TA fields, collected into authorities with the body blocks they stand in, and built
 * into a heading and one line per citation, with pages looked up by block index. The last two
 * tests do the same on a whole Document, inserting tables and updating them in place. Because
 * pages are matched by block index, the tests put the marks in known blocks.
 */
#include "docx/references/table_of_authorities.hpp"

#include "docx/fields/field_discovery.hpp"
#include "docx/fields/field_instructions.hpp"
#include "docx/references/tests/references_test_support.hpp"
#include "docx/xml/fragments.hpp"

#include <gtest/gtest.h>

namespace docx {
namespace {

using test::document;
using test::document_with_body;

// One paragraph per mark (long form, or short form when `short_form`), so that mark i
// sits in body block i.
std::string marked(const std::vector<std::pair<AuthorityMark, bool>>& marks) {
    std::string body;
    for (const auto& [mark, short_form] : marks)
        body += "<w:p><w:r><w:t>x</w:t></w:r>" + ta_field_xml(mark, short_form) + "</w:p>";
    return document(body);
}

// Gives one string per paragraph, with a tab as \t, so a line can be compared as citation, tab and
// pages.
std::vector<std::string> texts(const IndexBlocks& blocks) {
    std::vector<std::string> out;
    for (const FieldBlockParagraph& p : blocks.paragraphs) out.push_back(xml_fragment_text(p.runs));
    return out;
}

TEST(AuthorityMarks, WrittenMarksReadBack) {
    struct Case {
        AuthorityMark mark;
        std::string long_citation, short_citation;
        std::uint8_t category;
    };
    // Each case gives a mark and what must be read back. An empty short form falls back to the
    // long one, outer blanks are trimmed, and categories are held to 1 to 16, so 0 becomes 1 and
    // 20 becomes 16. Quotes, colons and backslashes, even a backslash at the very end, must
    // survive the field text.
    const std::vector<Case> cases = {
        {{"Roe v. Wade, 410 U.S. 113", "Roe", 1}, "Roe v. Wade, 410 U.S. 113", "Roe", 1},
        {{" Act \"A\": s\\1 ", "", 0}, "Act \"A\": s\\1", "Act \"A\": s\\1", 1},
        {{"Code:\\", "C\\\"", 20}, "Code:\\", "C\\\"", 16},
        {{"Rule 9", "", 3}, "Rule 9", "Rule 9", 3},
    };
    for (const Case& c : cases) {
        // The long mark is in block 0 and the short one in block 1. A single authority with blocks
        // {0, 1} shows that the short mark was matched to the long one.
        const std::vector<Authority> found = collect_ta_marks(marked({{c.mark, false}, {c.mark, true}}));
        ASSERT_EQ(found.size(), 1U) << c.long_citation;
        EXPECT_EQ(found[0], (Authority{c.long_citation, c.short_citation, c.category, {0, 1}}));
    }
    const std::string xml = ta_field_xml({"Smith", "", 0}, false);
    EXPECT_NE(xml.find(R"( TA \l "Smith" \s "Smith" \c 1 </w:instrText>)"), std::string::npos);
    // A short mark carries neither the long citation nor a category, so the short text is its only
    // link to the authority.
    EXPECT_NE(ta_field_xml({"Smith", "", 1}, true).find(R"( TA \s "Smith" </w:instrText>)"), std::string::npos);
}

TEST(AuthorityMarks, GroupsByCitationAndCategory) {
    const std::string xml = marked({
        {{"Alpha v. Beta", "Alpha", 1}, false},
        {{"Alpha v. Beta", "Alpha", 2}, false},
        {{"Alpha v. Beta", "Other", 1}, false},
        {{"Gamma Act", "", 2}, false},
        {{"", "Alpha", 1}, true},
        {{"", "Gamma Act", 1}, true},
        {{"", "Nobody", 1}, true},
    });
    // Long citation and category together make a group, so mark 2 joins mark 0 and its other short
    // form is dropped. The short mark in block 4 fits Alpha in both categories and is added to
    // both. Gamma Act is found by its long text, which serves as its short form, and Nobody
    // matches nothing and is left out.
    EXPECT_EQ(collect_ta_marks(xml), (std::vector<Authority>{{"Alpha v. Beta", "Alpha", 1, {0, 2, 4}},
                                                             {"Alpha v. Beta", "Alpha", 2, {1, 4}},
                                                             {"Gamma Act", "Gamma Act", 2, {3, 5}}}));
}

TEST(TableOfAuthorities, HeadingPassimPagesAndTab) {
    std::vector<std::pair<AuthorityMark, bool>> marks;
    std::vector<std::uint32_t> pages;
    // Adds a mark and its page together, so that pages[i] is the page of body block i.
    const auto cite = [&](std::string citation, std::vector<std::uint32_t> on) {
        for (const std::uint32_t page : on) {
            marks.push_back({{citation, "", 1}, false});
            pages.push_back(page);
        }
    };
    cite("Zeta v. Eta", {2, 4, 6, 8, 10});
    cite("beta v. Gamma", {4, 3, 4, 9, 9});
    cite("Beta v. Gamma", {1, 2, 3, 4});
    cite("Later v. Missing", {1});
    const std::string xml = marked(marks);
    // Takes the page from the last mark, the one for Later v. Missing. Its line must then end at
    // the tab and the table must report missing pages.
    pages.pop_back();

    const IndexBlocks table = build_table_of_authorities(xml, 1, true, pages, 500);
    EXPECT_TRUE(table.missing_pages);
    // Zeta is on five different pages and becomes passim. The lower-case beta has five marks but
    // three different pages, so they are sorted and listed. Order ignores case, which puts beta
    // before Later, and the capital comes first between the two that differ only in case.
    EXPECT_EQ(texts(table), (std::vector<std::string>{"Cases", "Beta v. Gamma\t1, 2, 3, 4", "beta v. Gamma\t3, 4, 9",
                                                      "Later v. Missing\t", "Zeta v. Eta\tpassim"}));
    EXPECT_NE(table.paragraphs[0].runs.find("<w:b/>"), std::string::npos);
    EXPECT_EQ(table.paragraphs[0].ppr, R"(<w:pPr><w:pStyle w:val="TOAHeading"/></w:pPr>)");
    EXPECT_NE(table.paragraphs[1].ppr.find(R"(w:val="TableofAuthorities")"), std::string::npos);
    // The width of 500 is too narrow to be used as it is, and the tab is set at 1440 instead.
    EXPECT_NE(table.paragraphs[1].ppr.find(R"(w:pos="1440")"), std::string::npos);

    EXPECT_EQ(texts(build_table_of_authorities(xml, 1, false, pages, 9000))[4], "Zeta v. Eta\t2, 4, 6, 8, 10");
    // No mark has category 2, so not even a heading is made, and the short page list does not
    // count as missing pages.
    const IndexBlocks empty = build_table_of_authorities(xml, 2, true, pages, 9000);
    EXPECT_TRUE(empty.paragraphs.empty());
    EXPECT_FALSE(empty.missing_pages);

    EXPECT_EQ(authority_category_heading(0), "Cases");
    EXPECT_EQ(authority_category_heading(7), "Constitutional Provisions");
    // From 8 on a category has no name here and its number is the heading.
    EXPECT_EQ(authority_category_heading(8), "8");
}

TEST(TableOfAuthorities, InsertOneTablePerCategoryAndUpdate) {
    Document doc = document_with_body("<w:p><w:r><w:t>a</w:t></w:r>" + ta_field_xml({"Old Act", "", 2}, false) +
                                      "</w:p><w:p><w:r><w:t>b</w:t></w:r>" +
                                      ta_field_xml({"New v. Old", "", 1}, false) + "</w:p>");
    // The tables come in order of category, so Cases is first although its mark is in the second
    // paragraph. They go in after both paragraphs, which leaves the marks in blocks 0 and 1 for
    // the update below.
    ASSERT_EQ(insert_table_of_authorities(doc, 2, std::vector<std::uint32_t>{5, 6}, 9000), 2U);
    std::string xml = doc.body.to_xml();
    EXPECT_NE(xml.find(R"(TOA \h \c "1" \p)"), std::string::npos);
    EXPECT_NE(xml.find(R"(TOA \h \c "2" \p)"), std::string::npos);
    EXPECT_EQ(xml.find("w:dirty"), std::string::npos);
    for (const char* id : {"TableofAuthorities", "TOAHeading"}) EXPECT_TRUE(doc.styles.find(id)) << id;
    EXPECT_NE(xml_fragment_text(xml).find("CasesNew v. Old\t6StatutesOld Act\t5"), std::string::npos);

    ASSERT_EQ(update_tables_of_authorities(doc, std::vector<std::uint32_t>{7, 8}, 9000), 2U);
    EXPECT_NE(xml_fragment_text(doc.body.to_xml()).find("CasesNew v. Old\t8StatutesOld Act\t7"), std::string::npos);

    Document none = document_with_body("<w:p/>");
    // Without marks one table is still inserted, holding a notice, and it is counted in the
    // result.
    ASSERT_EQ(insert_table_of_authorities(none, 0, {}, 9000), 1U);
    EXPECT_NE(none.body.to_xml().find("No table of authorities entries found."), std::string::npos);
}

TEST(TableOfAuthorities, RebuildReadsTheCategoryAsMarksDo) {
    const auto toa = [](std::string_view category) {
        return R"(<w:p><w:r><w:fldChar w:fldCharType="begin"/></w:r><w:r><w:instrText xml:space="preserve"> TOA \h \c ")" +
               std::string(category) +
               R"(" </w:instrText></w:r><w:r><w:fldChar w:fldCharType="separate"/></w:r><w:r><w:t>old</w:t></w:r>)"
               R"(<w:r><w:fldChar w:fldCharType="end"/></w:r></w:p>)";
    };
    const std::string marks =
        "<w:p><w:r><w:t>a</w:t></w:r>" + ta_field_xml({"Act", "", 1}, false) +
        R"(<w:r><w:fldChar w:fldCharType="begin"/></w:r><w:r><w:instrText> TA \l "Twenty" \c 20 </w:instrText></w:r>)"
        R"(<w:r><w:fldChar w:fldCharType="end"/></w:r></w:p>)";
    // The marks sit in block 4, after four one-paragraph tables, and page 4 is the fifth in the
    // list. Each table grows to a heading and an entry, yet its pages are still those of the
    // blocks as they stood before the update.
    Document doc = document_with_body(toa("0") + toa("20") + toa("300") + toa("x") + marks);
    EXPECT_TRUE(has_ta_category(doc.body.to_xml(), 20));
    // Category 20 read from a field is kept as 20. The limit of 16 applies to marks written by
    // ta_field_xml.
    EXPECT_FALSE(has_ta_category(doc.body.to_xml(), 16));
    ASSERT_EQ(update_tables_of_authorities(doc, std::vector<std::uint32_t>{1, 1, 1, 1, 4}, 9000), 4U);
    // The categories 0, 300 and x are all read as 1 and give the Cases table, while 20 gives a
    // table headed by its number. The old results are gone.
    EXPECT_EQ(xml_fragment_text(doc.body.to_xml()), "CasesAct\t420Twenty\t4CasesAct\t4CasesAct\t4a");
}

}  // namespace
}  // namespace docx
