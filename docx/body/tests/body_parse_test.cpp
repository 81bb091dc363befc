/*
 * Checks how a document text becomes a Body, and how its size is limited. The first tests go
 * through Body::parse and compare blocks, runs, source offsets, ids and errors with expected
 * values, or rebuild the source from the spans. The BodyPieces tests write the results of
 * parse_body_text and parse_body_in_pieces out with described_body and require the same text, or
 * the same error, from both. The ElementBudget tests fix what an element is charged in the place
 * where it stands, and check that a text is read at exactly its limit and refused one below it.
 */
#include "docx/body/body.hpp"
#include "docx/body/detail/body_builder.hpp"
#include "docx/body/detail/body_cuts.hpp"
#include "docx/body/element_budget.hpp"
#include "docx/body/table.hpp"

#include <algorithm>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <sstream>
#include <tuple>

namespace docx {
namespace {

// The head ends right behind the opening w:body tag, so kHead.size() is both the expected
// head_end() and the offset at which the content of a parsed_document begins.
constexpr std::string_view kHead =
    R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)"
    "\n"
    R"(<w:document xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main"><w:body>)";
constexpr std::string_view kTail = "</w:body></w:document>";

std::string parsed_document(std::string_view body) { return std::string(kHead) + std::string(body) + std::string(kTail); }

// A parse error is recorded as a test failure and an empty Body is returned, so the caller runs
// on. Tests that index blocks should therefore assert their count first.
Body parse_body_ok(std::string_view text) {
    auto body = Body::parse(text);
    EXPECT_TRUE(body) << (body ? "" : body.error());
    return body ? std::move(*body) : Body{};
}

