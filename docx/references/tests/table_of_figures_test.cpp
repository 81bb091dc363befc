/*
 * Checks how tables of figures are collected, inserted and rebuilt, on small documents assembled
 * from raw XML strings. Results are compared as plain text, with a tab between entry and page, or
 * as exact XML where the field structure matters. Pages are passed as a vector indexed by body
 * block, so expected pages depend on where a caption stands at the call.
 */
#include "docx/references/table_of_figures.hpp"

#include "docx/fields/field_instructions.hpp"
#include "docx/references/bookmarks.hpp"
#include "docx/references/tests/references_test_support.hpp"
#include "docx/xml/fragments.hpp"

#include <gtest/gtest.h>

namespace docx {
namespace {

using test::document_with_body;

// The string in `before` goes in as raw XML ahead of the text run, which lets a test give the
// caption its own bookmark. Each SEQ field stores the result 1, so "Map" reads "Map 1" whatever
// its position.
std::string caption(std::string_view identifier, std::string_view text, std::string_view before = "") {
    return "<w:p><w:pPr><w:pStyle w:val=\"Caption\"/></w:pPr>" + std::string(before) +
           "<w:r><w:t xml:space=\"preserve\">" + std::string(text) +
           " </w:t></w:r><w:r><w:fldChar w:fldCharType=\"begin\"/></w:r><w:r><w:instrText xml:space=\"preserve\"> "
           "SEQ " +
           std::string(identifier) +
           " \\* ARABIC </w:instrText></w:r><w:r><w:fldChar w:fldCharType=\"separate\"/></w:r><w:r><w:t>1</w:t></w:r>"
           "<w:r><w:fldChar w:fldCharType=\"end\"/></w:r></w:p>";
}

TEST(TableOfFigures, CollectsOnlyCaptionsOfTheLabel) {
    // Blocks 0, 3, 5 and 6 match. Block 4 is left out because its SEQ field has no identifier,
    // although it looks like a caption. Block 6 shows that the short fldSimple form counts too,
    // with its identifier in another case.
    Document doc = document_with_body(
        caption("Figure", "Figure") + caption("Table", "Table") + "<w:p><w:r><w:t>Body</w:t></w:r></w:p>" +
        caption("Figure", "  Second\tfigure",
                R"(<w:bookmarkStart w:id="7" w:name="_Toc123"/><w:bookmarkEnd w:id="7"/>)") +
        caption("", "No argument") + caption("Figure", "") +
        R"(<w:p><w:fldSimple w:instr=" SEQ FIGURE "><w:r><w:t>Simple</w:t></w:r></w:fldSimple></w:p>)");
    for (const std::string_view label : {"Figure", "figure", "FIGURE"}) {
        const std::vector<TocEntry> entries = collect_caption_entries(doc, label);
        ASSERT_EQ(entries.size(), 4U) << label;
        EXPECT_EQ(entries[0].text, "Figure 1");
        EXPECT_EQ(entries[1].text, "Second figure 1");
        EXPECT_EQ(entries[1].bookmark, "_Toc123");
        EXPECT_EQ(entries[1].block_index, 3U);
        EXPECT_EQ(entries[2].text, "1");  // an empty caption text still shows its number
        EXPECT_EQ(entries[3].block_index, 6U);
    }
    EXPECT_TRUE(collect_caption_entries(doc, "Equation").empty());
}

TEST(TableOfFigures, CaptionLabelOfATocField) {
    const auto label = [](std::string_view instruction) {
        return toc_caption_label(parse_field_instruction(instruction));
    };
    EXPECT_EQ(label(R"(TOC \h \z \c "Figure")"), "Figure");
    // The \c switch wins even when \a comes first; \a alone is still accepted, here without
    // quotes.
    EXPECT_EQ(label(R"(TOC \a "Table" \c "Figure")"), "Figure");
    EXPECT_EQ(label(R"(TOC \a Table)"), "Table");
    EXPECT_EQ(label(R"(TOC \h \z)"), std::nullopt);
    EXPECT_EQ(label(R"(INDEX \c "Figure")"), std::nullopt);
    EXPECT_EQ(label(R"(TOC \o "1-3")"), std::nullopt);
}

TEST(TableOfFigures, InsertReusesBookmarksAndUpdateRebuilds) {
    Document doc = document_with_body(
        caption("Figure", "Map") +
        caption("Figure", "Plan", R"(<w:bookmarkStart w:id="7" w:name="_Toc200000000"/><w:bookmarkEnd w:id="7"/>)") +
        caption("Table", "Costs"));
    // Pages are looked up by the block a caption has before the insertion: block 0 gives 3 and
    // block 1 gives 4. The returned 2 counts entries, so the Table caption adds nothing.
    ASSERT_EQ(insert_table_of_figures(doc, 0, "Figure", std::vector<std::uint32_t>{3, 4, 5}, 9000), 2U);
    std::string xml = doc.body.to_xml();
    EXPECT_NE(xml.find(R"(TOC \h \z \c "Figure")"), std::string::npos);
    EXPECT_EQ(list_bookmarks(xml).size(), 2U);  // the second caption keeps its own
    EXPECT_NE(xml.find(" PAGEREF _Toc200000001 \\h "), std::string::npos);
    EXPECT_NE(xml.find(" PAGEREF _Toc200000000 \\h "), std::string::npos);
    EXPECT_EQ(xml.find("w:val=\"TOC1\""), std::string::npos);
    EXPECT_TRUE(doc.styles.find("TableofFigures"));
    // The table, then the end character alone in the paragraph after the entries.
    EXPECT_EQ(xml_fragment_text(xml).substr(0, 12), "Map 1\t3Plan ");
    EXPECT_NE(xml.find(R"(</w:hyperlink></w:p><w:p><w:r><w:fldChar w:fldCharType="end"/></w:r></w:p>)"),
              std::string::npos);

    // The captions moved down three blocks; the second has no page now and keeps its old one.
    ASSERT_EQ(update_tables_of_figures(doc, std::vector<std::uint32_t>{0, 0, 0, 6}, 9000), 1U);
    // Map now stands at block 3 and gets page 6. Plan is at block 4, past the end of the four
    // pages, so the 4 from the old table survives the rebuild.
    xml = doc.body.to_xml();
    EXPECT_EQ(xml_fragment_text(xml).substr(0, 15), "Map 1\t6Plan 1\t4");

    Document none = document_with_body("<w:p/>");
    EXPECT_EQ(update_tables_of_figures(none, {}, 9000).error(), "There is no table of figures to update.");
}

TEST(TableOfFigures, WithoutCaptionsTheTableHoldsThePlaceholderUntilARebuild) {
    Document doc = document_with_body("<w:p><w:r><w:t>Body</w:t></w:r></w:p>");
    // Finding no caption is a success with a count of 0, not an error, and the empty page vector
    // is accepted.
    ASSERT_EQ(insert_table_of_figures(doc, 0, "Équation", {}, 9000), 0U);
    EXPECT_EQ(xml_fragment_text(doc.body.to_xml()), "No table of figures entries found.Body");
}

TEST(TableOfFigures, EveryTableOfALabelIsRebuiltWhateverItsCase) {
    const auto table = [](std::string_view instruction) {
        return "<w:p><w:r><w:fldChar w:fldCharType=\"begin\"/></w:r><w:r><w:instrText xml:space=\"preserve\"> " +
               std::string(instruction) +
               " </w:instrText></w:r><w:r><w:fldChar w:fldCharType=\"separate\"/></w:r><w:r><w:t>old</w:t></w:r>"
               "<w:r><w:fldChar w:fldCharType=\"end\"/></w:r></w:p>";
    };
    Document doc = document_with_body(table(R"(TOC \h \z \c "Figure")") + table(R"(TOC \h \z \c "FIGURE")") +
                                      table(R"(TOC \a "Table")") + table(R"(TOC \o "1-3")") + caption("figure", "Map") +
                                      caption("Table", "Costs"));
    // The captions are blocks 4 and 5, which gives pages 2 and 3. These are positions before any
    // table is rebuilt. The count is 3 because the \o table lists no captions and keeps its old
    // text.
    ASSERT_EQ(update_tables_of_figures(doc, std::vector<std::uint32_t>{1, 1, 1, 1, 2, 3}, 9000), 3U);
    const std::string text = xml_fragment_text(doc.body.to_xml());
    EXPECT_EQ(text, "Map 1\t2Map 1\t2Costs 1\t3oldMap 1Costs 1") << text;
    // Both Figure tables point to the same caption, which gets one bookmark, not one per table.
    EXPECT_EQ(list_bookmarks(doc.body.to_xml()).size(), 2U);
}

TEST(TableOfFigures, EmptyTableIsThePlaceholderThenTheEnd) {
    const std::string xml = build_table_of_figures({}, R"(TOC \h \z \c "Figure")", 9000);
    EXPECT_EQ(xml_fragment_text(xml), "No table of figures entries found.");
    // The fragment starts directly with a paragraph, and the placeholder run follows the separate
    // mark at once, so it is the result of the field.
    EXPECT_EQ(xml.find("<w:p>"), 0U);
    EXPECT_NE(xml.find(R"(<w:fldChar w:fldCharType="separate"/></w:r><w:r><w:rPr><w:b/>)"), std::string::npos);
    EXPECT_TRUE(xml.ends_with(R"(</w:p><w:p><w:r><w:fldChar w:fldCharType="end"/></w:r></w:p>)"));
}

}  // namespace
}  // namespace docx
