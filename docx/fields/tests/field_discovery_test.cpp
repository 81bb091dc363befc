/*
 * Pins down how field markup is read: small documents are built as strings from the shared markup
 * helpers, parsed with parse_fields, and the returned records compared with offsets searched out
 * in the same string. Spans are byte offsets, so a record is only meaningful beside the exact text
 * it came from. The tests go from one complex field through nesting, lock flags and w:fldSimple to
 * markup that does not pair up, and end with the readers that work on parsed body blocks.
 */
#include "docx/fields/field_discovery.hpp"

#include "docx/body/block_text.hpp"
#include "docx/fields/tests/field_test_support.hpp"

#include <gtest/gtest.h>

namespace docx {
namespace {

using namespace test;

// Takes the span as half open, so `end` is the first byte after it. substr throws when `start`
// lies beyond the text, which fails the test.
std::string_view slice(std::string_view text, ByteSpan span) { return text.substr(span.start, span.end - span.start); }

TEST(FieldDiscovery, ComplexFieldSpans) {
    // The plain paragraph ahead of the field makes its block index 1, so a parser that left the
    // block at 0 would be noticed.
    const std::string text = document(paragraph(text_run("x")) + paragraph(complex_field(" PAGE ", "3")));
    const auto fields = parse_fields(text);
    ASSERT_EQ(fields.size(), 1U);
    const Field& f = fields[0];
    EXPECT_EQ(f.instruction, "PAGE");
    ASSERT_TRUE(f.result);
    EXPECT_EQ(slice(text, *f.result), text_run("3"));
    // The field's bounds are those of the whole runs around the begin and end characters, from the
    // opening w:r to the closing one, not of the w:fldChar elements inside.
    EXPECT_EQ(f.start, text.find(fld_char("begin")));
    EXPECT_EQ(f.end, text.find(fld_char("end")) + fld_char("end").size());
    // A new result would go directly before the run of the end character, which is also where the
    // present result stops.
    EXPECT_EQ(f.result_insert_at, text.find(fld_char("end")));
    EXPECT_EQ(std::tuple(f.depth, f.first_block, f.last_block, f.simple, f.locked),
              std::tuple(0U, 1U, 1U, false, false));

    // With no separate character there is no result span at all, which differs from an empty one,
    // yet the insertion point is still given.
    const std::string no_separate = document(paragraph(fld_char("begin") + instr("PAGE") + fld_char("end")));
    const auto bare = parse_fields(no_separate);
    ASSERT_EQ(bare.size(), 1U);
    EXPECT_FALSE(bare[0].result);
    EXPECT_EQ(bare[0].result_insert_at, no_separate.find(fld_char("end")));
}

TEST(FieldDiscovery, NestingInstructionsAndFlags) {
    const std::string inner = complex_field("MERGEFIELD Name", "x");
    // The outer instruction is split over three runs with a field between them. Its pieces are
    // joined, entities decoded and outer spaces trimmed, while the inner field's instruction and
    // result stay out of it, as does the instruction text after the separate character.
    const std::string text =
        document(paragraph(fld_char("begin", " w:fldLock=\"on\"") + instr(" IF ") + inner + instr("= \"A &amp; \"") +
                           instr("B\"") + fld_char("separate") + instr("not part") + text_run("r") + fld_char("end")) +
                 paragraph(fld_char("begin") + instr("REF a") + fld_char("separate")) +
                 paragraph(text_run("b") + fld_char("end")));
    const auto fields = parse_fields(text);
    // Fields come in the order of their begin characters, so the outer one precedes the field it
    // holds.
    ASSERT_EQ(fields.size(), 3U);
    EXPECT_EQ(fields[0].instruction, "IF = \"A & \"B\"");
    EXPECT_TRUE(fields[0].has_nested);
    EXPECT_TRUE(fields[0].locked);
    EXPECT_EQ(fields[0].depth, 0U);
    EXPECT_EQ(fields[1].instruction, "MERGEFIELD Name");
    EXPECT_EQ(fields[1].depth, 1U);
    // The REF field opens in the second paragraph and closes in the third, hence blocks 1 and 2.
    EXPECT_EQ(std::pair(fields[2].first_block, fields[2].last_block), std::pair(std::size_t{1}, std::size_t{2}));

    // The lock value is matched with regard to case: "true" locks the field, "True" does not.
    for (const auto& [lock, locked] : {std::pair("1", true), {"on", true}, {"true", true}, {"True", false}}) {
        const auto f = parse_fields(document(paragraph(fld_char("begin", std::string(" w:fldLock=\"") + lock + "\"") +
                                                       instr("PAGE") + fld_char("end"))));
        ASSERT_EQ(f.size(), 1U);
        EXPECT_EQ(f[0].locked, locked) << lock;
    }
}

TEST(FieldDiscovery, SimpleFields) {
    // A self-closing w:fldSimple has no result, and its span is the whole element. The instruction
    // comes from the attribute, with &quot; decoded and the outer spaces trimmed.
    const std::string text = document(paragraph(R"(<w:fldSimple w:instr=" DATE \@ &quot;d&quot; "/>)") +
                                      paragraph(R"(<w:fldSimple w:instr="TITLE">)" + text_run("T") + "</w:fldSimple>"));
    const auto fields = parse_fields(text);
    ASSERT_EQ(fields.size(), 2U);
    EXPECT_EQ(fields[0].instruction, R"(DATE \@ "d")");
    EXPECT_FALSE(fields[0].result);
    EXPECT_EQ(slice(text, {fields[0].start, fields[0].end}), R"(<w:fldSimple w:instr=" DATE \@ &quot;d&quot; "/>)");
    EXPECT_TRUE(fields[1].simple);
    EXPECT_EQ(slice(text, *fields[1].result), text_run("T"));
    EXPECT_EQ(fields[1].first_block, 1U);
    EXPECT_EQ(fields[1].last_block, 1U);
}

// Markup that does not pair up: the broken field is not reported, the good one is.
TEST(FieldDiscovery, MalformedMarkupGivesNoField) {
    const std::string good = paragraph(complex_field("PAGE", "1"));
    // In order: separate and end sharing a run, a whole field in one run, a missing end, an end
    // and separate without a begin, a begin outside a run, a separate outside a run, and unknown
    // character types.
    const std::string cases[] = {
        run(R"(<w:fldChar w:fldCharType="begin"/>)") + instr("PAGE") +
            run(R"(<w:fldChar w:fldCharType="separate"/><w:t>1</w:t><w:fldChar w:fldCharType="end"/>)"),
        run(R"(<w:fldChar w:fldCharType="begin"/><w:instrText>PAGE</w:instrText><w:fldChar w:fldCharType="end"/>)"),
        fld_char("begin") + instr("PAGE") + fld_char("separate"),
        fld_char("end") + fld_char("separate"),
        R"(<w:fldChar w:fldCharType="begin"/>)" + instr("PAGE") + fld_char("end"),
        fld_char("begin") + instr("PAGE") + R"(<w:fldChar w:fldCharType="separate"/>)" + fld_char("end"),
        fld_char("begin") + instr("PAGE") + fld_char("bogus") + fld_char("middle"),
    };
    for (const std::string& bad : cases) {
        // The bad markup comes first, so anything it leaves open is still pending when the good
        // field in block 1 is reached.
        const std::string text = document(paragraph(bad) + good);
        const auto fields = parse_fields(text);
        ASSERT_EQ(fields.size(), 1U) << bad;
        EXPECT_EQ(fields[0].instruction, "PAGE");
        EXPECT_EQ(fields[0].first_block, 1U) << bad;
    }
    // An unclosed w:fldSimple at the end of the text.
    const std::string text = document(good) + R"(<w:fldSimple w:instr="PAGE"><w:r>)";
    EXPECT_EQ(parse_fields(text).size(), 1U);
}

TEST(FieldDiscovery, BlockReaders) {
    // Three blocks: a paragraph whose field follows two characters, a table with a field in its
    // first cell, and a paragraph with a tab.
    const Body body = body_of(paragraph(text_run("ab") + fld_char("begin") + instr("PAGE") + fld_char("end")) +
                              "<w:tbl><w:tr><w:tc><w:p>" + complex_field("PAGE", "c1") +
                              "</w:p></w:tc><w:tc><w:p><w:r><w:t>c2</w:t></w:r></w:p></w:tc></w:tr></w:tbl>" +
                              paragraph(text_run("a") + run("<w:tab/>") + text_run("b")));
    // The one entry is block 0, offset 2, right after "ab"; the field inside the table is not
    // listed.
    EXPECT_EQ(field_starts(body.blocks), (std::vector<std::pair<std::size_t, std::size_t>>{{0, 2}}));
    // Cell texts are joined without a separator, and the instruction PAGE is not part of the text.
    EXPECT_EQ(block_text(*body.blocks[1]), "c1c2");
    EXPECT_EQ(block_text(*body.blocks[2]), "a\tb");
}

}  // namespace
}  // namespace docx