// Binary mode keeps line ends as they are in the file, which the byte-for-byte comparison needs. A
// file that cannot be opened gives empty text, so callers have to check for that.
std::string read_body_file(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// Text is joined without marking where runs meet, so two paragraphs compare equal however their
// text is divided into runs. Objects are put in brackets with their full XML and must match
// exactly.
std::string all_text(const Paragraph& paragraph) {
    std::string text;
    for (const docx::Run& run : paragraph.runs) text += run.raw ? "[" + *run.raw + "]" : run.text;
    return text;
}

// Head, then each block's gap and element text, then the tail.
std::string rebuild(const Body& body) {
    // Each span is copied from its gap_start, not its start, so comments and blanks between blocks
    // come along. The result equals the source only if head, spans and tail meet without a hole or
    // an overlap.
    const std::string& source = body.source();
    std::string out = source.substr(0, body.head_end());
    for (const SourceSpan& span : body.spans()) out += source.substr(span.gap_start, span.end - span.gap_start);
    out += source.substr(body.tail_start());
    return out;
}

// For a block of the other kind this records a failure and returns a static empty paragraph, so
// the caller still gets a valid reference. An index past the end makes at() throw.
const Paragraph& paragraph_at(const Body& body, std::size_t i) {
    const Paragraph* paragraph = body.blocks.at(i)->paragraph();
    EXPECT_NE(paragraph, nullptr) << "block " << i << " is not a paragraph";
    static const Paragraph none;
    return paragraph ? *paragraph : none;
}

const ElementBlock& element_at(const Body& body, std::size_t i) {
    const ElementBlock* element = body.blocks.at(i)->element();
    EXPECT_NE(element, nullptr) << "block " << i << " is not an element block";
    static const ElementBlock none;
    return element ? *element : none;
}

TEST(BodyParse, FixturesRebuildByteForByteAndParagraphsRoundTrip) {
    for (const char* name : {"plain", "lists", "tables", "sections", "notes", "review", "fields", "pictures", "long"}) {
        SCOPED_TRACE(name);
        const std::string text = read_body_file(std::string(VORU_TEST_DATA) + "/" + name + ".document.xml");
        ASSERT_FALSE(text.empty());
        const Body body = parse_body_ok(text);
        ASSERT_FALSE(body.blocks.empty());
        EXPECT_EQ(rebuild(body), text);
        EXPECT_EQ(body.span_index.size(), body.blocks.size());
        ASSERT_TRUE(body.final_sectpr());
        // The final section properties are given as offsets into the source, so the text at start
        // has to be their opening tag.
        EXPECT_TRUE(text.substr(body.final_sectpr()->start).starts_with("<w:sectPr"));
        for (std::size_t i = 0; i < body.blocks.size(); ++i) {
            const SourceSpan& span = body.spans()[i];
            // Straight after a parse, block i comes from span i. Joining or removing blocks later
            // shifts these numbers.
            EXPECT_EQ(body.span_index[i], i);
            const Paragraph* paragraph = body.blocks[i]->paragraph();
            if (!paragraph) {
                // Only a block read as a Paragraph has a serialization of its own. For an element
                // block, fresh_xml() is empty.
                EXPECT_FALSE(span.fresh_xml());
                continue;
            }
            // A paragraph's serialization reads back with the same text and objects
            // (equal neighbouring runs may merge), and from then on it is stable.
            EXPECT_EQ(span.block, body.blocks[i]);
            ASSERT_TRUE(span.fresh_xml());
            const std::string fresh = *span.fresh_xml();
            const Body again = parse_body_ok(parsed_document(fresh));
            ASSERT_EQ(again.blocks.size(), 1u);
            const Paragraph* reread = again.blocks[0]->paragraph();
            ASSERT_TRUE(reread) << fresh;
            EXPECT_EQ(all_text(*reread), all_text(*paragraph));
            // Writing the reread paragraph, parsing that and writing it once more must give the
            // same text. Otherwise a paragraph could change a little each time it is saved.
            EXPECT_EQ(parse_body_ok(parsed_document(reread->to_xml())).spans().at(0).fresh_xml(), reread->to_xml());
        }
    }
}

TEST(BodyParse, CanonicalParagraphSerializesToItsSource) {
    const std::string paragraph =
        R"(<w:p w:rsidR="00AB"><w:pPr><w:pStyle w:val="Heading1"/></w:pPr><w:r><w:rPr><w:b/></w:rPr>)"
        R"(<w:t xml:space="preserve">Bold </w:t></w:r><w:r><w:t>text</w:t><w:tab/><w:t>after</w:t></w:r></w:p>)";
    const Body body = parse_body_ok(parsed_document(paragraph));
    ASSERT_EQ(body.blocks.size(), 1u);
    // The source is already in the form the writer uses, so the two agree byte for byte: xml:space
    // stands only on the text that ends in a blank, and the tab splits its run's text into two w:t
    // elements.
    EXPECT_EQ(body.spans()[0].fresh_xml(), paragraph);
    const Paragraph& p = paragraph_at(body, 0);
    EXPECT_EQ(p.style, "Heading1");
    EXPECT_EQ(p.start_tag, R"(<w:p w:rsidR="00AB">)");
    ASSERT_EQ(p.runs.size(), 2u);
    EXPECT_EQ(p.runs[1].text, "text\tafter");
}

TEST(BodyParse, BlocksSpansAndFinalSectionProperties) {
    const std::string body_text =
        "<w:p><w:r><w:t>one</w:t></w:r></w:p>\n<!-- note -->"
        "<w:tbl><w:tr><w:tc><w:p><w:r><w:t>cell</w:t></w:r></w:p></w:tc></w:tr></w:tbl>"
        "<w:sdt><w:sdtContent><w:p><w:pPr><w:jc w:val=\"left\"/></w:pPr><w:r><w:t>a</w:t></w:r></w:p>"
        "<w:p><w:pPr><w:pStyle w:val=\"S2\"/></w:pPr><w:r><w:t>b</w:t></w:r></w:p></w:sdtContent></w:sdt>"
        "<w:sectPr><w:pgSz w:w=\"11906\"/></w:sectPr>";
    const std::string text = parsed_document(body_text);
    const Body body = parse_body_ok(text);
    ASSERT_EQ(body.blocks.size(), 3u);
    EXPECT_EQ(paragraph_at(body, 0).runs.at(0).text, "one");
    EXPECT_EQ(element_at(body, 1).name, "w:tbl");
    EXPECT_EQ(element_at(body, 1).text, "cell");
    const ElementBlock& sdt = element_at(body, 2);
    EXPECT_EQ(sdt.name, "w:sdt");
    // The texts of the control's two paragraphs are joined with nothing between them, while each
    // run stays separate in runs.
    EXPECT_EQ(sdt.text, "ab");
    // The properties come from the control's last paragraph here. The w:jc of the first one is not
    // carried over.
    EXPECT_EQ(sdt.ppr, R"(<w:pPr><w:pStyle w:val="S2"/></w:pPr>)");
    EXPECT_EQ(sdt.style, "S2");
    ASSERT_EQ(sdt.runs.size(), 2u);
    EXPECT_EQ(sdt.runs[1].text, "b");

    EXPECT_EQ(body.head_end(), kHead.size());
    // What stands between two blocks is the gap of the later one, so the newline and the comment
    // belong to the table's span and are kept although they form no block.
    EXPECT_EQ(text.substr(body.spans()[1].gap_start, body.spans()[1].start - body.spans()[1].gap_start),
              "\n<!-- note -->");
    ASSERT_TRUE(body.final_sectpr());
    EXPECT_EQ(text.substr(body.final_sectpr()->start, body.final_sectpr()->end - body.final_sectpr()->start),
              "<w:sectPr><w:pgSz w:w=\"11906\"/></w:sectPr>");
    // The section properties are no block. The tail begins with them, which is how rebuild copies
    // them.
    EXPECT_EQ(body.tail_start(), body.final_sectpr()->start);
    EXPECT_EQ(rebuild(body), text);
    EXPECT_FALSE(body.sectpr_override);
    EXPECT_FALSE(body.revision);
}

TEST(BodyParse, BodiesWithoutBlocks) {
    {
        const std::string text = R"(<w:document><w:body/></w:document>)";
        const Body body = parse_body_ok(text);
        EXPECT_TRUE(body.blocks.empty());
        // A self-closing w:body has no inside where the head could end, so the head takes the
        // whole text and the tail is empty.
        EXPECT_EQ(body.head_end(), text.size());
        EXPECT_EQ(body.tail_start(), text.size());
        // No id is in use, and counting starts at 1, not 0.
        EXPECT_EQ(body.next_id, 1u);
    }
    {
        const std::string text = parsed_document("<w:sectPr/><w:sectPr><w:titlePg/></w:sectPr>");
        const Body body = parse_body_ok(text);
        EXPECT_TRUE(body.blocks.empty());
        EXPECT_EQ(body.head_end(), kHead.size());
        EXPECT_EQ(body.tail_start(), kHead.size());
        // Of the two elements the first one is recorded. Its text, <w:sectPr/>, is 11 characters
        // long, and the tail starts in front of it.
        EXPECT_EQ(body.final_sectpr(), (ElementSpan{kHead.size(), kHead.size() + 11}));
    }
    {
        const std::string text = parsed_document("");
        const Body body = parse_body_ok(text);
        EXPECT_EQ(body.head_end(), kHead.size());
        EXPECT_FALSE(body.final_sectpr());
    }
    // An element still open at the end of the text is not a block.
    {
        const Body body = parse_body_ok(std::string(kHead) + "<w:p><w:r><w:t>a</w:t></w:r></w:p><w:p><w:r><w:t>cut");
        // The open second paragraph is left out, yet the parse succeeds and keeps the block before
        // it.
        EXPECT_EQ(body.blocks.size(), 1u);
    }
}

TEST(BodyParse, EmptyParagraphTags) {
    const Body body = parse_body_ok(parsed_document(R"(<w:p/><w:p w:rsidR="01" w14:paraId="2A"  />)"));
    ASSERT_EQ(body.blocks.size(), 2u);
    // A self-closing tag is stored as an opening tag, so the paragraph can be written as start
    // tag, content and end tag whether it was empty or not.
    EXPECT_EQ(paragraph_at(body, 0).start_tag, "<w:p>");
    EXPECT_TRUE(paragraph_at(body, 0).runs.empty());
    // The attributes are kept as written, while the blanks in front of the slash are dropped.
    EXPECT_EQ(paragraph_at(body, 1).start_tag, R"(<w:p w:rsidR="01" w14:paraId="2A">)");
    EXPECT_EQ(body.spans()[1].fresh_xml(), R"(<w:p w:rsidR="01" w14:paraId="2A"></w:p>)");
}

TEST(BodyParse, WhatMakesAParagraphAnElementBlock) {
    // An editable paragraph is read as a Paragraph with runs. The others become an ElementBlock.
    struct Case {
        std::string paragraph;
        bool editable;
    };
    // The first four are tracked changes that runs cannot carry: changed formatting, moved text,
    // an inserted paragraph mark, and an insertion that holds a bookmark next to its run. An
    // insertion around plain runs stays editable, as RunsOfAParagraph shows with its wrapper.
    const Case cases[] = {
        {R"(<w:p><w:r><w:rPr><w:b/><w:rPrChange w:id="1"><w:rPr/></w:rPrChange></w:rPr><w:t>a</w:t></w:r></w:p>)",
         false},
        {R"(<w:p><w:moveTo w:id="1"><w:r><w:t>a</w:t></w:r></w:moveTo></w:p>)", false},
        {R"(<w:p><w:pPr><w:rPr><w:ins w:id="1" w:author="A"/></w:rPr></w:pPr><w:r><w:t>a</w:t></w:r></w:p>)", false},
        {R"(<w:p><w:ins w:id="1" w:author="A"><w:bookmarkStart w:id="0" w:name="x"/><w:r><w:t>a</w:t></w:r></w:ins></w:p>)",
         false},
        // Only the end of a field that began in an earlier paragraph.
        {R"(<w:p><w:r><w:t>7</w:t></w:r><w:r><w:fldChar w:fldCharType="end"/></w:r></w:p>)", false},
        // A field that goes on into the next paragraph.
        {R"(<w:p><w:r><w:fldChar w:fldCharType="begin"/></w:r><w:r><w:instrText>TOC</w:instrText></w:r></w:p>)", false},
        {R"(<w:p><w:ins w:id="1" w:author="A"/><w:r><w:t>a</w:t></w:r></w:p>)", true},
        // Text that reads like a field mark is text: the field still ends at its own mark.
        {R"(<w:p><w:r><w:fldChar w:fldCharType="begin"/></w:r><w:r><w:instrText>QUOTE</w:instrText></w:r>)"
         R"(<w:r><w:t>w:fldCharType="end"</w:t></w:r><w:r><w:fldChar w:fldCharType="end"/></w:r></w:p>)",
         true},
        {R"(<w:p><w:hyperlink r:id="rId1"><w:r><w:t>a</w:t></w:r></w:hyperlink></w:p>)", true},
    };
    for (const Case& c : cases) {
        const Body body = parse_body_ok(parsed_document(c.paragraph));
        ASSERT_EQ(body.blocks.size(), 1u) << c.paragraph;
        EXPECT_EQ(body.blocks[0]->paragraph() != nullptr, c.editable) << c.paragraph;
        if (!c.editable) {
            // The element block is still called w:p, so the name alone does not tell whether a
            // block is an editable paragraph.
            EXPECT_EQ(element_at(body, 0).name, "w:p");
            EXPECT_FALSE(body.spans()[0].fresh_xml());
        }
    }
}

TEST(BodyParse, RunsOfAParagraph) {
    const std::string field =
        R"(<w:r><w:fldChar w:fldCharType="begin"/></w:r><w:r><w:instrText> PAGE </w:instrText></w:r>)"
        R"(<w:r><w:fldChar w:fldCharType="separate"/></w:r><w:r><w:t>7</w:t></w:r>)"
        R"(<w:r><w:fldChar w:fldCharType="end"/></w:r>)";
    const Body body = parse_body_ok(parsed_document(
        "<w:p><w:r><w:t>a</w:t></w:r><w:proofErr w:type=\"spellStart\"/><w:r><w:t>b</w:t></w:r>" + field +
        R"(<w:r><w:rPr><w:i/></w:rPr></w:r><w:ins w:id="3" w:author="A"><w:r><w:t>c</w:t></w:r><w:r><w:t>d</w:t></w:r></w:ins>)"
        R"(<w:bookmarkStart w:id="0" w:name="m"/><w:sdt><w:sdtContent><w:r><w:t>e</w:t></w:r></w:sdtContent></w:sdt></w:p>)"));
    const Paragraph& p = paragraph_at(body, 0);
    // The seven are a, b, the field, c, d, the bookmark and e. The spelling mark and the run that
    // has formatting but no content leave no run behind.
    ASSERT_EQ(p.runs.size(), 7u);
    EXPECT_EQ(p.runs[0].text, "a");
    EXPECT_EQ(p.runs[1].text, "b");
    // The field's five source runs become one raw run, so it can only be kept or removed as a
    // whole. Its text is the result between the separate and end marks, 7, and not the instruction
    // PAGE.
    EXPECT_EQ(p.runs[2].raw, field);
    EXPECT_EQ(p.runs[2].text, "7");
    EXPECT_EQ(p.runs[3].text, "c");
    ASSERT_TRUE(p.runs[3].wrapper);
    EXPECT_EQ(*p.runs[3].wrapper, R"(<w:ins w:id="3" w:author="A">)");
    EXPECT_EQ(p.runs[3].wrapper, p.runs[4].wrapper);  // one shared text per tracked change
    EXPECT_TRUE(p.runs[5].raw);  // bookmark
    EXPECT_EQ(p.runs[5].text, "");
    EXPECT_EQ(p.runs[6].text, "e");  // inline content control
    // The ids in use are 3 on the insertion and 0 on the bookmark, so the next one is 3 + 1.
    EXPECT_EQ(body.next_id, 4u);
}

TEST(BodyParse, DisplayTextOfElementBlocks) {
    const Body body = parse_body_ok(parsed_document(
        R"(<w:tbl><w:tr><w:tc><w:p><w:pPr><w:pStyle w:val="Cell"/><w:sectPr><w:type w:val="nextPage"/></w:sectPr></w:pPr>)"
        R"(<w:r><w:rPr><w:b/></w:rPr><w:t>x</w:t><w:br w:type="page"/><w:br w:type="column"/><w:br/><w:tab/></w:r>)"
        R"(<w:r><w:instrText>hidden</w:instrText></w:r><w:r><w:delText>&amp;y</w:delText></w:r></w:p></w:tc></w:tr></w:tbl>)"));
    const ElementBlock& table = element_at(body, 0);
    // A page break shows as a form feed, a column break as 0x0E, a plain break as a newline and a
    // tab as a tab. Field instructions are left out, but deleted text is shown, with its entity
    // decoded.
    EXPECT_EQ(table.text, "x\f\x0E\n\t&y");
    EXPECT_EQ(table.style, "Cell");
    // The section break sits in a paragraph inside a cell and is still reported on the table
    // block.
    EXPECT_EQ(table.sectpr, R"(<w:sectPr><w:type w:val="nextPage"/></w:sectPr>)");
    // The run that holds only a field instruction shows nothing and gets no entry.
    ASSERT_EQ(table.runs.size(), 2u);
    EXPECT_EQ(table.runs[0].rpr, "<w:rPr><w:b/></w:rPr>");
    EXPECT_EQ(table.runs[0].text, "x\f\x0E\n\t");
    EXPECT_EQ(table.runs[1].text, "&y");
    EXPECT_EQ(table.runs[1].start_tag, "<w:r>");
    ASSERT_TRUE(table.table);
    EXPECT_EQ(table.table->rows.size(), 1u);
}

TEST(BodyParse, NextFreeId) {
    struct Case {
        std::string ids;
        std::uint32_t next;
    };
    // In the first case 7 is the largest id that counts, written as +7, so 8 follows. The negative
    // number, the bare plus sign, the empty value and 4294967296, which is one more than 32 bits
    // can hold, are passed over.
    const Case cases[] = {
        {R"(<w:x w:id="0"/><w:x w:id="5"/><w:x w:id="+7"/><w:x w:id="-1"/><w:x w:id="4294967296"/><w:x w:id="+"/><w:x w:id=""/>)",
         8},
        {"<w:x\nw:id=\"40\"/>", 1},  // only an id after a blank counts
        // With the largest possible id in use, the smallest unused one comes next.
        {R"(<w:x w:id="4294967295"/><w:x w:id="1"/><w:x w:id="2"/><w:x w:id="4"/>)", 3},
    };
    // The ids stand on elements inside a content control, so the search has to cover nested markup
    // and not just the blocks' own tags.
    for (const Case& c : cases) EXPECT_EQ(parse_body_ok(parsed_document("<w:sdt>" + c.ids + "</w:sdt>")).next_id, c.next) << c.ids;
}

TEST(BodyParse, ByteOrderMarkBelongsToTheHead) {
    const std::string text = parsed_document("<w:p><w:r><w:t>a</w:t></w:r></w:p>");
    const Body plain = parse_body_ok(text);
    const Body marked = parse_body_ok("\xEF\xBB\xBF" + text);
    ASSERT_EQ(marked.blocks.size(), 1u);
    // Offsets count bytes of the source with the mark included. The mark is three bytes long, so
    // each offset moves by 3 against the plain text.
    EXPECT_EQ(marked.spans()[0].start, plain.spans()[0].start + 3);
    EXPECT_EQ(marked.head_end(), plain.head_end() + 3);
    EXPECT_EQ(marked.tail_start(), plain.tail_start() + 3);
}

TEST(BodyParse, Errors) {
    // Only the beginning of a message is compared, since some go on with details such as a byte
    // index.
    struct Case {
        std::string text;
        std::string error_start;
    };
    // In the first UTF-8 case the byte C3 is followed by a parenthesis instead of a continuation
    // byte; in the second, E2 82 is two bytes of a three-byte character. The w:pPr case keeps the
    // 32 characters of its fragment and cuts off kTail, so that nothing closes the element.
    const Case cases[] = {
        {parsed_document("<w:p><w:r></w:p>"), "ill-formed document: "},
        {parsed_document(R"(<w:p w:a="1" w:a="2"/>)"), "error while parsing attribute: "},
        {parsed_document("<w:p><w:r><w:t>a\xC3(</w:t></w:r></w:p>"),
         "cannot decode input using UTF-8: invalid utf-8 sequence of 1 bytes from index "},
        {std::string(kHead) + "<w:p><w:r><w:t>a\xE2\x82",
         "cannot decode input using UTF-8: incomplete utf-8 byte sequence"},
        {parsed_document("<w:p><w:r><w:t>a < b</w:t></w:r></w:p>"), "syntax error: "},
        {"<!DOCTYPE w:document [<!ENTITY lol \"lol\"><!ENTITY lol2 \"&lol;&lol;\">]>" + parsed_document("<w:p/>"),
         "ill-formed document: entity declarations are not accepted"},
        // The paragraph properties of the last paragraph never close.
        {parsed_document("<w:p><w:pPr><w:jc w:val=\"left\"/>").substr(0, kHead.size() + 32), "w:pPr has no end"},
        {std::string(kHead) + "<w:p><w:pPr><w:pPr w:x=\"1\"", "an unclosed tag"},
    };
    for (const Case& c : cases) {
        auto body = Body::parse(c.text);
        ASSERT_FALSE(body) << c.text;
        EXPECT_TRUE(body.error().starts_with(c.error_start)) << body.error();
    }
}

TEST(BodyParse, UnknownEntitiesAreDropped) {
    const Body body = parse_body_ok(parsed_document("<w:p><w:r><w:t>a&nbsp;b&amp;&#x263A;</w:t></w:r></w:p>"));
    // XML does not define nbsp by itself, so the reference vanishes without an error. The amp
    // entity and the numeric reference are decoded, the latter to U+263A in UTF-8.
    EXPECT_EQ(paragraph_at(body, 0).runs.at(0).text, "ab&\xE2\x98\xBA");
}

// Hostile or broken input ends in a result or an error, never a crash or a hang.
TEST(BodyParse, BadInputNeverCrashes) {
    const std::string fixture = read_body_file(std::string(VORU_TEST_DATA) + "/plain.document.xml");
    // Steps of 7 bytes make the text end inside tags, attribute values and character data alike.
    // The result is ignored, because returning at all is what is tested.
    for (std::size_t length = 0; length <= fixture.size(); length += 7) (void)Body::parse(fixture.substr(0, length));

    std::string nested;
    // None of these elements is closed. A reader that called itself once for each level could run
    // out of stack here.
    for (int i = 0; i < 100000; ++i) nested += "<w:sdt>";
    (void)Body::parse(parsed_document(nested));
    // Nested properties: each level's text would hold all levels below it.
    std::string nested_properties = "<w:p>";
    // A level takes 24 bytes to open and 28 to close. Copying the text of each level would add up
    // to about 52 * 50,000 * 50,000 / 2 bytes, or 65 GB, so the parser must not do that.
    for (int i = 0; i < 50000; ++i) nested_properties += "<w:r><w:rPr><w:p><w:pPr>";
    for (int i = 0; i < 50000; ++i) nested_properties += "</w:pPr></w:p></w:rPr></w:r>";
    EXPECT_TRUE(Body::parse(parsed_document(nested_properties + "</w:p>")));

    std::string tables;
    for (int i = 0; i < 1000; ++i) tables += "<w:tbl><w:tr><w:tc>";
    tables += "<w:p><w:r><w:t>deep</w:t></w:r></w:p>";
    for (int i = 0; i < 1000; ++i) tables += "</w:tc></w:tr></w:tbl>";
    const Body body = parse_body_ok(parsed_document(tables));
    ASSERT_EQ(body.blocks.size(), 1u);
    // The only text lies a thousand tables down and must still reach the display text of the
    // outermost one.
    EXPECT_EQ(element_at(body, 0).text, "deep");

    for (const char* text : {"", "<", "not xml", "<w:document>", "\xEF\xBB\xBF", "<w:document><w:body><w:p>"})
        (void)Body::parse(text);
}

TEST(BodyParse, CloneDeepSharesBlocks) {
    const Body body = parse_body_ok(parsed_document("<w:p><w:r><w:t>a</w:t></w:r></w:p>"));
    const Body copy = body.clone_deep();
    ASSERT_EQ(copy.blocks.size(), 1u);
    // Despite its name, clone_deep copies the list of blocks and not the blocks, so a block must
    // not be changed in place while a copy of the body holds it.
    EXPECT_EQ(copy.blocks[0], body.blocks[0]);
    EXPECT_EQ(body.blocks[0].use_count(), 3);  // the two bodies and the parsed record
    EXPECT_EQ(copy.source(), body.source());
}

}  // namespace
}  // namespace docx

