/*
 * Checks the functions that edit a document's style sheet as XML text: deleting, adding, updating
 * and importing styles, and storing the part. A typical test packs a small archive, opens it,
 * makes one edit and compares the styles part with the full expected text, so anything around the
 * edited element has to stay as it was. An accepted edit stores the part and refreshes the parsed
 * styles, while a refused one stores nothing; expect_stored checks both outcomes. Further tests
 * cover how the part is found through its relationship, how a missing one is made, and what an
 * import takes from another document.
 */
#include "docx/format/style_edit.hpp"

#include "docx/document/document.hpp"
#include "docx/format/detail/builtin_styles.hpp"
#include "docx/format/style_import.hpp"
#include "docx/package/blank.hpp"
#include "docx/package/part_names.hpp"
#include "docx/tests/package_builder.hpp"

#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

namespace docx {
namespace {

using test::part_text;
using test::relationship;
using test::rels_part;

// The content type a newly made styles part must be registered with in [Content_Types].xml.
const std::string styles_content_type = "application/vnd.openxmlformats-officedocument.wordprocessingml.styles+xml";

// Builds input and expected text with the same head and root, so a comparison of whole parts comes
// down to the children between the root's tags.
std::string styles_part(std::string_view children) {
    std::string text =
        "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
        "<w:styles xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\">";
    text.append(children).append("</w:styles>");
    return text;
}

// A document whose main part is word/document.xml, with `styles` as its styles part
// when there is one.
Document document_with(std::optional<std::string> styles) {
    // These three parts are enough to open a document. There is no relationships part for the main
    // part here, so without styles the document has no link to a styles part either.
    std::vector<std::pair<std::string, std::string>> parts = {
        {"[Content_Types].xml", test::content_types_part},
        {"_rels/.rels", rels_part(relationship("rId1", "officeDocument", "/word/document.xml"))},
        {"word/document.xml", "<w:document><w:body/></w:document>"},
    };
    if (styles) {
        // The target is relative to the folder of the main part, so "styles.xml" means
        // word/styles.xml.
        parts.emplace_back("word/_rels/document.xml.rels", rels_part(relationship("rId1", "styles", "styles.xml")));
        parts.emplace_back("word/styles.xml", *styles);
    }
    auto document = Document::open(test::make_archive(parts));
    EXPECT_TRUE(document) << document.error().fmt();
    return std::move(*document);
}

// For packages that document_with cannot describe, such as a styles part in another folder or a
// real file.
Document open_bytes(std::vector<std::uint8_t> bytes) {
    auto document = Document::open(std::move(bytes));
    EXPECT_TRUE(document) << document.error().fmt();
    return std::move(*document);
}

// After an edit: the stored part is `expected` and the document's styles are read
// from it; after a refusal: nothing is stored.
void expect_stored(const Document& document, bool stored, const std::string& before,
                   const std::optional<std::string>& expected) {
    // The result of the edit has to agree with the expectation before anything else is compared. A
    // failed ASSERT leaves just this helper, so the calling loop goes on with its next case.
    ASSERT_EQ(stored, expected.has_value());
    if (!expected) {
        // No overrides means that no part of the package was replaced, not even by identical text.
        EXPECT_TRUE(document.package.overrides().empty());
        EXPECT_EQ(styles_xml(document), before);
        return;
    }
    EXPECT_EQ(part_text(document.package, "word/styles.xml"), *expected);
    // The parsed styles must have been read again from the stored text. Their ids are compared, in
    // order, with those of a fresh parse, which would reveal a list left over from before the
    // edit.
    std::vector<std::string> ids, expected_ids;
    for (const Style& style : document.styles.styles) ids.push_back(style.id);
    for (const Style& style : Styles::parse(*expected).styles) expected_ids.push_back(style.id);
    EXPECT_EQ(ids, expected_ids);
}

// The default paragraph style. It has no w:customStyle, so it cannot be deleted, and other
// definitions name it as their base when it is present.
const std::string normal =
    R"(<w:style w:type="paragraph" w:default="1" w:styleId="Normal"><w:name w:val="Normal"/><w:qFormat/></w:style>)";
const std::string heading1 =
    R"(<w:style w:type="paragraph" w:styleId="Heading1"><w:name w:val="heading 1"/><w:basedOn w:val="Normal"/></w:style>)";
// The default character style, which the footnote reference style is based on when the part
// contains it.
const std::string paragraph_font =
    R"(<w:style w:type="character" w:default="1" w:styleId="DefaultParagraphFont"><w:name w:val="Default Paragraph Font"/></w:style>)";

// The id goes in as the file spells it, so a quote or ampersand must already be escaped by the
// caller. The flag is the raw w:customStyle value, which lets a case try "1", "true", "on" or "0".
std::string custom_style(std::string_view id_as_written, std::string_view flag) {
    std::string text = R"(<w:style w:type="paragraph" w:customStyle=")";
    text.append(flag).append(R"(" w:styleId=")").append(id_as_written).append(R"("><w:name w:val="x"/></w:style>)");
    return text;
}

// --- deleting, adding and updating -----------------------------------------------

TEST(DeleteCustomStyle, RemovesExactlyTheElementOfACustomStyle) {
    // A style goes if its flag reads as true, and the white space around it stays: a blank before
    // and a line break after end up side by side. The id is given in plain form, so Q"x&y finds
    // the style written as Q&quot;x&amp;y. A self-closing style is removed as well. Built-in,
    // unknown and empty ids are refused.
    const struct {
        std::string children;
        std::string id;
        std::optional<std::string> expected;  // none: refused
    } cases[] = {
        {normal + custom_style("Mine", "1") + heading1, "Mine", normal + heading1},
        {normal + " " + custom_style("Mine", "true") + "\n", "Mine", normal + " \n"},
        {custom_style("Mine", "on"), "Mine", ""},
        {custom_style("Q&quot;x&amp;y", "1") + normal, "Q\"x&y", normal},
        {R"(<w:style w:type="character" w:customStyle="1" w:styleId="S"/>)" + normal, "S", normal},
        {custom_style("Mine", "0") + normal, "Mine", std::nullopt},
        {normal + heading1, "Normal", std::nullopt},
        {normal, "Missing", std::nullopt},
        {normal, "", std::nullopt},
        // The second style's tag is broken over lines, so the search that finds a
        // style's start passes it by; the custom style before it must stay.
        {custom_style("A", "1") + "<w:style\n w:customStyle=\"1\" w:styleId=\"B\"/>", "B", std::nullopt},
        // A style cut off at the end of the part does not take the root's end with it.
        {normal + "<w:style w:customStyle=\"1\" w:styleId=\"C\"><w:name w:val=\"C\"/>", "C", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.children + " / " + c.id);
        Document document = document_with(styles_part(c.children));
        const bool stored = delete_custom_style(document, c.id);
        // On success the whole part is compared, so removing one character too many or too few
        // would fail the case.
        expect_stored(document, stored, styles_part(c.children),
                      c.expected ? std::optional(styles_part(*c.expected)) : std::nullopt);
    }
}

TEST(AddStyleIfMissing, AppendsOnlyAnIdNotYetWritten) {
    const std::string added = R"(<w:style w:type="paragraph" w:styleId="New"><w:name w:val="New"/></w:style>)";
    // The new style goes right before the root's end tag, so a comment after the root stays behind
    // it. A self-closing root has no end tag to insert before, and the edit is refused.
    const struct {
        std::string part;
        std::string id;
        std::optional<std::string> expected;
    } cases[] = {
        {styles_part(normal), "New", styles_part(normal + added)},
        {styles_part(normal) + "\n<!-- after -->", "New", styles_part(normal + added) + "\n<!-- after -->"},
        {styles_part(normal), "Normal", std::nullopt},
        // Any attribute naming the id counts, wherever it stands.
        {styles_part(R"(<w:latentStyles><w:lsdException w:styleId="New"/></w:latentStyles>)"), "New", std::nullopt},
        // The id is compared as the file writes it, so no second style of it is made.
        {styles_part(custom_style("A&amp;B", "1")), "A&B", std::nullopt},
        {R"(<w:styles xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main"/>)", "New", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.part + " / " + c.id);
        Document document = document_with(c.part);
        // The document is passed by reference, so the helper sees it after the edit even though
        // the edit is itself one of the arguments.
        expect_stored(document, add_style_if_missing(document, c.id, added), c.part, c.expected);
    }
}

TEST(UpdateStyleProperties, PutsTheNewPropertiesAtTheirSchemaPlaces) {
    const std::string ppr = R"(<w:pPr><w:jc w:val="center"/></w:pPr>)";
    const std::string rpr = R"(<w:rPr><w:sz w:val="20"/></w:rPr>)";
    // The table style is built from a head and a tail so that the old w:pPr and w:rPr stand
    // between them and the expected texts can swap in new ones there.
    const std::string table_head = R"(<w:style w:type="table" w:styleId="Grid"><w:name w:val="Grid"/>)"
                                   R"(<w:basedOn w:val="TableNormal"/>)";
    // The w:rPr inside w:tblStylePr formats the first row. A search for the first or last w:rPr in
    // the style could hit it by mistake when the style has none of its own.
    const std::string table_tail = R"(<w:tblPr><w:tblInd w:w="0"/></w:tblPr>)"
                                   R"(<w:tblStylePr w:type="firstRow"><w:rPr><w:i/></w:rPr></w:tblStylePr></w:style>)";
    const std::string table = table_head + R"(<w:pPr><w:jc w:val="left"/></w:pPr><w:rPr><w:b/></w:rPr>)" + table_tail;
    const std::string heading_head =
        R"(<w:style w:type="paragraph" w:styleId="Heading1"><w:name w:val="heading 1"/><w:basedOn w:val="Normal"/>)";
    // Each property is replaced, inserted or, if the new text is empty, removed. New ones go after
    // w:basedOn and before w:tblPr, with w:pPr ahead of w:rPr. A self-closing style has to be
    // opened up into a start and an end tag first. The id Q"> is matched against its escaped
    // spelling, and an id that is not there is refused.
    const struct {
        std::string style;
        std::string id;
        std::string ppr;
        std::string rpr;
        std::optional<std::string> expected;
    } cases[] = {
        // The conditional format's w:rPr is not the style's own and stays.
        {table, "Grid", ppr, rpr, table_head + ppr + rpr + table_tail},
        {table, "Grid", "", "", table_head + table_tail},
        {table, "Grid", "", rpr, table_head + rpr + table_tail},
        {heading1, "Heading1", ppr, rpr, heading_head + ppr + rpr + "</w:style>"},
        {R"(<w:style w:type="character" w:styleId="S"/>)", "S", "", rpr,
         R"(<w:style w:type="character" w:styleId="S">)" + rpr + "</w:style>"},
        {R"(<w:style w:type="character" w:styleId="Q&quot;&gt;"><w:rPr><w:b/></w:rPr></w:style>)", "Q\">", "", rpr,
         R"(<w:style w:type="character" w:styleId="Q&quot;&gt;">)" + rpr + "</w:style>"},
        {heading1, "Heading2", ppr, rpr, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.style + " / " + c.id);
        // Another style stands before the edited one, so the case also shows that a neighbour
        // stays untouched.
        const std::string before = styles_part(normal + c.style);
        Document document = document_with(before);
        const bool stored = update_style_properties(document, c.id, c.ppr, c.rpr);
        expect_stored(document, stored, before,
                      c.expected ? std::optional(styles_part(normal + *c.expected)) : std::nullopt);
    }

    // The parsed style must give the style's own new properties and not those of its first-row
    // format.
    Document document = document_with(styles_part(normal + table));
    ASSERT_TRUE(update_style_properties(document, "Grid", ppr, rpr));
    const auto grid = document.styles.find("Grid");
    ASSERT_TRUE(grid);
    EXPECT_EQ(document.styles.styles[*grid].ppr, ppr);
    EXPECT_EQ(document.styles.styles[*grid].rpr, rpr);
}

// --- reference styles ----------------------------------------------------------

const std::string toc1 =
    R"(<w:style w:type="paragraph" w:styleId="TOC1"><w:name w:val="toc 1"/><w:basedOn w:val="Normal"/>)"
    R"(<w:next w:val="Normal"/><w:autoRedefine/><w:uiPriority w:val="39"/><w:unhideWhenUsed/>)"
    R"(<w:pPr><w:spacing w:after="100"/></w:pPr></w:style>)";
// The indent grows by 220 for each level below the first: none for TOC1, 220 for TOC2, and 8 times
// 220, or 1760, for TOC9 in the cases below.
const std::string toc2 =
    R"(<w:style w:type="paragraph" w:styleId="TOC2"><w:name w:val="toc 2"/><w:basedOn w:val="Normal"/>)"
    R"(<w:next w:val="Normal"/><w:autoRedefine/><w:uiPriority w:val="39"/><w:unhideWhenUsed/>)"
    R"(<w:pPr><w:spacing w:after="100"/><w:ind w:left="220"/></w:pPr></w:style>)";
// A character style, so it carries no w:pPr and no w:next, and its look is given by w:rPr alone.
const std::string hyperlink =
    R"(<w:style w:type="character" w:styleId="Hyperlink"><w:name w:val="Hyperlink"/><w:uiPriority w:val="99"/>)"
    R"(<w:unhideWhenUsed/><w:rPr><w:color w:val="0563C1" w:themeColor="hyperlink"/><w:u w:val="single"/></w:rPr>)"
    R"(</w:style>)";

TEST(AddBuiltinStyleDefinitions, WritesTheDefinitionsOfMissingIds) {
    // What follows the name and base is the same for footnote and endnote text, so both expected
    // definitions end in this piece.
    const std::string note_text_tail =
        R"(<w:uiPriority w:val="99"/><w:unhideWhenUsed/><w:pPr><w:spacing w:after="0" w:line="240" )"
        R"(w:lineRule="auto"/></w:pPr><w:rPr><w:sz w:val="20"/><w:szCs w:val="20"/></w:rPr></w:style>)";
    const std::string note_reference_tail =
        R"(<w:uiPriority w:val="99"/><w:unhideWhenUsed/><w:rPr><w:vertAlign w:val="superscript"/></w:rPr></w:style>)";
    // The base is written between this head and the tail below: Heading1 if the part has it, else
    // Normal together with bold and a size of 28 half-points, that is 14 points.
    const std::string toc_heading_head =
        R"(<w:style w:type="paragraph" w:styleId="TOCHeading"><w:name w:val="TOC Heading"/>)";
    // Outline level 9 stands for body text, which keeps the heading of the table of contents from
    // being listed in the table itself.
    const std::string toc_heading_tail =
        R"(<w:next w:val="Normal"/><w:uiPriority w:val="39"/><w:unhideWhenUsed/><w:qFormat/>)"
        R"(<w:pPr><w:outlineLvl w:val="9"/></w:pPr>)";
    // Definitions are appended in the order of the request. A base or next style is named if the
    // part holds it, so with no styles present the endnote and TOC9 definitions have neither. An
    // id asked for twice is written once. Levels outside 1 to 9, unknown names and ids in a
    // different case add nothing.
    const struct {
        std::string present;
        std::vector<std::string> ids;
        std::string added;
    } cases[] = {
        {normal, {"TOC1", "TOC2", "Hyperlink"}, toc1 + toc2 + hyperlink},
        {normal + paragraph_font,
         {"FootnoteReference", "FootnoteText"},
         R"(<w:style w:type="character" w:styleId="FootnoteReference"><w:name w:val="footnote reference"/>)"
         R"(<w:basedOn w:val="DefaultParagraphFont"/>)" +
             note_reference_tail +
             R"(<w:style w:type="paragraph" w:styleId="FootnoteText"><w:name w:val="footnote text"/>)"
             R"(<w:basedOn w:val="Normal"/>)" +
             note_text_tail},
        {"",
         {"EndnoteText", "EndnoteReference", "TOC9"},
         R"(<w:style w:type="paragraph" w:styleId="EndnoteText"><w:name w:val="endnote text"/>)" + note_text_tail +
             R"(<w:style w:type="character" w:styleId="EndnoteReference"><w:name w:val="endnote reference"/>)" +
             note_reference_tail +
             R"(<w:style w:type="paragraph" w:styleId="TOC9"><w:name w:val="toc 9"/><w:autoRedefine/>)"
             R"(<w:uiPriority w:val="39"/><w:unhideWhenUsed/><w:pPr><w:spacing w:after="100"/>)"
             R"(<w:ind w:left="1760"/></w:pPr></w:style>)"},
        {normal + heading1,
         {"TOCHeading"},
         toc_heading_head + R"(<w:basedOn w:val="Heading1"/>)" + toc_heading_tail + "</w:style>"},
        {normal,
         {"TOCHeading"},
         toc_heading_head + R"(<w:basedOn w:val="Normal"/>)" + toc_heading_tail +
             R"(<w:rPr><w:b/><w:bCs/><w:sz w:val="28"/><w:szCs w:val="28"/></w:rPr></w:style>)"},
        // A level keeps the id as requested and takes its name from the number.
        {normal,
         {"TOC01", "TOC+2"},
         R"(<w:style w:type="paragraph" w:styleId="TOC01"><w:name w:val="toc 1"/>)" +
             toc1.substr(toc1.find("<w:basedOn")) +
             R"(<w:style w:type="paragraph" w:styleId="TOC+2"><w:name w:val="toc 2"/>)" +
             toc2.substr(toc2.find("<w:basedOn"))},
        {normal, {"TOC1", "TOC1"}, toc1},
        {normal + toc1, {"TOC1", "TOC10", "TOC0", "TOC", "TOC-1", "TOC256", "Title", "TOCHeadingX", "hyperlink"}, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.present + " / " + c.ids.front());
        // This function turns text into text and needs no document, so nothing is stored and the
        // result is compared directly.
        EXPECT_EQ(add_builtin_style_definitions(styles_part(c.present), c.ids), styles_part(c.present + c.added));
    }
    // A self-closing root offers no place to append to, so the text comes back unchanged.
    EXPECT_EQ(add_builtin_style_definitions("<w:styles/>", {"TOC1"}), "<w:styles/>");
}

TEST(EnsureBuiltinStyles, ReturnsTheAddedIdsAndStoresOnlyAChange) {
    // "Normal" is missing from the returned list because the part already has it. TOC1 asked for
    // twice is reported twice, although its definition is written once, so the list's length is
    // not the number of new styles. Without a styles part nothing is added and no part is made.
    const struct {
        std::optional<std::string> part;
        std::vector<std::string> ids;
        std::vector<std::string> added;
        std::optional<std::string> expected;
    } cases[] = {
        {styles_part(normal),
         {"TOC1", "TOC2", "Hyperlink"},
         {"TOC1", "TOC2", "Hyperlink"},
         styles_part(normal + toc1 + toc2 + hyperlink)},
        {styles_part(normal), {"TOC1", "Normal", "TOC1"}, {"TOC1", "TOC1"}, styles_part(normal + toc1)},
        {styles_part(normal + toc1), {"TOC1", "TOC10", "TOC0"}, {}, std::nullopt},
        {std::nullopt, {"TOC1"}, {}, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.part.value_or("no part"));
        Document document = document_with(c.part);
        EXPECT_EQ(ensure_builtin_styles(document, c.ids), c.added);
        // An empty list of added ids has to go with an untouched package, so whether anything was
        // added serves as the stored flag.
        expect_stored(document, !c.added.empty(), c.part.value_or(""), c.expected);
    }
}

// --- storing ---------------------------------------------------------------------

TEST(SetStylesXml, MakesAMissingPartOnceWithItsRelationshipAndContentType) {
    // The package starts with neither a styles part nor a relationships part for the main part, so
    // storing has to make both.
    Document document = document_with(std::nullopt);
    EXPECT_EQ(styles_xml(document), "");
    ASSERT_TRUE(set_styles_xml(document, styles_part(normal)));
    // The second call finds the part and replaces its text. The checks below make sure that it
    // adds no second relationship or content type.
    ASSERT_TRUE(set_styles_xml(document, styles_part(normal + heading1)));

    EXPECT_EQ(part_text(document.package, "word/styles.xml"), styles_part(normal + heading1));
    ASSERT_EQ(document.styles.styles.size(), 2u);
    // The relationships are read back from the stored part, so the link is tested in the form a
    // reader of the package would find it.
    const auto relationships = parse_relationships(part_text(document.package, "word/_rels/document.xml.rels"));
    ASSERT_EQ(relationships.size(), 1u);
    EXPECT_TRUE(is_relationship_type(relationships[0].type, "styles"));
    EXPECT_EQ(relationships[0].target, "styles.xml");
    const std::string types = part_text(document.package, "[Content_Types].xml");
    const std::string override_entry =
        R"(<Override PartName="/word/styles.xml" ContentType=")" + styles_content_type + R"("/>)";
    EXPECT_NE(types.find(override_entry), std::string::npos) << types;
    // The first and the last occurrence are at the same place, so the entry was written once.
    EXPECT_EQ(types.find(override_entry), types.rfind(override_entry));

    // The saved package opens with those styles.
    ASSERT_TRUE(document.save_to_bytes());
    EXPECT_TRUE(document.styles.find("Heading1"));
}

TEST(SetStylesXml, KeepsAStylesPartNamedByTheRelationship) {
    // Relative to the word folder, this target leads to shared/look.xml, away from the usual
    // place.
    const std::string rels = rels_part(relationship("rId7", "styles", "../shared/look.xml"));
    Document document = open_bytes(test::make_archive({
        {"[Content_Types].xml", test::content_types_part},
        {"_rels/.rels", rels_part(relationship("rId1", "officeDocument", "/word/document.xml"))},
        {"word/document.xml", "<w:document><w:body/></w:document>"},
        {"word/_rels/document.xml.rels", rels},
        {"shared/look.xml", styles_part(normal)},
    }));
    EXPECT_EQ(styles_xml(document), styles_part(normal));
    // Both reading and writing must follow the relationship. A fixed path would make a second part
    // in word/styles.xml that nothing links to.
    ASSERT_TRUE(add_style_if_missing(document, "Heading1", heading1));
    EXPECT_EQ(part_text(document.package, "shared/look.xml"), styles_part(normal + heading1));
    EXPECT_FALSE(document.package.has_part("word/styles.xml"));
    // The link was already right, so the relationships part must keep its text, including the id
    // rId7.
    EXPECT_EQ(part_text(document.package, "word/_rels/document.xml.rels"), rels);
}

TEST(SetStylesXml, NeverWritesOverTheMainPart) {
    // A styles relationship aimed at the main part: storing styles there would lose the
    // document's text.
    const Package aimed = test::fixture_with(
        "plain.docx", {{"word/_rels/document.xml.rels", rels_part(relationship("rId1", "styles", "document.xml"))}});
    // The package still opens with its odd relationship; it is storing the styles that has to
    // fail.
    Document document = open_bytes(aimed.bytes());
    // Kept before the attempt, to compare the main part's text afterwards.
    const std::string main_text = part_text(document.package, "word/document.xml");
    const auto result = set_styles_xml(document, styles_part(normal));
    ASSERT_FALSE(result);
    // The message names the part that was in the way, so the caller can tell why nothing was
    // stored.
    EXPECT_NE(result.error().find("word/document.xml"), std::string::npos) << result.error();
    EXPECT_TRUE(document.package.overrides().empty());
    EXPECT_EQ(part_text(document.package, "word/document.xml"), main_text);
}

// --- importing -----------------------------------------------------------------

std::string paragraph_style(std::string_view id, std::string_view children) {
    std::string text = R"(<w:style w:type="paragraph" w:styleId=")";
    text.append(id).append(R"("><w:name w:val="n"/>)").append(children).append("</w:style>");
    return text;
}

