/*
 * Checks how the styles that references need are looked up in a document and added when absent.
 * Each test builds a Document around a small style sheet, asks ensure_reference_styles for some
 * ids, and compares the ids added, the ids mapped to the document's own and the resulting styles
 * XML. The order of the lookup matters: a style with the asked id comes first, then a paragraph
 * style of the matching name, and only then is a new one written.
 */
#include "docx/references/reference_styles.hpp"

#include "docx/format/style_edit.hpp"
#include "docx/references/tests/references_test_support.hpp"
#include "docx/xml/lexer.hpp"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace docx {
namespace {

using namespace test;

// Takes the style elements without their root and wraps them. The check is an EXPECT because an
// ASSERT returns without a value and so cannot stand in a function that returns one.
Document document_with_styles(std::string_view styles) {
    Document doc = document_with_body("");
    std::string text = R"(<w:styles xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main">)";
    text.append(styles).append("</w:styles>");
    EXPECT_TRUE(set_styles_xml(doc, text));
    return doc;
}

const std::string kNormal =
    R"(<w:style w:type="paragraph" w:default="1" w:styleId="Normal"><w:name w:val="Normal"/></w:style>)";

TEST(ReferenceStyles, AddsTheMissingOnesOnce) {
    Document doc = document_with_styles(kNormal);
    const std::vector<std::string> ids = {"Index1", "Index2", "IndexHeading"};
    // The added ids are reported in the order they were asked for.
    EXPECT_EQ(ensure_reference_styles(doc, ids).added, ids);
    const std::string text = styles_xml(doc);
    // The two literals join into one string, so this also requires IndexHeading to follow Index2
    // directly in the sheet.
    EXPECT_NE(
        text.find(
            R"(<w:style w:type="paragraph" w:styleId="Index2"><w:name w:val="index 2"/><w:basedOn w:val="Normal"/><w:next w:val="Normal"/><w:autoRedefine/><w:uiPriority w:val="99"/><w:unhideWhenUsed/><w:pPr><w:spacing w:after="0"/><w:ind w:left="440" w:hanging="220"/></w:pPr></w:style>)"
            R"(<w:style w:type="paragraph" w:styleId="IndexHeading"><w:name w:val="index heading"/><w:basedOn w:val="Normal"/><w:next w:val="Index1"/>)"),
        std::string::npos)
        << text;
    EXPECT_LT(text.find(R"(w:styleId="Index1")"), text.find(R"(w:styleId="Index2")"));
    EXPECT_TRUE(doc.styles.find("IndexHeading"));

    // A second call finds all three and must leave the text exactly as it was.
    EXPECT_TRUE(ensure_reference_styles(doc, ids).added.empty());
    EXPECT_EQ(styles_xml(doc), text);
    // Ids that merely resemble known ones are passed over: nothing is added and no failure is
    // reported. A level has to match exactly, so 0 and 10 are not index levels.
    EXPECT_TRUE(ensure_reference_styles(doc, {"Index0", "Index10", "Indexer"}).added.empty());
    EXPECT_EQ(styles_xml(doc), text);
}

TEST(ReferenceStyles, WithoutNormalNothingIsBasedOnIt) {
    // The sheet has no Normal, and a w:basedOn would point to a style that does not exist. Both
    // added styles must go without it.
    Document doc = document_with_styles("");
    EXPECT_EQ(ensure_reference_styles(doc, {"Caption", "Hyperlink"}).added,
              (std::vector<std::string>{"Caption", "Hyperlink"}));
    const std::string text = styles_xml(doc);
    EXPECT_NE(
        text.find(
            R"(<w:style w:type="paragraph" w:styleId="Caption"><w:name w:val="caption"/><w:uiPriority w:val="35"/>)"),
        std::string::npos)
        << text;
    EXPECT_EQ(text.find("w:basedOn"), std::string::npos);
}