namespace docx {
namespace {

// Compares two bodies by offsets, by the XML their paragraphs would be written as, and by element
// text, then calls itself for the body of each table cell, so nested tables are compared to any
// depth.
void expect_same_body(const Body& a, const Body& b) {
    EXPECT_EQ(a.source(), b.source());
    EXPECT_EQ(a.head_end(), b.head_end());
    EXPECT_EQ(a.tail_start(), b.tail_start());
    EXPECT_EQ(a.final_sectpr(), b.final_sectpr());
    EXPECT_EQ(a.next_id, b.next_id);
    // A failed ASSERT returns from this call only. It keeps the loop below from indexing past the
    // end of the shorter body.
    ASSERT_EQ(a.blocks.size(), b.blocks.size());
    for (std::size_t i = 0; i < a.blocks.size(); ++i) {
        EXPECT_EQ(a.spans()[i].start, b.spans()[i].start);
        EXPECT_EQ(a.spans()[i].end, b.spans()[i].end);
        EXPECT_EQ(a.spans()[i].gap_start, b.spans()[i].gap_start);
        EXPECT_EQ(a.spans()[i].fresh_xml(), b.spans()[i].fresh_xml());
        const ElementBlock* x = a.blocks[i]->element();
        const ElementBlock* y = b.blocks[i]->element();
        ASSERT_EQ(x == nullptr, y == nullptr);
        // Both pointers are null or neither is, as just asserted, so testing one of them is
        // enough.
        if (!x) continue;
        EXPECT_EQ(x->text, y->text);
        ASSERT_EQ(x->table == nullptr, y->table == nullptr);
        if (!x->table) continue;
        ASSERT_EQ(x->table->rows.size(), y->table->rows.size());
        for (std::size_t r = 0; r < x->table->rows.size(); ++r) {
            ASSERT_EQ(x->table->rows[r].cells.size(), y->table->rows[r].cells.size());
            for (std::size_t c = 0; c < x->table->rows[r].cells.size(); ++c)
                expect_same_body(x->table->rows[r].cells[c].body, y->table->rows[r].cells[c].body);
        }
    }
}

// The parser reads table cells in its own pass; the bodies must be those the table
// reader makes by parsing each cell's content on its own.
TEST(BodyParse, CellsReadInOnePassMatchCellsParsedAlone) {
    // The cells have, in turn, no properties, properties but no content, properties after the
    // first paragraph, and a comment, blanks and section properties around the content. The last
    // end tag also has a blank before its bracket, which XML allows.
    std::string odd_cells =
        "<w:tbl><w:tr><w:tc><w:p><w:r><w:t>no properties</w:t></w:r></w:p></w:tc>"
        "<w:tc><w:tcPr><w:tcW w:w=\"1\"/></w:tcPr></w:tc>"  // no content
        "<w:tc><w:p/><w:tcPr/><w:p><w:r><w:t>late properties</w:t></w:r></w:p></w:tc>"
        "<w:tc><w:tcPr/> <!-- c --> <w:p><w:pPr><w:jc w:val=\"left\"/></w:pPr></w:p><w:sectPr/> </w:tc >"
        "</w:tr></w:tbl>";
    // Cells whose reading the parser gives up, each followed by one it reads.
    std::string given_up_cells =
        "<w:tbl><w:tr><w:tc><w:p/><w:tcPr/><w:p><w:r><w:t>late properties</w:t></w:r></w:p></w:tc>"
        "<w:tc><w:p><w:r><w:t>next</w:t></w:r></w:p></w:tc>"
        // Section properties whose text, read as text, goes on past the cell.
        "<w:tc><w:p/><w:sectPr><!-- <w:sectPr> --></w:sectPr></w:tc>"
        "<w:tc><w:p><w:r><w:t>after</w:t></w:r></w:p></w:tc>"
        "</w:tr></w:tbl>";
    // The flag demands that at least one table was found, so that the comparison cannot pass
    // merely because it had nothing to compare.
    const std::pair<std::string, bool> texts[] = {
        {read_body_file(std::string(VORU_TEST_DATA) + "/tables.document.xml"), true},
        {parsed_document(odd_cells), false},
        {parsed_document(given_up_cells), true},
    };
    for (const auto& [text, has_tables] : texts) {
        const Body body = parse_body_ok(text);
        std::size_t tables = 0;
        for (std::size_t i = 0; i < body.blocks.size(); ++i) {
            const ElementBlock* element = body.blocks[i]->element();
            if (!element || !element->table) continue;
            ++tables;
            const SourceSpan& span = body.spans()[i];
            // The table is cut out from start, not gap_start, so Table::parse gets the element's
            // own text without what stands in front of it.
            const auto alone = Table::parse(text.substr(span.start, span.end - span.start));
            ASSERT_TRUE(alone);
            ASSERT_EQ(alone->rows.size(), element->table->rows.size());
            for (std::size_t r = 0; r < alone->rows.size(); ++r) {
                ASSERT_EQ(alone->rows[r].cells.size(), element->table->rows[r].cells.size());
                for (std::size_t c = 0; c < alone->rows[r].cells.size(); ++c)
                    expect_same_body(element->table->rows[r].cells[c].body, alone->rows[r].cells[c].body);
            }
        }
        if (has_tables) EXPECT_GT(tables, 0u);
    }
}

}  // namespace
}  // namespace docx

