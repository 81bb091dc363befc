/*
 * Tests opening and saving by comparing archive entries byte for byte, errors by their message and
 * body XML as text. The save tests open a file, change nothing, one block or one part, save, and
 * look at the same document again, which by then stands on the saved bytes. The opening failures
 * build their archives in memory, and the blank package is checked entry by entry. The last test
 * needs no package: it parses a text, changes copies of the body and compares what each writes.
 */
#include "docx/document/document.hpp"

#include "docx/package/blank.hpp"
#include "docx/tests/zip_test_support.hpp"

#include <gtest/gtest.h>

namespace docx {
namespace {

using test::bytes_of;
using test::make_archive;
using test::read_test_file;
using test::stored_data;

constexpr const char* kFixtures[] = {"plain",  "lists",  "tables",   "sections", "notes",
                                     "review", "fields", "pictures", "long"};

Document open_ok(std::vector<std::uint8_t> bytes) {
    auto document = Document::open(std::move(bytes));
    EXPECT_TRUE(document) << (document ? "" : document.error().fmt());
    return std::move(*document);
}

// Every entry of `after` is stored exactly as the entry of the same place in `before`.
void expect_entries_identical(ByteView before, ByteView after, std::string_view except = {}) {
    const auto old_entries = read_zip_directory(before);
    const auto new_entries = read_zip_directory(after);
    ASSERT_TRUE(old_entries && new_entries);
    // Entries are paired by index below, so the counts must agree first.
    ASSERT_EQ(old_entries->size(), new_entries->size());
    for (std::size_t i = 0; i < old_entries->size(); ++i) {
        const ZipEntry& a = (*old_entries)[i];
        const ZipEntry& b = (*new_entries)[i];
        ASSERT_EQ(a.name, b.name);
        // The excepted entry must still keep its name and place; only its content and header
        // fields may differ.
        if (a.name == except) continue;
        EXPECT_EQ(a.method, b.method) << a.name;
        EXPECT_EQ(a.crc32, b.crc32) << a.name;
        EXPECT_EQ(a.dos_time, b.dos_time) << a.name;
        EXPECT_EQ(a.dos_date, b.dos_date) << a.name;
        // Compares the data as stored in the archive. Equal checksums alone would not show that an
        // entry was packed again from the same text.
        const ByteView x = stored_data(before, a);
        const ByteView y = stored_data(after, b);
        EXPECT_TRUE(std::equal(x.begin(), x.end(), y.begin(), y.end())) << a.name;
    }
}

TEST(Document, FixturesSaveUnchangedWithoutEdits) {
    for (const char* name : kFixtures) {
        SCOPED_TRACE(name);
        const auto bytes = read_test_file(std::string(name) + ".docx");
        Document document = open_ok(bytes);
        EXPECT_EQ(document.package.main_part(), "word/document.xml");
        EXPECT_FALSE(document.styles.styles.empty());
        EXPECT_FALSE(document.body.is_changed());
        // Writing an unedited body must give back its source text exactly, including whatever lies
        // between the blocks.
        EXPECT_EQ(document.body.to_xml(), document.body.source());
        auto saved = document.save_to_bytes();
        ASSERT_TRUE(saved) << saved.error().fmt();
        expect_entries_identical(bytes, **saved);
        EXPECT_TRUE(document.package.overrides().empty());
    }
}

TEST(Document, AnEditedParagraphChangesOnlyItsSpan) {
    const auto bytes = read_test_file("plain.docx");
    Document document = open_ok(bytes);
    const std::string before = document.body.source();
    const std::size_t target = 2;
    // Taken before the save: afterwards the body stands on the saved text, and its spans are
    // offsets into that one.
    const SourceSpan span = document.body.spans().at(target);
    // Blocks are held as pointers to const, so an edit copies the block, changes the copy and puts
    // a new pointer in its place.
    Block edited = *document.body.blocks.at(target);
    std::get<Paragraph>(edited.content).runs.at(0).text = "Edited & changed.";
    document.body.blocks[target] = std::make_shared<const Block>(std::move(edited));
    EXPECT_TRUE(document.body.block_changed(target));
    EXPECT_FALSE(document.body.block_changed(target + 1));

    auto saved = document.save_to_bytes();
    ASSERT_TRUE(saved) << saved.error().fmt();
    expect_entries_identical(bytes, **saved, "word/document.xml");
    // After the save, source() gives the saved text, so the two strings are the main part before
    // and after.
    const std::string after = document.body.source();
    EXPECT_EQ(after.substr(0, span.start), before.substr(0, span.start));
    // The edited paragraph may have a new length, so the text behind it is matched from the end:
    // with 1000 bytes before and a span ending at 400, the last 600 bytes must agree.
    const std::size_t tail = before.size() - span.end;
    EXPECT_EQ(after.substr(after.size() - tail), before.substr(span.end));
    // The ampersand typed into the run must be escaped in the XML.
    EXPECT_NE(after.find("<w:t>Edited &amp; changed.</w:t>"), std::string::npos);
    EXPECT_FALSE(document.body.is_changed());
}

TEST(Document, AddedPartsComeLast) {
    Document document = open_ok(read_test_file("plain.docx"));
    // The body stays unedited here; the pending part alone must keep the save from returning the
    // opened bytes.
    document.package.set_part_text("word/extra.xml", "<x/>");
    ASSERT_TRUE(document.save_to_bytes());
    // By now the package has been read back from the saved bytes, so this is the order of the
    // entries in the archive.
    EXPECT_EQ(document.package.names().back(), "word/extra.xml");
    EXPECT_EQ(*document.package.read_part_text("word/extra.xml"), "<x/>");
}

TEST(Document, OpeningFailures) {
    const std::string rels =
        R"(<?xml version="1.0"?><Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)"
        R"(<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument" Target="voru/document.xml"/></Relationships>)";
    const std::string body = "<w:document><w:body><w:p/></w:body></w:document>";
    struct Case {
        std::vector<std::pair<std::string, std::string>> parts;
        std::string message;
    };
    // Six bytes of markup each, but a few hundred bytes of model and layout.
    std::string empty_paragraphs = "<w:document><w:body>";
    // 1,300,000 paragraphs of 6 bytes are only 7.8 million bytes, far below 128 MiB. The refusal
    // must come from the charge per element, which has to average about 97 bytes or more to pass
    // the limit.
    for (int i = 0; i < 1'300'000; ++i) empty_paragraphs += "<w:p/>";
    empty_paragraphs += "</w:body></w:document>";
    // Notes of the same: the notes, headers and others share a budget of their own.
    const std::string notes_rels =
        R"(<?xml version="1.0"?><Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)"
        R"(<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/footnotes" Target="footnotes.xml"/></Relationships>)";
    std::string empty_notes = "<w:footnotes><w:footnote w:id=\"1\">";
    // 700,000 paragraphs pass the 64 MiB limit of the other texts once each is charged about 90
    // bytes on top of its markup. The main text in this case is tiny, so its own budget cannot be
    // what refuses.
    for (int i = 0; i < 700'000; ++i) empty_notes += "<w:p/>";
    empty_notes += "</w:footnote></w:footnotes>";
    // In the styles case nothing links to the part, so it must be found beside the main part;
    // "<w:styles>" is 10 bytes long, which puts the bad byte at offset 10. In the last case
    // other.xml has a document root, but no relationship names it as the main part.
    const Case cases[] = {
        {{{"_rels/.rels", rels},
          {"voru/document.xml", body},
          {"voru/_rels/document.xml.rels", notes_rels},
          {"voru/footnotes.xml", empty_notes}},
         "Part of this document could not be read: the notes, headers, footers, comments and building blocks beside "
         "the main document text hold so many paragraphs, tables and other elements that together they count as "
         "more than the 64 MiB this program opens (voru/footnotes.xml takes them past it)."},
        {{{"_rels/.rels", rels}, {"voru/document.xml", empty_paragraphs}},
         "Part of this document could not be read: the main document text (voru/document.xml) holds so many "
         "paragraphs, tables and other elements that it counts as more than the 128 MiB this program opens."},
        {{{"_rels/.rels", rels}, {"voru/document.xml", "<w:document><w:body><w:p></w:body></w:document>"}},
         "Part of this document could not be read: The document text could not be read: ill-formed document: "},
        {{{"_rels/.rels", rels}, {"voru/document.xml", body}, {"voru/styles.xml", "<w:styles>\xFF</w:styles>"}},
         "Part of this document could not be read: a part's text is not valid UTF-8 (from byte 10)."},
        {{{"other.xml", body}}, "This file has no document text in it."},
    };
    for (const Case& c : cases) {
        auto document = Document::open(make_archive(c.parts));
        ASSERT_FALSE(document);
        // Only the start is compared, because the ill-formed case goes on with the parser's own
        // detail.
        EXPECT_TRUE(document.error().fmt().starts_with(c.message)) << document.error().fmt();
    }
    // Bytes that are no archive at all get a different message from an archive without a document
    // text.
    auto not_zip = Document::open(bytes_of("%PDF-1.7 not a package"));
    ASSERT_FALSE(not_zip);
    EXPECT_EQ(not_zip.error().fmt(), "This is not a Voru document (.docx).");
}

TEST(Blank, ItsFivePartsOpenAsAnA4DocumentAndSaveRaw) {
    const auto bytes = blank_docx();
    const auto entries = read_zip_directory(bytes);
    ASSERT_TRUE(entries);
    // The order of the entries and their unpacked sizes are pinned, so any change to the text of a
    // blank part needs a new number here.
    const std::pair<const char*, std::size_t> expected[] = {{"[Content_Types].xml", 557},
                                                            {"_rels/.rels", 298},
                                                            {"voru/_rels/document.xml.rels", 283},
                                                            {"voru/document.xml", 418},
                                                            {"voru/styles.xml", 2728}};
    ASSERT_EQ(entries->size(), std::size(expected));
    for (std::size_t i = 0; i < entries->size(); ++i) {
        const ZipEntry& entry = (*entries)[i];
        EXPECT_EQ(entry.name, expected[i].first);
        EXPECT_EQ(entry.uncompressed_size, expected[i].second) << expected[i].first;
        // Method 8 is deflate. The date 0x0021 has year offset 0, month 1 and day 1 (1 << 5 | 1),
        // the earliest the format can express; with the zero time it shows that the entries do not
        // depend on the clock.
        EXPECT_EQ(entry.method, 8);
        EXPECT_EQ(entry.dos_date, 0x0021);
        EXPECT_EQ(entry.dos_time, 0);
    }

    Document document = open_ok(bytes);
    EXPECT_EQ(document.package.main_part(), "voru/document.xml");
    // The final w:sectPr is not counted among the blocks, so the one empty paragraph is all there
    // is.
    ASSERT_EQ(document.body.blocks.size(), 1u);
    ASSERT_NE(document.body.blocks[0]->paragraph(), nullptr);
    EXPECT_TRUE(document.body.blocks[0]->paragraph()->runs.empty());
    ASSERT_TRUE(document.body.final_sectpr());
    const auto& sectpr = *document.body.final_sectpr();
    const std::string section = document.body.source().substr(sectpr.start, sectpr.end - sectpr.start);
    // Page sizes are in twentieths of a point: 11906 by 16838 is A4, and the margins of 1440 are
    // 72 points, one inch.
    EXPECT_NE(section.find(R"(<w:pgSz w:w="11906" w:h="16838"/>)"), std::string::npos);
    EXPECT_NE(section.find(R"(w:top="1440" w:right="1440" w:bottom="1440" w:left="1440")"), std::string::npos);
    EXPECT_EQ(document.styles.styles.size(), 8u);
    // In the same unit 160 is 8 points after a paragraph; with the "auto" rule the line value
    // counts 240ths of a line, so 259 is about 1.08 lines.
    EXPECT_EQ(document.styles.default_ppr,
              R"(<w:pPr><w:spacing w:after="160" w:line="259" w:lineRule="auto"/></w:pPr>)");

    auto saved = document.save_to_bytes();
    ASSERT_TRUE(saved);
    expect_entries_identical(bytes, **saved);
    EXPECT_EQ(auto_string(), "auto");
}

// The text around blocks survives, and only what changed is written anew.
TEST(BodyToXml, OverridesReplacementsAndNewBlocks) {
    // The line breaks and spaces between the blocks and after the w:sectPr are there on purpose:
    // they belong to no block, so they show whether the text in between is kept.
    const std::string text =
        "<w:document><w:body><w:p><w:r><w:t>one</w:t></w:r></w:p>\n  <w:p><w:r><w:t>two</w:t></w:r></w:p>"
        "<w:tbl/><w:sectPr><w:pgSz w:w=\"1\"/></w:sectPr>\n</w:body></w:document>";
    auto parsed = Body::parse(text);
    ASSERT_TRUE(parsed);
    {
        // Each scope changes its own copy, so one case's edits do not reach the next.
        Body body = *parsed;
        body.sectpr_override = "<w:sectPr><w:pgSz w:w=\"2\"/></w:sectPr>";
        EXPECT_TRUE(body.is_changed());
        EXPECT_EQ(body.to_xml(),
                  "<w:document><w:body><w:p><w:r><w:t>one</w:t></w:r></w:p>\n  <w:p><w:r><w:t>two"
                  "</w:t></w:r></w:p><w:tbl/><w:sectPr><w:pgSz w:w=\"2\"/></w:sectPr>\n</w:body></w:document>");
        // Replacements are keyed by block index. Index 1 is the second paragraph; index 7 lies
        // past the three blocks and must be passed over without an error.
        const std::pair<std::size_t, std::string> replacements[] = {{1, "<w:p/>"}, {7, "<ignored/>"}};
        // Dropped so that the next output differs from the source by the replacement alone.
        body.sectpr_override.reset();
        EXPECT_EQ(body.to_xml(replacements),
                  "<w:document><w:body><w:p><w:r><w:t>one</w:t></w:r></w:p>\n  <w:p/>"
                  "<w:tbl/><w:sectPr><w:pgSz w:w=\"1\"/></w:sectPr>\n</w:body></w:document>");
    }
    {
        // A new paragraph follows the previous block directly; raw XML is written without the gap.
        Body body = *parsed;
        Paragraph inserted;
        inserted.runs.emplace_back().text = "new";
        body.blocks.insert(body.blocks.begin() + 1, std::make_shared<const Block>(Block{inserted}));
        // Must go with the insertion: span_index runs parallel to blocks, and the new block has no
        // place in the source. Without this entry the blocks behind it would be paired with the
        // wrong spans.
        body.span_index.insert_none(1);
        ElementBlock raw;
        raw.name = "w:p";
        raw.raw = std::make_shared<const std::string>("<w:p><w:r><w:t>raw</w:t></w:r></w:p>");
        // Index 2 is the old second paragraph, moved up by the insertion. In the output below, the
        // line break and two spaces that stood before it are gone.
        body.blocks[2] = std::make_shared<const Block>(Block{raw});
        EXPECT_TRUE(body.is_changed());
        EXPECT_EQ(body.to_xml(),
                  "<w:document><w:body><w:p><w:r><w:t>one</w:t></w:r></w:p><w:p><w:r><w:t>new</w:t>"
                  "</w:r></w:p><w:p><w:r><w:t>raw</w:t></w:r></w:p><w:tbl/><w:sectPr><w:pgSz w:w=\"1\"/>"
                  "</w:sectPr>\n</w:body></w:document>");
    }
    {
        // Without a final w:sectPr, the override follows the last block.
        auto bare = Body::parse("<w:document><w:body><w:p/></w:body></w:document>");
        ASSERT_TRUE(bare);
        // There is no element to replace here, so the override has to be added before the closing
        // body tag.
        bare->sectpr_override = "<w:sectPr/>";
        EXPECT_EQ(bare->to_xml(), "<w:document><w:body><w:p/><w:sectPr/></w:body></w:document>");
    }
}

}  // namespace
}  // namespace docx
