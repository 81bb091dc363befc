#include "docx/body/body.hpp"
#include "docx/body/body_snapshot.hpp"
#include "docx/body/table.hpp"
#include "docx/document/document.hpp"
#include "docx/package/blank.hpp"
#include "docx/tests/body_test_support.hpp"
#include "docx/tests/package_builder.hpp"
#include "docx/tests/zip_test_support.hpp"

#include <algorithm>
#include <gtest/gtest.h>

namespace docx {
namespace {

TEST(DocumentSave, OpeningAndSavingWithoutEditsSerializesNoParagraph) {
    for (const char* name : {"plain", "lists", "tables", "sections", "notes", "review", "fields", "pictures", "long"}) {
        SCOPED_TRACE(name);
        const std::uint64_t before = paragraph_serializations();
        auto document = Document::open(test::read_test_file(std::string(name) + ".docx"));
        ASSERT_TRUE(document) << document.error().fmt();
        EXPECT_FALSE(document->body.is_changed());
        const SharedBytes opened = document->package.shared_bytes();
        const auto saved = document->save_to_bytes();
        ASSERT_TRUE(saved);
        EXPECT_EQ(paragraph_serializations() - before, 0u);
        // Nothing was written anew: the saved file is the opened bytes themselves.
        EXPECT_EQ(saved->get(), opened.get());
    }
}

// Types a word into the first paragraph and, when there is one, into the first cell
// of the first table.
void edit(Document& document, std::string_view word) {
    Body& body = document.body;
    for (std::size_t i = 0; i < body.blocks.size(); ++i) {
        if (body.blocks[i]->paragraph()) {
            ASSERT_TRUE(body.insert_text(i, 0, word));
            break;
        }
    }
    for (std::size_t i = 0; i < body.blocks.size(); ++i) {
        const ElementBlock* element = body.blocks[i]->element();
        if (!element || !element->table) continue;
        if (Body* cell = body.table_cell_mut(i, 0, 0)) {
            for (std::size_t j = 0; j < cell->blocks.size(); ++j)
                if (cell->blocks[j]->paragraph()) {
                    ASSERT_TRUE(cell->insert_text(j, 0, word));
                    break;
                }
        }
        break;
    }
}

// After a save the document is what reopening the saved bytes gives: the same text,
// nothing left to write, and the next edit and save give the same bytes either way.
TEST(DocumentSave, ASavedDocumentIsWhatReopeningItGives) {
    for (const char* name : {"plain", "lists", "tables", "sections", "notes", "review", "fields", "pictures", "long"}) {
        SCOPED_TRACE(name);
        auto document = Document::open(test::read_test_file(std::string(name) + ".docx"));
        ASSERT_TRUE(document);
        edit(*document, "first ");
        document->body.sectpr_override =
            document->body.final_sectpr()
                ? std::optional<std::string>(R"(<w:sectPr><w:pgSz w:w="11906" w:h="16838"/></w:sectPr>)")
                : std::nullopt;
        const BlockPtr last = document->body.blocks.back();
        const auto saved = document->save_to_bytes();
        ASSERT_TRUE(saved) << saved.error().fmt();
        EXPECT_EQ(document->body.blocks.back(), last);  // the body took the saved text, unparsed
        auto reopened = Document::open(*saved);
        ASSERT_TRUE(reopened);
        EXPECT_EQ(document->body.to_xml(), reopened->body.to_xml());
        EXPECT_EQ(document->body.source(), reopened->body.source());
        EXPECT_FALSE(document->body.is_changed());
        EXPECT_EQ(document->package.shared_bytes().get(), saved->get());

        edit(*document, "second ");
        edit(*reopened, "second ");
        const auto again = document->save_to_bytes();
        const auto reopened_again = reopened->save_to_bytes();
        ASSERT_TRUE(again && reopened_again);
        EXPECT_EQ(**again, **reopened_again);
    }
}

// A body can count as unchanged against a text the package does not hold: a whole new
// text taken over (a new root tag), or an undo step from before a save. Either is saved.
TEST(DocumentSave, ABodyOnAnotherTextThanThePackagesIsWritten) {
    const auto saved_text = [](Document& document) {
        const auto saved = document.save_to_bytes();
        EXPECT_TRUE(saved);
        auto reopened = Document::open(*saved);
        EXPECT_TRUE(reopened);
        return reopened ? reopened->body.to_xml() : std::string();
    };

    auto document = Document::open(blank_docx());
    ASSERT_TRUE(document);
    std::string text = document->body.to_xml();
    text.replace(text.find("<w:document ") + 12, 0, R"(xmlns:x="urn:x" )");
    text.replace(text.find("<w:body>") + 8, 0, "<w:p><w:r><w:t>adopted</w:t></w:r></w:p>");
    ASSERT_TRUE(document->body.adopt_xml(text));
    EXPECT_EQ(saved_text(*document), text);

    const BodySnapshot before = document->body.snapshot();
    edit(*document, "later ");
    const std::string edited = saved_text(*document);
    EXPECT_NE(edited, text);
    document->body.restore(before);
    EXPECT_EQ(saved_text(*document), text);
}

// A main text of many packed pieces is saved as the body holds it: unchanged blocks and
// the text between them byte for byte, before and after a save, and a text that came
// out the same keeps its stored entry.
TEST(DocumentSave, ALongMainTextIsSavedByteForByte) {
    std::string content;
    for (int i = 0; content.size() < 400'000; ++i)
        content += "<w:p><w:r><w:t xml:space=\"preserve\">Paragraph " + std::to_string(i) + " </w:t></w:r></w:p>\n";
    const auto package_bytes =
        test::fixture_with("plain.docx", {{"word/document.xml", test::document(content)}}).write_zip();
    ASSERT_TRUE(package_bytes);
    auto document = Document::open(*package_bytes);
    ASSERT_TRUE(document) << document.error().fmt();
    ASSERT_TRUE(document->body.parsed->source.packed());
    const auto main_text = [](const SharedBytes& bytes) {
        return test::part_text(Package::from_shared_bytes(bytes).value(), "word/document.xml");
    };
    const auto main_entry = [](const SharedBytes& bytes) {
        const auto entries = read_zip_directory(*bytes).value();
        const auto main = std::ranges::find(entries, "word/document.xml", &ZipEntry::name);
        const ByteView data = test::stored_data(*bytes, *main);
        return std::vector<std::uint8_t>(data.begin(), data.end());
    };

    std::string expected = test::document(content);
    for (const std::size_t block :
         {document->body.blocks.size() / 2, std::size_t{3}, document->body.blocks.size() - 1}) {
        SCOPED_TRACE(block);
        const SourceSpan span = document->body.spans()[*document->body.span_index[block]];
        ASSERT_TRUE(document->body.insert_text(block, 0, "typed "));
        expected.replace(span.start, span.end - span.start, document->body.block_xml(block));
        const auto saved = document->save_to_bytes();
        ASSERT_TRUE(saved) << saved.error().fmt();
        EXPECT_EQ(main_text(*saved), expected);
        EXPECT_TRUE(document->body.parsed->source.equals(expected));
    }

    const SharedBytes before = document->package.shared_bytes();
    const ElementSpan final = document->body.final_sectpr().value();
    document->body.sectpr_override = document->body.source_between(final.start, final.end);
    const auto same = document->save_to_bytes();
    ASSERT_TRUE(same) << same.error().fmt();
    EXPECT_EQ(main_text(*same), expected);
    EXPECT_EQ(main_entry(*same), main_entry(before));
}

}  // namespace
}  // namespace docx