TEST(ImportStyles, ReplacesInPlaceAppendsNewStylesAndKeepsListLinks) {
    // List number 4 belongs to the destination and 9 to the source. Such a number refers to the
    // list definitions of its own document, so one carried over would point at a different list or
    // at none.
    const std::string numpr4 = R"(<w:numPr><w:ilvl w:val="0"/><w:numId w:val="4"/></w:numPr>)";
    const std::string numpr9 = R"(<w:numPr><w:numId w:val="9"/></w:numPr>)";
    const std::string jc = R"(<w:jc w:val="right"/>)";
    const std::string bold = "<w:rPr><w:b/></w:rPr>";
    // Holds content that an import must leave alone: latent styles, line breaks, a comment between
    // two styles, a style the source does not know and one without an id.
    const std::string destination =
        styles_part(R"(<w:docDefaults><w:rPrDefault/></w:docDefaults><w:latentStyles w:count="1"/>)"
                    "\n" +
                    paragraph_style("Normal", "<w:qFormat/>") + "<!-- own -->" +
                    paragraph_style("Listed", "<w:pPr>" + numpr4 + "<w:spacing/></w:pPr>") +
                    paragraph_style("Plain", "<w:pPr>" + numpr4 + "</w:pPr>") + paragraph_style("Own", "") +
                    R"(<w:style w:type="paragraph"><w:name w:val="no id"/></w:style>)" + "\n");
    // Normal occurs twice and the document defaults stand at the end, so the test shows which
    // definition counts and that the defaults are found wherever they are.
    const std::string source =
        styles_part(paragraph_style("New", "<w:pPr>" + numpr9 + jc + "</w:pPr>") +
                    paragraph_style("Normal", "<w:pPr>" + numpr9 + "</w:pPr>" + bold) +
                    paragraph_style("Listed", "<w:pPr>" + jc + "</w:pPr>") + paragraph_style("Plain", bold) +
                    paragraph_style("Normal", "<w:pPr>" + jc + "</w:pPr>") +
                    R"(<w:docDefaults><w:rPrDefault><w:rPr><w:sz w:val="22"/></w:rPr></w:rPrDefault></w:docDefaults>)");
    // Normal takes the first source definition, and its w:pPr vanishes because list 9 was its sole
    // content. Listed takes the new alignment but keeps list 4. Plain has no w:pPr in the source,
    // so one is made for list 4, ahead of w:rPr. New is appended last without its list link. The
    // defaults are replaced at their old place.
    const std::string expected =
        styles_part(R"(<w:docDefaults><w:rPrDefault><w:rPr><w:sz w:val="22"/></w:rPr></w:rPrDefault></w:docDefaults>)"
                    R"(<w:latentStyles w:count="1"/>)"
                    "\n" +
                    paragraph_style("Normal", bold) + "<!-- own -->" +
                    paragraph_style("Listed", "<w:pPr>" + numpr4 + jc + "</w:pPr>") +
                    paragraph_style("Plain", "<w:pPr>" + numpr4 + "</w:pPr>" + bold) + paragraph_style("Own", "") +
                    R"(<w:style w:type="paragraph"><w:name w:val="no id"/></w:style>)" + "\n" +
                    paragraph_style("New", "<w:pPr>" + jc + "</w:pPr>"));

    Document document = document_with(destination);
    const Document from = document_with(source);
    ASSERT_TRUE(import_styles(document, from));
    EXPECT_EQ(part_text(document.package, "word/styles.xml"), expected);
    // The parsed defaults must follow the stored text as well, since resolving a style starts from
    // them.
    EXPECT_EQ(document.styles.default_rpr, R"(<w:rPr><w:sz w:val="22"/></w:rPr>)");
}

