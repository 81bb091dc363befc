/*
 * Checks without_style_links by exact string comparison: small numbering parts are assembled from
 * fragments, the links to one style are removed, and the result must equal the expected markup.
 * The cases cover definitions that hold levels for a style, definitions that take them by link,
 * and input that must come back untouched.
 */
#include "docx/lists/style_links.hpp"

#include <gtest/gtest.h>
#include <string>

namespace docx {
namespace {

std::string numbering_of(const std::string& definitions) {
    return R"(<w:numbering xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main">)" + definitions +
           "</w:numbering>";
}

std::string definition(std::string_view id, std::string_view children) {
    return R"(<w:abstractNum w:abstractNumId=")" + std::string(id) + R"(">)" + std::string(children) +
           "</w:abstractNum>";
}

TEST(WithoutStyleLinks, OnlyTheLinksToTheStyleGoAndLinkedListsKeepWhatTheyShowed) {
    // The two levels differ only in number format, so upperRoman in a result shows that the
    // holder's levels were used, and bullet that the taker's own survived.
    const std::string held = R"(<w:lvl w:ilvl="0"><w:numFmt w:val="upperRoman"/></w:lvl>)";
    const std::string own = R"(<w:lvl w:ilvl="0"><w:numFmt w:val="bullet"/></w:lvl>)";
    const struct {
        const char* what;
        std::string before;
        std::string after;
    } cases[] = {
        {"a link to another style stays",
         definition("1", R"(<w:styleLink w:val="Other"/>)" + held) +
             definition("2", R"(<w:numStyleLink w:val="Other"/>)"),
         definition("1", R"(<w:styleLink w:val="Other"/>)" + held) +
             definition("2", R"(<w:numStyleLink w:val="Other"/>)")},
        {"the held levels replace the taker's own, and come after its other children",
         definition("2", R"(<w:nsid w:val="A"/><w:numStyleLink w:val="A&amp;B"/>)" + own) +
             definition("1", R"(<w:styleLink w:val="A&amp;B"/>)" + held),
         definition("2", R"(<w:nsid w:val="A"/>)" + held) + definition("1", held)},
        {"a link that leads nowhere leaves the definition its own levels",
         definition("2", R"(<w:numStyleLink w:val="A&amp;B"/>)" + own), definition("2", own)},
        {"an unclosed definition stays as written",
         R"(<w:abstractNum w:abstractNumId="1"><w:styleLink w:val="A&amp;B"/>)",
         R"(<w:abstractNum w:abstractNumId="1"><w:styleLink w:val="A&amp;B"/>)"},
    };
    // The style name is passed unescaped while the markup holds it escaped, so links go only if
    // the two forms are matched.
    for (const auto& c : cases)
        EXPECT_EQ(without_style_links(numbering_of(c.before), "A&B"), numbering_of(c.after)) << c.what;
    EXPECT_EQ(without_style_links("<w:styles/>", "A&B"), "<w:styles/>");
}

}  // namespace
}  // namespace docx