// A body parsed in pieces on several threads is the body one pass makes: every block,
// span, table cell and shared pointer alike, and the same error where there is one.
namespace docx {
namespace {

// A missing raw text or wrapper is written as a dash and an empty one as nothing between the
// brackets, so the two stay apart in the comparison.
std::string described_runs(const std::vector<Run>& runs) {
    std::string out;
    for (const Run& run : runs)
        out += "  run [" + run.text + "] " + run.start_tag + " [" + run.rpr + "] raw [" + run.raw.value_or("-") +
               "] in [" + (run.wrapper ? *run.wrapper : "-") + "]\n";
    return out;
}

// Declared ahead because the two functions call each other: a table's cells hold bodies, and a
// body's blocks may hold tables.
std::string described_body(const Body& body);

std::string described_table(const Table& table) {
    std::string out = "table " + std::to_string(table.source.size()) + " [" + table.head + "] grid";
    for (float width : table.grid) out += " " + std::to_string(width);
    out += "\n";
    for (const TableRow& row : table.rows) {
        // A height rule that is not set is written as -1.
        out += " row [" + row.head + "] " + std::to_string(row.height) + " " +
               std::to_string(row.height_rule ? static_cast<int>(*row.height_rule) : -1) + " " +
               std::to_string(row.grid_before) + " " + std::to_string(row.grid_after) + " " +
               std::to_string(row.is_header) + std::to_string(row.cant_split) + "\n";
        for (const TableCell& cell : row.cells)
            out += " cell [" + cell.tcpr + "] " + std::to_string(cell.grid_col) + " " + std::to_string(cell.grid_span) +
                   " " + std::to_string(cell.row_span) + " " + std::to_string(cell.content_start) + "-" +
                   std::to_string(cell.content_end) + " " + std::to_string(cell.vmerge_continue) + "\n" +
                   described_body(cell.body);
    }
    return out;
}

// Everything a parse fixes, written out; a block that shares the pointer of an earlier
// one says which.
std::string described_body(const Body& body) {
    std::string out = "body " + std::to_string(body.source().size()) + " head " + std::to_string(body.head_end()) +
                      " tail " + std::to_string(body.tail_start()) + " next id " + std::to_string(body.next_id);
    if (const auto& sectpr = body.final_sectpr())
        out += " sectPr " + std::to_string(sectpr->start) + "-" + std::to_string(sectpr->end);
    out += "\n";
    std::map<const Block*, std::size_t> first_of;
    for (std::size_t i = 0; i < body.blocks.size(); ++i) {
        const SourceSpan& span = body.spans()[i];
        out += "block " + std::to_string(span.gap_start) + " " + std::to_string(span.start) + "-" +
               std::to_string(span.end);
        // emplace leaves an entry that is already there alone, so the map keeps the first index at
        // which a pointer was seen. A parse that made equal blocks but did not share them would be
        // described differently.
        const auto [seen, added] = first_of.emplace(body.blocks[i].get(), i);
        if (!added) {
            out += " same as " + std::to_string(seen->second) + "\n";
            continue;
        }
        if (const Paragraph* paragraph = body.blocks[i]->paragraph()) {
            out += " p " + paragraph->start_tag + " [" + paragraph->ppr + "] " + paragraph->style.value_or("-") + "\n" +
                   described_runs(paragraph->runs);
        } else {
            const ElementBlock& element = *body.blocks[i]->element();
            out += " " + element.name + " [" + element.text + "] [" + element.ppr + "] " + element.style.value_or("-") +
                   " [" + element.sectpr.value_or("-") + "]\n" + described_runs(element.runs);
            if (element.table) out += described_table(*element.table);
        }
    }
    return out;
}

// Calls parse_body_text directly, so the result is the reference for one pass. A failure is
// recorded and gives an empty Body.
Body one_pass(const std::string& text) {
    auto body = parse_body_text(text, {});
    EXPECT_TRUE(body) << body.error();
    return body ? std::move(*body) : Body{};
}

// The pieces give the body one pass gives; either way the list of spans, which stays
// for as long as the document is open, is kept without spare room.
void expect_pieces_match_one_pass(const std::string& text, const std::string& what) {
    // The description of the whole is made once and then compared with that of each number of
    // pieces.
    const Body whole = one_pass(text);
    const std::string expected = described_body(whole);
    EXPECT_EQ(whole.spans().capacity(), whole.spans().size()) << what;
    // Different numbers of pieces move the cuts, so the same text is divided at other blocks each
    // time.
    for (std::size_t pieces : {2, 3, 8}) {
        auto body = parse_body_in_pieces(text, pieces);
        ASSERT_TRUE(body) << what << " in " << pieces << " pieces: " << body.error();
        EXPECT_EQ(described_body(*body), expected) << what << " in " << pieces << " pieces";
        EXPECT_EQ(body->source(), text);
        EXPECT_EQ(body->spans().capacity(), body->spans().size()) << what << " in " << pieces << " pieces";
    }
}

// Unlike parsed_document, this puts section properties at the end of the body, so the content is
// followed by an element that belongs to the tail.
std::string cut_document(std::string_view content) {
    return R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)"
           "\n"
           R"(<w:document xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main"><w:body>)" +
           std::string(content) + R"(<w:sectPr><w:pgSz w:w="11906"/></w:sectPr></w:body></w:document>)";
}

