// The wrapping and citation-style menus' labels, turned into the values their commands take.

#include "voru/commands/arguments/menu_labels.hpp"

#include <gtest/gtest.h>

namespace voru {
namespace {

TEST(MenuLabels, WholeLabelsTurnIntoValues) {
    EXPECT_EQ(text_wrapping_from_label("Behind text"), docx::TextWrap::BehindText);
    EXPECT_EQ(text_wrapping_from_label("behind text"), std::nullopt);
    EXPECT_EQ(text_wrapping_from_label("In line with text"), docx::TextWrap::InLine);
    EXPECT_EQ(citation_style_from_label("IEEE"), docx::CitationStyle::IEEE);
    EXPECT_EQ(citation_style_from_label("Harvard"), std::nullopt);
    EXPECT_EQ(citation_style_label(docx::CitationStyle::Chicago), "Chicago");
}

}  // namespace
}  // namespace voru
