/*
 * Covers the text side of fields: splitting an instruction into keyword, arguments and switches,
 * quoting an argument so that it reads back, comparing two values, and choosing SEQ fields by
 * label. The parser is the common ground, since the quoting and label tests run their input
 * through it. No document markup is needed, as instructions are plain text by this point.
 */
#include "docx/fields/field_instructions.hpp"

#include "docx/fields/field_discovery.hpp"

#include <gtest/gtest.h>

namespace docx {
namespace {

using Switches = std::vector<FieldSwitch>;
using Args = std::vector<std::string>;

TEST(FieldInstructions, Parses) {
    struct Case {
        std::string_view text;
        FieldInstruction expected;
    };
    // The keyword is uppercased, even when quoted, and ß becomes SS. A switch takes the next word
    // as its value unless that is a switch itself; quoting makes \h a value, and a lone backslash
    // is an ordinary word. In the row with \s 1 y, the 1 is the value and y is dropped. Inside
    // quotes a backslash escapes a quote or another backslash and otherwise stays, so "a\b" and
    // "a\\b" read the same. A missing closing quote ends at the end of the text.
    const Case cases[] = {
        {"", {}},
        {" \t\u3000 ", {}},
        {R"(SEQ Figure \* ARABIC \s 1)", {"SEQ", {"Figure"}, Switches{{"\\*", "ARABIC"}, {"\\s", "1"}}}},
        {R"(TOC \o "1-3" \h \z \u)", {"TOC", {}, Switches{{"\\o", "1-3"}, {"\\h", ""}, {"\\z", ""}, {"\\u", ""}}}},
        {R"(XE "main:sub" \t "See \"other\"")", {"XE", {"main:sub"}, Switches{{"\\t", "See \"other\""}}}},
        {R"("my field" x)", {"MY FIELD", {"x"}, {}}},
        {"stra\u00DFe", {"STRASSE", {}, {}}},
        {R"(REF "a\\b" \h)", {"REF", {"a\\b"}, Switches{{"\\h", ""}}}},
        {R"(REF "a\b")", {"REF", {"a\\b"}, {}}},
        {R"(REF "a\"b")", {"REF", {"a\"b"}, {}}},
        {R"(SEQ "Figure)", {"SEQ", {"Figure"}, {}}},
        {R"(SEQ "A""B")", {"SEQ", {"A", "B"}, {}}},
        {R"(SEQ x \H)", {"SEQ", {"x"}, Switches{{"\\h", ""}}}},
        {R"(SEQ x \* Upper \* MERGEFORMAT)", {"SEQ", {"x"}, Switches{{"\\*", "Upper"}, {"\\*", "MERGEFORMAT"}}}},
        {R"(SEQ x \s 1 y)", {"SEQ", {"x"}, Switches{{"\\s", "1"}}}},
        {R"(SEQ a \h b)", {"SEQ", {"a"}, Switches{{"\\h", "b"}}}},
        {R"(SEQ x \r "\h")", {"SEQ", {"x"}, Switches{{"\\r", "\\h"}}}},
        {R"(SEQ x \*ARABIC \ "\*")", {"SEQ", {"x"}, Switches{{"\\*ARABIC", "\\"}}}},
        {R"(PAGE \* roman)", {"PAGE", {}, Switches{{"\\*", "roman"}}}},
    };
    for (const Case& c : cases) EXPECT_EQ(parse_field_instruction(c.text), c.expected) << c.text;
}

TEST(FieldInstructions, QuotedArgumentReadsBack) {
    EXPECT_EQ(quote_field_argument(R"(C:\x "y")"), R"("C:\\x \"y\"")");
    for (std::string_view text : {"", "plain", R"(a \* Upper)", R"(end\)", R"("\"\\)"}) {
        const auto parsed = parse_field_instruction("REF " + quote_field_argument(text) + R"( \h)");
        ASSERT_EQ(parsed.args.size(), 1U) << text;
        EXPECT_EQ(parsed.args[0], text);
        EXPECT_EQ(parsed.switches, (Switches{{"\\h", ""}})) << text;
    }
}

TEST(FieldInstructions, ComparesValues) {
    using enum FieldComparison;
    struct Case {
        FieldComparison op;
        std::string_view a, b;
        bool expected;
    };
    // Two values that both read as numbers are compared as numbers, so 9 is less than 10 and 1.0
    // equals 1, and $1,200 counts as 1200. Otherwise they are compared as text without regard to
    // case; a lone $ is not a number and so does not equal 0.
    const Case cases[] = {
        {Less, " 9 ", "10", true},
        {Equal, "ABC", "abc", true},
        {Less, "$1,200", "1300", true},
        {Greater, "b", "A", true},
        {NotEqual, "1.0", "1", false},
        {LessOrEqual, "abc", "abcd", true},
        {GreaterOrEqual, "9", "10", false},
        {Equal, "$", "0", false},
        {Equal, "\u00C9T\u00C9", "\u00E9t\u00E9", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(compare_field_values(c.op, c.a, c.b), c.expected)
            << static_cast<int>(c.op) << " " << c.a << " " << c.b;
}

TEST(FieldInstructions, SeqLabelFilter) {
    // A default field is enough here, as the answers differ only by the instruction passed with
    // it.
    const Field field;
    const FieldFilter figure = is_seq_of_label("figure");
    EXPECT_TRUE(figure(field, parse_field_instruction(R"(SEQ Figure \* ARABIC)")));
    EXPECT_FALSE(figure(field, parse_field_instruction("SEQ")));
    EXPECT_FALSE(figure(field, parse_field_instruction("REF Figure")));
    // The label has to be given in lower case: the field's argument is folded before the
    // comparison, the label is not, so "Figure" matches nothing.
    EXPECT_FALSE(is_seq_of_label("Figure")(field, parse_field_instruction("SEQ Figure")));
}

}  // namespace
}  // namespace docx