// Body content with what the cuts must step over or keep whole: tables nested in
// cells, content controls, comments and processing instructions (one holding tags),
// CDATA, ">" in attribute values and text, empty paragraphs, tracked changes, ids.
std::string mixed_content(int copies) {
    // Each copy repeats the ids 12, 13 and 40, so the next free id is 41 however many copies there
    // are and wherever they are cut. The 7 does not count, being the w:val of an element named
    // w:id.
    const std::string one =
        R"(<w:p><w:pPr><w:pStyle w:val="Heading1"/></w:pPr><w:r><w:t>Title &amp; more</w:t></w:r></w:p>)"
        R"(<w:p/><w:p w:rsidR="00A1"/>)"
        R"(<!-- a comment with </w:body> and <w:p> in it -->)"
        R"(<w:tbl><w:tblPr><w:tblW w:w="5000" w:type="pct"/></w:tblPr><w:tblGrid><w:gridCol w:w="2000"/>)"
        R"(<w:gridCol w:w="3000"/></w:tblGrid><w:tr><w:tc><w:tcPr><w:tcW w:w="2000"/></w:tcPr>)"
        R"(<w:p><w:r><w:t>cell</w:t></w:r></w:p></w:tc><w:tc><w:tbl><w:tr><w:tc><w:p><w:r><w:t>inner</w:t>)"
        R"(</w:r></w:p></w:tc></w:tr></w:tbl><w:p/></w:tc></w:tr></w:tbl>)"
        R"(<w:sdt><w:sdtPr><w:id w:val="7"/></w:sdtPr><w:sdtContent><w:p><w:r><w:t>control</w:t></w:r></w:p>)"
        R"(</w:sdtContent></w:sdt>)"
        R"(<?voru note="a > b"?>)"
        R"(<w:p><w:r><w:rPr><w:b/></w:rPr><w:t xml:space="preserve">a > b, "q" &lt;tag&gt; </w:t></w:r>)"
        R"(<w:ins w:id="12" w:author="x &gt; y" w:date="2024-01-01T00:00:00Z"><w:r><w:t>added</w:t></w:r></w:ins>)"
        R"(<w:del w:id="13" w:author='a "b" > c'><w:r><w:delText>gone</w:delText></w:r></w:del></w:p>)"
        R"(<w:bookmarkStart w:id="40" w:name="mark"/><w:bookmarkEnd w:id="40"/>)"
        R"(<w:p><w:r><w:t><![CDATA[<w:p>not a tag</w:p>]]></w:t></w:r></w:p>)"
        R"(<w:p><w:r><w:fldChar w:fldCharType="begin"/></w:r><w:r><w:instrText> PAGE </w:instrText></w:r>)"
        R"(<w:r><w:fldChar w:fldCharType="end"/></w:r></w:p>)";
    std::string content;
    for (int i = 0; i < copies; ++i) content += one;
    return content;
}

