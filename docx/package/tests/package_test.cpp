/*
 * Checks a document package from opening to saving. Archives are built in memory, some with
 * deliberately wrong headers, and opened with Package::from_bytes; the tests then read parts,
 * override them, save, and compare the new archive's directory and bytes with the old. Parts that
 * were not overridden must be copied exactly as stored. Later tests cover the size limits checked
 * on opening, the headers of pictures, and undo and redo: whole parts are put back by their state,
 * while relationships and content types are changed entry by entry.
 */
#include "docx/package/package.hpp"

#include "docx/package/bookkeeping_parts.hpp"
#include "docx/package/content_types.hpp"
#include "docx/package/picture_pixels.hpp"
#include "docx/package/relationships.hpp"
#include "docx/tests/zip_test_support.hpp"

#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <zlib.h>

namespace docx {

// GoogleTest finds this by the argument's namespace, so it stands in docx itself and not in the
// unnamed namespace below. A failed comparison then shows the user's sentence.
void PrintTo(const DocxError& error, std::ostream* out) { *out << error.fmt(); }

namespace {

using test::bytes_of;
using test::make_archive;
using test::read_test_file;
using test::stored_data;
using test::text_of;

// The sentence users see before the cause when a part fails to read; tests compare the complete
// text.
const std::string part_prefix = "Part of this document could not be read: ";

Package open(std::vector<std::uint8_t> bytes) {
    auto package = Package::from_bytes(std::move(bytes));
    // error() is evaluated only when the check fails, since the macro skips what is streamed after
    // a check that holds.
    EXPECT_TRUE(package) << package.error().fmt();
    return std::move(package).value();
}

std::string text(const Package& package, std::string_view name) {
    const auto read = package.read_part_text(name);
    EXPECT_TRUE(read) << read.error().fmt();
    // After a failed read the test goes on with an empty text, so its later checks still run.
    return read.value_or("");
}

// Lists the entries in the order of the archive's directory, which the tests use to compare
// archives by position.
std::vector<ZipEntry> directory(const std::vector<std::uint8_t>& archive) {
    auto entries = read_zip_directory(archive);
    EXPECT_TRUE(entries) << entries.error();
    return entries.value_or(std::vector<ZipEntry>{});
}

// Everything about an entry that a raw copy must keep.
void expect_same_stored_entry(ByteView a_archive, const ZipEntry& a, ByteView b_archive, const ZipEntry& b) {
    SCOPED_TRACE(a.name);
    EXPECT_EQ(a.name, b.name);
    EXPECT_EQ(a.flags, b.flags);
    EXPECT_EQ(a.method, b.method);
    EXPECT_EQ(a.crc32, b.crc32);
    EXPECT_EQ(a.compressed_size, b.compressed_size);
    EXPECT_EQ(a.uncompressed_size, b.uncompressed_size);
    EXPECT_EQ(a.dos_date, b.dos_date);
    EXPECT_EQ(a.dos_time, b.dos_time);
    // The bytes are compared as they lie in the archive, still compressed: unpacking and packing
    // them again could give the same contents in different bytes.
    EXPECT_TRUE(std::ranges::equal(stored_data(a_archive, a), stored_data(b_archive, b)));
}

TEST(Package, FixturesOpenAndSaveEveryEntryAsStored) {
    for (const char* name : {"fields", "lists", "long", "notes", "pictures", "plain", "review", "sections", "tables"}) {
        SCOPED_TRACE(name);
        const auto bytes = read_test_file(std::string(name) + ".docx");
        const Package package = open(bytes);
        EXPECT_EQ(package.main_part(), "word/document.xml");
        // The expected text of the main part is kept in a file of its own, so the reading is
        // checked against something other than itself.
        EXPECT_EQ(text(package, package.main_part()), text_of(read_test_file(std::string(name) + ".document.xml")));

        const auto written = package.write_zip();
        ASSERT_TRUE(written) << written.error().fmt();
        const auto before = directory(bytes);
        const auto after = directory(*written);
        // Sizes must agree before the loop, which indexes both lists with the same position.
        ASSERT_EQ(before.size(), after.size());
        for (std::size_t i = 0; i < before.size(); ++i) expect_same_stored_entry(bytes, before[i], *written, after[i]);
        EXPECT_EQ(open(*written).names(), package.names());
    }
}

TEST(Package, OpeningFailuresHaveTheirTexts) {
    const auto with_main = [] { return make_archive({{"voru/document.xml", "<w:document/>"}, {"b.xml", "<b/>"}}); };
    auto bad_signature = with_main();
    // Entry 1 is b.xml, so the main part stays intact and the damage to another part is still
    // found on opening. The changed byte is the first of the local header's signature.
    bad_signature[directory(bad_signature)[1].local_header_offset] = 'Q';
    auto short_header = with_main();
    // Offset 42 of a central record holds the place of the local header. The fixed part of a local
    // header has 30 bytes, so one starting 29 bytes before the end of the file lacks its last
    // byte.
    test::put32_at(short_header, test::central_record_of(short_header, "b.xml") + 42,
                   static_cast<std::uint32_t>(short_header.size() - 29));

    const std::string not_docx = "This is not a Voru document (.docx).";
    const std::string no_text = "This file has no document text in it.";
    // An archive that opens but has no main part gets this sentence; bytes that are no archive at
    // all get the one above.
    const std::vector<std::pair<std::vector<std::uint8_t>, std::string>> cases = {
        {{}, not_docx},
        {bytes_of("%PDF-1.4\n1 0 obj\n<< /Type /Catalog >>\nendobj\ntrailer\n%%EOF\n"), not_docx},
        {make_archive({}), no_text},
        {make_archive({{"voru/other.xml", "<w:document/>"}}), no_text},
        {bad_signature, part_prefix + "the file is damaged: a part is not where the file's index says it is."},
        {short_header, part_prefix + "the file is damaged: a part runs past the end of the file."},
    };
    for (const auto& [bytes, expected] : cases) {
        const auto package = Package::from_bytes(bytes);
        ASSERT_FALSE(package) << expected;
        EXPECT_EQ(package.error().fmt(), expected);
    }
}

// A package whose entries declare the unpacked sizes given, each holding the same few
// compressed bytes: the sizes are refused before anything is unpacked.
std::vector<std::uint8_t> declaring_sizes(const std::vector<std::pair<std::string, std::uint64_t>>& sizes) {
    const auto sample = make_archive({{"x", std::string(3000, 'x')}});
    // A real compressed entry serves as the pattern, so its data and compressed size agree and
    // only the name and the declared size are changed.
    const ZipEntry good = directory(sample).front();
    ZipWriter writer;
    for (const auto& [name, size] : sizes) {
        ZipEntry entry = good;
        entry.name = name;
        entry.uncompressed_size = size;
        EXPECT_TRUE(writer.add_raw(entry, {}, stored_data(sample, good)));
    }
    return std::move(writer).finish().value();
}

TEST(Package, AMainPartOrAWholePastTheLimitsIsRefusedAsItOpens) {
    const std::uint64_t mib = 1 << 20;
    // Sizes are rounded up in the message: 128 MiB and one byte is called 129 MiB, so it does not
    // read as equal to the limit. In the last case each part is acceptable by itself, but 1 + 500
    // + 500 + 30 is 1031 MiB, over the 1024 for the whole. Exactly 128 + 896 = 1024 MiB opens.
    const std::vector<std::pair<std::vector<std::pair<std::string, std::uint64_t>>, std::string>> refused = {
        {{{"voru/document.xml", 500 * mib}},
         part_prefix + "the main document text (voru/document.xml) unpacks to 500 MiB, more than the 128 MiB this "
                       "program opens."},
        {{{"voru/document.xml", 128 * mib + 1}},
         part_prefix + "the main document text (voru/document.xml) unpacks to 129 MiB, more than the 128 MiB this "
                       "program opens."},
        {{{"voru/document.xml", mib}, {"media/a.png", 500 * mib}, {"media/b.png", 500 * mib}, {"c.bin", 30 * mib}},
         part_prefix + "its parts together unpack to more than the 1024 MiB this program opens."},
    };
    for (const auto& [sizes, expected] : refused) {
        const auto package = Package::from_bytes(declaring_sizes(sizes));
        ASSERT_FALSE(package) << expected;
        EXPECT_EQ(package.error().fmt(), expected);
    }
    // At the limits it opens.
    EXPECT_TRUE(Package::from_bytes(declaring_sizes({{"voru/document.xml", 128 * mib}, {"media/a.png", 896 * mib}})));
}

// A package with a main part and one entry for each way a read can fail.
Package package_with_damaged_parts() {
    const auto sample = make_archive({{"x", std::string(3000, 'x')}});
    const ZipEntry good = directory(sample).front();
    const ByteView good_data = stored_data(sample, good);
    // Half of the compressed data, for an entry whose stream ends before its text does.
    const std::vector<std::uint8_t> half(good_data.begin(), good_data.begin() + good_data.size() / 2);

    ZipWriter writer;
    // These two are packed correctly and fail only when their bytes are decoded as text.
    for (const auto& [name, text] : std::vector<std::pair<std::string, std::string>>{
             {"voru/document.xml", "<w:document/>"},
             {"latin1.xml", "<a>caf\xE9</a>"},
             {"cut.xml", "<a>\xE2\x82"},
         })
        EXPECT_TRUE(writer.add_deflated(name, bytes_of(text)));
    // Copies the good entry and changes one thing about it, so each failure has a single cause.
    const auto add = [&](std::string name, const std::function<void(ZipEntry&)>& change, ByteView data) {
        ZipEntry entry = good;
        entry.name = std::move(name);
        change(entry);
        EXPECT_TRUE(writer.add_raw(entry, {}, data));
    };
    add(
        "media/secret.png", [](ZipEntry& e) { e.flags |= zip_flag_encrypted; }, good_data);
    add(
        "media/odd.bin", [](ZipEntry& e) { e.method = 14; }, good_data);
    add(
        "bad-crc.xml", [](ZipEntry& e) { e.crc32 ^= 0x80; }, good_data);
    add(
        "truncated.xml", [](ZipEntry&) {}, half);
    // Declares 600 MiB over the same few bytes; the read is refused for the declared size.
    add(
        "huge.xml", [](ZipEntry& e) { e.uncompressed_size = 600u << 20; }, good_data);
    // Opening succeeds in spite of these entries: their faults matter only when the part itself is
    // read.
    return open(std::move(writer).finish().value());
}

TEST(Package, ReadFailuresHaveTheirTexts) {
    const Package package = package_with_damaged_parts();
    // Byte positions count from 0. In latin1.xml the six bytes of "<a>caf" come before the bad
    // one, so it is byte 6; in cut.xml the three bytes of "<a>" come before a three-byte character
    // that lacks its last byte, so the position is 3.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"missing.xml", "the part missing.xml is not in the file."},
        {"media/secret.png", "a part is encrypted, and encrypted parts cannot be opened."},
        {"media/odd.bin", "a part is compressed in a way this program cannot read."},
        {"bad-crc.xml", "the file is damaged: a part does not match its checksum."},
        {"truncated.xml", "the file is damaged: a compressed part is cut short."},
        {"huge.xml", "This part is too large to open."},
        {"latin1.xml", "a part's text is not valid UTF-8 (from byte 6)."},
        {"cut.xml", "a part's text ends in the middle of a character (at byte 3)."},
    };
    for (const auto& [name, message] : cases) {
        SCOPED_TRACE(name);
        const auto read = package.read_part_text(name);
        ASSERT_FALSE(read);
        // The error is compared as a value and then as the sentence shown, so both the kind and
        // its wording are held.
        EXPECT_EQ(read.error(), DocxError::part(message));
        EXPECT_EQ(read.error().fmt(), part_prefix + message);
    }
    // Bytes need no valid text, and an override never touches the damaged entry.
    EXPECT_EQ(package.read_part_bytes("latin1.xml").value(), bytes_of("<a>caf\xE9</a>"));
    // Works on a copy, so the package with the damaged entry stays as it was opened.
    Package edited = package;
    edited.set_part_text("media/secret.png", "new picture");
    EXPECT_EQ(text(edited, "media/secret.png"), "new picture");
}

TEST(Package, SetPartReplacesAddsAndReadsBack) {
    Package package = open(make_archive({{"voru/document.xml", "<w:document/>"}, {"voru/styles.xml", "<w:styles/>"}}));
    const std::vector<std::string> archive_names = package.names();

    package.set_part_text("voru/numbering.xml", "first");
    package.set_part_text("voru/styles.xml", "<w:styles>new</w:styles>");
    package.set_part_text("voru/numbering.xml", "second");
    // The second write to a part replaces the first one's contents.
    EXPECT_EQ(text(package, "voru/numbering.xml"), "second");
    EXPECT_EQ(text(package, "voru/styles.xml"), "<w:styles>new</w:styles>");
    // Three writes to two parts leave two overrides, since writing a part again does not add
    // another. The one for the archive's own part comes before the one for the added part.
    ASSERT_EQ(package.overrides().size(), 2u);
    EXPECT_EQ(package.overrides()[0].name, "voru/styles.xml");
    EXPECT_EQ(package.overrides()[1].name, "voru/numbering.xml");
    std::vector<std::string> names = archive_names;
    names.push_back("voru/numbering.xml");
    // Replacing a part does not move it, and the new part comes after the archive's names.
    EXPECT_EQ(package.names(), names);

    // Names match ignoring ASCII case when no exact match exists, for reads and writes.
    EXPECT_TRUE(package.has_part("VORU/Styles.XML"));
    EXPECT_FALSE(package.has_part("voru/style.xml"));
    package.set_part_text("Voru/Numbering.xml", "third");
    // The write under another spelling went to the part that exists, which keeps its first
    // spelling.
    EXPECT_EQ(package.names(), names);
    EXPECT_EQ(text(package, "voru/numbering.xml"), "third");
    EXPECT_EQ(package.overrides().size(), 2u);
}

TEST(Package, ExactNamesWinOverCaseFolding) {
    const Package package = open(make_archive({{"voru/document.xml", "main"}, {"a.xml", "lower"}, {"A.xml", "upper"}}));
    // Two names that differ only in case are two parts here: with an exact match present, folding
    // must not pick the first one that is similar.
    EXPECT_EQ(text(package, "A.xml"), "upper");
    EXPECT_EQ(text(package, "a.xml"), "lower");
}

TEST(Package, SavingWritesOverridesAnewAndCopiesTheRest) {
    const auto bytes = read_test_file("plain.docx");
    Package package = open(bytes);
    const std::string main = package.main_part();
    package.set_part_text(main, "<w:document>edited</w:document>");
    package.set_part_text("word/added.xml", "<added/>");

    const auto written = package.write_zip();
    ASSERT_TRUE(written) << written.error().fmt();
    const auto before = directory(bytes);
    const auto after = directory(*written);
    // One entry more than before: the replaced main part takes its old place and the added part
    // goes to the end.
    ASSERT_EQ(after.size(), before.size() + 1);
    for (std::size_t i = 0; i < before.size(); ++i) {
        if (before[i].name != main) {
            expect_same_stored_entry(bytes, before[i], *written, after[i]);
            continue;
        }
        EXPECT_EQ(after[i].name, main);  // an overridden part keeps its place
        EXPECT_EQ(after[i].method, zip_method_deflate);
        // A DOS date packs the year since 1980, the month and the day: 0x0021 is month 1 shifted
        // by five bits plus day 1, so 1 January 1980. A fixed time stamp lets the same contents
        // give the same bytes.
        EXPECT_EQ(after[i].dos_date, 0x0021);
        EXPECT_EQ(after[i].dos_time, 0);
    }
    const ZipEntry& added = after.back();
    EXPECT_EQ(added.name, "word/added.xml");
    EXPECT_EQ(added.method, zip_method_deflate);
    EXPECT_EQ(added.dos_date, 0x0021);
    EXPECT_EQ(added.dos_time, 0);

    const Package reopened = open(*written);
    EXPECT_EQ(reopened.main_part(), main);
    EXPECT_EQ(text(reopened, main), "<w:document>edited</w:document>");
    EXPECT_EQ(text(reopened, "word/added.xml"), "<added/>");
    // After saving, the edits are ordinary entries of the new archive.
    EXPECT_TRUE(reopened.overrides().empty());
}

TEST(Package, DuplicateEntryNamesKeepTheirOwnData) {
    // Looking the data up by name while saving would write "one" twice. Each entry has to be
    // copied by its own place in the directory.
    const auto written =
        open(make_archive({{"voru/document.xml", "main"}, {"a.xml", "one"}, {"a.xml", "two"}})).write_zip().value();
    const auto entries = directory(written);
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(text_of(read_zip_entry(written, entries[1], 1024).value()), "one");
    EXPECT_EQ(text_of(read_zip_entry(written, entries[2], 1024).value()), "two");
}

std::vector<std::uint8_t> utf16(std::u16string_view text, bool little_endian) {
    // The byte-order mark comes first, FF FE for little endian and FE FF for big endian, and each
    // unit's bytes then follow in the same order.
    std::vector<std::uint8_t> out =
        little_endian ? std::vector<std::uint8_t>{0xFF, 0xFE} : std::vector<std::uint8_t>{0xFE, 0xFF};
    for (char16_t unit : text) {
        const auto low = static_cast<std::uint8_t>(unit), high = static_cast<std::uint8_t>(unit >> 8);
        out.push_back(little_endian ? low : high);
        out.push_back(little_endian ? high : low);
    }
    return out;
}

TEST(Package, PartTextEncodings) {
    Package package = open(make_archive({{"voru/document.xml", "<w:document/>"}}));
    const std::u16string xml =
        u"<?xml version=\"1.0\" encoding=\"UTF-16\" standalone=\"yes\"?><w:t>caf\u00E9 \U0001D11E</w:t>";
    // The encoding named in the XML declaration is changed along with the bytes, or the text would
    // claim to be UTF-16. The last character takes two units in UTF-16 and four bytes in UTF-8, so
    // the pair has to be joined.
    const std::string expected =
        "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?><w:t>caf\xC3\xA9 \xF0\x9D\x84\x9E</w:t>";
    for (bool little_endian : {true, false}) {
        package.set_part("styles.xml", utf16(xml, little_endian));
        EXPECT_EQ(text(package, "styles.xml"), expected);
    }

    // A second half of a pair without a first, a first half without a second, and five bytes,
    // which leave half a unit at the end.
    const std::vector<std::pair<std::vector<std::uint8_t>, std::string>> bad = {
        {utf16(u"<a>\xDC00</a>", true), "a part's text is not valid UTF-16."},
        {utf16(u"<a>\xD800</a>", false), "a part's text is not valid UTF-16."},
        {{0xFF, 0xFE, '<', 0, 'a'}, "a part's text is not valid UTF-16."},
    };
    for (const auto& [bytes, message] : bad) {
        package.set_part("bad.xml", bytes);
        EXPECT_EQ(package.read_part_text("bad.xml").error(), DocxError::part(message));
    }

    // A UTF-8 byte-order mark stays the text's first character.
    package.set_part_text("bom.xml", "\xEF\xBB\xBF<a/>");
    EXPECT_EQ(text(package, "bom.xml"), "\xEF\xBB\xBF<a/>");
}

std::string package_rels(std::string_view relationship) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
           "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">" +
           std::string(relationship) + "</Relationships>";
}