TEST(ImportStyles, WholeSourceWhereThereIsNoStylesRootAndRefusalsWithoutOne) {
    const std::string source = styles_part(normal + heading1);
    // A destination with no part or a self-closing root has nothing to merge into, so it takes the
    // source text whole. A source like that has nothing to give, and the import is refused with
    // the destination unchanged.
    const struct {
        std::optional<std::string> destination;
        std::optional<std::string> source;
        std::optional<std::string> expected;
    } cases[] = {
        {std::nullopt, source, source},
        {R"(<w:styles xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main"/>)", source, source},
        // The destination's defaults stay when the source has none.
        {styles_part("<w:docDefaults/>" + normal), styles_part(heading1),
         styles_part("<w:docDefaults/>" + normal + heading1)},
        {styles_part(normal), std::nullopt, std::nullopt},
        {styles_part(normal), "<w:styles/>", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.destination.value_or("no part") + " / " + c.source.value_or("no part"));
        Document document = document_with(c.destination);
        // The source document is a temporary that is gone once the call ends, so the styles
        // checked next must not depend on it.
        const bool stored = import_styles(document, document_with(c.source));
        expect_stored(document, stored, c.destination.value_or(""), c.expected);
    }
}

TEST(ImportStyles, StylesOfARealDocumentArriveWithoutItsLists) {
    Document document = open_bytes(blank_docx());
    const Document source = open_bytes(test::read_test_file("plain.docx"));
    const auto source_heading = source.styles.find("Heading1");
    ASSERT_TRUE(source_heading);
    // The source heading has to be linked to a list; otherwise finding no link after the import
    // would prove nothing.
    ASSERT_NE(source.styles.styles[*source_heading].ppr.find("<w:numPr>"), std::string::npos);

    ASSERT_TRUE(import_styles(document, source));
    const auto heading = document.styles.find("Heading1");
    ASSERT_TRUE(heading);
    const std::string& ppr = document.styles.styles[*heading].ppr;
    // The list link must be gone while the spacing next to it arrives, so just that child is cut
    // out and not the whole w:pPr.
    EXPECT_EQ(ppr.find("w:numPr"), std::string::npos) << ppr;
    EXPECT_NE(ppr.find(R"(<w:spacing w:before="240" w:after="120"/>)"), std::string::npos) << ppr;
    // The default font comes from the source's document defaults, which replace those of the blank
    // document.
    EXPECT_NE(document.styles.default_rpr.find("Liberation Serif"), std::string::npos);
    // Styles only the blank document has are still there.
    EXPECT_TRUE(document.styles.find("NoList"));
    // The merged package must still be one that can be saved.
    EXPECT_TRUE(document.save_to_bytes());
}

}  // namespace
}  // namespace docx