TEST(BodyPieces, FixturesAndGeneratedBodiesMatchOnePass) {
    for (const char* name : {"fields", "lists", "long", "notes", "pictures", "plain", "review", "sections", "tables"})
        expect_pieces_match_one_pass(read_body_file(std::string(VORU_TEST_DATA) + "/" + name + ".document.xml"), name);
    expect_pieces_match_one_pass(cut_document(mixed_content(6)), "mixed content");
    // A body section break that is not the last element, and content after the body.
    expect_pieces_match_one_pass(
        cut_document(mixed_content(2) + R"(<w:sectPr><w:type w:val="nextPage"/></w:sectPr>)" + mixed_content(2)),
        "section properties inside the body");
}

// A text of many pieces has them packed as each stretch is read: equal empty
// paragraphs still share one block across the stretches, and a fault late in a text
// several megabytes long (whose early pages are given back by then) still gives the
// error of one pass over the whole text.
TEST(BodyPieces, TextsPackedWhileReadMatchOnePass) {
    // The 4,000 rounds give 2,000 paragraphs of each empty kind and 2,000 with text. Both empty
    // kinds recur all through the text, so a piece that did not share them with earlier pieces
    // would lack the "same as" lines of the one-pass description.
    std::string blanks;
    for (int i = 0; i < 4000; ++i)
        blanks += i % 2 ? R"(<w:p w:rsidR="00A1"/>)" : R"(<w:p w:rsidR="00B2"/><w:p><w:r><w:t>text</w:t></w:r></w:p>)";
    expect_pieces_match_one_pass(cut_document(blanks + mixed_content(40)), "a long text");
    // With 3,000 good copies before the fault and two behind it, the error lies deep in the last
    // eighth of the text, and whatever it reports must still refer to the whole text and not to a
    // piece.
    const std::string faulty = cut_document(mixed_content(3000) + "<w:p><w:r></w:p>" + mixed_content(2));
    const auto one = parse_body_text(faulty, {});
    ASSERT_FALSE(one);
    const auto parsed = parse_body_in_pieces(faulty, 8);
    ASSERT_FALSE(parsed);
    EXPECT_EQ(parsed.error(), one.error());
}

