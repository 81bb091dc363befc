/*
 * Checks how StyleResolver layers document defaults, a paragraph style, a character style and
 * direct run properties: a later layer overrides an earlier one where it sets a property and
 * leaves the rest alone.
 */
#include "docx/styles/style_resolver.hpp"

#include "docx/styles/style_resolution.hpp"

#include <gtest/gtest.h>

namespace docx {
namespace {

TEST(StyleResolver, CharacterStylesAndDirectPropertiesStillApply) {
    const Styles styles = Styles::parse(
        R"(<w:styles><w:docDefaults><w:rPrDefault><w:rPr><w:sz w:val="22"/></w:rPr></w:rPrDefault></w:docDefaults>)"
        R"(<w:style w:type="paragraph" w:styleId="H"><w:rPr><w:b/><w:sz w:val="32"/></w:rPr></w:style>)"
        R"(<w:style w:type="character" w:styleId="E"><w:rPr><w:i/></w:rPr></w:style></w:styles>)");
    StyleResolver resolver(styles);
    const RunProps plain = resolver.run_props("H", "");
    EXPECT_TRUE(plain.bold);
    EXPECT_FALSE(plain.italic);
    // w:sz counts half-points, so 32 gives 16 here and the default 22 gives 11 below.
    EXPECT_EQ(plain.size, 16.0F);
    const RunProps emphasised = resolver.run_props("H", R"(<w:rPr><w:rStyle w:val="E"/><w:b w:val="0"/></w:rPr>)");
    EXPECT_FALSE(emphasised.bold);
    EXPECT_TRUE(emphasised.italic);
    EXPECT_EQ(resolver.run_props(std::nullopt, "").size, 11.0F);
}

}  // namespace
}  // namespace docx
