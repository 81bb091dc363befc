/*
 * Checks the listing, writing and deleting of bookmarks, the reading of text between two places,
 * and the insertion of REF and PAGEREF fields that point at a bookmark. The start and end markers
 * are built by separate helpers so that a test can leave one without its partner or put them in
 * different paragraphs. Results are read from the serialized body, or from a body parsed again
 * from it, so the tests cover what would be saved.
 */
#include "docx/references/bookmarks.hpp"

#include "docx/fields/field_discovery.hpp"
#include "docx/fields/field_instructions.hpp"
#include "docx/fields/tests/field_test_support.hpp"
#include "docx/references/tests/references_test_support.hpp"
#include "docx/xml/fragments.hpp"

#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

namespace docx {
namespace {

using namespace test;

// The name and id are written as given, so a caller passes them already escaped, such as R&amp;D.
std::string start(std::string_view id, std::string_view name) {
    return R"(<w:bookmarkStart w:id=")" + std::string(id) + R"(" w:name=")" + std::string(name) + R"("/>)";
}
std::string end(std::string_view id) { return R"(<w:bookmarkEnd w:id=")" + std::string(id) + R"("/>)"; }

TEST(Bookmarks, ListsStartMarkersWithNameAndId) {
    // Markers without a name or without an id are left out, as is an element whose name is merely
    // longer. The name is unescaped but the id stays as written, a name may occur twice, a marker
    // inside a table is found, and the last one counts although its tag is never closed.
    const std::string xml = start("1", "A") + R"(<w:bookmarkStart w:name="NoId"/><w:bookmarkStart w:id="3"/>)" +
                            R"(<w:bookmarkStartX w:id="4" w:name="Longer"/>)" + start("&#53;", "R&amp;D") +
                            "<w:tbl><w:tr><w:tc><w:p>" + start("6", "A") + "</w:p></w:tc></w:tr></w:tbl>" +
                            "<w:bookmarkStart w:id=\"7\" w:name=\"Open\"";
    const std::vector<Bookmark> expected = {{"A", "1"}, {"R&D", "&#53;"}, {"A", "6"}, {"Open", "7"}};
    EXPECT_EQ(list_bookmarks(xml), expected);
    EXPECT_TRUE(list_bookmarks("").empty());
}

TEST(Bookmarks, StartMarkerEscapesTheName) {
    EXPECT_EQ(bookmark_start_xml(7, R"(a"b&<c)"), R"(<w:bookmarkStart w:id="7" w:name="a&quot;b&amp;&lt;c"/>)");
    // Reading the marker back must give the original name, so escaping and unescaping have to
    // agree.
    EXPECT_EQ(list_bookmarks(bookmark_start_xml(7, R"(a"b&<c)")), (std::vector<Bookmark>{{R"(a"b&<c)", "7"}}));
}

TEST(Bookmarks, DeleteRemovesTheFirstMatchOnly) {
    Document doc = document_with_body(paragraph(start("1", "MyMark") + text_run("one") + end("1") + end("9")) +
                                      paragraph(start("2", "MyMark") + text_run("two") + end("2")));
    EXPECT_FALSE(delete_bookmark(doc, "Other"));
    // The name matches without regard to case. Only the first bookmark goes, together with the end
    // marker of its id 1; the stray end 9 and the second bookmark of the same name stay.
    ASSERT_TRUE(delete_bookmark(doc, "MYMARK"));
    const std::string xml = doc.body.to_xml();
    EXPECT_EQ(list_bookmarks(xml), (std::vector<Bookmark>{{"MyMark", "2"}}));
    EXPECT_EQ(xml.find(end("1")), std::string::npos);
    EXPECT_NE(xml.find(end("9")), std::string::npos);
    EXPECT_NE(xml.find(end("2")), std::string::npos);
    EXPECT_EQ(runs_of(doc.body, 0), "|one|{}|");
}

TEST(Bookmarks, TextBetweenPlaces) {
    const Body body = body_of(paragraph(text_run("abcdef")) + paragraph(text_run("gh")) + paragraph(text_run("ijklé")));
    struct Case {
        Pos a;
        Pos b;
        std::string expected;
    };
    // Each place is a block and a character offset. The second case swaps the places and expects
    // the same text. Offset 99 is cut to the end of its block, as is 5 in "gh", which leaves only
    // the line break before the next paragraph. Block 9 reads to the end of the body, and two
    // places past it give nothing. Offsets 4 to 5 pick out é, one character though two bytes in
    // UTF-8.
    const std::vector<Case> cases = {
        {{2, 3}, {0, 1}, "bcdef\ngh\nijk"},    {{0, 1}, {2, 3}, "bcdef\ngh\nijk"},
        {{0, 1}, {2, 99}, "bcdef\ngh\nijklé"}, {{2, 4}, {2, 5}, "é"},
        {{1, 5}, {9, 0}, "\nijklé"},           {{3, 0}, {4, 0}, ""},
    };
    for (const Case& c : cases) EXPECT_EQ(blocks_text_between(body.blocks, c.a, c.b), c.expected) << c.expected;
    EXPECT_EQ(blocks_text_between({}, {0, 0}, {0, 1}), "");
}

struct InsertedField {
    std::string instruction;
    std::string result_xml;
    bool dirty = false;
};

// The one field of paragraph 0 after an insertion, as the saved text holds it.
InsertedField field_in(const Document& doc) {
    // The field offsets index this very string, so it is serialized once and used for all the cuts
    // below.
    const std::string xml = doc.body.to_xml();
    const std::vector<Field> fields = parse_fields(xml);
    EXPECT_EQ(fields.size(), 1u);
    // EXPECT_EQ does not stop the function, so the empty case must leave before front() is called.
    if (fields.empty()) return {};
    const Field& f = fields.front();
    const std::string text = xml.substr(f.start, f.end - f.start);
    return {f.instruction, f.result ? xml.substr(f.result->start, f.result->end - f.result->start) : "",
            text.find(R"(w:dirty="true")") != std::string::npos};
}

TEST(Bookmarks, CrossReferences) {
    // "Ref: " is 5 characters long, so inserting at offset 5 puts the field at the end of
    // paragraph 0. The bookmark Span runs from "Alpha" to "Beta" across two paragraphs, and Open
    // has no end marker.
    const std::string body =
        paragraph(text_run("Ref: ")) + paragraph(text_run("x ") + start("0", "Span") + text_run("Alpha")) +
        paragraph(text_run("Beta") + end("0") + text_run(" y")) + paragraph(start("1", "Open") + text_run("no end"));
    struct Case {
        std::string name;
        bool page = false;
        std::optional<std::string> page_text;
        std::string instruction;
        std::string result_text;
        bool dirty = false;
    };
    // A page reference without a known page is marked dirty and left empty; given "4", it shows
    // that and is not dirty. A text reference is never dirty here, even when the open bookmark
    // yields no text.
    const std::vector<Case> cases = {
        {"Span", false, std::nullopt, R"(REF Span \h)", "Alpha\nBeta", false},
        {"Open", false, std::nullopt, R"(REF Open \h)", "", false},
        {"Span", true, std::nullopt, R"(PAGEREF Span \h)", "", true},
        {"Span", true, "4", R"(PAGEREF Span \h)", "4", false},
    };
    for (const Case& c : cases) {
        Document doc = document_with_body(body);
        const auto range = insert_cross_reference(doc, 0, 5, c.name, c.page, c.page_text);
        ASSERT_TRUE(range) << c.instruction;
        EXPECT_EQ(range->first, 5u);
        const InsertedField field = field_in(doc);
        EXPECT_EQ(field.instruction, c.instruction);
        EXPECT_EQ(field.dirty, c.dirty) << c.instruction;
        const Body again = reparsed(doc.body);
        EXPECT_EQ(blocks_text_between(again.blocks, {0, 5}, {0, 99}), c.result_text) << c.instruction;
    }
    Document doc = document_with_body(body);
    const std::string before = doc.body.to_xml();
    // The name must match in case here, unlike when deleting. An unknown name and a missing block
    // both return nothing and leave the body as it was.
    EXPECT_EQ(insert_cross_reference(doc, 0, 0, "span", false, std::nullopt), std::nullopt);
    EXPECT_EQ(insert_cross_reference(doc, 9, 0, "Span", false, std::nullopt), std::nullopt);
    EXPECT_EQ(doc.body.to_xml(), before);
}

TEST(Bookmarks, CrossReferenceQuotesANameThatWouldReadAsSwitches) {
    // Written without quotes, the part after the space would be parsed as a \* switch. Parsing the
    // instruction again must give the whole name as one argument and \h as the only switch.
    const std::string name = R"(a \* Upper)";
    Document doc = document_with_body(paragraph(start("0", name) + text_run("t") + end("0")));
    ASSERT_TRUE(insert_cross_reference(doc, 0, 0, name, false, std::nullopt));
    const FieldInstruction parsed = parse_field_instruction(field_in(doc).instruction);
    EXPECT_EQ(parsed.name, "REF");
    EXPECT_EQ(parsed.args, std::vector<std::string>{name});
    ASSERT_EQ(parsed.switches.size(), 1u);
    EXPECT_EQ(parsed.switches[0].name, "\\h");
}

}  // namespace
}  // namespace docx
