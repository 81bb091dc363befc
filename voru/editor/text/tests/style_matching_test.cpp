/*
 * Checks the pairing of used paragraph styles with candidate styles, and the key that names are
 * compared by. A small styles part is parsed from XML, all_matches runs next_style_match over a
 * list of used ids until it gives none, and the collected pairs are compared whole. Order and
 * skipped ids are therefore checked along with the matches.
 */
#include "voru/editor/text/style_matching.hpp"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace voru {
namespace {

// Most ids here are spelled unlike their names, "H1" for "Heading 1", so that a match can only
// come from the name.
docx::Styles document_styles() {
    return docx::Styles::parse(
        R"(<w:styles xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main">)"
        R"(<w:style w:type="paragraph" w:styleId="H1"><w:name w:val="Heading 1"/></w:style>)"
        R"(<w:style w:type="paragraph" w:styleId="MyH2"><w:name w:val="My Heading 2"/></w:style>)"
        R"(<w:style w:type="paragraph" w:styleId="Sub"><w:name w:val="Subtitle"/></w:style>)"
        R"(<w:style w:type="paragraph" w:styleId="S2"><w:name w:val="Style 2"/></w:style>)"
        R"(<w:style w:type="paragraph" w:styleId="T2"><w:name w:val="Title 2"/></w:style>)"
        R"(<w:style w:type="paragraph" w:styleId="H9"><w:name w:val="Heading 9"/></w:style>)"
        R"(<w:style w:type="paragraph" w:styleId="Quote"><w:name w:val="Quote &amp; Cite"/></w:style>)"
        R"(<w:style w:type="paragraph" w:styleId="Unnamed"><w:name w:val=""/></w:style>)"
        R"(</w:styles>)");
}

// The iteration keeps views of the lists and a reference to the styles, not copies, so all three
// must live until the loop ends; the caller's arguments do.
std::vector<StyleMatch> all_matches(const std::vector<std::string>& used, const docx::Styles& styles,
                                    const std::vector<StyleCandidate>& candidates) {
    StyleMatchIteration iteration{used, styles, candidates};
    std::vector<StyleMatch> out;
    while (auto match = next_style_match(iteration)) out.push_back(*match);
    // A finished iteration must go on giving none when it is called again.
    EXPECT_EQ(next_style_match(iteration), std::nullopt);
    return out;
}

TEST(StyleMatching, KeysKeepLettersAndNumbersOfAnyScriptLowerCased) {
    // Spaces, punctuation and curly quotation marks drop out, while an accented capital is lowered
    // and an Arabic-Indic digit kept. "&amp;" is read as "&" and then dropped; left unread, it
    // would give "quoteampcite".
    EXPECT_EQ(alnum_lowercase_key("Heading 1"), "heading1");
    EXPECT_EQ(alnum_lowercase_key("TITLE"), "title");
    EXPECT_EQ(alnum_lowercase_key("Caption-Text (2), \xE2\x80\x9Cmain\xE2\x80\x9D!"), "captiontext2main");
    EXPECT_EQ(alnum_lowercase_key("\xC3\x89t\xC3\xA9 \xD9\xA3"), "\xC3\xA9t\xC3\xA9\xD9\xA3");  // Été ٣
    EXPECT_EQ(alnum_lowercase_key("Quote &amp; Cite"), "quotecite");
    EXPECT_EQ(alnum_lowercase_key(""), "");
}

TEST(StyleMatching, PairsEachUsedStyleWithTheCandidateOfTheSameMeaning) {
    const docx::Styles styles = document_styles();
    // The names are spelled differently from the document's on purpose: "QUOTE-CITE" and "Quote &
    // Cite" both come down to the key "quotecite".
    const std::vector<StyleCandidate> candidates = {
        {"heading1", "heading 1"}, {"heading2", "HEADING2"}, {"TitleId", "Title"},
        {"Normal", "Normal"},      {"cite", "QUOTE-CITE"},
    };
    const std::vector<std::string> used = {"H1",     "MyH2",    "Sub",    "S2",      "T2", "H9",
                                           "Normal",  // already a candidate's id: skipped
                                           "Quote",  "Unnamed", "Absent", "heading2"};
    // Eleven ids go in and nine pairs come out, as "Normal" and "heading2" are candidate ids
    // already. A name need only contain the meaning: "My Heading 2" pairs with heading2, and
    // "Subtitle" with the title. An id that finds nothing is still reported, with an empty
    // candidate.
    const std::vector<StyleMatch> expected = {
        {"H1", "heading1"}, {"MyH2", "heading2"}, {"Sub", "TitleId"},
        {"S2", ""},         {"T2", "TitleId"},    {"H9", ""},  // a heading digit without its candidate matches nothing
        {"Quote", "cite"},  {"Unnamed", ""},      {"Absent", ""},  // no such style: its id is its name
    };
    EXPECT_EQ(all_matches(used, styles, candidates), expected);
}

TEST(StyleMatching, AnIdWithoutAStyleIsMatchedByItsOwnSpelling) {
    const docx::Styles styles = document_styles();
    // "heading3" differs from the candidate id "Heading3" in case, so it is not skipped but paired
    // through its key.
    const std::vector<StyleCandidate> candidates = {{"Heading3", "Heading 3"}, {"Title", "Title"}};
    EXPECT_EQ(all_matches({"heading3", "MainTitle", "Other"}, styles, candidates),
              (std::vector<StyleMatch>{{"heading3", "Heading3"}, {"MainTitle", "Title"}, {"Other", ""}}));
    // Without candidates nothing is skipped and nothing matches.
    EXPECT_EQ(all_matches({"H1"}, styles, {}), (std::vector<StyleMatch>{{"H1", ""}}));
}

}  // namespace
}  // namespace voru
