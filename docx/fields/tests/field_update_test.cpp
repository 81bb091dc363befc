/*
 * Tests the whole update step on document text: fields are found, their new results computed, and
 * the edits applied to the same string. Most tests go through updated(), which joins the last two
 * steps, and then read the results back with results(). Several run the update again on its own
 * output and expect no edits, since a result that is already right must not be touched. The
 * remaining tests cover the edit application, the writer of new complex fields, and markup or
 * offsets that must be left alone.
 */
#include "docx/fields/field_update.hpp"

#include "docx/body/run_helpers.hpp"
#include "docx/fields/tests/field_test_support.hpp"
#include "docx/xml/fragments.hpp"

#include <gtest/gtest.h>

namespace docx {
namespace {

using namespace test;

// The result texts of a text's fields in field order ("-" for a field without one).
std::vector<std::string> results(std::string_view xml) {
    // The dash keeps a field with no result apart from one whose result is empty text.
    std::vector<std::string> out;
    for (const Field& f : parse_fields(xml))
        out.push_back(f.result ? xml_fragment_text(xml.substr(f.result->start, f.result->end - f.result->start)) : "-");
    return out;
}

// Pages by block index: block i is on page pages[i].
PageNumberProvider pages_of(std::vector<int> pages) {
    // The list is moved into the closure, so the provider stays usable after the argument is gone.
    // A block beyond the list has no known page, and its page fields are then left alone.
    return [pages = std::move(pages)](std::size_t block) -> std::optional<std::string> {
        if (block >= pages.size()) return std::nullopt;
        return std::to_string(pages[block]);
    };
}

// The title has outer spaces and an entity so that trimming and decoding both show, and the
// creator is empty so that AUTHOR yields empty text instead of being skipped.
const FieldUpdateContext kContext{
    R"(<cp:coreProperties><dc:title> A &amp; B </dc:title><dc:creator/><cp:lastModifiedBy>Ann</cp:lastModifiedBy></cp:coreProperties>)",
    {2026, 3, 5, 14, 7, 0}};

// By default there is neither a page provider nor a context, so only fields that depend on the
// document text alone can change. The edits are applied to the very text they were computed from,
// as their offsets require.
std::string updated(std::string_view xml, const PageNumberProvider& pages = {},
                    const std::optional<FieldUpdateContext>& context = std::nullopt) {
    return apply_text_edits(xml, update_fields_in_xml(xml, pages, context));
}

using Results = std::vector<std::string>;

TEST(FieldUpdate, Sequences) {
    // Labels ignore case, so the four Figure fields share a counter: 1, 2, then the locked one,
    // which keeps its 9 but counts as 3, then 4. For Table, \r 5 sets 5, the next gives 6, \c
    // repeats 6, and \r x is not a number and simply counts on to 7. The \h field shows nothing
    // but takes 8, so the last is 9, written IX.
    const std::string xml =
        document(paragraph(complex_field(R"(SEQ Figure \* ARABIC)", "9") + complex_field("SEQ Figure", "9")) +
                 paragraph(fld_char("begin", R"( w:fldLock="1")") + instr("SEQ Figure") + fld_char("separate") +
                           text_run("9") + fld_char("end") + complex_field("SEQ figure", "9")) +
                 paragraph(complex_field(R"(SEQ Table \r 5)", "") + complex_field("SEQ Table", "") +
                           complex_field(R"(SEQ Table \c)", "") + complex_field(R"(SEQ Table \r x)", "") +
                           complex_field(R"(SEQ Table \h)", "") + complex_field(R"(SEQ Table \* ROMAN)", "")) +
                 // The largest counter stays bounded in text and does not wrap round to 0.
                 paragraph(complex_field(R"(SEQ Big \r 4294967295 \* ALPHABETIC)", "") + complex_field("SEQ Big", "")));
    const std::string once = updated(xml);
    EXPECT_EQ(results(once), (Results{"1", "2", "9", "4", "5", "6", "6", "7", "", "IX", "4294967295", "4294967295"}));
    // The locked field still shows 9 where its count is 3, and even so causes no edit.
    EXPECT_TRUE(update_fields_in_xml(once, {}, std::nullopt, {}).empty());

    // The caption pane renumbers one label only.
    const std::string tables =
        apply_text_edits(xml, update_fields_in_xml(xml, {}, std::nullopt, is_seq_of_label("table")));
    // Figure and Big keep their old results, while Table gets the same numbers as in a full
    // update, because its counter does not depend on the other labels.
    EXPECT_EQ(results(tables), (Results{"9", "9", "9", "9", "5", "6", "6", "7", "", "IX", "", ""}));
}

TEST(FieldUpdate, ReferencesPagesDatesAndProperties) {
    const std::string mark = R"(<w:bookmarkStart w:id="7" w:name="MyMark"/>)";
    // The bookmark runs over blocks 1 and 2. The first field lies before it and the fields of
    // block 3 after it, so \p gives "below" in one place and "above" in the other.
    const std::string xml =
        document(paragraph(complex_field(R"(REF MyMark \p)", "x")) + paragraph(mark + text_run("Alpha")) +
                 paragraph(text_run("Beta") + R"(<w:bookmarkEnd w:id="7"/>)") +
                 paragraph(complex_field(R"(REF mymark \h)", "x") + complex_field(R"(REF MyMark \p)", "x") +
                           complex_field(R"(REF MyMark \* Upper)", "x") + complex_field(R"(REF MyMark \w)", "x") +
                           complex_field("REF Missing", "x") + complex_field("PAGEREF Missing", "x") +
                           complex_field(R"(PAGEREF MyMark \h)", "x") + complex_field(R"(PAGE \* ROMAN)", "x")) +
                 paragraph(complex_field(R"(DATE \@ "d MMMM yyyy")", "x") + complex_field("DATE", "x") +
                           complex_field("TIME", "x") + complex_field("TITLE", "x") + complex_field("AUTHOR", "x") +
                           complex_field("LASTSAVEDBY", "x") + complex_field(R"(TITLE "New")", "x") +
                           complex_field("PAGE", "x")));
    // PAGEREF reports the page where the bookmark starts, block 1 on page 2, not the page where it
    // ends. The x results belong to fields left alone: REF with \w, TITLE with an argument, and
    // the last PAGE, which is in block 4 while pages are known only for blocks 0 to 3.
    const Results expected{"below",
                           "Alpha Beta",
                           "above",
                           "ALPHA BETA",
                           "x",
                           std::string(kReferenceNotFound),
                           std::string(kBookmarkNotDefined),
                           "2",
                           "IV",
                           "5 March 2026",
                           "05/03/2026",
                           "2:07 pm",
                           "A & B",
                           "",
                           "Ann",
                           "x",
                           "x"};
    const std::string once = updated(xml, pages_of({1, 2, 3, 4}), kContext);
    EXPECT_EQ(results(once), expected);
    EXPECT_TRUE(update_fields_in_xml(once, pages_of({1, 2, 3, 4}), kContext, {}).empty());

    // Without pages or a context those fields stay as they were.
    const Results bare = results(updated(xml));
    // The last ten of the seventeen results, from PAGEREF MyMark on, need a page or the context.
    // The first seven are not compared here.
    EXPECT_EQ(Results(bare.begin() + 7, bare.end()), Results(10, "x"));
}

TEST(FieldUpdate, EditShapes) {
    const std::string bold = "<w:rPr><w:b/></w:rPr>";
    const std::string kept = R"(<w:bookmarkStart w:id="1" w:name="Fig1"/>)";
    const std::string xml = document(paragraph(
        // No separate character: one is added with the begin run's properties.
        run(bold + R"(<w:fldChar w:fldCharType="begin"/>)") + instr("SEQ A") + fld_char("end") +
        // An empty w:fldSimple is opened.
        R"(<w:fldSimple w:instr="SEQ B" />)" +
        // The result keeps the properties of its first text run and the markers inside it.
        fld_char("begin") + instr("SEQ C") + fld_char("separate") + kept + run(bold + "<w:t>9</w:t>") +
        R"(<w:commentRangeStart w:id="3"/><w:bookmarkEnd w:id="1"/><w:commentRangeEnd w:id="3"/>)" +
        run(R"(<w:commentReference w:id="3"/>)") + fld_char("end") +
        // A field holding another is never rewritten; the inner one is.
        fld_char("begin") + instr("SEQ D") + fld_char("separate") + complex_field("SEQ E", "7") + fld_char("end")));
    const std::string once = updated(xml);
    // Field D reads 1 because its result span holds field E, whose result went from 7 to 1. Its
    // own count would be 1 as well, so this line cannot show that D was left alone; the next check
    // does.
    EXPECT_EQ(results(once), (Results{"1", "1", "1", "1", "1"}));
    // The begin character of the inner field still follows D's separate directly, so no plain
    // result run has replaced the nested field.
    EXPECT_NE(once.find(instr("SEQ D") + fld_char("separate") + fld_char("begin")), std::string::npos);
    // The added separate run and the new result run both take the bold of the begin run, there
    // being no old result to take it from.
    EXPECT_NE(once.find(run(bold + R"(<w:fldChar w:fldCharType="separate"/>)") + run(bold + "<w:t>1</w:t>")),
              std::string::npos)
        << once;
    // The slash of the empty element and the space before it are gone, so the element can now hold
    // a run and an end tag.
    EXPECT_NE(once.find(R"(<w:fldSimple w:instr="SEQ B">)"), std::string::npos);
    // The start markers stand before the new run and the end markers after it, even though the
    // comment range started after the old text. The run with the comment reference stays behind
    // the result.
    EXPECT_NE(once.find(kept + R"(<w:commentRangeStart w:id="3"/>)" + run(bold + "<w:t>1</w:t>") +
                        R"(<w:bookmarkEnd w:id="1"/><w:commentRangeEnd w:id="3"/>)" +
                        run(R"(<w:commentReference w:id="3"/>)") + fld_char("end")),
              std::string::npos)
        << once;
    // The edits work on bytes, so the text is parsed once more to show that it is still a readable
    // body.
    EXPECT_TRUE(Body::parse(once));
    EXPECT_TRUE(update_fields_in_xml(once, {}, std::nullopt, {}).empty());
}

TEST(FieldUpdate, ApplyTextEdits) {
    struct Case {
        std::vector<TextEdit> edits;
        std::string_view expected;
    };
    // In the first row the later edit, 1 to 3, is applied first and gives ayd; the edit from 0 to
    // 2 overlaps it and is dropped. Of two insertions at one place, the second in the list ends up
    // in front. The edits need not come sorted, and a dropped edit does not stop the remaining
    // ones.
    const Case cases[] = {
        {{{0, 2, "x"}, {1, 3, "y"}}, "ayd"},
        {{{1, 1, "A"}, {1, 1, "B"}}, "aBAbcd"},
        {{{3, 4, "D"}, {0, 1, "A"}}, "AbcD"},
        {{{3, 1, "x"}, {2, 9, "y"}, {9, 9, "z"}, {0, 0, "<"}}, "<abcd"},  // inverted or outside the text
    };
    for (const Case& c : cases) EXPECT_EQ(apply_text_edits("abcd", c.edits), c.expected) << c.expected;
}

TEST(FieldUpdate, ComplexFieldXml) {
    // The instruction comes with its own outer spaces, and the output still has just one on either
    // side, so padding does not add up.
    const std::string xml = complex_field_xml(R"( PAGEREF _Ref1 \h )", "3", "", true);
    EXPECT_EQ(xml, R"(<w:r><w:fldChar w:fldCharType="begin" w:dirty="true"/></w:r>)"
                   R"(<w:r><w:instrText xml:space="preserve"> PAGEREF _Ref1 \h </w:instrText></w:r>)"
                   R"(<w:r><w:fldChar w:fldCharType="separate"/></w:r>)" +
                       text_run_xml("3", "") + R"(<w:r><w:fldChar w:fldCharType="end"/></w:r>)");
    // With an empty result there is no result run. The < is escaped for the markup, while the
    // quotes may stay as they are in element text.
    const std::string escaped = complex_field_xml(R"(REF "a<b")", "", "<w:rPr><w:i/></w:rPr>", false);
    EXPECT_NE(escaped.find(R"(> REF "a&lt;b" <)"), std::string::npos);
    // Reading the written field back gives the instruction as it was passed in, so writer and
    // parser agree on escaping and padding.
    const auto fields = parse_fields(document(paragraph(escaped)));
    ASSERT_EQ(fields.size(), 1U);
    EXPECT_EQ(fields[0].instruction, R"(REF "a<b")");
}

// Markup written by other programs that does not pair up, garbage offsets and deep
// nesting: nothing crashes, those fields stay as written, the rest is updated.
TEST(FieldUpdate, MalformedMarkupIsLeftAlone) {
    const std::string good = paragraph(complex_field("SEQ Good", "9"));
    std::string deep;
    // A thousand fields are opened inside one another before any is closed, so the parser needs to
    // cope with that depth. Only the innermost gets a separate character and a result.
    for (int i = 0; i < 1000; ++i) deep += fld_char("begin") + instr("GOTOBUTTON Deep");
    deep += fld_char("separate") + text_run("d");
    for (int i = 0; i < 1000; ++i) deep += fld_char("end");
    const std::string cases[] = {
        run(R"(<w:fldChar w:fldCharType="begin"/>)") + instr("PAGE") +
            run(R"(<w:fldChar w:fldCharType="separate"/><w:t>1</w:t><w:fldChar w:fldCharType="end"/>)"),
        fld_char("begin") + instr("SEQ X") + fld_char("separate") + text_run("9"),
        fld_char("end") + fld_char("separate") + text_run("9"),
        R"(<w:fldSimple w:instr="SEQ X"><w:r><w:t>9</w:t></w:r>)",
        R"(<w:fldChar w:fldCharType="begin"/>)" + instr("PAGE") + fld_char("end"),
        // A result that is not whole elements: a separate in one paragraph, the end in a cell.
        fld_char("begin") + instr("SEQ X") + fld_char("separate") + "</w:p><w:tbl><w:tr><w:tc><w:p>" + fld_char("end") +
            "</w:p></w:tc></w:tr></w:tbl><w:p>",
        deep,
    };
    for (const std::string& bad : cases) {
        const std::string xml = document(paragraph(bad) + good);
        // Pages are known for both blocks, so a PAGE field in the bad markup is not left alone
        // merely for want of a page.
        const std::string once = updated(xml, pages_of({1, 1}));
        const std::size_t good_at = xml.find(good);
        // Everything before the good paragraph, the bad markup included, must be byte for byte the
        // same. An edit there would also shift the text that follows and show up in this
        // comparison.
        EXPECT_EQ(once.substr(0, good_at), xml.substr(0, good_at)) << bad;
        // The good field comes last in field order whatever the bad markup yields, and its label
        // is used nowhere else, so its count is 1.
        EXPECT_EQ(results(once).back(), "1") << bad;
    }

    const auto nested = parse_fields(document(paragraph(deep)));
    ASSERT_EQ(nested.size(), 1000U);
    // Depth counts from 0, so the innermost of a thousand fields is at 999.
    EXPECT_EQ(nested.back().depth, 999U);
    EXPECT_TRUE(nested.front().has_nested);

    // Field records whose offsets do not fit the text give no edit.
    const std::string xml = document(good);
    Field field = parse_fields(xml).at(0);
    // One span is inverted, the other ends a single byte past the text. Both have to be turned
    // down before any slice is taken.
    for (const auto& [start, end] : {std::pair<std::size_t, std::size_t>{50, 10}, {0, xml.size() + 1}}) {
        Field bad = field;
        bad.result = ByteSpan{start, end};
        EXPECT_FALSE(field_result_edit(xml, bad, "<w:r/>"));
        EXPECT_EQ(result_run_properties(xml, bad), "");
    }
    // Here the result span is sound and only the field's end lies outside the text, which is
    // enough to refuse the edit.
    field.end = xml.size() + 5;
    EXPECT_FALSE(field_result_edit(xml, field, "<w:r/>"));
}

}  // namespace
}  // namespace docx
