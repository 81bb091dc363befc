/*
 * Pins down the exact XML of a generated field block and the edit that puts such a block in place
 * of a field already in a document. The writing test compares whole strings from field_block_xml.
 * The replacement tests go through rebuild, which parses a document, takes its first field and
 * asks insert_generated_block for one text edit, whose range and text are then checked. Applying
 * that edit and rebuilding again must give the same text, so updating a block repeatedly does not
 * make it drift.
 */
#include "docx/references/field_blocks.hpp"

#include "docx/fields/tests/field_test_support.hpp"

#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

namespace docx {
namespace {

using namespace test;

const std::string kEnd = fld_char("end");
// Gives everything that stands before a field's result. The instruction is pasted in as it is, so
// a test has to pass it already escaped, as in "INDEX &amp; more".
std::string begin_markup(std::string_view instruction, bool dirty = false) {
    return fld_char("begin", dirty ? R"( w:dirty="true")" : "") + R"(<w:r><w:instrText xml:space="preserve"> )" +
           std::string(instruction) + " </w:instrText></w:r>" + fld_char("separate");
}
const std::string kSectPr = R"(<w:pPr><w:sectPr><w:cols w:num="2"/></w:sectPr></w:pPr>)";
const FieldBlockParagraph kFallback{"", text_run("No entries")};
const std::vector<FieldBlockParagraph> kEntries = {{R"(<w:pPr><w:pStyle w:val="Index1"/></w:pPr>)", text_run("a")},
                                                   {"", text_run("b")}};

TEST(FieldBlocks, WritesABlock) {
    // The instruction comes out trimmed and escaped, and the dirty flag lands on the begin marker.
    // The field opens in the first entry's paragraph, behind its properties, and closes in the
    // last entry's.
    EXPECT_EQ(field_block_xml("  INDEX & more ", kEntries, kFallback, true, {}),
              R"(<w:p><w:pPr><w:pStyle w:val="Index1"/></w:pPr>)" + begin_markup("INDEX &amp; more", true) +
                  text_run("a") + "</w:p><w:p>" + text_run("b") + kEnd + "</w:p>");
    // With no entries the fallback is the result. The closing true gives the end marker a second
    // paragraph, and the section break moves there with it.
    const FieldBlockContext own{"", "", R"(<w:sectPr/>)", true};
    EXPECT_EQ(field_block_xml("INDEX", {}, kFallback, false, own),
              "<w:p>" + begin_markup("INDEX") + text_run("No entries") + "</w:p><w:p><w:pPr><w:sectPr/></w:pPr>" +
                  kEnd + "</w:p>");
    // One entry is both first and last, so its paragraph takes it all: the section break merged
    // into the properties after the style, "L" before the field and "T" after it.
    const FieldBlockContext inline_end{"<w:r><w:t>L</w:t></w:r>", "<w:r><w:t>T</w:t></w:r>", R"(<w:sectPr/>)", false};
    EXPECT_EQ(field_block_xml("INDEX", std::span(kEntries).first(1), kFallback, false, inline_end),
              R"(<w:p><w:pPr><w:pStyle w:val="Index1"/><w:sectPr/></w:pPr><w:r><w:t>L</w:t></w:r>)" +
                  begin_markup("INDEX") + text_run("a") + kEnd + "<w:r><w:t>T</w:t></w:r></w:p>");
}

std::optional<TextEdit> rebuild(const std::string& xml) {
    const std::vector<Field> fields = parse_fields(xml);
    // A document without fields must fail the test here, since the nullopt returned below would
    // otherwise pass for a refusal.
    EXPECT_FALSE(fields.empty());
    if (fields.empty()) return std::nullopt;
    return insert_generated_block(xml, fields.front(), kEntries, kFallback, false);
}

TEST(FieldBlocks, ReplacesAFieldKeepingWhatSurroundsIt) {
    const std::string open = paragraph(text_run("Before ") + begin_markup(R"(INDEX \c "2")") + text_run("old1"));
    const std::string kept = paragraph(text_run("kept"));
    struct Case {
        std::string last;  // the paragraph holding the end marker
        std::string expected_last;  // what the block ends with
    };
    const std::vector<Case> cases = {
        // The end alone in its paragraph keeps a paragraph of its own, with the section break.
        {"<w:p>" + kSectPr + kEnd + text_run(" after") + "</w:p>",
         "<w:p>" + text_run("b") + "</w:p><w:p>" + kSectPr + kEnd + text_run(" after") + "</w:p>"},
        // Entry text before the end puts the end after the last entry.
        {"<w:p>" + kSectPr + text_run("old2") + kEnd + "</w:p>", "<w:p>" + kSectPr + text_run("b") + kEnd + "</w:p>"},
    };
    for (const Case& c : cases) {
        const std::string xml = document(kept + open + paragraph(text_run("old")) + c.last + kept);
        const auto edit = rebuild(xml);
        ASSERT_TRUE(edit) << c.last;
        // The edit covers whole paragraphs, from the one that opens the field through the one that
        // closes it. The kept paragraph occurs twice, hence rfind for the second. "Before " and "
        // after" lie inside that range, so the new text has to repeat them.
        EXPECT_EQ(edit->start, xml.find(open));
        EXPECT_EQ(edit->end, xml.rfind(kept));
        EXPECT_EQ(edit->text, R"(<w:p><w:pPr><w:pStyle w:val="Index1"/></w:pPr>)" + text_run("Before ") +
                                  begin_markup(R"(INDEX \c "2")") + text_run("a") + "</w:p>" + c.expected_last);
        const std::string applied = apply_text_edits(xml, {*edit});
        EXPECT_TRUE(Body::parse(applied)) << applied;
        // Rebuilding the new block keeps its shape.
        const auto again = rebuild(applied);
        ASSERT_TRUE(again);
        EXPECT_EQ(again->text, edit->text);
    }
}

TEST(FieldBlocks, RefusesWhatItCannotReplaceWhole) {
    const std::string start = paragraph(begin_markup("INDEX") + text_run("x"));
    const std::string finish = paragraph(text_run("y") + kEnd);
    // Each body holds a field that parses but is left alone: one with a table between its ends,
    // one with a content control in its result, one with a text box in its result, a locked one
    // and a simple one.
    const std::vector<std::string> bodies = {
        start + "<w:tbl><w:tr><w:tc>" + paragraph(text_run("c")) + "</w:tc></w:tr></w:tbl>" + finish,
        paragraph(begin_markup("INDEX") + "<w:sdt><w:sdtContent>" + text_run("c") + "</w:sdtContent></w:sdt>" +
                  text_run("y") + kEnd),
        paragraph(begin_markup("INDEX") + R"(<w:r><w:pict><v:shape><v:textbox><w:txbxContent>)" +
                  paragraph(text_run("t")) + "</w:txbxContent></v:textbox></v:shape></w:pict></w:r>" + kEnd),
        paragraph(fld_char("begin", R"( w:fldLock="true")") + instr("INDEX") + fld_char("separate") + kEnd),
        paragraph(R"(<w:fldSimple w:instr="INDEX"><w:r><w:t>x</w:t></w:r></w:fldSimple>)"),
    };
    for (const std::string& body : bodies) EXPECT_EQ(rebuild(document(body)), std::nullopt) << body;
}

}  // namespace
}  // namespace docx
