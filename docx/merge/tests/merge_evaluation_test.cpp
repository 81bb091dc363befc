/*
 * Evaluates single merge fields against a small recipient list and compares the outcome: text to
 * show, a field to remove, or a field to keep as it is. A field code is wrapped into a paragraph,
 * scanned into a field tree and evaluated through a MergeCursor, which carries the current row,
 * the last row used, the skip flag and the bookmarks from one field to the next. Tests that share
 * a cursor therefore depend on the order of their calls, while the table of codes makes a new
 * cursor per case. The address formatter, the tokenizer, the wildcard match and the collecting of
 * field names are also tested directly.
 */
#include "docx/merge/merge_evaluation.hpp"

#include "docx/fields/field_update.hpp"
#include "docx/merge/merge_markup.hpp"

#include <gtest/gtest.h>

#include <ostream>

#include <string>
#include <vector>

namespace docx {

// GoogleTest finds this through argument-dependent lookup in the namespace of FieldOutcome. Moved
// into the unnamed namespace below, it would no longer be found and failures would print raw
// bytes.
void PrintTo(const FieldOutcome& outcome, std::ostream* out) {
    // Indexed by the numeric value of the kind, so the names must stand in the order of the
    // enumerators; a new kind needs a name here.
    constexpr const char* kKinds[] = {"Text", "Remove", "Keep"};
    *out << kKinds[static_cast<int>(outcome.kind)] << " \"" << outcome.text << "\"";
}

namespace {

using Kind = FieldOutcome::Kind;

// The rows are chosen for their gaps: the second has no name, street or postal code, so whole
// groups and the greeting fall away. "Surname" and "Street" differ from the names the address
// fields use and are reached through the matching. The note has two spaces and mixed case to show
// what the case switches leave alone. The headings set the column order, so City is column 3.
Recipients sample_list() {
    Recipients list;
    list.headings = {"Title", "First Name", "Surname", "City", "Amount", "Country", "Street", "Postal Code", "Note"};
    list.rows = {
        {"Ms", "Jane", "Smith", "Perth", "1,000", "Australia", "1 Main St", "6000", "hello  wORLD"},
        {"", "", "", "Sydney", "5", "New Zealand", "", "", ""},
        {"Mr", "Bob", "Jones", "Hobart", "999", "", "2 High St", "7000", "x"},
    };
    list.ticks = {true, true, true};
    return list;
}

// A paragraph holding one complex field with the code given, showing "old".
std::string field_paragraph(std::string_view code) { return "<w:p>" + complex_field_xml(code, "old", "", false) + "</w:p>"; }

// The text is scanned again on each call, so whatever one call leaves for the next lives in the
// cursor.
FieldOutcome evaluate_first(MergeCursor& cursor, const std::string& text) {
    const FieldTree tree = scan_fields(text);
    EXPECT_FALSE(tree.top_level.empty());
    // EXPECT does not stop the test, and front() on an empty vector is undefined, so an
    // unscannable text returns a default outcome.
    if (tree.top_level.empty()) return {};
    return evaluate_merge_field(cursor, text, tree, tree.top_level.front());
}

struct CodeCase {
    std::string code;
    std::size_t row;
    FieldOutcome expected;
};

TEST(MergeEvaluation, FieldCodesForOneRow) {
    const Recipients list = sample_list();
    const FieldMatches matches = auto_match_fields(list.headings);
    // Some outcomes tell close rules apart. "1,000" > "999" holds only as numbers, since as text
    // "1" sorts before "9". A wildcard counts for = and <> but not for <, so "S*" < "S*" is false.
    // An unknown operator or a cut-off IF is kept, while an IF with no false text gives empty
    // text. With \c 2 the country is left out when it equals the \e country in any letter case, so
    // Australia goes and New Zealand stays.
    const std::vector<CodeCase> cases = {
        // MERGEFIELD: names by key, address fields through the matching, missing columns.
        {"MERGEFIELD City", 0, {Kind::Text, "Perth"}},
        {"mergefield \"first name\"", 0, {Kind::Text, "Jane"}},
        {"MERGEFIELD FIRST_NAME", 0, {Kind::Text, "Jane"}},
        {"MERGEFIELD Last_Name", 0, {Kind::Text, "Smith"}},
        {"MERGEFIELD Missing", 0, {Kind::Text, ""}},
        {"MERGEFIELD", 0, {Kind::Text, ""}},
        {"MERGEFIELD Note", 0, {Kind::Text, "hello  wORLD"}},
        // Text before and after only around a value.
        {"MERGEFIELD City \\b \"in \" \\f \"!\"", 0, {Kind::Text, "in Perth!"}},
        {"MERGEFIELD Street \\b \"at \" \\f \",\"", 1, {Kind::Text, ""}},
        // Case changes of the \* switch.
        {"MERGEFIELD Note \\* Caps", 0, {Kind::Text, "Hello  World"}},
        {"MERGEFIELD Note \\* Upper", 0, {Kind::Text, "HELLO  WORLD"}},
        {"MERGEFIELD Note \\* lower", 0, {Kind::Text, "hello  world"}},
        {"MERGEFIELD Note \\* FirstCap", 0, {Kind::Text, "Hello  wORLD"}},
        {"MERGEFIELD Note \\* MERGEFORMAT", 0, {Kind::Text, "hello  wORLD"}},
        // IF with each comparison; numbers compare as numbers, texts without case.
        {"IF \"1,000\" > \"999\" \"yes\" \"no\"", 0, {Kind::Text, "yes"}},
        {"IF \"apple\" < \"Banana\" \"yes\" \"no\"", 0, {Kind::Text, "yes"}},
        {"IF \"a\" = \"A\" \"yes\" \"no\"", 0, {Kind::Text, "yes"}},
        {"IF \"a\" <> \"A\" \"yes\" \"no\"", 0, {Kind::Text, "no"}},
        {"IF 5 <= 5 \"yes\" \"no\"", 0, {Kind::Text, "yes"}},
        {"IF 4 >= 5 \"yes\" \"no\"", 0, {Kind::Text, "no"}},
        {"IF 4>5 \"yes\"", 0, {Kind::Text, ""}},
        {"IF smith = \"S*\" \"yes\" \"no\"", 0, {Kind::Text, "yes"}},
        {"IF Sanders = \"s*\" \"yes\" \"no\"", 0, {Kind::Text, "yes"}},
        {"IF Jones = \"S*\" \"yes\" \"no\"", 0, {Kind::Text, "no"}},
        {"IF Jones <> \"S*\" \"yes\" \"no\"", 0, {Kind::Text, "yes"}},
        {"IF \"S*\" < \"S*\" \"yes\" \"no\"", 0, {Kind::Text, "no"}},
        {"IF abc = \"a?c\" \"yes\" \"no\"", 0, {Kind::Text, "yes"}},
        {"IF a == b \"yes\" \"no\"", 0, {Kind::Keep, ""}},
        {"IF a =", 0, {Kind::Keep, ""}},
        // The address block: default format, country rules.
        {"ADDRESSBLOCK", 0, {Kind::Text, "Ms Jane Smith\n1 Main St\nPerth 6000\nAustralia"}},
        {"ADDRESSBLOCK \\c 1 \\e Australia", 0, {Kind::Text, "Ms Jane Smith\n1 Main St\nPerth 6000\nAustralia"}},
        {"ADDRESSBLOCK \\c 0", 0, {Kind::Text, "Ms Jane Smith\n1 Main St\nPerth 6000"}},
        {"ADDRESSBLOCK \\c 2 \\e \"australia\"", 0, {Kind::Text, "Ms Jane Smith\n1 Main St\nPerth 6000"}},
        {"ADDRESSBLOCK \\c 2 \\e \"Australia\"", 1, {Kind::Text, "Sydney\nNew Zealand"}},
        {"ADDRESSBLOCK \\f \"<<_FIRST0_>><<, >><< _CITY_>>\" \\c 0", 0, {Kind::Text, "Jane, Perth"}},
        // The greeting line, with its fallback.
        {greeting_line_field_code({}), 0, {Kind::Text, "Dear Ms Smith,"}},
        {greeting_line_field_code({}), 1, {Kind::Text, "Dear Sir or Madam,"}},
        {"GREETINGLINE", 0, {Kind::Text, "Dear Ms Smith,"}},
        {"GREETINGLINE", 1, {Kind::Text, ""}},
        {"GREETINGLINE \\f \"<<_BEFORE_ Hi >><<_FIRST0_>><<!_AFTER_>>\" \\e \"Hi all!\"", 2, {Kind::Text, "Hi Bob!"}},
        {"GREETINGLINE \\f \"<<_FIRST0_>>\" \\e \"Hi all!\"", 1, {Kind::Text, "Hi all!"}},
        // Prompts show their default; counters.
        {"FILLIN \"Your name\" \\d \"Jo\"", 0, {Kind::Text, "Jo"}},
        {"FILLIN \"Your name\"", 0, {Kind::Text, ""}},
        {"MERGEREC", 2, {Kind::Text, "3"}},
        {"MERGESEQ", 2, {Kind::Text, "1"}},
        // Other fields stay as they are.
        {"PAGE", 0, {Kind::Keep, ""}},
        {"REF unknown", 0, {Kind::Keep, ""}},
        {"NEXTRECORD", 0, {Kind::Keep, ""}},
        {"INCLUDETEXT \"/etc/passwd\"", 0, {Kind::Keep, ""}},
    };
    for (const CodeCase& c : cases) {
        SCOPED_TRACE(c.code);
        // A new cursor per case keeps bookmarks and counters from leaking between cases. It is
        // also why MERGESEQ gives 1 on row index 2, where MERGEREC gives the row number 3.
        MergeCursor cursor(list, matches);
        cursor.current_row = c.row;
        cursor.last_row = c.row;
        EXPECT_EQ(evaluate_first(cursor, field_paragraph(c.code)), c.expected);
    }
}

TEST(MergeEvaluation, NestedFieldsAreEvaluatedFirst) {
    const Recipients list = sample_list();
    const FieldMatches matches = auto_match_fields(list.headings);
    MergeCursor cursor(list, matches);
    cursor.current_row = 0;
    // The condition's City becomes a MERGEFIELD nested inside the IF, so the inner field must have
    // its value before the comparison is read. Comparison 0 is "equals".
    const std::string local =
        "<w:p>" + merge_rule_field_xml(merge_rule::If{{"City", 0, "Perth"}, "Local", "Interstate"}) + "</w:p>";
    EXPECT_EQ(evaluate_first(cursor, local), (FieldOutcome{Kind::Text, "Local"}));
    // Only the cursor moves. The same markup now reads Sydney and takes the other branch, so no
    // earlier result may be remembered.
    cursor.current_row = 1;
    EXPECT_EQ(evaluate_first(cursor, local), (FieldOutcome{Kind::Text, "Interstate"}));

    // A value landing inside quotes keeps its quotes and backslashes.
    Recipients quoted = list;
    // Column 3 is City. If the value went into the code unescaped, its first quote would end the
    // operand and "hi" would be read as the operator, which makes the IF malformed.
    quoted.rows[0][3] = "Say \"hi\" \\ there";
    // The matching made from the original list still holds, because only a cell changed and not
    // the headings.
    MergeCursor quoting(quoted, matches);
    quoting.current_row = 0;
    const std::string echo =
        "<w:p>" + merge_rule_field_xml(merge_rule::If{{"City", 1, "x"}, "yes", "no"}) + "</w:p>";
    EXPECT_EQ(evaluate_first(quoting, echo), (FieldOutcome{Kind::Text, "yes"}));

    // A nested field that is kept shows its current result.
    const std::string kept = "<w:p><w:r><w:fldChar w:fldCharType=\"begin\"/></w:r>"
                             "<w:r><w:instrText>IF \"</w:instrText></w:r>" +
                             complex_field_xml("PAGE", "7", "", false) +
                             "<w:r><w:instrText>\" = \"7\" \"seven\" \"other\"</w:instrText></w:r>"
                             "<w:r><w:fldChar w:fldCharType=\"end\"/></w:r></w:p>";
    // PAGE is not evaluated by the merge, so its stored result "7" is what the outer IF compares
    // with "7".
    EXPECT_EQ(evaluate_first(cursor, kept), (FieldOutcome{Kind::Text, "seven"}));
}

TEST(MergeEvaluation, FieldsNestedTooDeeplyAreKept) {
    const Recipients list = sample_list();
    const FieldMatches matches;
    std::string text = "<w:p>";
    // Each level is IF 1 = {next level} "a" "b". When the nested field yields nothing, the tokens
    // close up: "a" becomes the right operand, "b" the true text, and no false text remains.
    for (int i = 0; i < 5'000; ++i) text.append("<w:r><w:fldChar w:fldCharType=\"begin\"/></w:r><w:r><w:instrText>IF 1 = </w:instrText></w:r>");
    for (int i = 0; i < 5'000; ++i) text.append("<w:r><w:instrText> \"a\" \"b\"</w:instrText></w:r><w:r><w:fldChar w:fldCharType=\"end\"/></w:r>");
    text.append("</w:p>");
    MergeCursor cursor(list, matches);
    cursor.current_row = 0;
    // Scanning has no depth limit at 5,000 levels and still finds every field; it is the
    // evaluation that stops going deeper.
    const FieldTree tree = scan_fields(text);
    ASSERT_EQ(tree.top_level.size(), 1u);
    EXPECT_EQ(tree.nodes.size(), 5'000u);
    // The innermost fields are kept without a result, so each level above compares 1
    // with "a" and shows nothing.
    EXPECT_EQ(evaluate_merge_field(cursor, text, tree, 0), (FieldOutcome{Kind::Text, ""}));
}

TEST(MergeEvaluation, AskAndSetFillBookmarksThatRefAndBareNamesRead) {
    const Recipients list = sample_list();
    const FieldMatches matches;
    MergeCursor cursor(list, matches);
    cursor.current_row = 0;
    // The calls below share one cursor and build on each other. ASK leaves no text in the document
    // but stores its default under the bookmark name, which is then found in any letter case.
    EXPECT_EQ(evaluate_first(cursor, field_paragraph("ASK Greeting \"Which greeting?\" \\d \"Hello\"")).kind, Kind::Remove);
    EXPECT_EQ(evaluate_first(cursor, field_paragraph("REF greeting")), (FieldOutcome{Kind::Text, "Hello"}));
    EXPECT_EQ(evaluate_first(cursor, field_paragraph("GREETING")), (FieldOutcome{Kind::Text, "Hello"}));
    // A bare bookmark name is read only when it stands alone. With a switch after it, the field
    // counts as unknown and is kept.
    EXPECT_EQ(evaluate_first(cursor, field_paragraph("GREETING \\* Upper")).kind, Kind::Keep);
    EXPECT_EQ(evaluate_first(cursor, field_paragraph("SET Total \"10\"")).kind, Kind::Remove);
    EXPECT_EQ(evaluate_first(cursor, field_paragraph("REF TOTAL")), (FieldOutcome{Kind::Text, "10"}));
    // An ASK without a default still creates the bookmark with empty text. That is why REF gives
    // empty text next, where a REF to an unknown name is kept.
    EXPECT_EQ(evaluate_first(cursor, field_paragraph("ASK Empty \"No default\"")).kind, Kind::Remove);
    EXPECT_EQ(evaluate_first(cursor, field_paragraph("REF Empty")), (FieldOutcome{Kind::Text, ""}));
}

TEST(MergeEvaluation, NextAndNextIfMoveTheRowAndSkipIfDropsTheCopy) {
    Recipients list = sample_list();
    // The middle row is unticked, so a move from row 0 has to land on row 2.
    list.ticks = {true, false, true};
    const FieldMatches matches;
    MergeCursor cursor(list, matches);
    cursor.current_row = 0;
    cursor.last_row = 0;
    EXPECT_EQ(evaluate_first(cursor, field_paragraph("NEXTIF \"a\" = \"b\"")).kind, Kind::Remove);
    EXPECT_EQ(cursor.current_row, 0u);
    // A malformed condition counts as not met: the field is removed and the row stays. A malformed
    // IF, by contrast, is kept.
    EXPECT_EQ(evaluate_first(cursor, field_paragraph("NEXTIF a == a")).kind, Kind::Remove);
    EXPECT_EQ(cursor.current_row, 0u);
    EXPECT_EQ(evaluate_first(cursor, field_paragraph("NEXT")).kind, Kind::Remove);
    EXPECT_EQ(cursor.current_row, 2u);  // the unticked row is passed over
    // The record number is the place in the whole list, so the unticked row counts and index 2
    // gives 3.
    EXPECT_EQ(evaluate_first(cursor, field_paragraph("MERGEREC")), (FieldOutcome{Kind::Text, "3"}));
    // No ticked row follows, so the current row becomes empty while last_row still names the last
    // one used. Fields evaluated after that give empty text instead of repeating the last
    // recipient.
    EXPECT_EQ(evaluate_first(cursor, field_paragraph("NEXTIF 1 = 1")).kind, Kind::Remove);
    EXPECT_EQ(cursor.current_row, std::nullopt);
    EXPECT_EQ(cursor.last_row, 2u);
    EXPECT_EQ(evaluate_first(cursor, field_paragraph("MERGEFIELD City")), (FieldOutcome{Kind::Text, ""}));
    EXPECT_EQ(evaluate_first(cursor, field_paragraph("MERGEREC")), (FieldOutcome{Kind::Text, ""}));

    // The flag must still be clear after all the moves above, since running out of rows is not a
    // skip.
    EXPECT_FALSE(cursor.skip);
    EXPECT_EQ(evaluate_first(cursor, field_paragraph("SKIPIF \"x\" = \"y\"")).kind, Kind::Remove);
    EXPECT_FALSE(cursor.skip);
    EXPECT_EQ(evaluate_first(cursor, field_paragraph("SKIPIF \"x\" = \"x\"")).kind, Kind::Remove);
    EXPECT_TRUE(cursor.skip);
}

TEST(MergeEvaluation, AddressFormatsDropEmptyGroupsAndLines) {
    const Recipients list = sample_list();
    const FieldMatches matches = auto_match_fields(list.headings);
    MergeCursor cursor(list, matches);
    // The list has no company column, so the group with _COMPANY_ disappears together with the
    // line break inside it; a break outside the group would leave an empty line. The two
    // characters \n in a format become a real line break.
    cursor.current_row = 2;
    const FormattedAddress address =
        format_address_text(cursor, "<<_TITLE0_ >><<_FIRST0_>><< _LAST0_>>\\n<<_COMPANY_\\n>><<_STREET1_>>", false);
    EXPECT_EQ(address.text, "Mr Bob Jones\n2 High St");
    EXPECT_TRUE(address.had_value);
    // A group without a placeholder is plain text and stays, while a group whose placeholder is
    // unknown is dropped. An opening << that is never closed is ordinary text.
    EXPECT_EQ(format_address_text(cursor, "<<, >>x<<_UNKNOWN_>>", false).text, ", x");
    EXPECT_EQ(format_address_text(cursor, "a << b", false).text, "a << b");
    cursor.current_row = 1;
    // A caller can tell from had_value that no placeholder found anything, even where literal text
    // remains.
    EXPECT_FALSE(format_address_text(cursor, "<<_FIRST0_>>", false).had_value);
}

TEST(MergeEvaluation, TokensAndSwitches) {
    const std::vector<FieldToken> tokens = tokenize_field_code(R"(IF "a \"b\" \\ \x"<>c>=d \F "x" \f "y" \Z)");
    const std::vector<FieldToken> expected = {
        {"IF", false}, {"a \"b\" \\ \\x", true}, {"<>", false}, {"c", false}, {">=", false},
        {"d", false},  {"\\F", false},           {"x", true},   {"\\f", false}, {"y", true}, {"\\Z", false},
    };
    EXPECT_EQ(tokens, expected);
    // Switch letters match in any case and the first one wins: \F "x" comes before \f "y". The \Z
    // has nothing after it, hence no argument.
    EXPECT_EQ(switch_argument(tokens, 'f'), "x");
    EXPECT_EQ(switch_argument(tokens, 'z'), std::nullopt);
    // Both texts are compared without outer spaces or letter case. A * may stand for nothing, as
    // the last one in "*x*c**" does, but a ? takes exactly one character, so "a?" cannot cover
    // "abc".
    EXPECT_TRUE(wildcard_match(" Smith ", "s*h"));
    EXPECT_TRUE(wildcard_match("aXbXc", "*x*c**"));
    EXPECT_FALSE(wildcard_match("abc", "a?"));
}

TEST(MergeEvaluation, CollectsMergeFieldNamesOncePerKey) {
    const std::string text = "<w:p>" + merge_field_xml("First Name") + merge_field_xml("first_name") +
                             merge_rule_field_xml(merge_rule::If{{"City", 0, "x"}, "a", "b"}) + "</w:p>";
    const FieldTree tree = scan_fields(text);
    std::vector<std::string> names;
    // The names vector is passed along from node to node, so a key already present is not added
    // again and the first spelling stays. City stands only inside the IF, which shows that nested
    // fields are visited too.
    for (const std::size_t node : tree.top_level) collect_merge_field_names(tree, node, names);
    EXPECT_EQ(names, (std::vector<std::string>{"First Name", "City"}));
}

}  // namespace
}  // namespace docx