// Every cut lies just past a body-level block; the stretches share the text out.
TEST(BodyPieces, CutsFallBetweenBodyLevelBlocks) {
    const std::string text = cut_document(mixed_content(12));
    const Body body = one_pass(text);
    const auto cuts = find_body_cuts(text, 4);
    ASSERT_TRUE(cuts);
    EXPECT_EQ(cuts->root, "w:document");
    EXPECT_EQ(cuts->body, "w:body");
    // Four pieces need three cuts.
    ASSERT_EQ(cuts->cuts.size(), 3u);
    for (std::size_t i = 0; i < cuts->cuts.size(); ++i) {
        const std::size_t cut = cuts->cuts[i];
        EXPECT_TRUE(std::ranges::any_of(body.spans(), [&](const SourceSpan& span) { return span.end == cut; }))
            << "cut " << cut;
        // The aim for cut i is (i + 1) quarters of the text, rounded down: for 1,001 bytes that is
        // 250, 500 and 750. The cut is at the end of a block at or behind that mark, so a block is
        // not split to hit it.
        EXPECT_GE(cut, text.size() * (i + 1) / 4);
    }
}

// Texts the scan does not cut are parsed in one pass all the same.
TEST(BodyPieces, UnusualTextsAreNotCut) {
    const std::string content = mixed_content(4);
    const std::string texts[] = {
        // A document type declaration.
        "<?xml version=\"1.0\"?><!DOCTYPE w:document><w:document><w:body>" + content + "</w:body></w:document>",
        // Something before the body.
        "<w:document><w:background w:color=\"FFFFFF\"/><w:body>" + content + "</w:body></w:document>",
        // A body under another name.
        "<w:document><body>" + content + "</body></w:document>",
        // No body at all.
        "<w:document/>",
    };
    for (const std::string& text : texts) {
        EXPECT_FALSE(find_body_cuts(text, 4)) << text.substr(0, 80);
        const auto one = parse_body_text(text, {});
        const auto pieces = parse_body_in_pieces(text, 4);
        // One pass may refuse a text too, and then the parse in pieces has to refuse it as well.
        // The bodies are described only where there are some.
        ASSERT_EQ(one.has_value(), pieces.has_value());
        if (one) EXPECT_EQ(described_body(*pieces), described_body(*one));
    }
}

// A fault in any piece gives the error of the one-pass parse, word for word.
TEST(BodyPieces, FaultsInALaterPieceReportLikeOnePass) {
    // Two of the three good parts stand before each fault, so it lies past the middle of the text
    // and outside the first piece even when there are only two.
    const std::string good = mixed_content(3);
    const std::string texts[] = {
        cut_document(good + good + "<w:p><w:r></w:p>" + good),  // a mismatched end tag
        cut_document(good + good + "<w:p><w:r><w:t>\xC3\x28</w:t></w:r></w:p>" + good),  // not UTF-8
        cut_document(good + good + "<w:p><w:pPr><w:jc w:val=\"left\"/></w:p>" + good),  // w:pPr without end
        cut_document(good + good + "<w:p a=\"1\" a=\"2\"/>" + good),  // a repeated attribute
        cut_document(good + good + "<w:p><!-- open comment" + good),  // a comment that never ends
    };
    for (const std::string& text : texts) {
        const auto one = parse_body_text(text, {});
        for (std::size_t pieces : {2, 5}) {
            const auto parsed = parse_body_in_pieces(text, pieces);
            // Both must succeed or both must fail. A fault seen by one piece must not be lost when
            // the pieces are put together.
            ASSERT_EQ(one.has_value(), parsed.has_value()) << text;
            if (one)
                EXPECT_EQ(described_body(*parsed), described_body(*one));
            else
                EXPECT_EQ(parsed.error(), one.error());
        }
    }
}

