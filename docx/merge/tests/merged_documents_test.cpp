/*
 * Merges whole letters and checks the result both as markup and as reparsed blocks. Each copy is
 * the letter's body with its merge fields replaced by values, and a section break stands between
 * copies; rules in the letter decide which rows make a copy. Previewing a row keeps the field
 * codes and changes only their results. The closing parameterized test runs the full path: it puts
 * fields into a fixture document, saves it, merges it into a package, and reopens that package to
 * compare text and parts.
 */
#include "docx/merge/merged_documents.hpp"

#include "docx/body/block_text.hpp"
#include "docx/fields/field_update.hpp"
#include "docx/merge/merge_markup.hpp"
#include "docx/tests/body_test_support.hpp"
#include "docx/tests/text_counting.hpp"
#include "docx/tests/zip_test_support.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace docx {
namespace {

using test::occurrences;

Recipients list_of(std::vector<std::string> headings, std::vector<std::vector<std::string>> rows) {
    // The rows have been moved from, so the tick count must come from list.rows, not from the
    // parameter. There has to be one tick per row.
    Recipients list{std::move(headings), std::move(rows), {}};
    list.ticks.assign(list.rows.size(), true);
    return list;
}

std::string city_field() { return merge_field_xml("City"); }

TEST(MergedDocuments, ACopyPerTickedRowEachEndingASection) {
    const Recipients list = list_of({"City"}, {{"Perth"}, {"Hobart"}, {"Darwin"}});
    const std::string letter = test::document("<w:p><w:r><w:t>To </w:t></w:r>" + city_field() + "</w:p>");
    const auto merged = merge_body_for_recipients(letter, list, {});
    ASSERT_TRUE(merged) << merged.error();
    // Two breaks without a type, and the letter's own final section once.
    EXPECT_EQ(occurrences(*merged, "<w:pPr><w:sectPr><w:pgSz w:w=\"11906\"/></w:sectPr></w:pPr>"), 2u);
    // Three copies need two breaks between them, and the last copy uses the body's own section: 2
    // + 1 = 3.
    EXPECT_EQ(occurrences(*merged, "<w:sectPr>"), 3u);
    EXPECT_TRUE(merged->ends_with(std::string(test::kDocumentTail)));
    // A finished merge leaves the values as plain text, so no merge field code may remain.
    EXPECT_EQ(occurrences(*merged, "MERGEFIELD"), 0u);
    const Body body = test::parse_ok(*merged);
    ASSERT_EQ(body.blocks.size(), 3u);
    EXPECT_EQ(block_text(*body.blocks[0]), "To Perth");
    EXPECT_EQ(block_text(*body.blocks[2]), "To Darwin");
}

TEST(MergedDocuments, BreaksAfterTablesAndWithoutFinalSection) {
    const Recipients list = list_of({"City"}, {{"Perth"}, {"Hobart"}});
    const std::string table = "<w:tbl><w:tr><w:tc><w:p>" + city_field() + "</w:p></w:tc></w:tr></w:tbl>";
    const auto after_table = merge_body_for_recipients(test::document(table), list, {});
    ASSERT_TRUE(after_table);
    // Section properties that end a section live in a paragraph, and a table has no place for
    // them. The break after a table therefore gets an otherwise empty paragraph of its own.
    EXPECT_EQ(occurrences(*after_table, "</w:tbl><w:p><w:pPr><w:sectPr><w:pgSz w:w=\"11906\"/></w:sectPr></w:pPr></w:p><w:tbl>"), 1u);

    const std::string bare = std::string(test::kDocumentHead) + "<w:p/></w:body></w:document>";
    const auto without_section = merge_body_for_recipients(bare, list, {});
    ASSERT_TRUE(without_section);
    // Without section properties in the letter the break is an empty w:sectPr, and nothing is
    // added at the end of the body. The self-closing paragraph has to be opened to hold it.
    EXPECT_EQ(*without_section, std::string(test::kDocumentHead) +
                                    "<w:p><w:pPr><w:sectPr></w:sectPr></w:pPr></w:p><w:p/></w:body></w:document>");

    // A last paragraph with properties gets the break at its schema place.
    const std::string styled = test::document("<w:p><w:pPr><w:pStyle w:val=\"A\"/><w:rPr><w:b/></w:rPr></w:pPr></w:p>");
    const auto in_properties = merge_body_for_recipients(styled, list, {});
    ASSERT_TRUE(in_properties);
    // The schema wants w:sectPr after w:rPr within the paragraph properties; put in front of it,
    // the document would be invalid.
    EXPECT_EQ(occurrences(*in_properties, "<w:pStyle w:val=\"A\"/><w:rPr><w:b/></w:rPr><w:sectPr>"), 1u);
}

TEST(MergedDocuments, RulesDecideWhichRowsMakeCopies) {
    Recipients list = list_of({"City", "Skip"}, {{"A", ""}, {"B", "x"}, {"C", ""}, {"D", ""}, {"E", ""}});
    list.ticks[3] = false;
    // Only row B has "x" in the Skip column. The rule stands first in the paragraph, so the skip
    // is known before the city and the sequence number are reached.
    const std::string skip_rule = merge_rule_field_xml(merge_rule::SkipIf{{"Skip", 0, "x"}});
    const std::string letter =
        test::document("<w:p>" + skip_rule + city_field() + merge_rule_field_xml(merge_rule::MergeSeq{}) + "</w:p>");
    const auto merged = merge_body_for_recipients(letter, list, {});
    ASSERT_TRUE(merged);
    const Body body = test::parse_ok(*merged);
    std::vector<std::string> texts;
    for (const BlockPtr& block : body.blocks) texts.push_back(block_text(*block));
    // B is skipped without using up a sequence number; the unticked D makes no copy.
    EXPECT_EQ(texts, (std::vector<std::string>{"A1", "C2", "E3"}));

    // NEXT takes the next ticked row into the same copy.
    const std::string pairs = test::document("<w:p>" + city_field() + merge_rule_field_xml(merge_rule::Next{}) +
                                             city_field() + "</w:p>");
    const auto paired = merge_body_for_recipients(pairs, list, {});
    ASSERT_TRUE(paired);
    const Body paired_body = test::parse_ok(*paired);
    ASSERT_EQ(paired_body.blocks.size(), 2u);
    // This letter has no skip rule, so B takes part again. The ticked rows A, B, C and E pair up
    // as AB and CE, and a row used by NEXT does not start a copy of its own.
    EXPECT_EQ(block_text(*paired_body.blocks[0]), "AB");
    EXPECT_EQ(block_text(*paired_body.blocks[1]), "CE");

    // Every city is filled in and this rule skips each of them. A merge without any copy is an
    // error rather than an empty document, with a different message from the case where nothing is
    // ticked.
    const auto all_skipped = merge_body_for_recipients(
        test::document("<w:p>" + merge_rule_field_xml(merge_rule::SkipIf{{"City", 8, ""}}) + "</w:p>"), list, {});
    ASSERT_FALSE(all_skipped);
    EXPECT_EQ(all_skipped.error(), "Every recipient was skipped by a rule.");
    list.ticks.assign(list.rows.size(), false);
    const auto none_ticked = merge_body_for_recipients(letter, list, {});
    ASSERT_FALSE(none_ticked);
    EXPECT_EQ(none_ticked.error(), "No recipients are ticked in the list.");
}

TEST(MergedDocuments, ValuesBecomeRunsInTheFieldsFormatting) {
    // An empty value gives no run at all, not an empty one.
    EXPECT_EQ(value_runs_xml("", std::nullopt), "");
    // A line break gets its own run, and the formatting is repeated on each run, as run properties
    // do not carry over to the next. A tab, by contrast, stays inside the run of the text around
    // it.
    EXPECT_EQ(value_runs_xml("a\nb", std::string("<w:rPr><w:b/></w:rPr>")),
              "<w:r><w:rPr><w:b/></w:rPr><w:t>a</w:t></w:r><w:r><w:rPr><w:b/></w:rPr><w:br/></w:r>"
              "<w:r><w:rPr><w:b/></w:rPr><w:t>b</w:t></w:r>");
    EXPECT_EQ(value_runs_xml("a\tb", std::nullopt), "<w:r><w:t>a</w:t><w:tab/><w:t>b</w:t></w:r>");
    // A spreadsheet's in-cell break and characters XML cannot hold.
    EXPECT_EQ(value_runs_xml("a\vb\x01<", std::nullopt),
              "<w:r><w:t>a</w:t></w:r><w:r><w:br/></w:r><w:r><w:t>b&lt;</w:t></w:r>");

    const Recipients list = list_of({"City"}, {{"Perth & Co"}});
    // Only the result run is bold; the code and the field marks are plain. The bold value expected
    // below can thus come only from the result's formatting.
    const std::string bold_result = "<w:p><w:r><w:fldChar w:fldCharType=\"begin\"/></w:r>"
                                    "<w:r><w:instrText> MERGEFIELD City </w:instrText></w:r>"
                                    "<w:r><w:fldChar w:fldCharType=\"separate\"/></w:r>"
                                    "<w:r><w:rPr><w:b/></w:rPr><w:t>\u00ABCity\u00BB</w:t></w:r>"
                                    "<w:r><w:fldChar w:fldCharType=\"end\"/></w:r></w:p>";
    const std::string letter = test::document(bold_result + "<w:p>" + complex_field_xml("PAGE", "1", "", false) + "</w:p>");
    // Row 0 is shown without making copies.
    const std::string preview = preview_merge_row(letter, list, {}, 0);
    // The code stays, the result shows the value in the result's formatting.
    EXPECT_EQ(occurrences(preview, "MERGEFIELD City"), 1u);
    EXPECT_EQ(occurrences(preview, "<w:r><w:rPr><w:b/></w:rPr><w:t>Perth &amp; Co</w:t></w:r>"), 1u);
    EXPECT_EQ(occurrences(preview, "PAGE"), 1u);
    const auto merged = merge_body_for_recipients(letter, list, {});
    ASSERT_TRUE(merged);
    // The value is the only run left in its paragraph, so the begin, code, separate and end runs
    // are all gone. The ampersand has to be escaped on the way into the markup.
    EXPECT_EQ(occurrences(*merged, "<w:p><w:r><w:rPr><w:b/></w:rPr><w:t>Perth &amp; Co</w:t></w:r></w:p>"), 1u);
    // PAGE is not a merge field and stays a live field in the merged letter.
    EXPECT_EQ(occurrences(*merged, "PAGE"), 1u);

    // A field across two paragraphs is not whole markup: it stays as written.
    const std::string split = test::document(
        "<w:p><w:r><w:fldChar w:fldCharType=\"begin\"/></w:r><w:r><w:instrText>MERGEFIELD City</w:instrText></w:r></w:p>"
        "<w:p><w:r><w:fldChar w:fldCharType=\"end\"/></w:r></w:p>");
    // Replacing this field would cut out a paragraph end together with the next paragraph's start.
    // It is left alone, and the merge still succeeds.
    const auto kept = merge_body_for_recipients(split, list, {});
    ASSERT_TRUE(kept);
    EXPECT_EQ(occurrences(*kept, "MERGEFIELD City"), 1u);
}

// A letter made from a fixture document: address block, greeting and a line with the
// city in front of the document's own text, merged into a new package.
class MergedFixtureLetters : public ::testing::TestWithParam<std::size_t> {};

// The titles repeat every 3 rows and the last name is missing in every fifth, so the gaps meet in
// different ways. Row 4 is "Mr" without a last name, and row 14 has neither, which brings up the
// fallback greeting. The &, < and > in the last names test the escaping.
Recipients generated_list(std::size_t count) {
    Recipients list;
    list.headings = {"Title", "First Name", "Last Name", "Address Line 1", "City", "Postcode"};
    const char* titles[] = {"Ms", "Mr", ""};
    for (std::size_t i = 0; i < count; ++i) {
        const std::string n = std::to_string(i);
        list.rows.push_back({titles[i % 3], "First" + n, i % 5 == 4 ? "" : "Last & <" + n + ">", n + " Main St",
                             "City " + n, std::to_string(6000 + i)});
    }
    list.ticks.assign(count, true);
    return list;
}

TEST_P(MergedFixtureLetters, OneSectionPerRecipientWithTheLettersOtherPartsOnce) {
    const std::size_t count = GetParam();
    auto opened = Document::open(test::read_test_file("pictures.docx"));
    ASSERT_TRUE(opened);
    Document& fixture = *opened;
    std::vector<std::string> fixture_texts;
    // Taken before the letter's fields are added, so these are the texts that every copy must
    // repeat after its merged lines.
    for (const BlockPtr& block : fixture.body.blocks) fixture_texts.push_back(block_text(*block));

    std::string letter_xml = fixture.body.to_xml();
    // The insertion point is just behind the opening body tag, which puts the three new paragraphs
    // before the document's own text.
    const std::size_t body_start = letter_xml.find("<w:body>") + std::string_view("<w:body>").size();
    const std::string greeting = greeting_line_field_code({});
    letter_xml.insert(body_start, "<w:p>" + complex_field_xml(address_block_field_code({}), "\u00ABAddressBlock\u00BB", "", false) +
                                      "</w:p><w:p>" + complex_field_xml(greeting, "\u00ABGreetingLine\u00BB", "", false) +
                                      "</w:p><w:p><w:r><w:t xml:space=\"preserve\">City: </w:t></w:r>" + city_field() + "</w:p>");
    // The body takes over the edited markup before saving, so that the package bytes and
    // letter_xml handed to the merge describe the same letter.
    ASSERT_TRUE(fixture.body.adopt_xml(letter_xml));
    const auto letter_bytes = fixture.save_to_bytes();
    ASSERT_TRUE(letter_bytes);

    const Recipients list = generated_list(count);
    const FieldMatches matches = auto_match_fields(list.headings);
    const auto merged = merged_letters_package(*letter_bytes, letter_xml, list, matches);
    ASSERT_TRUE(merged) << merged.error();
    auto reopened = Document::open(*merged);
    ASSERT_TRUE(reopened);

    // The text, section by section.
    std::vector<std::vector<std::string>> sections(1);
    for (const BlockPtr& block : reopened->body.blocks) {
        sections.back().push_back(block_text(*block));
        const Paragraph* paragraph = block->paragraph();
        // The paragraph that carries the break belongs to the section it ends, so its text is
        // stored before a new section starts. The last section's properties stand in the body and
        // not in a paragraph, so no empty section is left at the end.
        if (paragraph && paragraph->ppr.find("<w:sectPr") != std::string::npos) sections.emplace_back();
    }
    ASSERT_EQ(sections.size(), count);
    for (std::size_t i = 0; i < count; ++i) {
        const std::vector<std::string>& row = list.rows[i];
        const std::string name = (row[0].empty() ? "" : row[0] + " ") + row[1] + (row[2].empty() ? "" : " " + row[2]);
        // The space is added only between two values. Row 2 has no title and gives "Dear Last &
        // <2>,", row 4 gives "Dear Mr,".
        const std::string title_and_last = row[0] + (row[0].empty() || row[2].empty() ? "" : " ") + row[2];
        const std::vector<std::string> merged_lines = {
            name + "\n" + row[3] + "\n" + row[4] + " " + row[5],
            title_and_last.empty() ? "Dear Sir or Madam," : "Dear " + title_and_last + ",",
            "City: " + row[4],
        };
        // Checked first because the comparisons below read from begin() + 3, which needs at least
        // that many blocks.
        ASSERT_EQ(sections[i].size(), merged_lines.size() + fixture_texts.size()) << "recipient " << i;
        ASSERT_EQ(std::vector(sections[i].begin(), sections[i].begin() + 3), merged_lines) << "recipient " << i;
        ASSERT_TRUE(std::equal(fixture_texts.begin(), fixture_texts.end(), sections[i].begin() + 3)) << "recipient " << i;
    }

    // Every other part comes along once, as it was.
    const Package before = Package::from_shared_bytes(*letter_bytes).value();
    const Package& after = reopened->package;
    // Same names in the same order: the merge must neither add a part per recipient nor drop one.
    EXPECT_EQ(after.names(), before.names());
    for (const std::string& name : before.names()) {
        // The main part is the one that the merge rewrites, so it is left out of the byte
        // comparison and checked by counts below.
        if (name == before.main_part()) continue;
        EXPECT_EQ(after.read_part_bytes(name).value(), before.read_part_bytes(name).value()) << name;
    }
    const std::string main = after.read_part_text(after.main_part()).value();
    EXPECT_EQ(occurrences(main, "<w:sectPr"), count);
    EXPECT_EQ(occurrences(main, "<w:type "), 1u);  // only the letter's own final section keeps its type
    // Each copy repeats the drawing markup, yet the part names are unchanged, so all copies point
    // to the same stored pictures.
    EXPECT_EQ(occurrences(main, "<w:drawing>"), count * occurrences(letter_xml, "<w:drawing>"));
}

// Three rows make a failure easy to read but never reach a missing last name, which first occurs
// in row 4. The 500 rows cover every mix of missing title and last name.
INSTANTIATE_TEST_SUITE_P(Recipients, MergedFixtureLetters, ::testing::Values(3, 500));

}  // namespace
}  // namespace docx