// `more` goes into the tag after the target, so a case can add further attributes.
std::string office_document(std::string_view target, std::string_view more = "") {
    return "<Relationship Id=\"rId1\" "
           "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument\" Target=\"" +
           std::string(target) + "\"" + std::string(more) + "/>";
}

TEST(Package, TheMainPartIsFoundThroughThePackageRelationships) {
    // One archive and the main part it should lead to; `what` names the case in a failure's
    // output.
    struct Case {
        const char* what;
        std::vector<std::pair<std::string, std::string>> parts;
        std::string main;  // empty: the package has no document text
    };
    const std::string fallback = "voru/document.xml";
    // The target of the package's officeDocument relationship is used when it names a part inside
    // the archive, after removing a leading slash and decoding percent signs and XML entities, and
    // ignoring case. A target that is external, climbs above the root or is missing leads to the
    // usual name instead, and when that is missing too the package does not open. In the external
    // and climbing cases docs/main.xml does exist, so the fallback cannot come from a missing
    // part.
    const std::vector<Case> cases = {
        {"no relationships", {{fallback, "x"}}, fallback},
        {"outside voru",
         {{"_rels/.rels", package_rels(office_document("docs/main.xml"))}, {fallback, "x"}, {"docs/main.xml", "x"}},
         "docs/main.xml"},
        {"absolute",
         {{"_rels/.rels", package_rels(office_document("/docs/main.xml"))}, {"docs/main.xml", "x"}},
         "docs/main.xml"},
        {"escaped",
         {{"_rels/.rels", package_rels(office_document("my%20docs/a&amp;b.xml"))}, {"my docs/a&b.xml", "x"}},
         "my docs/a&b.xml"},
        {"other case",
         {{"_rels/.rels", package_rels(office_document("Docs/Main.xml"))}, {"docs/main.xml", "x"}},
         "docs/main.xml"},
        {"strict type",
         {{"_rels/.rels",
           package_rels("<Relationship Id=\"rId1\" "
                        "Type=\"http://purl.oclc.org/ooxml/officeDocument/relationships/officeDocument\" "
                        "Target=\"docs/main.xml\"/>")},
          {"docs/main.xml", "x"}},
         "docs/main.xml"},
        {"external",
         {{"_rels/.rels", package_rels(office_document("docs/main.xml", " TargetMode=\"External\""))},
          {"docs/main.xml", "x"},
          {fallback, "x"}},
         fallback},
        {"climbing out",
         {{"_rels/.rels", package_rels(office_document("../../docs/main.xml"))},
          {"docs/main.xml", "x"},
          {fallback, "x"}},
         fallback},
        {"missing target",
         {{"_rels/.rels", package_rels(office_document("docs/main.xml"))}, {fallback, "x"}},
         fallback},
        {"nothing", {{"_rels/.rels", package_rels(office_document("docs/main.xml"))}, {"docs/other.xml", "x"}}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto package = Package::from_bytes(make_archive(c.parts));
        if (c.main.empty()) {
            ASSERT_FALSE(package);
            // The error must say that there is no document text, not that a part failed to read.
            EXPECT_EQ(package.error(), DocxError::no_document_text());
        } else {
            ASSERT_TRUE(package) << package.error().fmt();
            EXPECT_EQ(package->main_part(), c.main);
        }
    }
}

// Picture files of headers only, claiming their sizes; no pixel data follows.
namespace declared_pictures {

// These write a number as bytes, highest byte first for PNG and JPEG, lowest first for GIF and
// BMP.
std::string be16(unsigned v) { return {char(v >> 8), char(v & 0xFF)}; }
std::string be32(std::uint32_t v) { return be16(v >> 16) + be16(v & 0xFFFF); }
std::string le16(unsigned v) { return {char(v & 0xFF), char(v >> 8)}; }
std::string le32(std::uint32_t v) { return le16(v & 0xFFFF) + le16(v >> 16); }

// The signature, the IHDR chunk's length of 13 and its name, then width and height and the chunk's
// last five bytes. Strings with zero bytes are made with a length, as they would end at the first
// zero otherwise.
std::string png(std::uint32_t width, std::uint32_t height) {
    return std::string("\x89PNG\r\n\x1A\n", 8) + be32(13) + "IHDR" + be32(width) + be32(height) +
           std::string("\x08\x06\0\0\0", 5);
}
std::string gif(unsigned width, unsigned height) { return "GIF89a" + le16(width) + le16(height) + std::string(3, '\0'); }
// A negative height keeps its bits when cast to unsigned, so -200 is written as the file format
// stores it.
std::string bmp(std::int32_t width, std::int32_t height) {
    return "BM" + std::string(12, '\0') + le32(40) + le32(static_cast<std::uint32_t>(width)) +
           le32(static_cast<std::uint32_t>(height)) + std::string(28, '\0');
}
// A JPEG whose frame header follows `metadata` bytes of metadata segments (of at most
// 65,000 bytes each: a segment's length has 16 bits).
std::string jpeg(unsigned width, unsigned height, std::size_t metadata = 16) {
    std::string file("\xFF\xD8", 2);
    // Splits the metadata: 100,000 bytes give one segment of 65,000 and one of 35,000. The length
    // written counts its own two bytes, so it is two more than the data.
    for (std::size_t left = metadata; left > 0;) {
        const std::size_t size = std::min<std::size_t>(left, 65000);
        file += std::string("\xFF\xE1", 2) + be16(static_cast<unsigned>(size + 2)) + std::string(size, 'm');
        left -= size;
    }
    // The frame header's length of 17 is made of 2 bytes for itself, 1 for the precision, 2 for
    // the height, 2 for the width, 1 for the number of components and 9 for the three components.
    // The height comes before the width.
    return file + std::string("\xFF\xC0", 2) + be16(17) + "\x08" + be16(height) + be16(width) + "\x03" +
           std::string(9, '\0');
}

std::vector<std::uint8_t> head_of(const std::string& text) { return {text.begin(), text.end()}; }

}  // namespace declared_pictures


TEST(PictureHeaders, EachFormatGivesTheSizeItsHeaderDeclares) {
    using namespace declared_pictures;
    struct Case {
        std::string file;
        std::uint64_t width, height;
    };
    // The fourth case is a BMP with the short 12-byte header, whose sizes have 16 bits. The last
    // JPEG has the widest value 16 bits allow, behind 60,000 bytes of metadata that the reader has
    // to step over.
    const Case cases[] = {
        {png(50000, 3), 50000, 3},
        {gif(640, 480), 640, 480},
        {bmp(300, -200), 300, 200},  // rows top to bottom
        {"BM" + std::string(12, '\0') + le32(12) + le16(7) + le16(9) + std::string(8, '\0'), 7, 9},
        {jpeg(4000, 3000), 4000, 3000},
        {jpeg(65535, 2, 60000), 65535, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file.substr(0, 4));
        const PictureHeader header = read_picture_header(head_of(c.file));
        ASSERT_TRUE(header.size);
        EXPECT_EQ(header.size->width, c.width);
        EXPECT_EQ(header.size->height, c.height);
    }
}

TEST(PictureHeaders, AJpegFrameHeaderPastTheBytesReadAsksForMoreAndOtherFilesForNone) {
    using namespace declared_pictures;
    const std::string far = jpeg(10, 20, 70000);
    // The 32 bytes end inside the first metadata segment, so neither the frame header nor the next
    // segment can be seen yet.
    const PictureHeader cut = read_picture_header(head_of(far.substr(0, 32)));
    EXPECT_FALSE(cut.size);
    // The first marker takes 2 bytes, the segment's marker 2 and its counted length 65,002, so the
    // next segment begins at offset 65,006 and at least 65,007 bytes are needed to see it.
    EXPECT_EQ(cut.more, 65007u);  // past the first metadata segment: its length says where the next begins

    // None of these gets better with more bytes: text that is no picture, a JPEG whose image data
    // begins before a frame header, a PNG whose first chunk is not IHDR, a BMP with a negative
    // width, and an empty file. Asking for more would read a whole part for nothing.
    for (const std::string& other : {std::string("<?xml version=\"1.0\"?>"), std::string("\xFF\xD8\xFF\xDA", 4),
                                     std::string("\x89PNG\r\n\x1A\n", 8) + be32(13) + "IDAT" + be32(1) + be32(1),
                                     bmp(-4, 4), std::string()}) {
        const PictureHeader header = read_picture_header(head_of(other));
        EXPECT_FALSE(header.size);
        EXPECT_EQ(header.more, 0u);
    }
}

// Pictures that claim billions of pixels in a few bytes: past the limit together, the
// document is refused as it opens, with the largest picture's part named; within it, it
// opens. The parts are compressed, so their headers are inflated and no further.
TEST(PictureHeaders, PicturesPastThePixelLimitTogetherRefuseTheDocumentNamingTheLargest) {
    using namespace declared_pictures;
    // The GIF and the PNG have 0.9 and 2.5 thousand million pixels, about 12.7 GiB at four bytes a
    // pixel. The PNG header in notes.xml claims 3.6 thousand million more and would pass the limit
    // if it were counted.
    const std::vector<std::pair<std::string, std::string>> within = {
        {"voru/document.xml", "<w:document/>"},
        {"voru/media/a.gif", gif(30000, 30000)},
        {"voru/media/b.png", png(50000, 50000)},
        {"voru/media/notes.xml", png(60000, 60000)},  // XML parts are never pictures
    };
    EXPECT_TRUE(Package::from_bytes(test::make_archive(within)));

    std::vector<std::pair<std::string, std::string>> past = within;
    // Adds 1.2 thousand million pixels, which brings the sum to 4.6, or about 17.1 GiB at four
    // bytes each. Its frame header lies behind two metadata segments, so it is found only by
    // reading on past the first.
    past.emplace_back("voru/media/c.jpeg", jpeg(40000, 30000, 100000));
    const auto refused = Package::from_bytes(test::make_archive(past));
    ASSERT_FALSE(refused);
    // The part named is the PNG, the largest, and not the JPEG that was added last.
    EXPECT_EQ(refused.error().fmt(),
              "Part of this document could not be read: its pictures would take 17 GiB of memory decoded, more than "
              "the 16 GiB this program opens; the largest is voru/media/b.png (50000 by 50000 pixels).");
}

// A text of a few inflate windows, so that a comparison runs over several of them.
std::string long_part_text() {
    std::string text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><w:document><w:body>";
    // The running number makes each paragraph different, so a comparison that lost its place by a
    // paragraph would notice.
    for (int i = 0; text.size() < 200'000; ++i) text += "<w:p><w:r><w:t>" + std::to_string(i) + "</w:t></w:r></w:p>";
    return text + "</w:body></w:document>";
}

TEST(Package, PartTextIsWhatReadingThePartGives) {
    const std::string text = long_part_text();
    std::vector<std::uint8_t> utf16;
    // Every character here is plain ASCII, so a zero byte after it makes it a little-endian UTF-16
    // unit. No byte-order mark is put in front.
    for (const char c : std::string_view(text).substr(0, 1000)) {
        utf16.push_back(static_cast<std::uint8_t>(c));
        utf16.push_back(0);
    }
    // One entry stored as it is, beside the deflated ones.
    ZipWriter writer;
    for (const auto& [name, content] : std::vector<std::pair<std::string, std::string>>{
             {"voru/document.xml", text}, {"utf16.xml", text_of(utf16)}, {"set.xml", "<a/>"}})
        ASSERT_TRUE(writer.add_deflated(name, bytes_of(content)));
    // The checksum and sizes are filled in by hand because add_raw takes the data as given, and a
    // read compares the part with its checksum.
    ZipEntry stored{
        .name = "stored.xml",
        .crc32 = static_cast<std::uint32_t>(crc32_z(0, reinterpret_cast<const Bytef*>(text.data()), text.size())),
        .compressed_size = text.size(),
        .uncompressed_size = text.size()};
    ASSERT_TRUE(writer.add_raw(stored, {}, bytes_of(text)));
    Package package = open(std::move(writer).finish().value());
    package.set_part_text("set.xml", "<b/>");

    // Same length as the part and different in the last byte alone, so a comparison that stops
    // early or looks at the length would call it equal.
    std::string last_changed = text;
    last_changed.back() = '!';
    const struct {
        const char* name;
        std::string text;
        bool is;
    } cases[] = {
        {"voru/document.xml", text, true},
        {"VORU/Document.xml", text, true},
        {"voru/document.xml", last_changed, false},
        {"voru/document.xml", text.substr(0, text.size() - 1), false},
        {"voru/document.xml", text + " ", false},
        {"voru/document.xml", "", false},
        {"stored.xml", text, true},
        {"stored.xml", last_changed, false},
        {"utf16.xml", text.substr(0, 1000), true},
        {"utf16.xml", text_of(utf16), false},
        {"set.xml", "<b/>", true},
        {"set.xml", "<a/>", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " " + std::to_string(c.text.size()));
        // Reading the part and comparing gives the answer part_text_is must agree with.
        EXPECT_EQ(package.read_part_text(c.name) == c.text, c.is);
        const auto is = package.part_text_is(c.name, c.text);
        ASSERT_TRUE(is) << is.error().fmt();
        EXPECT_EQ(*is, c.is);
    }
    // This checks for an error, not for the answer "no": a missing part is not the same as an
    // empty one.
    EXPECT_FALSE(package.part_text_is("missing.xml", ""));
}

// Parts kept as they stood and put back, as undo and redo of an edit do with the parts
// it changed, leaving every other part as it is.
const std::string kStatesStyles = "voru/styles.xml";
const std::string kStatesSettings = "voru/settings.xml";
const std::string kStatesAdded = "voru/added.xml";

Package package_with_three_parts() {
    return open(make_archive(
        {{"voru/document.xml", "<w:document/>"}, {kStatesStyles, "<w:styles/>"}, {kStatesSettings, "<w:settings/>"}}));
}

// parts_changed_since is compared as a set, so the tests do not depend on the order it reports.
std::vector<std::string> sorted_names(std::vector<std::string> names) {
    std::ranges::sort(names);
    return names;
}

bool has_override(const Package& package, std::string_view name) {
    // Looks for the name exactly as the override stores it.
    return std::ranges::find(package.overrides(), name, &PartOverride::name) != package.overrides().end();
}

// A name the package does not have gets a state too; restoring that state takes the part out
// again.
std::vector<PartState> part_states(const Package& package, const std::vector<std::string>& names) {
    std::vector<PartState> states;
    for (const std::string& name : names) states.push_back(package.part_state(name));
    return states;
}

// An edit gives the styles new contents, adds a part and stores the settings unchanged.
void edit_three_parts(Package& package) {
    package.set_part_text(kStatesStyles, "<w:styles>new</w:styles>");
    package.set_part_text(kStatesAdded, "<added/>");
    package.set_part_text(kStatesSettings, "<w:settings/>");
}

TEST(PartState, TheChangedPartsGoBackAndComeAgainLeavingTheOthers) {
    Package package = package_with_three_parts();
    // A copy of the package serves as the record of how it stood before the edit.
    const Package before_edit = package;
    edit_three_parts(package);
    const std::vector<std::string> changed = package.parts_changed_since(before_edit);
    // The settings were written with the contents they had already, so they have an override but
    // do not count as changed.
    EXPECT_EQ(sorted_names(changed), sorted_names({kStatesStyles, kStatesAdded}));
    const std::vector<PartState> before = part_states(before_edit, changed);
    // A later write to a part the edit left alone.
    package.set_part_text(kStatesSettings, "<w:settings>later</w:settings>");
    // Saved with the later settings in place; the redo at the end has to reach these bytes again.
    const auto saved = package.write_zip();
    ASSERT_TRUE(saved);

    // Undo: the added part goes, the styles are the archive's entry again.
    const std::vector<PartState> after = part_states(package, changed);
    for (const PartState& state : before) package.restore_part(state);
    EXPECT_FALSE(package.has_part(kStatesAdded));
    EXPECT_EQ(text(package, kStatesStyles), "<w:styles/>");
    // The styles are the archive's own entry again, not an override with the same text, so saving
    // copies them as stored.
    EXPECT_FALSE(has_override(package, kStatesStyles));
    EXPECT_EQ(package.names(), before_edit.names());
    // Only the two changed parts were put back, so what was written to the settings after the edit
    // is still there.
    EXPECT_EQ(text(package, kStatesSettings), "<w:settings>later</w:settings>");

    // Redo: the same package, saved to the same bytes.
    for (const PartState& state : after) package.restore_part(state);
    EXPECT_EQ(text(package, kStatesAdded), "<added/>");
    EXPECT_EQ(text(package, kStatesSettings), "<w:settings>later</w:settings>");
    // Compares the complete archives, which also holds the order of the entries and their time
    // stamps.
    EXPECT_EQ(package.write_zip(), saved);
}

TEST(PartState, PartsOfAnotherArchiveAreComparedAndPutBackByTheirContents) {
    Package package = package_with_three_parts();
    const Package before_edit = package;
    edit_three_parts(package);
    const auto saved = package.write_zip();
    ASSERT_TRUE(saved);
    // In this package the edited contents are entries of the archive, where the package it was
    // saved from holds them as overrides.
    Package reopened = open(*saved);

    // The same contents count as unchanged even though one package stores them as entries and the
    // other as overrides.
    EXPECT_TRUE(reopened.parts_changed_since(package).empty());
    const std::vector<std::string> changed = reopened.parts_changed_since(before_edit);
    EXPECT_EQ(sorted_names(changed), sorted_names({kStatesStyles, kStatesAdded}));

    // The parts as they were before the edit, put back in the saved package: the added
    // part, an entry of that archive now, is taken out.
    for (const PartState& state : part_states(before_edit, changed)) reopened.restore_part(state);
    // The part is an entry of this archive, so dropping an override would not be enough to remove
    // it; the package has to hide the entry itself.
    EXPECT_FALSE(reopened.has_part(kStatesAdded));
    EXPECT_EQ(text(reopened, kStatesStyles), "<w:styles/>");
    const auto written = reopened.write_zip();
    ASSERT_TRUE(written);
    // Opened once more to show that the removal and the old styles reach the saved file and do not
    // only exist in memory.
    const Package again = open(*written);
    EXPECT_EQ(again.names(), before_edit.names());
    EXPECT_EQ(text(again, kStatesStyles), "<w:styles/>");
}

// The bookkeeping parts, whose change an undo step takes back entry by entry.
std::string rels_part_text(std::string_view entries) {
    // The line before the root and the namespace on it are not entries, so the expected texts also
    // check that they are left alone.
    std::string text = "<?xml_entry version=\"1.0\"?>\n<Relationships xmlns=\"urn:r\">";
    return text.append(entries).append("</Relationships>");
}

std::string relationship_entry(std::string_view id, std::string_view target) {
    std::string text = "<Relationship Id=\"";
    return text.append(id).append("\" Type=\"urn:t\" Target=\"").append(target).append("\"/>");
}

std::string types_text(std::string_view entries) {
    std::string text = "<Types xmlns=\"urn:c\">";
    return text.append(entries).append("</Types>");
}

// Entries in the exact spelling the functions under test write, so that expected texts can be
// compared as a whole.
const std::string png_entry = "<Default Extension=\"png\" ContentType=\"image/png\"/>";
const std::string xml_entry = "<Default Extension=\"xml\" ContentType=\"application/xml\"/>";
const std::string item_entry = "<Override PartName=\"/custom/item1.xml\" ContentType=\"application/xml\"/>";

TEST(BookkeepingParts, RelationshipsAndContentTypesAreBookkeeping) {
    // The content types part is known by its name and a relationships part by its folder and
    // ending, the ending in either case. The second list holds near misses, such as a bare "rels".
    for (const char* name : {"[Content_Types].xml", "_rels/.rels", "voru/_rels/document.xml.rels", "x/_rels/a.RELS"})
        EXPECT_TRUE(is_bookkeeping_part(name)) << name;
    for (const char* name : {"voru/document.xml", "voru/styles.xml", "rels", "[content_types].xml.bak"})
        EXPECT_FALSE(is_bookkeeping_part(name)) << name;
}

// The step `from` to `to` is applied to `now`, which may have been changed since the step. An
// `expected` of none means the change is refused.
struct EntryCase {
    const char* name;
    std::string now;
    std::string from;
    std::string to;
    std::optional<std::string> expected;
};

TEST(BookkeepingParts, TheChangeIsMadeEntryByEntryKeepingTheOthers) {
    // In the first case the change turns rId1 and rId2 into rId1 alone; applied to rId1, rId2 and
    // rId3 it removes rId2 and leaves rId3, which it knows nothing about. Relationships are
    // matched by their Id, so the rewritten rId2 is found even though its target is now "later".
    // An empty text stands for a part that is not there: a change to it removes its own entries
    // and keeps the part for the rest.
    const std::vector<EntryCase> cases = {
        {"an entry the change takes out goes, a later one stays",
         rels_part_text(relationship_entry("rId1", "a") + relationship_entry("rId2", "b") +
                        relationship_entry("rId3", "c")),
         rels_part_text(relationship_entry("rId1", "a") + relationship_entry("rId2", "b")),
         rels_part_text(relationship_entry("rId1", "a")),
         rels_part_text(relationship_entry("rId1", "a") + relationship_entry("rId3", "c"))},
        {"an entry the change puts in goes beside its neighbour",
         rels_part_text(relationship_entry("rId1", "a") + relationship_entry("rId3", "c")),
         rels_part_text(relationship_entry("rId1", "a")),
         rels_part_text(relationship_entry("rId1", "a") + relationship_entry("rId2", "b")),
         rels_part_text(relationship_entry("rId1", "a") + relationship_entry("rId2", "b") +
                        relationship_entry("rId3", "c"))},
        {"an entry the change rewrites is written as it wants",
         rels_part_text(relationship_entry("rId2", "later") + relationship_entry("rId3", "c")),
         rels_part_text(relationship_entry("rId2", "b")), rels_part_text(relationship_entry("rId2", "a")),
         rels_part_text(relationship_entry("rId2", "a") + relationship_entry("rId3", "c"))},
        {"a part the change started keeps the later entries",
         rels_part_text(relationship_entry("rId1", "a") + relationship_entry("rId3", "c")),
         rels_part_text(relationship_entry("rId1", "a")), "", rels_part_text(relationship_entry("rId3", "c"))},
        {"a part the change starts again is opened when self-closing", "<Relationships xmlns=\"urn:r\"/>", "",
         rels_part_text(relationship_entry("rId1", "a")),
         "<Relationships xmlns=\"urn:r\">" + relationship_entry("rId1", "a") + "</Relationships>"},
        {"content types_text match ignoring case and keep what lies between",
         types_text(xml_entry + "\n  <Default Extension=\"PNG\" ContentType=\"image/png\"/><!-- kept -->\n  " +
                    item_entry),
         types_text(png_entry + xml_entry), types_text(xml_entry),
         types_text(xml_entry + "\n  <!-- kept -->\n  " + item_entry)},
        {"an entry put in goes last when none of its neighbours is there", types_text(xml_entry), types_text(png_entry),
         types_text(png_entry + item_entry), types_text(xml_entry + item_entry)},
        {"nothing to change leaves the text as it is", "<Types xmlns=\"urn:c\" />", types_text(png_entry),
         types_text(png_entry), "<Types xmlns=\"urn:c\" />"},
        {"a part without a root is refused", "not a part", rels_part_text(""),
         rels_part_text(relationship_entry("rId1", "a")), std::nullopt},
        {"a change from a part without a root is refused", rels_part_text(""), "damaged", rels_part_text(""),
         std::nullopt},
    };
    for (const EntryCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The complete text is compared, so comments and spaces between the entries must survive
        // as well.
        EXPECT_EQ(apply_entry_changes(c.now, c.from, c.to), c.expected);
    }
}

// A step adds a relationship and a content type, an edit after it adds its own; the
// step's change is taken back and made again on the package, the later entries stay.
TEST(BookkeepingParts, APackageTakesBackAndRedoesOnlyTheStepsEntries) {
    const std::string rels_name = "voru/_rels/document.xml.rels";
    const std::string types_name = "[Content_Types].xml";
    auto read =
        Package::from_bytes(make_archive({{types_name, types_text(xml_entry)},
                                          {"voru/document.xml", "<w:document/>"},
                                          {rels_name, rels_part_text(relationship_entry("rId1", "styles.xml"))}}));
    ASSERT_TRUE(read);
    Package package = std::move(*read);
    // The package before the step, from which the earlier states are taken.
    const Package stored = package;
    const auto now_text = [&](const std::string& name) { return package.read_part_text(name).value_or(""); };

    // rId1 is in use, so the new relationship gets rId2, and the later one gets rId3.
    ASSERT_EQ(add_relationship(package, "voru/document.xml", "urn:t", "media/a.png"), "rId2");
    ensure_default_content_type(package, "png", "image/png");
    const std::vector<std::string> names = {rels_name, types_name};
    std::vector<PartState> before;
    std::vector<PartState> after;
    for (const std::string& name : names) {
        // Both states are recorded before the second edit, so neither holds rId3 or the override
        // for item1.xml.
        before.push_back(stored.part_state(name));
        after.push_back(package.part_state(name));
    }
    // The target is relative to the folder of the part it belongs to, so it climbs out of voru
    // first.
    ASSERT_EQ(add_relationship(package, "voru/document.xml", "urn:t", "../custom/item1.xml"), "rId3");
    ensure_override(package, "custom/item1.xml", "application/xml");

    // The second round starts from the result of a redo, so something lost or doubled by the first
    // round would show there.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        // The first argument is the state the step led to and the second the one it came from,
        // which takes the step back; the loop further down swaps them to make it again.
        for (std::size_t i = 0; i < names.size(); ++i) package.apply_part_change(after[i], before[i]);
        EXPECT_EQ(now_text(rels_name), rels_part_text(relationship_entry("rId1", "styles.xml") +
                                                      relationship_entry("rId3", "../custom/item1.xml")));
        // The png entry is gone while the override added after the step stays.
        EXPECT_EQ(now_text(types_name), types_text(xml_entry + item_entry));
        for (std::size_t i = 0; i < names.size(); ++i) package.apply_part_change(before[i], after[i]);
        // rId2 returns between its old neighbour rId1 and the later rId3, not at the end.
        EXPECT_EQ(now_text(rels_name),
                  rels_part_text(relationship_entry("rId1", "styles.xml") + relationship_entry("rId2", "media/a.png") +
                                 relationship_entry("rId3", "../custom/item1.xml")));
        // The png entry had stood first, so it comes back before the xml entry.
        EXPECT_EQ(now_text(types_name), types_text(png_entry + xml_entry + item_entry));
    }

    // Untouched since the step: the part is put back whole, as the file stores it.
    Package untouched = stored;
    (void)add_relationship(untouched, "voru/document.xml", "urn:t", "media/a.png");
    // The part is still exactly as the step left it, so there are no later entries to keep.
    untouched.apply_part_change(untouched.part_state(rels_name), stored.part_state(rels_name));
    // Going back to the file's own entry leaves no override. Storing the same text as one would
    // pack the part again, and the archives compared next could differ.
    EXPECT_TRUE(untouched.overrides().empty());
    EXPECT_EQ(untouched.write_zip(), stored.write_zip());
}

}  // namespace
}  // namespace docx
