/*
 * Checks reading and writing of the title, dates, counts and other properties kept in
 * docProps/core.xml and docProps/app.xml. Most tests set a property on a package built in memory,
 * then look both at the XML that was stored and at what properties reads back. The pure text
 * functions parse_document_properties and set_property_element are also tested directly, without a
 * package. Where a property part is first made, its relationship and content type are checked too.
 */
#include "docx/package/document_properties.hpp"

#include "docx/package/package.hpp"
#include "docx/tests/package_builder.hpp"
#include "docx/xml/well_formed.hpp"

#include <gtest/gtest.h>

namespace docx {
namespace {

using test::package_with;
using test::part_text;

constexpr std::string_view main_part = "word/document.xml";

std::size_t count(std::string_view text, std::string_view what) {
    std::size_t n = 0;
    // The search goes on one character after each hit, so overlapping matches would be counted as
    // well.
    for (std::size_t at = text.find(what); at != std::string_view::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

// A package whose _rels/.rels also names `core` as its core properties part.
Package package_with_core(std::string core, std::string_view target = "docProps/core.xml") {
    // The target is a parameter so that a test can write it with a leading slash or point it at a
    // different part, while the core text itself is stored as docProps/core.xml in either case.
    std::string rels = test::rels_part(
        test::relationship("rId1", "officeDocument", "/word/document.xml") + "<Relationship Id=\"rId2\" Type=\"" +
        std::string(core_properties_relationship_type) + "\" Target=\"" + std::string(target) + "\"/>");
    auto package = Package::from_bytes(test::make_archive({{"[Content_Types].xml", test::content_types_part},
                                                           {"_rels/.rels", rels},
                                                           {std::string(main_part), "<w:document/>"},
                                                           {"docProps/core.xml", std::move(core)}}));
    EXPECT_TRUE(package);
    return std::move(package).value();
}

TEST(DocumentProperties, TitleOnAPackageWithoutPropertiesMakesTheCorePart) {
    Package package = package_with(main_part, {});
    // A missing core part reads as an empty title and a missing page count as none, not as errors.
    EXPECT_EQ(properties(package).title, "");
    EXPECT_EQ(properties(package).pages, std::nullopt);
    ASSERT_TRUE(set_properties(package, DocumentProperty::Title, "Report & Plan"));

    const std::string core = part_text(package, "docProps/core.xml");
    // Only the end of the text is compared: the last namespace declaration of the new root, then
    // the title with its ampersand escaped.
    EXPECT_TRUE(
        core.ends_with("xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\">"
                       "<dc:title>Report &amp; Plan</dc:title></cp:coreProperties>"));
    EXPECT_EQ(well_formed_root_name(core), "cp:coreProperties");
    const std::string rels = part_text(package, "_rels/.rels");
    EXPECT_NE(rels.find("Id=\"rId2\" Type=\"" + std::string(core_properties_relationship_type) +
                        "\" Target=\"docProps/core.xml\""),
              std::string::npos);
    const std::string types = part_text(package, "[Content_Types].xml");
    // One entry for the new part, so creating it registered its content type without a duplicate.
    EXPECT_EQ(count(types, "PartName=\"/docProps/core.xml\""), 1U);
    EXPECT_EQ(properties(package).title, "Report & Plan");

    // The same value again stores nothing; another one reuses the part.
    auto bytes = package.write_zip();
    ASSERT_TRUE(bytes);
    auto saved = Package::from_bytes(std::move(bytes).value());
    ASSERT_TRUE(saved);
    // Saving and opening again gives a package without overrides, so the check below can tell
    // whether setting the same title stored something.
    Package reopened = std::move(saved).value();
    ASSERT_TRUE(set_properties(reopened, DocumentProperty::Title, "Report & Plan"));
    EXPECT_TRUE(reopened.overrides().empty());
    ASSERT_TRUE(set_properties(reopened, DocumentProperty::Title, "Other"));
    // Changing the title of an existing core part must not add a second relationship to it.
    EXPECT_EQ(count(part_text(reopened, "_rels/.rels"), "core-properties"), 1U);
    EXPECT_EQ(properties(reopened).title, "Other");
}

TEST(DocumentProperties, EmptyValuesRemoveOrDoNothing) {
    Package package = package_with(main_part, {});
    // Removing a property that is not there must not create the part that would hold it.
    ASSERT_TRUE(set_properties(package, DocumentProperty::Manager, ""));
    EXPECT_FALSE(package.has_part("docProps/app.xml"));
    ASSERT_TRUE(set_properties(package, DocumentProperty::Company, "A<B"));
    EXPECT_EQ(properties(package).company, "A<B");
    ASSERT_TRUE(set_properties(package, DocumentProperty::Company, ""));
    // The element is taken out as a whole; an empty Company element left behind would also fail
    // here.
    EXPECT_EQ(part_text(package, "docProps/app.xml").find("Company"), std::string::npos);
}

TEST(DocumentProperties, CreatedGetsItsTypeAndNamespacesOnce) {
    // A pretty-printed root without dcterms and xsi, and an existing modified date.
    Package package = package_with_core(
        "<cp:coreProperties\n\txmlns:cp=\"http://schemas.openxmlformats.org/package/2006/metadata/core-properties\"\n"
        "\txmlns:dc='http://purl.org/dc/elements/1.1/'>\n<dc:subject />"
        "<dcterms:modified xmlns:dcterms=\"http://purl.org/dc/terms/\" "
        "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" xsi:type=\"dcterms:W3CDTF\">2020</dcterms:modified>"
        "</cp:coreProperties>",
        "/docProps/core.xml");
    ASSERT_TRUE(set_properties(package, DocumentProperty::Created, "2024-05-01T10:00:00Z"));
    // Repeated with the same value: a second created element or a second namespace declaration on
    // the root would show in the counts below.
    ASSERT_TRUE(set_properties(package, DocumentProperty::Created, "2024-05-01T10:00:00Z"));
    ASSERT_TRUE(set_properties(package, DocumentProperty::LastModified, "2024-06-01"));
    ASSERT_TRUE(set_properties(package, DocumentProperty::Subject, "Law"));
    const std::string core = part_text(package, "docProps/core.xml");
    SCOPED_TRACE(core);
    EXPECT_EQ(well_formed_root_name(core), "cp:coreProperties");
    EXPECT_EQ(count(core, "xmlns:dcterms="), 2U);  // the root's and the one on dcterms:modified
    // Cutting at the first '>' leaves the root's start tag, so the declaration on dcterms:modified
    // is not counted.
    EXPECT_EQ(count(core.substr(0, core.find('>')), "xmlns:xsi="), 1U);
    EXPECT_NE(core.find("<dcterms:created xsi:type=\"dcterms:W3CDTF\">2024-05-01T10:00:00Z</dcterms:created>"),
              std::string::npos);
    // The date inside the existing element is replaced while its xsi:type attribute stays.
    EXPECT_NE(core.find("xsi:type=\"dcterms:W3CDTF\">2024-06-01</dcterms:modified>"), std::string::npos);
    // The subject was written self-closing, so setting it has to open the element.
    EXPECT_NE(core.find("<dc:subject>Law</dc:subject>"), std::string::npos);
    // The relationship's target began with a slash. A part stored under that spelling would be a
    // second core part beside the real one.
    EXPECT_FALSE(package.has_part("/docProps/core.xml"));
    EXPECT_EQ(properties(package).created, "2024-05-01T10:00:00Z");
}

TEST(DocumentProperties, ElementsAreReadAsWritten) {
    // dc1:title and dc:titleX differ from dc:title by one character in the prefix or the name, so
    // neither may be read as the title. Spaces around a text value belong to it, while spaces
    // around a number are ignored.
    const DocumentProperties props = parse_document_properties(
        "<cp:coreProperties><dc1:title>x</dc1:title><dc:titleX>y</dc:titleX>"
        "<dc:creator>  A &lt;B&gt;  </dc:creator></cp:coreProperties>",
        "<Properties><Pages> 12 </Pages><Words>12a</Words></Properties>");
    EXPECT_EQ(props.title, "");
    EXPECT_EQ(props.creator, "  A <B>  ");
    EXPECT_EQ(props.pages, 12U);
    // Digits followed by a letter give no number, not the 12 before it.
    EXPECT_EQ(props.words, std::nullopt);
    // 4294967296 is 2 to the power of 32, one more than a 32-bit count holds; it has to be
    // refused, not wrapped to 0. A sign without digits is no number either.
    for (const std::string_view pages : {"-1", "", "4294967296", "+"}) {
        const std::string app = "<Properties><Pages>" + std::string(pages) + "</Pages></Properties>";
        EXPECT_EQ(parse_document_properties("", app).pages, std::nullopt) << pages;
    }
    // The largest 32-bit value still reads, also with a plus sign before it.
    EXPECT_EQ(parse_document_properties("", "<Properties><Pages>+4294967295</Pages></Properties>").pages, 4294967295U);
}

TEST(DocumentProperties, IrregularClosingTagsAreLeftAlone) {
    const std::string text = "<cp:coreProperties><dc:title>Old</dc:title ></cp:coreProperties>";
    // The end tag has a space before its '>'. The text comes back unchanged, since a replacement
    // that misjudged where the element ends would break the XML.
    EXPECT_EQ(set_property_element(text, "cp:coreProperties", "dc:title", "New", ""), text);
    EXPECT_EQ(set_property_element("<r><dc:title>Old</dc:title></r>", "r", "dc:title", "New", ""),
              "<r><dc:title>New</dc:title></r>");
}

TEST(DocumentProperties, ARelationshipToAnotherPartIsNotWrittenThrough) {
    // The package names its main part as the core properties, so writing a property through this
    // relationship would change the document text.
    Package package = package_with_core("<x/>", "word/document.xml");
    const std::string before = part_text(package, "word/document.xml");
    // The results are ignored: whether the calls succeed is not what matters here, only that the
    // main part keeps its text.
    set_properties(package, DocumentProperty::Title, "T");
    set_properties(package, DocumentProperty::Created, "2024");
    EXPECT_EQ(part_text(package, "word/document.xml"), before);
}

}  // namespace
}  // namespace docx
