/*
 * Checks the field markup written for merge fields, rules, address blocks and greeting lines. Most
 * run lists are scanned back into a field tree, so that the comparison is on the instruction text
 * rather than on the exact runs, and one test goes on to tokenize the code to prove that quoting
 * and unquoting agree. Bookmark names and the turning of address lines into paragraphs are
 * compared directly.
 */
#include "docx/merge/merge_markup.hpp"

#include "docx/merge/field_tree.hpp"
#include "docx/merge/merge_evaluation.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace docx {
namespace {

// The instruction text a run list's first field is written with, read back.
std::string code_of(const std::string& runs) {
    // EXPECT lets the function go on when no field is found; at(0) then throws instead of reading
    // past the end. A nested field is shown as a marker, so expected codes need not spell out its
    // contents.
    const FieldTree tree = scan_fields(runs);
    EXPECT_EQ(tree.top_level.size(), 1u);
    std::string code;
    for (const FieldCodePiece& piece : tree.nodes[tree.top_level.at(0)].pieces)
        code.append(piece.nested ? "{nested}" : piece.text);
    return code;
}

TEST(MergeMarkup, MergeFieldsQuoteNamesThatNeedIt) {
    EXPECT_EQ(code_of(merge_field_xml("City")), " MERGEFIELD City ");
    EXPECT_EQ(code_of(merge_field_xml("Postal Code")), " MERGEFIELD \"Postal Code\" ");
    EXPECT_EQ(code_of(merge_field_xml("Say \"hi\"")), " MERGEFIELD \"Say \\\"hi\\\"\" ");
    // The angle brackets on both sides make the shown name a whole text element. It appears in
    // guillemets without the quotes that the code needs.
    EXPECT_NE(merge_field_xml("Postal Code").find(">\u00ABPostal Code\u00BB</w:t>"),
              std::string::npos);
}

TEST(MergeMarkup, RuleFieldCodes) {
    using namespace merge_rule;
    const MergeCondition perth{"City", 0, "Perth"};
    struct RuleCase {
        MergeRule rule;
        std::string code;
        std::string shown;  // the display text, empty for none
    };
    // The number in a condition selects operator and pattern together: 0 writes = and 5 writes >=,
    // 6 compares with an empty text and drops the value given, and 9 writes <> with the value
    // between asterisks. Quotes and backslashes in typed text are escaped, so C:\x is written with
    // two backslashes.
    const std::vector<RuleCase> cases = {
        {If{perth, "Local", "Interstate"}, " IF \"{nested}\" = \"Perth\" \"Local\" \"Interstate\" ", "Local"},
        {If{perth, "Say \"hi\"", ""}, " IF \"{nested}\" = \"Perth\" \"Say \\\"hi\\\"\" \"\" ", "Say \"hi\""},
        {NextIf{{"Age", 5, "18"}}, " NEXTIF \"{nested}\" >= \"18\" ", "\u00ABNext Record If...\u00BB"},
        {SkipIf{{"Email", 6, "ignored"}}, " SKIPIF \"{nested}\" = \"\" ", "\u00ABSkip Record If...\u00BB"},
        {SkipIf{{"Note", 9, "x"}}, " SKIPIF \"{nested}\" <> \"*x*\" ", "\u00ABSkip Record If...\u00BB"},
        {Ask{"2nd copy", "Which?", "C:\\x"}, " ASK B2nd_copy \"Which?\" \\d \"C:\\\\x\" ", ""},
        {FillIn{"Your name", "Jo"}, " FILLIN \"Your name\" \\d \"Jo\" ", "Jo"},
        {Next{}, " NEXT ", "\u00ABNext Record\u00BB"},
        {MergeRec{}, " MERGEREC ", "\u00ABMerge Record #\u00BB"},
        {MergeSeq{}, " MERGESEQ ", "\u00ABMerge Sequence #\u00BB"},
        {Set{"total", "10"}, " SET total \"10\" ", ""},
    };
    for (const RuleCase& c : cases) {
        const std::string runs = merge_rule_field_xml(c.rule);
        SCOPED_TRACE(runs);
        EXPECT_EQ(code_of(runs), c.code);
        const std::size_t separate = runs.find("w:fldCharType=\"separate\"");
        const std::size_t shown = runs.find("<w:t", separate);
        // When there is no separator, find returns npos, and a search starting from npos finds
        // nothing. A rule with no display text therefore passes whether or not it writes a
        // separator.
        EXPECT_EQ(shown != std::string::npos, !c.shown.empty());
        if (!c.shown.empty()) EXPECT_NE(runs.find(c.shown, shown), std::string::npos);
    }
}

TEST(MergeMarkup, QuotedTextsReadBackAsWritten) {
    const std::string runs = merge_rule_field_xml(merge_rule::If{{"City", 0, "a\\b"}, "Say \"hi\"", "no"});
    const FieldTree tree = scan_fields(runs);
    std::string code;
    // The nested City field adds no text here, so the quotes around it read back as one empty
    // token. Together with IF, the operator, the value and the two branch texts that makes six.
    for (const FieldCodePiece& piece : tree.nodes[tree.top_level.at(0)].pieces) code.append(piece.text);
    const std::vector<FieldToken> tokens = tokenize_field_code(code);
    ASSERT_EQ(tokens.size(), 6u);
    // The writer doubled this backslash; reading back a single one shows that the escaping and the
    // tokenizer cancel out.
    EXPECT_EQ(tokens[3].text, "a\\b");
    EXPECT_EQ(tokens[4].text, "Say \"hi\"");
}

TEST(MergeMarkup, BookmarkNames) {
    // A name must begin with a letter, so B goes in front of a digit or an underscore, and a space
    // inside becomes an underscore.
    EXPECT_EQ(bookmark_name_from_text("2nd copy"), "B2nd_copy");
    // Blank text is trimmed away before spaces are replaced, leaving the prefix alone rather than
    // B with underscores.
    EXPECT_EQ(bookmark_name_from_text("  "), "B");
    EXPECT_EQ(bookmark_name_from_text(std::string(45, 'a')), std::string(40, 'a'));
    // The prefix counts towards the limit of 40: B and _ leave room for 38 of the 45 letters.
    EXPECT_EQ(bookmark_name_from_text("_" + std::string(45, 'a')), "B_" + std::string(38, 'a'));
    EXPECT_EQ(bookmark_name_from_text("Gr\u00FC\u00DFe"), "Gr\u00FC\u00DFe");
}

TEST(MergeMarkup, AddressBlockAndGreetingCodes) {
    // The format is quoted, so its line breaks are written as \\n in the code; the tokenizer turns
    // each into the \n that the address formatter reads. Every break sits inside a group, so an
    // empty company or street takes its line with it.
    EXPECT_EQ(address_block_field_code({}),
              "ADDRESSBLOCK \\f \"<<_TITLE0_ >><<_FIRST0_>><< _LAST0_>>\\\\n<<_COMPANY_\\\\n>>"
              "<<_STREET1_\\\\n>><<_STREET2_\\\\n>><<_CITY_>><< _STATE_>><< _POSTAL_>><<\\\\n_COUNTRY_>>\" "
              "\\c 2 \\e \"Australia\"");
    AddressBlockOptions plain;
    plain.company = false;
    // Leaving the country out removes its group from the format, writes \c 0 and drops the \e
    // switch, so the code ends there.
    plain.country = AddressBlockOptions::Country::Never;
    const std::string code = address_block_field_code(plain);
    EXPECT_EQ(code.find("COMPANY"), std::string::npos);
    EXPECT_EQ(code.find("COUNTRY"), std::string::npos);
    EXPECT_TRUE(code.ends_with(" \\c 0"));

    EXPECT_EQ(greeting_line_field_code({}),
              "GREETINGLINE \\f \"<<_BEFORE_ Dear >><<_TITLE0_>><< _LAST0_>><<,_AFTER_>>\" \\e \"Dear Sir or Madam,\"");
    GreetingLine hello;
    // Outer spaces of the salutation are trimmed and one is put on each side, since the format
    // needs them between the words. Name format 0 uses the first name alone, and the fallback
    // greeting stays as it was.
    hello.salutation = "  Hello ";
    hello.name_format = 0;
    hello.punctuation = "!";
    EXPECT_EQ(greeting_line_field_code(hello),
              "GREETINGLINE \\f \"<<_BEFORE_ Hello >><<_FIRST0_>><<!_AFTER_>>\" \\e \"Dear Sir or Madam,\"");
}

TEST(MergeMarkup, LinesBecomeParagraphs) {
    const std::string spacing = R"(<w:spacing w:before="0" w:after="0" w:line="240" w:lineRule="auto"/>)";
    // Empty text still gives one paragraph without a run, so the place it fills, such as a table
    // cell, is never without a paragraph.
    EXPECT_EQ(lines_to_paragraphs_xml("", "<w:jc w:val=\"center\"/>"),
              "<w:p><w:pPr><w:jc w:val=\"center\"/>" + spacing + "</w:pPr></w:p>");
    // CR LF counts as one break, the empty line in the middle keeps its own paragraph, and the
    // final newline does not start another. The result is three paragraphs.
    const std::string two = lines_to_paragraphs_xml("Jane\r\n\nPerth\n", "");
    EXPECT_EQ(two, "<w:p><w:pPr>" + spacing + "</w:pPr><w:r><w:t>Jane</w:t></w:r></w:p>" + "<w:p><w:pPr>" +
                       spacing + "</w:pPr></w:p>" + "<w:p><w:pPr>" + spacing +
                       "</w:pPr><w:r><w:t>Perth</w:t></w:r></w:p>");
}

}  // namespace
}  // namespace docx
