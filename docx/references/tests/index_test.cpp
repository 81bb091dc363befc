/*
 * Follows an index from its marks to the finished blocks in a document. xe_field_xml writes the
 * marks, build_index_blocks collects them from the document's XML and turns them into styled
 * paragraphs, and insert_index and update_indexes place those in a Document. Page numbers come as
 * a list with one item per body block, so a mark gets the page of the block it sits in. Tests that
 * build their own marks therefore put one in each paragraph and keep the page list in step.
 */
#include "docx/references/index.hpp"

#include "docx/fields/field_discovery.hpp"
#include "docx/fields/field_instructions.hpp"
#include "docx/references/tests/references_test_support.hpp"
#include "docx/sections/sections.hpp"
#include "docx/xml/fragments.hpp"
#include "docx/xml/utf8.hpp"

#include <gtest/gtest.h>

namespace docx {
namespace {

using test::document;
using test::document_with_body;

// One paragraph per mark, so that mark i sits in body block i.
std::string marked(const std::vector<IndexMark>& marks) {
    std::string body;
    for (const IndexMark& mark : marks) body += "<w:p><w:r><w:t>x</w:t></w:r>" + xe_field_xml(mark) + "</w:p>";
    return document(body);
}

// Each paragraph as "style|text", the page runs' looks written around their texts.
std::vector<std::string> lines(const IndexBlocks& blocks) {
    std::vector<std::string> out;
    for (const FieldBlockParagraph& p : blocks.paragraphs) {
        // Takes the first w:val in the properties as the style, so the style must come before
        // anything else with such an attribute, as the tab stops do. The 7 is the length of the
        // text searched for, which leaves the position just past the opening quote.
        const std::size_t at = p.ppr.find("w:val=\"");
        const std::string style = p.ppr.substr(at + 7, p.ppr.find('"', at + 7) - at - 7);
        std::string text;
        // The closing bracket in the search keeps it from matching <w:rPr>.
        for (std::size_t run = p.runs.find("<w:r>"); run != std::string::npos; run = p.runs.find("<w:r>", run + 1)) {
            const std::string_view xml = std::string_view(p.runs).substr(run, p.runs.find("</w:r>", run) - run);
            const std::string piece = xml_fragment_text(xml);
            const bool bold = xml.find("<w:b/>") != std::string_view::npos;
            const bool italic = xml.find("<w:i/>") != std::string_view::npos;
            // Bold goes outside italic, so a page 5 with both looks would read *_5_*.
            text +=
                (bold ? "*" : "") + std::string(italic ? "_" : "") + piece + (italic ? "_" : "") + (bold ? "*" : "");
        }
        out.push_back(style + "|" + text);
    }
    return out;
}

// What an XE mark's instruction reads back as: main, sub, cross-reference.
TEST(IndexMarks, WrittenMarksReadBackAsWritten) {
    struct Case {
        IndexMark mark;
        std::string main, sub, cross_reference;
    };
    // An unescaped colon parts main text from subentry, and quotes enclose the whole, so colons,
    // quotes and backslashes inside the texts must survive the trip through the instruction. Outer
    // blanks are trimmed, and a subentry of blanks counts as none.
    const std::vector<Case> cases = {
        {{.main = "a:b", .sub = "c"}, "a:b", "c", ""},
        {{.main = " Apple ", .sub = "  "}, "Apple", "", ""},
        {{.main = "say \"hi\"", .sub = "x:y\""}, "say \"hi\"", "x:y\"", ""},
        {{.main = "C:\\dir", .sub = "\\"}, "C:\\dir", "\\", ""},
        {{.main = "back\\slash\\", .sub = ""}, "back\\slash\\", "", ""},
        {{.main = "a\\:b"}, "a\\:b", "", ""},
        {{.main = "Apple", .cross_reference = "See \"Fruit\": C:\\x\\"}, "Apple", "", "See \"Fruit\": C:\\x\\"},
    };
    for (const Case& c : cases) {
        const std::string xml = marked({c.mark});
        const std::vector<Field> fields = parse_fields(xml);
        ASSERT_EQ(fields.size(), 1U);
        EXPECT_EQ(fields[0].result, std::nullopt) << "an XE field has no result";
        // The only mark is in block 0, so page 7 belongs to it.
        const IndexBlocks blocks = build_index_blocks(xml, false, false, std::vector<std::uint32_t>{7}, 0);
        // The page goes to the deepest line. A main entry alone shows ", 7"; with a subentry the
        // main line is bare and the number moves to Index2, as in "Index1|C:\dir" and "Index2|\,
        // 7". A cross-reference takes the place of the page.
        std::vector<std::string> expected = {"Index1|" + c.main +
                                             (c.sub.empty() && c.cross_reference.empty() ? ", 7" : "") +
                                             (c.cross_reference.empty() ? "" : ". " + c.cross_reference)};
        if (!c.sub.empty()) expected.push_back("Index2|" + c.sub + ", 7");
        EXPECT_EQ(lines(blocks), expected) << c.mark.main;
    }
    // The Part's own shape for a colon in the main text, and hidden runs throughout.
    const std::string xml = xe_field_xml({.main = "a:b", .sub = "c", .bold = true, .italic = true});
    EXPECT_NE(xml.find(R"(<w:instrText xml:space="preserve"> XE "a\:b:c" \b \i </w:instrText>)"), std::string::npos);
    EXPECT_EQ(xml.find("separate"), std::string::npos);
}

TEST(IndexMarks, MainTextEndingInBackslashKeepsItsSubentry) {
    // Written bare, the last backslash would join the separator, and dir\:file would read as one
    // main text with an escaped colon. Two lines in the result show that the colon still
    // separates.
    const std::string xml = marked({{.main = "dir\\", .sub = "file", .bold = true}});
    EXPECT_EQ(lines(build_index_blocks(xml, false, false, std::vector<std::uint32_t>{3}, 0)),
              (std::vector<std::string>{"Index1|dir", "Index2|file, *3*"}));
}

TEST(Index, OrdersMergesAndHeadsEntries) {
    std::vector<IndexMark> marks;
    std::vector<std::uint32_t> pages;
    // Grows both lists together, so mark i, its block i and page i stay matched.
    const auto mark = [&](IndexMark m, std::uint32_t page) {
        marks.push_back(std::move(m));
        pages.push_back(page);
    };
    // Entries merge only when spelled alike, case included, so "apple" and "Apple" remain two.
    // Sorting ignores case enough to put them side by side, ahead of "avocado".
    mark({.main = "apple"}, 2);
    // The pages arrive out of order on purpose: 7, 5, 3, 4 must become the range 3–5 and then 7.
    for (const std::uint32_t p : {7U, 5U, 3U, 4U}) mark({.main = "Apple"}, p);
    // These marks bring no page, so 1 is absent from Apple's line. The repeated reference is
    // written once, and the two different ones are joined by a semicolon.
    mark({.main = "Apple", .cross_reference = "See Fruit"}, 1);
    mark({.main = "Apple", .cross_reference = "See Pome"}, 1);
    mark({.main = "Apple", .cross_reference = "See Fruit"}, 1);
    // Banana has no mark without a subentry, so its own line carries no page. Its subentries are
    // sorted, green before ripe, and two pages in a row are enough for a range: 10, 11 and 10
    // again give 10–11.
    mark({.main = "Banana", .sub = "ripe"}, 9);
    mark({.main = "Banana", .sub = "green"}, 10);
    mark({.main = "Banana", .sub = "green"}, 11);
    mark({.main = "Banana", .sub = "green"}, 10);
    // Pages of different looks are not merged. The plain 5 given twice appears once, and it stands
    // before the bold 5, which also keeps bold 4 and bold 5 from forming a range.
    mark({.main = "Cherry", .bold = true}, 4);
    mark({.main = "Cherry"}, 5);
    mark({.main = "Cherry"}, 5);
    mark({.main = "Cherry", .bold = true}, 5);
    mark({.main = "Cherry", .italic = true}, 6);
    mark({.main = "avocado"}, 8);
    mark({.main = "2nd edition"}, 1);
    // Blank main text makes no entry at all.
    mark({.main = "   "}, 1);
    // The heading letter is the upper case of the first character, which for ß is the two letters
    // SS. The entry sorts accordingly, after C.
    mark({.main = "ßig"}, 1);

    const IndexBlocks plain = build_index_blocks(marked(marks), true, false, pages, 0);
    EXPECT_FALSE(plain.missing_pages);
    EXPECT_EQ(lines(plain), (std::vector<std::string>{
                                "IndexHeading|2",
                                "Index1|2nd edition, 1",
                                "IndexHeading|A",
                                "Index1|Apple. See Fruit; See Pome, 3\u20135, 7",
                                "Index1|apple, 2",
                                "Index1|avocado, 8",
                                "IndexHeading|B",
                                "Index1|Banana",
                                "Index2|green, 10\u201311",
                                "Index2|ripe, 9",
                                "IndexHeading|C",
                                "Index1|Cherry, *4*, 5, *5*, _6_",
                                "IndexHeading|SS",
                                "Index1|ßig, 1",
                            }));

    // Right-aligned page numbers: a tab separator and a dot-leader stop at the column width.
    const IndexBlocks right = build_index_blocks(marked(marks), false, true, pages, 4000);
    // Letter headings are off this time, so the first paragraph is the entry for "2nd edition" and
    // not a heading.
    ASSERT_FALSE(right.paragraphs.empty());
    EXPECT_EQ(
        right.paragraphs[0].ppr,
        R"(<w:pPr><w:pStyle w:val="Index1"/><w:tabs><w:tab w:val="right" w:leader="dot" w:pos="4000"/></w:tabs></w:pPr>)");
    EXPECT_NE(right.paragraphs[0].runs.find("<w:r><w:tab/></w:r>"), std::string::npos);
}

TEST(Index, MarkPastThePageListSetsMissingPages) {
    const IndexBlocks blocks =
        build_index_blocks(marked({{.main = "One"}, {.main = "Two"}}), false, false, std::vector<std::uint32_t>{4}, 0);
    // The list has one page, for block 0, while "Two" sits in block 1. Its entry is kept without a
    // number, and the flag tells the caller that the index is incomplete.
    EXPECT_TRUE(blocks.missing_pages);
    EXPECT_EQ(lines(blocks), (std::vector<std::string>{"Index1|One, 4", "Index1|Two"}));
}

TEST(Index, WholeWords) {
    const std::u32string text = U"then the end, the";
    const std::u32string the = U"the";
    // The positions count characters from zero: "the" inside "then" is at 0, the word itself at 5
    // and again at 14.
    const auto at = [&](std::size_t position) { return is_whole_word_at(text, the, position); };
    EXPECT_FALSE(at(0));  // "then"
    EXPECT_TRUE(at(5));
    EXPECT_TRUE(at(14));  // at the very end
    // A match counts only if no letter or digit touches it on either side, and this holds beyond
    // ASCII too. Punctuation such as the brackets below is a boundary.
    EXPECT_FALSE(is_whole_word_at(std::u32string(U"the\u00e9"), the, 0));
    EXPECT_FALSE(is_whole_word_at(std::u32string(U"2the"), the, 1));
    EXPECT_FALSE(is_whole_word_at(std::u32string(U"\u0663the"), the, 1));  // an Arabic-Indic digit
    EXPECT_TRUE(is_whole_word_at(std::u32string(U"(the)"), the, 1));
    // The word does not start here: the text at 6 reads "he ".
    EXPECT_FALSE(at(6));
}

TEST(Index, ColumnWidth) {
    // Two columns share what is left after a gap of 720: (9000 - 720) / 2 = 4140. A width of 500
    // is smaller than the gap and gives 0, and a count of zero columns is treated like one.
    EXPECT_EQ(index_column_width(9000, 2), 4140U);
    EXPECT_EQ(index_column_width(9000, 1), 9000U);
    EXPECT_EQ(index_column_width(500, 2), 0U);
    EXPECT_EQ(index_column_width(9000, 0), 9000U);
}

TEST(Index, InsertAndUpdate) {
    Document doc = document_with_body("<w:p><w:r><w:t>Text</w:t></w:r></w:p>");
    // There are no marks, so the result is the fallback sentence. No page is missing either, which
    // is why the field must not be marked dirty below.
    ASSERT_TRUE(insert_index(doc, 1, std::vector<std::uint32_t>{1}, 9000));
    // The text, the end of its section, the index, and an empty paragraph after it.
    EXPECT_EQ(doc.body.blocks.size(), 4U);
    std::string xml = doc.body.to_xml();
    EXPECT_NE(xml.find("No index entries found."), std::string::npos);
    // The character between the quotes after \e is a tab, the separator that goes with
    // right-aligned pages.
    EXPECT_NE(xml.find(R"(INDEX \e "	" \h "A" \c "2" \z "3081")"), std::string::npos);
    EXPECT_EQ(xml.find("w:dirty"), std::string::npos);
    for (const char* id : {"Index1", "Index2", "IndexHeading"}) EXPECT_TRUE(doc.styles.find(id)) << id;

    // Marks in blocks 0 and 1; the index now stands in block 2, which has no page.
    Document marked_doc =
        document_with_body("<w:p><w:r><w:t>Pear</w:t></w:r>" + xe_field_xml({.main = "Pear"}) +
                           "</w:p><w:p><w:r><w:t>Fig</w:t></w:r>" + xe_field_xml({.main = "Fig"}) + "</w:p>");
    // The list covers block 0 alone, so Fig in block 1 has no page. The index is still written,
    // but its begin marker is set dirty.
    ASSERT_TRUE(insert_index(marked_doc, 2, std::vector<std::uint32_t>{3}, 9000));
    xml = marked_doc.body.to_xml();
    EXPECT_NE(xml.find(R"(<w:fldChar w:fldCharType="begin" w:dirty="true"/>)"), std::string::npos);
    // This is the width of one of two columns, the 4140 worked out in the ColumnWidth test.
    EXPECT_NE(xml.find(R"(w:pos="4140")"), std::string::npos);
    EXPECT_NE(xml.find(">Fig<"), std::string::npos);
    EXPECT_EQ(xml.find("IndexHeading\"/></w:pPr>"), std::string::npos);  // no letter headings yet

    // The index stands after both marks, so they are still in blocks 0 and 1 and now get pages 3
    // and 8. With no page missing, the dirty mark has to go.
    ASSERT_EQ(update_indexes(marked_doc, std::vector<std::uint32_t>{3, 8, 9}, 9000), 1U);
    xml = marked_doc.body.to_xml();
    EXPECT_EQ(xml.find("w:dirty"), std::string::npos);
    // Paragraphs run together in the extracted text, so "FFig" is the heading F followed by the
    // entry Fig. Unlike the insertion, the update writes letter headings.
    EXPECT_EQ(xml_fragment_text(xml).substr(xml_fragment_text(xml).find("FFig")), "FFig\t8PPear\t3");

    Document none = document_with_body("<w:p/>");
    // Having nothing to update is reported as an error and not as a count of zero.
    EXPECT_EQ(update_indexes(none, {}, 9000).error(), "There is no index to update.");
}

TEST(Index, InsertPutsTheIndexInAContinuousTwoColumnSection) {
    constexpr std::string_view sect_pr =
        R"(<w:sectPr><w:pgSz w:w="12240" w:h="15840"/><w:cols w:space="500"/></w:sectPr>)";
    Document doc = document_with_body(R"(<w:p><w:r><w:t>One</w:t></w:r></w:p><w:p><w:r><w:t>Two</w:t></w:r></w:p>)" +
                                      std::string(sect_pr));
    ASSERT_TRUE(insert_index(doc, 1, {}, 9000));
    const std::vector<SectionEntry> sections = section_entries(doc.body);
    // One section for the text before the index, one for the index and one for the text after it.
    ASSERT_EQ(sections.size(), 3U);
    // The text before the index ends its section as it was.
    EXPECT_EQ(sections[0].block, 1U);
    EXPECT_EQ(sections[0].sect_pr, sect_pr);
    EXPECT_EQ(sections[1].block, 2U);
    // Both sections that begin at or after the index are continuous, so neither starts a new page.
    for (const std::size_t i : {1, 2})
        EXPECT_NE(sections[i].sect_pr.find(R"(<w:type w:val="continuous"/>)"), std::string::npos) << i;
    // The column count is added for the index alone. The spacing of 500 is carried over, and the
    // section after it returns to the columns the document had.
    EXPECT_NE(sections[1].sect_pr.find(R"(<w:cols w:num="2" w:space="500"/>)"), std::string::npos);
    EXPECT_NE(sections[2].sect_pr.find(R"(<w:cols w:space="500"/>)"), std::string::npos);
    EXPECT_EQ(xml_fragment_text(doc.body.to_xml()), "OneNo index entries found.Two");
}

}  // namespace
}  // namespace docx
