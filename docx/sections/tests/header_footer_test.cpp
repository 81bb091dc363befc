/*
 * Tests how header and footer references in a w:sectPr lead to parts of the package, and how both
 * are added and changed. The reading path runs from a section's text to a relationship id, then to
 * the part and its parsed body. Some tests open sections.docx, some build small packages in
 * memory, and the reference and element tests work on plain strings. Adding a header needs both
 * halves: a registered part, and a reference to its id stored in the section.
 */
#include "docx/sections/header_footer.hpp"

#include "docx/document/document.hpp"
#include "docx/package/package.hpp"
#include "docx/package/relationships.hpp"
#include "docx/sections/detail/element_inner.hpp"
#include "docx/sections/sections.hpp"
#include "docx/tests/package_builder.hpp"
#include "docx/tests/zip_test_support.hpp"

#include <gtest/gtest.h>

namespace docx {
namespace {

// Relationship ids are resolved from this part, so its .rels file is the one the tests below
// supply.
constexpr std::string_view main_part = "word/document.xml";

// ASSERT macros return without a value and cannot be used in a function that returns a Document,
// so the check here is an EXPECT.
Document open_sections() {
    auto document = Document::open(test::read_test_file("sections.docx"));
    EXPECT_TRUE(document) << document.error().fmt();
    return std::move(document).value();
}

TEST(HeaderFooter, ReadsTheSectionsHeadersAndFootersByKind) {
    const Document document = open_sections();
    const std::string sect_pr = section_entries(document.body).front().sect_pr;
    const auto header_id = section_header_ref(sect_pr, false, HeaderFooterKind::Default);
    const auto first_footer_id = section_header_ref(sect_pr, true, HeaderFooterKind::First);
    // Both ids are dereferenced below, so the test has to stop here when one is missing.
    ASSERT_TRUE(header_id && first_footer_id);
    // A kind without a reference gives no value; it does not fall back to the default header's id.
    EXPECT_EQ(section_header_ref(sect_pr, false, HeaderFooterKind::Even), std::nullopt);

    const auto header = header_footer_part(document.package, *header_id);
    ASSERT_TRUE(header);
    EXPECT_EQ(header->name, "word/header1.xml");
    EXPECT_FALSE(header->is_footer);
    const auto footer = header_footer_part(document.package, *first_footer_id);
    ASSERT_TRUE(footer);
    EXPECT_TRUE(footer->is_footer);

    const auto body = header_footer_body(document.package, *header_id);
    ASSERT_TRUE(body);
    // The size is asserted before blocks[0] is touched, so an empty body fails the test instead of
    // reading out of range.
    ASSERT_EQ(body->blocks.size(), 1U);
    ASSERT_NE(body->blocks[0]->paragraph(), nullptr);
    EXPECT_EQ(body->blocks[0]->paragraph()->style, "Header");
    EXPECT_FALSE(body->final_sectpr());

    EXPECT_EQ(header_footer_part(document.package, "rId1"), std::nullopt);  // the styles part has no such root
    EXPECT_EQ(header_footer_part(document.package, "rId99"), std::nullopt);
    EXPECT_FALSE(even_and_odd_headers(document.package));
}

TEST(HeaderFooter, ReferenceKinds) {
    const std::string sect_pr = R"(<w:sectPr><w:headerReference r:id="a"/><w:headerReference w:type="odd" r:id="b"/>)"
                                R"(<w:headerReference w:type="even"/><w:headerReference w:type="even" r:id="c"/>)"
                                R"(<w:footerReference w:type="first" r:id="x&amp;y"/></w:sectPr>)";
    // The first reference has no w:type and still answers for the default kind.
    EXPECT_EQ(section_header_ref(sect_pr, false, HeaderFooterKind::Default), "a");
    // The first reference of the kind decides, even without an id.
    EXPECT_EQ(section_header_ref(sect_pr, false, HeaderFooterKind::Even), std::nullopt);
    // The only reference of type "first" is a footer, so a header lookup must not find it.
    EXPECT_EQ(section_header_ref(sect_pr, false, HeaderFooterKind::First), std::nullopt);
    // The id comes back with its entity decoded, from x&amp;y to x&y, so that it can be compared
    // with a relationship id.
    EXPECT_EQ(section_header_ref(sect_pr, true, HeaderFooterKind::First), "x&y");
}

// Whole texts are compared, so each case checks the place of a reference as well as its content. A
// new header goes after the headers already there and before the footers, a new footer goes after
// the headers, and both stay before w:pgSz.
TEST(HeaderFooter, SetReferencePlacement) {
    struct Case {
        std::string_view sect_pr;
        bool is_footer;
        HeaderFooterKind kind;
        // No id means that the reference of this kind is removed.
        std::optional<std::string> id;
        std::string_view expected;
    };
    // The inputs include a self-closing element and an empty text, which must both come out as an
    // open w:sectPr, and an id with a quote, which must be escaped in the attribute.
    const Case cases[] = {
        {R"(<w:sectPr><w:headerReference w:type="default" r:id="h"/><w:footerReference w:type="default" r:id="f"/><w:pgSz/></w:sectPr>)",
         false, HeaderFooterKind::First, "n",
         R"(<w:sectPr><w:headerReference w:type="default" r:id="h"/><w:headerReference w:type="first" r:id="n"/><w:footerReference w:type="default" r:id="f"/><w:pgSz/></w:sectPr>)"},
        {R"(<w:sectPr/>)", true, HeaderFooterKind::Default, "n",
         R"(<w:sectPr><w:footerReference w:type="default" r:id="n"/></w:sectPr>)"},
        {"", false, HeaderFooterKind::Even, "a\"b",
         R"(<w:sectPr><w:headerReference w:type="even" r:id="a&quot;b"/></w:sectPr>)"},
        {R"(<w:sectPr><w:footerReference w:type="first" r:id="f"/><w:pgSz/></w:sectPr>)", false,
         HeaderFooterKind::Default, "h",
         R"(<w:sectPr><w:headerReference w:type="default" r:id="h"/><w:footerReference w:type="first" r:id="f"/><w:pgSz/></w:sectPr>)"},
        {R"(<w:sectPr><w:headerReference w:type="default" r:id="h"/><w:pgSz/></w:sectPr>)", true,
         HeaderFooterKind::Default, "f",
         R"(<w:sectPr><w:headerReference w:type="default" r:id="h"/><w:footerReference w:type="default" r:id="f"/><w:pgSz/></w:sectPr>)"},
        // Replacing keeps the place; a reference without w:type counts as default.
        {R"(<w:sectPr><w:headerReference r:id="old"/><w:pgSz/></w:sectPr>)", false, HeaderFooterKind::Default, "new",
         R"(<w:sectPr><w:headerReference w:type="default" r:id="new"/><w:pgSz/></w:sectPr>)"},
        // Removing touches only that kind and element.
        {R"(<w:sectPr><w:headerReference w:type="first" r:id="h"/><w:headerReference w:type="default" r:id="d"/><w:footerReference w:type="first" r:id="f"/></w:sectPr>)",
         false, HeaderFooterKind::First, std::nullopt,
         R"(<w:sectPr><w:headerReference w:type="default" r:id="d"/><w:footerReference w:type="first" r:id="f"/></w:sectPr>)"},
        {R"(<w:sectPr/>)", false, HeaderFooterKind::First, std::nullopt, R"(<w:sectPr></w:sectPr>)"},
    };
    // The input text is added to the message because it tells which case of the loop failed.
    for (const Case& c : cases)
        EXPECT_EQ(set_header_footer_ref(c.sect_pr, c.is_footer, c.kind, c.id), c.expected) << c.sect_pr;
}

TEST(HeaderFooter, FindElementInner) {
    // The three offsets are the element's start, the start of its inner text and the end of that
    // text. The 9 characters of w:hdrX are passed over, the 13 of the start tag lead to 22, and
    // the 17 inner characters end at 39. The nested w:hdr must be counted, or the inner text would
    // end at the first closing tag.
    EXPECT_EQ(find_element_inner("<w:hdrX/><w:hdr a=\"1\">x<w:hdr>y</w:hdr></w:hdr>", "w:hdr"),
              (ElementInner{9, 22, 39}));
    // A self-closing element has an empty inner text, placed just past its tag: 3 plus 8
    // characters gives 11 twice.
    EXPECT_EQ(find_element_inner("<a><w:hdr/></a>", "w:hdr"), (ElementInner{3, 11, 11}));
    // A longer name that merely begins with the wanted one is no match.
    EXPECT_EQ(find_element_inner("<w:hdrX></w:hdrX>", "w:hdr"), std::nullopt);
    // An element that is never closed, or a start tag that is cut off, gives no result instead of
    // a partial range.
    EXPECT_EQ(find_element_inner("<w:hdr><w:p/>", "w:hdr"), std::nullopt);
    EXPECT_EQ(find_element_inner("<w:hdr", "w:hdr"), std::nullopt);
}

TEST(HeaderFooter, AddedPartsAreNamedFreelyAndRegistered) {
    Package package = test::package_with(
        main_part,
        {{"word/_rels/document.xml.rels", test::rels_part(test::relationship("rId1", "styles", "styles.xml") +
                                                          test::relationship("rId2", "styles", "x.xml") +
                                                          test::relationship("rId4", "styles", "y.xml"))},
         {"word/Header1.xml", "<w:hdr/>"}});
    const auto header_id = add_header_footer_part(package, false);
    ASSERT_TRUE(header_id) << header_id.error();
    // Ids 1, 2 and 4 are taken, so the gap at 3 is filled.
    EXPECT_EQ(*header_id, "rId3");
    // The existing Header1.xml differs from header1.xml only in case and still blocks that name,
    // so the new part gets number 2.
    EXPECT_EQ(relationship_target(package, main_part, *header_id), "word/header2.xml");

    const auto footer_id = add_header_footer_part(package, true);
    ASSERT_TRUE(footer_id);
    const auto footer = header_footer_part(package, *footer_id);
    ASSERT_TRUE(footer);
    // Footers are numbered apart from headers, so the first one gets 1 although two header parts
    // exist.
    EXPECT_EQ(footer->name, "word/footer1.xml");
    EXPECT_TRUE(footer->is_footer);
    // A new part already holds one empty paragraph in the matching style, which gives the body
    // something to edit.
    EXPECT_NE(footer->xml.find(R"(<w:p><w:pPr><w:pStyle w:val="Footer"/></w:pPr></w:p></w:ftr>)"), std::string::npos);
    EXPECT_NE(footer->xml.find(R"( xmlns:wp=")"), std::string::npos);  // pictures may be pasted in
    EXPECT_TRUE(header_footer_body(package, *footer_id));

    // Each added part also needs its own content type entry; there the part name starts with a
    // slash, while the package's names do not.
    const std::string types = test::part_text(package, "[Content_Types].xml");
    EXPECT_NE(
        types.find(
            R"(PartName="/word/header2.xml" ContentType="application/vnd.openxmlformats-officedocument.wordprocessingml.header+xml")"),
        std::string::npos);
    EXPECT_NE(
        types.find(
            R"(PartName="/word/footer1.xml" ContentType="application/vnd.openxmlformats-officedocument.wordprocessingml.footer+xml")"),
        std::string::npos);
}

TEST(HeaderFooter, AddRefusedLeavesNoPart) {
    // The relationships part has the wrong root, so no relationship can be added to it and the
    // call has to fail.
    Package package = test::package_with(main_part, {{"word/_rels/document.xml.rels", "<NotRelationships/>"}});
    const std::size_t names = package.names().size();
    EXPECT_FALSE(add_header_footer_part(package, false));
    // Comparing the count also catches a leftover part under some other name than the one checked
    // below.
    EXPECT_EQ(package.names().size(), names);
    EXPECT_FALSE(package.has_part("word/header1.xml"));
}

// Follows the order an edit needs: the part is added first because its id goes into the reference,
// then the section is stored, and the content is filled in last.
TEST(HeaderFooter, GivingASectionANewHeaderRoundTrips) {
    Document document = open_sections();
    const std::size_t last = section_entries(document.body).size() - 1;
    std::string sect_pr = open_sect_pr(section_entries(document.body)[last].sect_pr);
    // The sample must start without an even header, or finding one later would prove nothing.
    ASSERT_FALSE(section_header_ref(sect_pr, false, HeaderFooterKind::Even));
    const auto id = add_header_footer_part(document.package, false);
    ASSERT_TRUE(id);
    ASSERT_TRUE(
        set_section_props(document.body, last, set_header_footer_ref(sect_pr, false, HeaderFooterKind::Even, *id)));
    const auto part = header_footer_part(document.package, *id);
    ASSERT_TRUE(part);
    set_header_footer_content(document.package, part->name, false, part->xml, "<w:p><w:r><w:t>Even</w:t></w:r></w:p>");
    ASSERT_TRUE(document.save_to_bytes());

    // The section is listed again from the same document after saving, so the reference is read
    // from the body and not from the local text.
    const std::string saved_sect_pr = section_entries(document.body)[last].sect_pr;
    const auto saved_id = section_header_ref(saved_sect_pr, false, HeaderFooterKind::Even);
    ASSERT_EQ(saved_id, id);
    const auto body = header_footer_body(document.package, *saved_id);
    ASSERT_TRUE(body);
    ASSERT_EQ(body->blocks.size(), 1U);
    ASSERT_NE(body->blocks[0]->paragraph(), nullptr);
    // at() throws on an empty run list, which fails the test where an index would read out of
    // range.
    EXPECT_EQ(body->blocks[0]->paragraph()->runs.at(0).text, "Even");
}

TEST(HeaderFooter, SetContent) {
    Package package = test::package_with(main_part, {});
    struct Case {
        std::string_view xml;
        std::string_view expected;
    };
    // Only the inner text of the root changes: the declaration, the attributes and the text after
    // the root stay, and a self-closing root is opened to take the content.
    const Case cases[] = {
        {"<?xml?>\n<w:hdr a=\"1\" />", "<?xml?>\n<w:hdr a=\"1\"><w:p/></w:hdr>"},
        {"<w:hdr></w:hdr>", "<w:hdr><w:p/></w:hdr>"},
        {"<w:hdr><w:p><w:r/></w:p></w:hdr>\n", "<w:hdr><w:p/></w:hdr>\n"},
    };
    for (const Case& c : cases) {
        set_header_footer_content(package, "word/header1.xml", false, c.xml, "<w:p/>");
        EXPECT_EQ(test::part_text(package, "word/header1.xml"), c.expected);
    }
    // Unchanged text and a missing root store nothing.
    set_header_footer_content(package, "word/header2.xml", false, "<w:hdr><w:p/></w:hdr>", "<w:p/>");
    // Passing true asks for a footer root, so a text with only w:hdr counts as having none.
    set_header_footer_content(package, "word/header3.xml", true, "<w:hdr></w:hdr>", "<w:p/>");
    EXPECT_FALSE(package.has_part("word/header2.xml"));
    EXPECT_FALSE(package.has_part("word/header3.xml"));
}

TEST(HeaderFooter, EvenAndOddSetting) {
    // The settings part is found through a relationship of the main part, so the helper builds
    // both around the given child.
    const auto with_settings = [](std::string_view child) {
        return test::package_with(
            main_part,
            {{"word/_rels/document.xml.rels", test::rels_part(test::relationship("rId1", "settings", "settings.xml"))},
             {"word/settings.xml",
              std::string(R"(<w:settings xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main">)")
                  .append(child)
                  .append("</w:settings>")}});
    };
    // The element alone, without w:val, means on.
    EXPECT_TRUE(even_and_odd_headers(with_settings("<w:evenAndOddHeaders/>")));
    EXPECT_TRUE(even_and_odd_headers(with_settings(R"(<w:evenAndOddHeaders w:val="1"/>)")));
    EXPECT_FALSE(even_and_odd_headers(with_settings(R"(<w:evenAndOddHeaders w:val="0"/>)")));
    EXPECT_FALSE(even_and_odd_headers(with_settings("<w:zoom/>")));
    // A package without a settings part reads as off instead of failing.
    EXPECT_FALSE(even_and_odd_headers(test::package_with(main_part, {})));
}

}  // namespace
}  // namespace docx
