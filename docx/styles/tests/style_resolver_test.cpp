#include "docx/styles/style_resolver.hpp"

#include "docx/document/document.hpp"
#include "docx/styles/run_toggle.hpp"
#include "docx/styles/style_resolution.hpp"
#include "docx/tests/zip_test_support.hpp"
#include "docx/xml/utf8.hpp"

#include <gtest/gtest.h>

namespace docx {
namespace {

// The cached resolver gives exactly what resolving each run on its own gives.
TEST(StyleResolver, MatchesResolvingEachRunAlone) {
    for (const char* name : {"fields.docx", "lists.docx", "tables.docx", "plain.docx"}) {
        SCOPED_TRACE(name);
        auto document = Document::open(test::read_test_file(name));
        ASSERT_TRUE(document);
        StyleResolver resolver(document->styles);
        std::size_t runs = 0;
        for (const BlockPtr& block : document->body.blocks) {
            const Paragraph* paragraph = block->paragraph();
            if (!paragraph) continue;
            const auto style = paragraph->style ? std::optional<std::string_view>(*paragraph->style) : std::nullopt;
            EXPECT_EQ(resolver.paragraph_props(style, paragraph->ppr),
                      resolve_paragraph_props(document->styles, style, paragraph->ppr));
            for (const docx::Run& run : paragraph->runs) {
                EXPECT_EQ(resolver.run_props(style, run.rpr), resolve_run_props(document->styles, style, run.rpr));
                ++runs;
            }
        }
        EXPECT_GT(runs, 0u);
    }
}

TEST(StyleResolver, CharacterStylesAndDirectPropertiesStillApply) {
    const Styles styles = Styles::parse(
        R"(<w:styles><w:docDefaults><w:rPrDefault><w:rPr><w:sz w:val="22"/></w:rPr></w:rPrDefault></w:docDefaults>)"
        R"(<w:style w:type="paragraph" w:styleId="H"><w:rPr><w:b/><w:sz w:val="32"/></w:rPr></w:style>)"
        R"(<w:style w:type="character" w:styleId="E"><w:rPr><w:i/></w:rPr></w:style></w:styles>)");
    StyleResolver resolver(styles);
    const RunProps plain = resolver.run_props("H", "");
    EXPECT_TRUE(plain.bold);
    EXPECT_FALSE(plain.italic);
    EXPECT_EQ(plain.size, 16.0F);
    const RunProps emphasised = resolver.run_props("H", R"(<w:rPr><w:rStyle w:val="E"/><w:b w:val="0"/></w:rPr>)");
    EXPECT_FALSE(emphasised.bold);
    EXPECT_TRUE(emphasised.italic);
    EXPECT_EQ(resolver.run_props(std::nullopt, "").size, 11.0F);
}

}  // namespace
}  // namespace docx

namespace docx {
namespace {

// Bold switched off on a heading that is bold through its style stays off for anyone
// who reads the saved file: the run says so itself.
TEST(StyleResolver, BoldOffOverAStyleSurvivesASave) {
    auto document = Document::open(test::read_test_file("plain.docx"));
    ASSERT_TRUE(document);
    const Paragraph* heading = document->body.blocks.at(0)->paragraph();
    ASSERT_TRUE(heading && heading->style == "Heading1");
    ASSERT_TRUE(resolve_run_props(document->styles, "Heading1", heading->runs.at(0).rpr).bold);
    std::size_t length = 0;
    for (const docx::Run& run : heading->runs) length += char_count(run.text);
    ASSERT_TRUE(Body::apply_run_format(document->body.blocks, 0, 0, length,
                                       RunFormatChange{RunFormatChange::Toggle{RunToggle::Bold, false}},
                                       document->styles));
    ASSERT_TRUE(document->save_to_bytes());
    const Paragraph* saved = document->body.blocks.at(0)->paragraph();
    ASSERT_TRUE(saved);
    EXPECT_NE(document->body.source().find(R"(<w:b w:val="0"/>)"), std::string::npos);
    for (const docx::Run& run : saved->runs)
        EXPECT_FALSE(resolve_run_props(document->styles, "Heading1", run.rpr).bold);
}

}  // namespace
}  // namespace docx
