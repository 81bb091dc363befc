// A whole package: fields updated, saved and reopened.

#include "docx/document/document.hpp"
#include "docx/fields/field_update.hpp"
#include "docx/fields/tests/field_test_support.hpp"
#include "docx/tests/package_builder.hpp"
#include "docx/xml/fragments.hpp"

#include <gtest/gtest.h>

namespace docx {
namespace {

using namespace test;

// A field reduced to what a reader of the document would notice, without offsets, so that lists
// taken from different texts can be compared.
struct FoundField {
    std::string instruction;
    std::string result;
    bool operator==(const FoundField&) const = default;
};

// The result span indexes the very text that was parsed, so both must come from the same `xml`. A
// field without a result gives empty text and cannot be told here from one whose result is empty.
std::vector<FoundField> found_fields(std::string_view xml) {
    std::vector<FoundField> out;
    for (const Field& f : parse_fields(xml)) {
        out.push_back(
            {f.instruction,
             f.result ? xml_fragment_text(xml.substr(f.result->start, f.result->end - f.result->start)) : ""});
    }
    return out;
}

TEST(FieldDocument, UpdateSaveAndReopen) {
    // Five blocks, 0 to 4. The old results are wrong on purpose, so a field that was not updated
    // shows up in the comparison. The bookmark opens in block 1 and closes in block 2, which makes
    // the REF result span two paragraphs.
    const std::string body =
        paragraph(text_run("Figure ") + complex_field(R"(SEQ Figure \* ARABIC)", "9")) +
        paragraph(R"(<w:bookmarkStart w:id="0" w:name="_Ref1"/>)" + text_run("Alpha")) +
        paragraph(text_run("Beta") + R"(<w:bookmarkEnd w:id="0"/>)") +
        paragraph(complex_field("SEQ Figure", "9") + complex_field("SEQ Figure", "9")) +
        paragraph(
            complex_field(R"(REF _Ref1 \h)", "old") + complex_field(R"(PAGE \* ROMAN)", "1") +
            complex_field(R"(PAGEREF _Missing \h)", "7") +
            R"(<w:fldSimple w:instr=" DATE \@ &quot;d MMMM yyyy&quot; "><w:r><w:t>1 May 2001</w:t></w:r></w:fldSimple>)" +
            complex_field("TITLE", ""));
    const std::string core =
        R"(<?xml version="1.0" encoding="UTF-8"?><cp:coreProperties xmlns:cp="http://schemas.openxmlformats.org/package/2006/metadata/core-properties" xmlns:dc="http://purl.org/dc/elements/1.1/"><dc:title>Quarterly report</dc:title></cp:coreProperties>)";
    // The main part has an unusual folder name, so it has to be found through the relationship in
    // _rels/.rels.
    const std::vector<std::pair<std::string, std::string>> parts = {
        {"[Content_Types].xml", content_types_part},
        {"_rels/.rels", rels_part(relationship("rId1", "officeDocument", "/voru/document.xml"))},
        {"voru/document.xml", document(body)},
        {"docProps/core.xml", core},
        {"voru/unrelated.xml", "<x>kept as stored</x>"},
    };
    // Kept until the end of the test, because the saved package is compared with it entry by
    // entry.
    const std::vector<std::uint8_t> archive = make_archive(parts);
    auto opened = Document::open(archive);
    ASSERT_TRUE(opened) << opened.error().fmt();
    Document doc = std::move(*opened);

    // A fixed time instead of the clock keeps the DATE result the same on each run.
    const FieldUpdateContext context{part_text(doc.package, "docProps/core.xml"), {2026, 3, 5, 9, 30, 0}};
    // Blocks 0 to 4 are on pages 1, 1, 2, 3 and 4, so the PAGE field in block 4 gives 4, written
    // IV by its ROMAN switch.
    const PageNumberProvider pages = [](std::size_t block) -> std::optional<std::string> {
        static constexpr int kPages[] = {1, 1, 2, 3, 4};
        if (block >= std::size(kPages)) return std::nullopt;
        return std::to_string(kPages[block]);
    };
    // The edits hold offsets into this text, so the same string has to go to both the update and
    // the application of the edits.
    const std::string before = doc.body.to_xml();
    const auto edits = update_fields_in_xml(before, pages, context);
    ASSERT_TRUE(doc.body.adopt_xml(apply_text_edits(before, edits)));

    // The three SEQ fields share one counter across paragraphs, giving 1, 2 and 3, and the two
    // bookmarked paragraphs are joined by a space.
    const std::vector<FoundField> expected = {
        {R"(SEQ Figure \* ARABIC)", "1"},
        {"SEQ Figure", "2"},
        {"SEQ Figure", "3"},
        {R"(REF _Ref1 \h)", "Alpha Beta"},
        {R"(PAGE \* ROMAN)", "IV"},
        {R"(PAGEREF _Missing \h)", std::string(kBookmarkNotDefined)},
        {R"(DATE \@ "d MMMM yyyy")", "5 March 2026"},
        {"TITLE", "Quarterly report"},
    };
    const std::string after = doc.body.to_xml();
    EXPECT_EQ(found_fields(after), expected);
    // A second pass over the updated text, with the same pages and context, finds nothing to
    // change: an edit is made only where the result differs.
    EXPECT_TRUE(update_fields_in_xml(after, pages, context).empty());

    auto saved = doc.save_to_bytes();
    ASSERT_TRUE(saved) << saved.error().fmt();
    auto reopened = Document::open(*saved);
    ASSERT_TRUE(reopened) << reopened.error().fmt();
    EXPECT_EQ(found_fields(reopened->body.to_xml()), expected);

    // Every entry but the main part is stored exactly as it was read.
    const auto old_entries = read_zip_directory(archive);
    const auto new_entries = read_zip_directory(**saved);
    ASSERT_TRUE(old_entries && new_entries);
    ASSERT_EQ(old_entries->size(), new_entries->size());
    // Walking both directories by index also checks that saving keeps the order of the entries.
    for (std::size_t i = 0; i < old_entries->size(); ++i) {
        const ZipEntry& was = (*old_entries)[i];
        const ZipEntry& now = (*new_entries)[i];
        ASSERT_EQ(was.name, now.name);
        if (was.name == "voru/document.xml") continue;
        // In a ZIP file the CRC covers the uncompressed data, so an entry compressed anew would
        // still match; the comparison of the stored bytes below catches that too.
        EXPECT_EQ(was.crc32, now.crc32) << was.name;
        const ByteView old_data = stored_data(archive, was);
        const ByteView new_data = stored_data(**saved, now);
        EXPECT_TRUE(std::ranges::equal(old_data, new_data)) << was.name;
    }
}

}  // namespace
}  // namespace docx