// An element is charged by its local name and by what holds it.
TEST(ElementBudget, ElementsAreChargedByNameAndHolder) {
    using enum ElementHolder;
    // The last number is the charge. The same name can cost more or less depending on its holder:
    // w:p costs 104 among blocks but 8 in plain markup, and w:bookmarkStart costs 456 among blocks
    // but 104 in a paragraph. The prefix makes no difference to w:p.
    const std::tuple<std::string_view, ElementHolder, std::uint32_t> cases[] = {
        {"w:p", Blocks, 104},       {"p", Blocks, 104},          {"w:tbl", Blocks, 648},
        {"w:sdt", Blocks, 712},     {"w:x", Blocks, 456},        {"w:sectPr", Blocks, 8},
        {"w:bookmarkStart", Blocks, 456},                        {"w:tr", Table, 56},
        {"w:tc", Row, 264},         {"w:tcPr", Row, 8},          {"w:r", Paragraph, 32},
        {"w:pPr", Paragraph, 8},    {"w:x", Paragraph, 48},      {"w:bookmarkStart", Paragraph, 104},
        {"w:t", Run, 8},            {"w:br", Run, 104},          {"w:footnoteReference", Run, 104},
        {"w:p", Markup, 8},         {"w:body", Document, 8},     {"w:footnote", Items, 104},
        {"w:docPart", Items, 104},  {"w:comment", Markup, 104},  {"w:footnote", Blocks, 456},
        {"w:docParts", Items, 8},
    };
    for (const auto& [name, holder, charge] : cases)
        EXPECT_EQ(ElementBudget::charge_of(name, holder), charge) << name << " in " << static_cast<int>(holder);
    // What holds what: a cell and a text box hold blocks, a link's runs are a
    // paragraph's, a content control holds what its own holder does.
    const std::tuple<std::string_view, ElementHolder, ElementHolder> holders[] = {
        {"w:body", Document, Blocks},   {"w:tc", Row, Blocks},           {"w:txbxContent", Markup, Blocks},
        {"w:hyperlink", Paragraph, Paragraph}, {"w:sdtContent", Row, Row}, {"w:sdt", Blocks, Blocks},
        {"w:r", Paragraph, Run},        {"w:drawing", Run, Markup},      {"w:pPr", Paragraph, Markup},
        {"w:x", Blocks, Markup},
        // Notes, comments and building blocks hold blocks wherever they stand.
        {"w:endnote", Items, Blocks},   {"w:comment", Markup, Blocks},   {"w:docParts", Items, Items},
        {"w:docPart", Items, Items},    {"w:docPartPr", Items, Markup},  {"w:docPartBody", Markup, Blocks},
    };
    // The third entry is the holder under which the element's children are charged. A w:p in a
    // cell is thus charged as one among blocks, while what stands in a w:drawing is charged as
    // markup.
    for (const auto& [name, holder, holds] : holders)
        EXPECT_EQ(ElementBudget::holder_of(name, holder), holds) << name << " in " << static_cast<int>(holder);
    // A root element has no holder of its own, so its name alone decides what its children count
    // as: blocks in a header, but items in a list of footnotes.
    EXPECT_EQ(ElementBudget::root_holder_of("w:document"), Document);
    EXPECT_EQ(ElementBudget::root_holder_of("w:hdr"), Blocks);
    EXPECT_EQ(ElementBudget::root_holder_of("w:footnotes"), Items);
}

// The other texts are charged as the main text's elements are, their tags read as
// leniently as their readers read them: markup that breaks the rules of XML hides no
// paragraph from its charge.
TEST(ElementBudget, AnOtherTextIsChargedItsBytesAndElements) {
    // Paragraphs and items cost the same but are named apart, so each sum below can be read
    // element by element.
    constexpr std::uint64_t element = 8;
    constexpr std::uint64_t paragraph = 104;
    constexpr std::uint64_t item = 104;
    // The first text costs 8 for w:ftr, 208 for two paragraphs, 32 for the run and 8 for w:t, 256
    // in all. In the third, w:x is never closed, so the last w:p still stands inside it and costs
    // 8 as markup instead of 104.
    const std::pair<std::string_view, std::uint64_t> cases[] = {
        {"<w:ftr><w:p/><w:p><w:r><w:t>x</w:t></w:r></w:p></w:ftr>", element + 2 * paragraph + 32 + element},
        {"<w:footnotes><w:footnote w:id=\"1\"><w:p/></w:footnote></w:footnotes>", element + item + paragraph},
        // An element never closed, end tags of elements never opened, a stray "<".
        {"<w:footnotes><w:x><w:footnote><w:p/></w:y></w:footnote><w:p/>< </w:footnotes>",
         element + element + item + paragraph + element},
        // Comments, character data and instructions hold no elements.
        {"<?xml version=\"1.0\"?><w:hdr><!-- <w:p/> --><w:p><![CDATA[<w:p/>]]></w:p><?pi <w:p/>?></w:hdr>",
         element + paragraph},
        {"<w:glossaryDocument><w:docParts><w:docPart><w:docPartPr/><w:docPartBody><w:p/></w:docPartBody>"
         "</w:docPart></w:docParts></w:glossaryDocument>",
         element + element + item + element + element + paragraph},
        {"", 0},
        {"not XML at all", 0},
    };
    for (const auto& [text, charges] : cases) {
        const std::uint64_t weight = text.size() + charges;
        // The limit is inclusive: spending exactly the whole budget succeeds.
        ElementBudget at_weight(weight);
        EXPECT_TRUE(spend_on_text(text, at_weight)) << text;
        EXPECT_FALSE(at_weight.exceeded()) << text;
        // The weight is unsigned, so taking 1 from 0 would wrap around to the largest number
        // instead of giving a smaller limit.
        if (weight == 0) continue;
        ElementBudget below(weight - 1);
        EXPECT_FALSE(spend_on_text(text, below)) << text;
        EXPECT_TRUE(below.exceeded()) << text;
    }
    // Texts share one budget.
    const auto [text, charges] = cases[0];
    // The first text has 55 bytes and 256 in charges, so it weighs 311. The limit is 2 * 311 - 1 =
    // 621, which leaves 310 after the first call, one too few for the second.
    ElementBudget shared(2 * (text.size() + charges) - 1);
    EXPECT_TRUE(spend_on_text(text, shared));
    EXPECT_FALSE(spend_on_text(text, shared));
}

std::string empty_paragraphs(std::size_t count) {
    std::string text = "<w:document><w:body>";
    for (std::size_t i = 0; i < count; ++i) text += "<w:p/>";
    return text + "</w:body></w:document>";
}

// A text's bytes and its elements' charges together against limits one byte below and
// at them; the long text is parsed in pieces on threads, the short one in one pass.
TEST(ElementBudget, AMainTextPastItsBudgetIsNotRead) {
    // The read field says whether the text must be accepted under that limit.
    struct Case {
        std::size_t paragraphs;
        std::uint64_t limit;
        bool read;
    };
    // Works the exact weight out from the text's length and the charges. Each further paragraph
    // adds 6 bytes and a charge of 104, so 100,000 of them come to 11,000,000 before the document
    // and body tags are added.
    const auto weight = [](std::size_t paragraphs) {
        return empty_paragraphs(paragraphs).size() + ElementBudget::charge_of("w:document", ElementHolder::Document) +
               ElementBudget::charge_of("w:body", ElementHolder::Document) +
               paragraphs * ElementBudget::charge_of("w:p", ElementHolder::Blocks);
    };
    const Case cases[] = {
        {2'000, weight(2'000) - 1, false},
        {2'000, weight(2'000), true},
        {100'000, weight(100'000) - 1, false},
        {100'000, weight(100'000), true},
    };
    for (const Case& c : cases) {
        ElementBudget budget(c.limit);
        // The limit has to be exact for the long text too. If the document and body elements were
        // charged again for each piece, the text would go over a limit that it should just meet.
        const auto body = parse_main_text(empty_paragraphs(c.paragraphs), budget);
        EXPECT_EQ(body.has_value(), c.read) << c.paragraphs << " under " << c.limit;
        EXPECT_EQ(budget.exceeded(), !c.read) << c.paragraphs << " under " << c.limit;
        // The list has an entry for each paragraph, even where equal empty ones share a block.
        if (body) EXPECT_EQ(body->blocks.size(), c.paragraphs);
    }
}

}  // namespace
}  // namespace docx