// A style is found by its name, case and spaces aside, before any is added: the id to
// write is the document's own, and only styles of no such name (nor id) are added.
TEST(ReferenceStyles, FoundByNameBeforeAdding) {
    // Id and name are pasted in unescaped, so a case with special characters writes them as XML,
    // as in A&amp;B.
    const auto paragraph_style = [](std::string_view id, std::string_view name, std::string_view type = "paragraph") {
        return R"(<w:style w:type=")" + std::string(type) + R"(" w:styleId=")" + std::string(id) +
               R"("><w:name w:val=")" + std::string(name) + R"("/></w:style>)";
    };
    struct Case {
        std::string what;
        std::string styles;
        std::vector<std::string> ids;
        std::vector<std::string> added;
        // Pairs of the asked id and the document's own, in the order asked. A style already under
        // the asked id gives no pair.
        std::vector<std::pair<std::string, std::string>> renamed;
    };
    // Equal names are settled by the id: "Other" comes first in the sheet, yet asking for Caption
    // renames nothing. The type counts as well, so a character style named caption does not
    // prevent a paragraph style from being added. A style under the asked id is accepted whatever
    // its name, as "My contents" is for TOC1.
    const Case cases[] = {
        {"contents levels and heading under other ids",
         paragraph_style("Contents1", "TOC 1") + paragraph_style("ContentsHeading", "toc Heading"),
         {"TOCHeading", "TOC1", "TOC2"},
         {"TOC2"},
         {{"TOCHeading", "ContentsHeading"}, {"TOC1", "Contents1"}}},
        {"index, caption, figures, authorities and bibliography",
         paragraph_style("Register1", "Index 1") + paragraph_style("Beschriftung", "CAPTION") +
             paragraph_style("Abb", "Table Of Figures") + paragraph_style("Toa", "tableofauthorities") +
             paragraph_style("Quellen", "Bibliography"),
         {"Index1", "Caption", "TableofFigures", "TableofAuthorities", "Bibliography"},
         {},
         {{"Index1", "Register1"},
          {"Caption", "Beschriftung"},
          {"TableofFigures", "Abb"},
          {"TableofAuthorities", "Toa"},
          {"Bibliography", "Quellen"}}},
        {"the style with the asked id wins among equal names",
         paragraph_style("Other", "caption") + paragraph_style("Caption", "Caption"),
         {"Caption"},
         {},
         {}},
        {"a character style of the name is not a paragraph style", paragraph_style("Cap", "caption", "character"),
         {"Caption"},
         {"Caption"},
         {}},
        {"another name under the asked id keeps the id", paragraph_style("TOC1", "My contents"),
         {"TOC1"},
         {},
         {}},
        {"an escaped id is written as it reads", paragraph_style("A&amp;B", "index heading"),
         {"IndexHeading"},
         {},
         {{"IndexHeading", "A&B"}}},
    };
    for (const Case& c : cases) {
        Document doc = document_with_styles(kNormal + c.styles);
        const std::string before = styles_xml(doc);
        // The lookup alone, run before anything is added, must already report the same pairs as
        // the call that adds.
        EXPECT_EQ(find_reference_styles(doc, c.ids).renamed, c.renamed) << c.what;
        const ReferenceStyles styles = ensure_reference_styles(doc, c.ids);
        EXPECT_EQ(styles.added, c.added) << c.what;
        EXPECT_EQ(styles.renamed, c.renamed) << c.what;
        // Finding a style under another id must not touch the sheet; the mapping is applied to the
        // paragraphs that use it.
        if (c.added.empty()) EXPECT_EQ(styles_xml(doc), before) << c.what;
        for (const auto& [asked, own] : c.renamed) {
            // id_for gives the id as it reads, while restyled writes it into XML and escapes it:
            // IndexHeading maps to A&B but appears in the attribute as A&amp;B.
            EXPECT_EQ(styles.id_for(asked), own) << c.what;
            EXPECT_EQ(styles.restyled(R"(<w:pPr><w:pStyle w:val=")" + asked + R"("/></w:pPr>)"),
                      R"(<w:pPr><w:pStyle w:val=")" + escape_xml_attribute(own) + R"("/></w:pPr>)")
                << c.what;
        }
    }
}

}  // namespace
}  // namespace docx
