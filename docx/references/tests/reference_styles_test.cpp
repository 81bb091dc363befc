#include "docx/references/reference_styles.hpp"

#include "docx/format/style_edit.hpp"
#include "docx/references/tests/references_test_support.hpp"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace docx {
namespace {

using namespace test;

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
    EXPECT_EQ(ensure_reference_styles(doc, ids), ids);
    const std::string text = styles_xml(doc);
    EXPECT_NE(
        text.find(
            R"(<w:style w:type="paragraph" w:styleId="Index2"><w:name w:val="index 2"/><w:basedOn w:val="Normal"/><w:next w:val="Normal"/><w:autoRedefine/><w:uiPriority w:val="99"/><w:unhideWhenUsed/><w:pPr><w:spacing w:after="0"/><w:ind w:left="440" w:hanging="220"/></w:pPr></w:style>)"
            R"(<w:style w:type="paragraph" w:styleId="IndexHeading"><w:name w:val="index heading"/><w:basedOn w:val="Normal"/><w:next w:val="Index1"/>)"),
        std::string::npos)
        << text;
    EXPECT_LT(text.find(R"(w:styleId="Index1")"), text.find(R"(w:styleId="Index2")"));
    EXPECT_TRUE(doc.styles.find("IndexHeading"));

    EXPECT_TRUE(ensure_reference_styles(doc, ids).empty());
    EXPECT_EQ(styles_xml(doc), text);
    EXPECT_TRUE(ensure_reference_styles(doc, {"Index0", "Index10", "Indexer"}).empty());
    EXPECT_EQ(styles_xml(doc), text);
}

TEST(ReferenceStyles, WithoutNormalNothingIsBasedOnIt) {
    Document doc = document_with_styles("");
    EXPECT_EQ(ensure_reference_styles(doc, {"Caption", "Hyperlink"}),
              (std::vector<std::string>{"Caption", "Hyperlink"}));
    const std::string text = styles_xml(doc);
    EXPECT_NE(
        text.find(
            R"(<w:style w:type="paragraph" w:styleId="Caption"><w:name w:val="caption"/><w:uiPriority w:val="35"/>)"),
        std::string::npos)
        << text;
    EXPECT_EQ(text.find("w:basedOn"), std::string::npos);
}

}  // namespace
}  // namespace docx
