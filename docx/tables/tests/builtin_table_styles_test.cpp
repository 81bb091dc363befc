/*
 * Pins the built-in table style definitions: their exact size, their single-line form, and that
 * each parses as one style based on TableNormal.
 */
#include "docx/tables/builtin_table_styles.hpp"

#include "docx/styles/styles.hpp"

#include <array>
#include <gtest/gtest.h>
#include <string>

namespace docx {
namespace {

const std::string kStylesOpen = R"(<w:styles xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main">)";

TEST(BuiltinTableStyles, DefinitionsAreSingleLineStylesOfTheirIds) {
    // Byte counts in table order; an edit to a definition's text must change its count here too.
    const std::array<std::size_t, 3> lengths{628, 993, 1037};
    for (std::size_t i = 0; i < 3; ++i) {
        const BuiltinTableStyle& style = builtin_table_styles()[i];
        SCOPED_TRACE(style.id);
        EXPECT_EQ(style.definition.size(), lengths[i]);
        EXPECT_EQ(style.definition.find('\n'), std::string_view::npos);
        EXPECT_TRUE(style.definition.starts_with(R"(<w:style w:type="table" w:styleId=")" + std::string(style.id) + "\""));
        EXPECT_NE(style.definition.find(R"(<w:name w:val=")" + std::string(style.name) + "\"/>"), std::string_view::npos);
        // The definition uses the w: prefix without declaring it, so it is parsed inside a root
        // that does.
        const Styles parsed = Styles::parse(kStylesOpen + std::string(style.definition) + "</w:styles>");
        ASSERT_EQ(parsed.styles.size(), 1U);
        EXPECT_EQ(parsed.styles[0].based_on, "TableNormal");
        EXPECT_EQ(builtin_table_style(style.id), &style);
    }
    // Ids are matched with regard to case.
    EXPECT_EQ(builtin_table_style("tablegrid"), nullptr);
}

}  // namespace
}  // namespace docx
