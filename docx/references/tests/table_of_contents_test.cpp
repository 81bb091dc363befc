/*
 * Checks the table of contents from heading to printed entry. Headings are collected by the
 * switches of the field instruction, given _Toc bookmarks, and written as entry paragraphs inside
 * a content control, with pages taken from a list indexed by body block. The first tests insert
 * and update tables in whole documents, one of which has contents styles of its own. The later
 * ones take the steps one at a time: switches, collection, bookmark names, entry markup, finding
 * the table, and reading cached pages.
 */
#include "docx/references/table_of_contents.hpp"

#include "docx/format/style_edit.hpp"
#include "docx/references/bookmarks.hpp"
#include "docx/references/tests/references_test_support.hpp"
#include "docx/tests/zip_test_support.hpp"
#include "docx/xml/lexer.hpp"

#include <gtest/gtest.h>

namespace docx {
namespace {

using test::document_with_body;

// The text is put in without escaping, so it must already be fit for XML. Space is preserved so
// that tabs and double blanks reach the code that has to fold them.
std::string heading(std::string_view style, std::string_view text) {
    return "<w:p><w:pPr><w:pStyle w:val=\"" + std::string(style) + "\"/></w:pPr><w:r><w:t xml:space=\"preserve\">" +
           std::string(text) + "</w:t></w:r></w:p>";
}

// The children of the table's w:sdtContent, as text.
std::vector<std::string> toc_children(const std::string& xml) {
    // Each span is a start and an end offset into the text. If no table is found, the failure is
    // recorded and the list is empty, so callers check its size before they index it.
    const auto location = find_toc_sdt(xml);
    EXPECT_TRUE(location);
    std::vector<std::string> out;
    if (location)
        for (const auto& [start, end] : location->spans) out.push_back(xml.substr(start, end - start));
    return out;
}

TEST(TableOfContents, InsertUpdateSaveAndReopenKeepUntouchedEntries) {
    Document doc = document_with_body(heading("Heading1", "Intro") + heading("Heading2", "Scope\tand  aims") +
                                      "<w:p><w:r><w:t>Body text</w:t></w:r></w:p>" + heading("Heading4", "Deep") +
                                      heading("Heading3", "Detail"));
    // One page for each body block and not for each heading. Detail is block 4 and so on page 4,
    // while Deep, in block 3, is a level 4 heading and stays out of a table of levels 1 to 3.
    const std::vector<std::uint32_t> pages{1, 2, 2, 3, 4};
    ASSERT_EQ(insert_table_of_contents(doc, 0, 3, pages, 9350), 3U);

    const std::string xml = doc.body.to_xml();
    const auto location = find_toc_sdt(xml);
    ASSERT_TRUE(location);
    EXPECT_EQ(location->instruction, "TOC \\o \"1-3\" \\h \\z \\u");
    std::vector<std::string> children = toc_children(xml);
    ASSERT_EQ(children.size(), 5U);  // Contents, three entries, the end paragraph
    EXPECT_NE(children[0].find("Contents"), std::string::npos);
    EXPECT_NE(children[1].find("w:val=\"TOC1\""), std::string::npos);
    // The tab and the double blank in the heading are each folded to a single blank.
    EXPECT_NE(children[2].find("Scope and aims"), std::string::npos);
    EXPECT_NE(children[2].find("w:val=\"TOC2\""), std::string::npos);
    EXPECT_NE(children[3].find("w:val=\"TOC3\""), std::string::npos);
    EXPECT_NE(children[3].find("w:pos=\"9350\""), std::string::npos);
    EXPECT_NE(children[1].find("<w:hyperlink w:anchor=\"_Toc100000001\""), std::string::npos);
    EXPECT_NE(children[3].find(" PAGEREF _Toc100000003 \\h "), std::string::npos);
    EXPECT_EQ(cached_pageref_pages(xml), (std::vector<std::pair<std::string, std::string>>{
                                             {"_Toc100000001", "1"}, {"_Toc100000002", "2"}, {"_Toc100000003", "4"}}));
    // The headings carry the bookmarks; the styles part has the entry styles.
    EXPECT_EQ(list_bookmarks(xml).size(), 3U);
    for (const char* id : {"TOCHeading", "TOC1", "TOC2", "TOC3"}) EXPECT_TRUE(doc.styles.find(id)) << id;

    // The second heading moves a page on; a page past the array keeps the old one.
    ASSERT_EQ(update_table_of_contents(doc, std::vector<std::uint32_t>{0, 1, 3}, 9350), 3U);
    auto saved = doc.save_to_bytes();
    ASSERT_TRUE(saved);
    auto reopened = Document::open(*saved);
    ASSERT_TRUE(reopened);
    const std::string after_xml = reopened->body.to_xml();
    const std::vector<std::string> after = toc_children(after_xml);
    ASSERT_EQ(after.size(), children.size());
    // Entries whose page did not change must come through the update, the save and the reopening
    // byte for byte. Only the entry for Scope may differ.
    EXPECT_EQ(after[0], children[0]);
    EXPECT_EQ(after[1], children[1]);
    EXPECT_NE(after[2], children[2]);
    EXPECT_NE(after[2].find("<w:t>3</w:t>"), std::string::npos);
    EXPECT_EQ(after[3], children[3]);
    EXPECT_EQ(after[4], children[4]);
    EXPECT_EQ(list_bookmarks(after_xml).size(), 3U);  // no second bookmark on update
}

TEST(TableOfContents, WithoutHeadingsItSaysSoAndAnUpdateTakesANewHeading) {
    Document doc = document_with_body("<w:p><w:r><w:t>Body text</w:t></w:r></w:p>");
    // The result counts entries, so it is 0 although a table was inserted.
    ASSERT_EQ(insert_table_of_contents(doc, 0, 3, std::vector<std::uint32_t>{1, 1}, 9350), 0U);
    std::string xml = doc.body.to_xml();
    ASSERT_TRUE(find_toc_sdt(xml));
    EXPECT_NE(xml.find("<w:t>No table of contents entries found.</w:t>"), std::string::npos);

    // The section properties stand last in the body, so a heading put in before them is still body
    // content.
    const std::size_t end = xml.find("<w:sectPr");
    ASSERT_NE(end, std::string::npos);
    xml.insert(end, heading("Heading1", "Added later"));
    ASSERT_TRUE(doc.body.adopt_xml(xml));
    // A list as long as the body gives every block page 2, so the test need not know where the
    // heading landed.
    ASSERT_EQ(update_table_of_contents(doc, std::vector<std::uint32_t>(doc.body.blocks.size(), 2), 9350), 1U);
    xml = doc.body.to_xml();
    EXPECT_EQ(xml.find("No table of contents entries found."), std::string::npos);
    const std::vector<std::string> children = toc_children(xml);
    ASSERT_GE(children.size(), 2U);
    EXPECT_NE(children[1].find("Added later"), std::string::npos);
    EXPECT_NE(children[1].find("<w:t>2</w:t>"), std::string::npos);
}

// A document made by another program holds its contents styles under ids of its own
// ("Contents1" named "TOC 1"): an update and a new table use them and add no style.
TEST(TableOfContents, UpdateUsesTheDocumentsStylesByName) {
    auto opened = Document::open(test::read_test_file("fields.docx"));
    ASSERT_TRUE(opened);
    Document& doc = *opened;
    // Kept to show later that neither the update nor the new table adds or changes a style.
    const std::string styles = styles_xml(doc);
    // Lists the paragraph style ids in the order they occur in the text. An entry paragraph must
    // give just one.
    const auto styles_named = [](const std::string& xml) {
        std::vector<std::string> ids;
        for (std::size_t at = xml.find("<w:pStyle w:val=\""); at != std::string::npos;
             at = xml.find("<w:pStyle w:val=\"", at + 1)) {
            const std::size_t from = at + std::string_view("<w:pStyle w:val=\"").size();
            ids.push_back(xml.substr(from, xml.find('"', from) - from));
        }
        return ids;
    };

    // No pages are given, and the entries are still rebuilt from the headings.
    ASSERT_EQ(update_table_of_contents(doc, {}, 9638), 5U);
    EXPECT_EQ(styles_xml(doc), styles);
    std::vector<std::string> children = toc_children(doc.body.to_xml());
    // The heading and five entries; the last holds the field's end, as it did, and the
    // entry it held before is gone.
    ASSERT_EQ(children.size(), 6U);
    const char* const levels[] = {"Contents1", "Contents1", "Contents1", "Contents2", "Contents1"};
    for (std::size_t i = 0; i < 5; ++i)
        EXPECT_EQ(styles_named(children[i + 1]), std::vector<std::string>{levels[i]}) << children[i + 1];
    EXPECT_NE(children[5].find("Cross-references"), std::string::npos);
    EXPECT_NE(children[5].find(R"(<w:fldChar w:fldCharType="end"/>)"), std::string::npos);

    ASSERT_EQ(insert_table_of_contents(doc, 0, 2, {}, 9638), 5U);
    EXPECT_EQ(styles_xml(doc), styles);
    children = toc_children(doc.body.to_xml());
    ASSERT_FALSE(children.empty());
    EXPECT_EQ(styles_named(children[0]), std::vector<std::string>{"ContentsHeading"});
    // The built-in ids must stay absent: the styles were found by name, and adding these would
    // give the document two sets of contents styles.
    for (const char* id : {"TOC1", "TOC2", "TOCHeading"}) EXPECT_FALSE(doc.styles.find(id)) << id;
}

// An update does not make a table where there is none. It fails with a message, even though a
// heading is there to list.
TEST(TableOfContents, UpdateWithoutTableFails) {
    Document doc = document_with_body(heading("Heading1", "A"));
    EXPECT_EQ(update_table_of_contents(doc, {}, 9000).error(), "There is no table of contents to update.");
}

TEST(TableOfContents, Switches) {
    struct Case {
        std::string_view instruction;
        TocSwitches expected;
    };
    const Case cases[] = {
        {R"(TOC \o "1-3" \h \z \u)", {true, 1, 3, true, true, false}},
        {R"(TOC \O 1-2)", {true, 1, 2, false, false, false}},
        {R"(TOC \o "1-x")", {true, 1, 9, false, false, false}},
        {R"(TOC \o "13")", {true, 1, 9, false, false, false}},
        {R"(TOC \o)", {true, 1, 9, false, false, false}},
        {R"(TOC \o "3-1" \n)", {true, 3, 1, false, false, true}},
        {R"(TOC \t "Title,1")", {false, 1, 9, false, false, false}},
        {R"(TOC \u)", {false, 1, 9, true, false, false}},
        {"", {true, 1, 9, false, false, false}},
    };
    for (const Case& c : cases) EXPECT_EQ(parse_toc_switches(c.instruction), c.expected) << c.instruction;
}

TEST(TableOfContents, CollectedHeadings) {
    // Each paragraph tests one way of having a level or lacking one. The level 1 heading of blanks
    // has no text to list, Heading10 is not a heading level, and "heading 4" counts although no
    // style is added for it.
    const std::string styles_doc =
        heading("Zero", "Zero level") + heading("Loop", "Looping") + heading("Plain", "No level") +
        heading("Nine", "Body level") + heading("heading 4", "Spaced") + heading("Heading10", "Ten") +
        heading("Heading1", " \t ") +
        "<w:p><w:pPr><w:outlineLvl w:val=\"2\"/></w:pPr><w:r><w:t>Own level</w:t></w:r></w:p>" +
        "<w:p><w:r><w:bookmarkStart w:id=\"7\" w:name=\"_Toc5\"/></w:r></w:p>";
    Document doc = document_with_body(styles_doc);
    const auto add = [&](std::string id, std::string ppr, std::optional<std::string> based_on) {
        doc.styles.styles.push_back(Style{.id = std::move(id), .ppr = std::move(ppr), .based_on = std::move(based_on)});
    };
    add("Zero", "<w:pPr><w:outlineLvl w:val=\"0\"/></w:pPr>", std::nullopt);
    // Loop and Loop2 are based on each other, so the walk up the chain must end by itself and find
    // no level.
    add("Loop", "", "Loop2");
    add("Loop2", "", "Loop");
    add("Plain", "", std::nullopt);
    // Outline level 9 means body text. It must stop the search here, or the style would inherit
    // level 0 from Zero and be listed.
    add("Nine", "<w:pPr><w:outlineLvl w:val=\"9\"/></w:pPr>", "Zero");
    // The styles above were pushed straight into the list, so the index is reset and does not
    // answer from before they were added.
    doc.styles.index = {};

    struct Case {
        std::string_view instruction;
        std::vector<std::pair<std::string, int>> expected;  // text, level
    };
    const Case cases[] = {
        {R"(TOC \o "1-9")", {{"Zero level", 1}, {"Spaced", 4}}},
        {R"(TOC \o "1-9" \u)", {{"Zero level", 1}, {"Spaced", 4}, {"Own level", 3}}},
        {R"(TOC \o "2-9" \u)", {{"Spaced", 4}, {"Own level", 3}}},
        {R"(TOC \o "3-1")", {}},
        {R"(TOC \u)", {{"Own level", 3}}},
        {R"(TOC \t "Zero,1")", {}},
    };
    for (const Case& c : cases) {
        std::vector<std::pair<std::string, int>> got;
        for (const TocEntry& e : collect_headings(doc, c.instruction)) got.emplace_back(e.text, e.level);
        EXPECT_EQ(got, c.expected) << c.instruction;
    }
}

TEST(TableOfContents, BookmarksAndEntries) {
    const std::vector<std::string> none;
    const std::vector<std::string> small{"_Toc5", "x", "_Toc+99999999"};
    const std::vector<std::string> large{"_Toc123456789", "_Tocabc", "_Toc99999999999999999999999"};
    // The new number is one above the highest in use but at least 100000001, so _Toc5 has no
    // effect. Names with a sign, with letters or with a number too large to hold are ignored, and
    // 123456789 leads to 123456790.
    EXPECT_EQ(next_toc_bookmark_name(none), "_Toc100000001");
    EXPECT_EQ(next_toc_bookmark_name(small), "_Toc100000001");
    EXPECT_EQ(next_toc_bookmark_name(large), "_Toc123456790");

    // An existing _Toc bookmark is kept; an element block gets none.
    Document doc = document_with_body(
        "<w:p><w:pPr><w:pStyle w:val=\"Heading1\"/></w:pPr><w:bookmarkStart w:id=\"3\" w:name=\"_Toc200000000\"/>"
        "<w:r><w:t>Kept</w:t></w:r><w:bookmarkEnd w:id=\"3\"/></w:p>" +
        heading("Heading1", "New"));
    std::vector<TocEntry> entries = collect_headings(doc, "TOC");
    ASSERT_EQ(entries.size(), 2U);
    EXPECT_EQ(entries[0].bookmark, "_Toc200000000");
    // Block 9 lies past the end of this short body, so there is no paragraph to carry a bookmark.
    entries.push_back(TocEntry{.text = "Gone", .block_index = 9, .level = 1});
    add_toc_bookmarks(doc, entries);
    EXPECT_EQ(entries[1].bookmark, "_Toc200000001");
    EXPECT_FALSE(entries[2].bookmark);

    // Level 12 is held to 9. Without a bookmark there is nothing to point to, so the page is plain
    // text and no link is made, although links are asked for.
    const TocEntry plain{.text = "A & B", .page = "7", .level = 12};
    const std::string p = toc_entry_paragraph(plain, true, false, 9000, "");
    EXPECT_NE(p.find("TOC9"), std::string::npos);
    EXPECT_EQ(p.find("PAGEREF"), std::string::npos);
    EXPECT_EQ(p.find("w:hyperlink"), std::string::npos);
    EXPECT_NE(p.find("<w:tab/></w:r><w:r><w:rPr><w:noProof/><w:webHidden/></w:rPr><w:t>7</w:t>"), std::string::npos);
    const TocEntry marked{.text = "A", .bookmark = "a \\* Upper", .level = 0};
    // The third argument leaves out the page number, and with it the tab and the tab stop that
    // would lead to it.
    const std::string n = toc_entry_paragraph(marked, true, true, 9000, "");
    EXPECT_EQ(n.find("w:tabs"), std::string::npos);
    EXPECT_EQ(n.find("<w:tab/>"), std::string::npos);
    EXPECT_NE(n.find("<w:hyperlink w:anchor=\"a \\* Upper\""), std::string::npos);
    // In the field instruction a name with blanks is quoted and its backslash doubled. In the
    // anchor attribute above the same name stands as it is.
    EXPECT_NE(toc_entry_paragraph(marked, false, false, 1, "").find("PAGEREF \"a \\\\* Upper\" \\h"),
              std::string::npos);
    // The heading style comes first, then each entry style once, in order of first use. Level 0 is
    // raised to 1 and level 12 lowered to 9.
    EXPECT_EQ(toc_style_ids(std::vector<TocEntry>{marked, plain, marked}, true),
              (std::vector<std::string>{"TOCHeading", "TOC1", "TOC9"}));

    const std::string empty = toc_block_xml({}, "TOC \\o \"1-3\"", 9000);
    // With no entries the content is still three elements: the heading, the notice and the
    // paragraph that ends the field.
    EXPECT_EQ(child_elements(empty.substr(empty.find("<w:sdtContent>"))).size(), 3U);
    EXPECT_NE(
        empty.find(
            "fldCharType=\"begin\"/></w:r><w:r><w:instrText xml:space=\"preserve\"> TOC \\o \"1-3\" </w:instrText>"),
        std::string::npos);
}

TEST(TableOfContents, FindingTablesAndCachedPages) {
    const std::string field =
        "<w:p><w:r><w:fldChar w:fldCharType=\"begin\"/></w:r><w:r><w:instrText> TOC \\o "
        "</w:instrText></w:r><w:r><w:fldChar w:fldCharType=\"separate\"/></w:r></w:p>"
        "<w:p><w:r><w:t>x</w:t></w:r></w:p><w:p><w:r><w:fldChar w:fldCharType=\"end\"/></w:r></w:p>";
    // The TOC field here lies inside the instruction of an IF field, so it is no table of its own
    // and must not be found.
    const std::string nested =
        "<w:p><w:r><w:fldChar w:fldCharType=\"begin\"/></w:r><w:r><w:instrText>IF 1 = 1 "
        "</w:instrText></w:r><w:r><w:fldChar w:fldCharType=\"begin\"/></w:r><w:r><w:instrText>"
        "TOC</w:instrText></w:r><w:r><w:fldChar w:fldCharType=\"end\"/></w:r><w:r><w:fldChar "
        "w:fldCharType=\"end\"/></w:r></w:p>";
    struct Case {
        std::string body;
        std::optional<std::pair<std::size_t, std::size_t>> first_last;
    };
    // The two numbers are the first and last block of the field, both included. They count body
    // blocks, or the children of w:sdtContent when the field is inside a content control. A
    // control without content is just one more block before the field.
    const Case cases[] = {
        {"<w:p/>" + field, {{1, 3}}},
        {"<w:sdt><w:sdtPr/></w:sdt>" + field, {{1, 3}}},
        {"<w:sdt><w:sdtContent><w:p/>" + field + "</w:sdtContent></w:sdt>", {{1, 3}}},
        {nested, std::nullopt},
    };
    for (const Case& c : cases) {
        const std::string xml = test::document(c.body);
        const auto found = find_toc_sdt(xml);
        ASSERT_EQ(found.has_value(), c.first_last.has_value()) << c.body;
        if (found) EXPECT_EQ(std::pair(found->first, found->last), *c.first_last) << c.body;
    }

    const std::string refs =
        "<w:instrText> PAGEREF _Toc1 \\h </w:instrText><w:fldChar w:fldCharType=\"separate\"/><w:t> 12 </w:t>"
        "<w:fldChar w:fldCharType=\"end\"/><w:instrText>PAGEREF _Toc2</w:instrText><w:fldChar "
        "w:fldCharType=\"separate\"/><w:t>  </w:t><w:fldChar w:fldCharType=\"end\"/><w:instrText>PAGEREF "
        "a&amp;b</w:instrText><w:fldChar w:fldCharType=\"separate\"/><w:t>3</w:t><w:fldChar w:fldCharType=\"end\"/>";
    // Pages are trimmed, so " 12 " gives 12. A blank result is no page and _Toc2 is left out, and
    // the name a&amp;b is decoded before it is returned.
    EXPECT_EQ(cached_pageref_pages(refs),
              (std::vector<std::pair<std::string, std::string>>{{"_Toc1", "12"}, {"a&b", "3"}}));
}

}  // namespace
}  // namespace docx
