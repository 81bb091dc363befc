/*
 * Feeds small WordprocessingML fragments to the complex-field reader and compares the results with
 * tables of expected values. parse_complex_field turns one fragment into an ordered list of marker
 * pieces, while collect_complex_fields follows the markers through a list of fragments and reports
 * matching fields by the indexes where they begin and end. The builders at the top make both the
 * expected pieces and the marker XML.
 */
#include "docx/body/field_chars.hpp"

#include <gtest/gtest.h>
#include <vector>

namespace docx {
namespace {

using std::string;

FieldPiece begin(bool locked = false) { return {FieldPieceKind::Begin, locked, {}}; }
FieldPiece separate() { return {FieldPieceKind::Separate, false, {}}; }
FieldPiece end() { return {FieldPieceKind::End, false, {}}; }
FieldPiece instruction(string text) { return {FieldPieceKind::Instruction, false, std::move(text)}; }

// The extra text lands directly after the type attribute, so it has to bring its own leading
// space.
string mark(const string& type, const string& extra = "") {
    return "<w:r><w:fldChar w:fldCharType=\"" + type + "\"" + extra + "/></w:r>";
}
string instr(const string& text) { return "<w:r><w:instrText xml:space=\"preserve\">" + text + "</w:instrText></w:r>"; }
string char_text_run(const string& text) { return "<w:r><w:t>" + text + "</w:t></w:r>"; }

// Marker types and lock values match by exact case: "on" locks a field, "True" does not. Shown
// text yields no piece, markup inside an instruction stays text, and an unclosed instruction runs
// to the end of the input.
TEST(ParseComplexField, ReadsTheMarkersOfAFragment) {
    const struct {
        string text;
        std::vector<FieldPiece> expected;
    } cases[] = {
        {mark("begin", " w:fldLock=\"1\"") + instr(" PAGE &amp; more ") + mark("separate") + char_text_run("3") +
             mark("end"),
         {begin(true), instruction(" PAGE & more "), separate(), end()}},
        {mark("begin", " w:fldLock=\"True\""), {begin(false)}},
        {mark("begin", " w:fldLock=\"on\"") + mark("begin", " w:fldLock=\"true\""), {begin(true), begin(true)}},
        {mark("Begin") + mark("") + "<w:fldChar/>" + "<w:fldCharX w:fldCharType=\"end\"/>", {}},
        {"<w:instrText/><w:instrText>cut", {instruction("cut")}},
        {"<w:instrText><w:fldChar w:fldCharType=\"end\"/></w:instrText>",
         {instruction("<w:fldChar w:fldCharType=\"end\"/>")}},
        {"", {}},
    };
    for (const auto& c : cases) EXPECT_EQ(parse_complex_field(c.text), c.expected) << c.text;
}

// The outer field opens in fragment 0 and closes in fragment 9, hence {0, 9}. Its name matches in
// either case but as a whole word, so HYPER finds nothing.
TEST(CollectComplexFields, ReportsOutermostFieldsByName) {
    // A hyperlink field whose result holds a page-reference field.
    const std::vector<string> runs = {
        mark("begin"),    instr(" HYPERLINK \\l \"_Toc1\" "),
        mark("separate"), char_text_run("Intro"),
        mark("begin"),    instr(" PAGEREF _Toc1 \\h "),
        mark("separate"), char_text_run("1"),
        mark("end"),      mark("end"),
    };
    const std::vector<std::string_view> texts(runs.begin(), runs.end());
    EXPECT_EQ(collect_complex_fields(texts, "hyperlink"),
              (std::vector<CollectedField>{{0, 9, "HYPERLINK \\l \"_Toc1\""}}));
    EXPECT_TRUE(collect_complex_fields(texts, "PAGEREF").empty());
    EXPECT_TRUE(collect_complex_fields(texts, "HYPER").empty());
}

// In the second row " REF" and " a " join across fragments and are trimmed to "REF a"; the
// instruction after the separator is left out. Trimming covers the em space and the ideographic
// space, while a no-break space ends the name yet stays in the text.
TEST(CollectComplexFields, IgnoresStrayMarkersAndOpenFields) {
    const struct {
        std::vector<string> texts;
        std::vector<CollectedField> expected;
    } cases[] = {
        {{mark("separate") + mark("end"), instr("REF x"), mark("begin") + instr("\xE2\x80\x83REF") + instr(" a\t")},
         {}},
        {{mark("begin") + instr(" REF"), instr(" a ") + mark("separate") + instr("dropped") + mark("end")},
         {{0, 1, "REF a"}}},
        {{mark("begin") + mark("end"), mark("begin") + instr(" \xE3\x80\x80 ") + mark("end")}, {}},
        {{mark("begin") + instr("ref b") + mark("end"), mark("begin") + instr("REF c") + mark("end")},
         {{0, 0, "ref b"}, {1, 1, "REF c"}}},
        {{mark("begin") + instr("\xE2\x80\x83REF\xC2\xA0x\n") + mark("end")}, {{0, 0, "REF\xC2\xA0x"}}},
    };
    for (const auto& c : cases) {
        const std::vector<std::string_view> texts(c.texts.begin(), c.texts.end());
        EXPECT_EQ(collect_complex_fields(texts, "REF"), c.expected) << c.texts.front();
    }
}

}  // namespace
}  // namespace docx
