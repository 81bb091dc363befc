// Packages built to mislead the reader: entries that share data, headers that cannot
// be copied, too many entries, main parts that are something else, an archive hidden
// in a comment. Each is the smallest change to a real document that shows the case.

#include "docx/document/document.hpp"
#include "docx/tests/zip_test_support.hpp"

#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <zlib.h>

namespace docx {
namespace {

using test::bytes_of;
using test::central_record_of;
using test::get32_at;
using test::put16_at;
using test::put32_at;
using test::read_test_file;
using test::text_of;

// expect_refused compares whole messages, so a change of wording in the reader has to be followed
// here.
const std::string part_prefix = "Part of this document could not be read: ";
const std::string main_part = "word/document.xml";

std::vector<ZipEntry> directory(ByteView archive) { return read_zip_directory(archive).value(); }

std::string entry_text(const std::vector<std::uint8_t>& archive, const ZipEntry& entry) {
    return text_of(read_zip_entry(archive, entry, 1 << 30).value());
}

// plain.docx rebuilt entry by entry: `change` may replace a part's text (return it)
// or leave it (return nothing), and `before` and `after` are added around the copies.
struct Rebuild {
    // Every member has a default, so a test names only what it needs, and rebuilt_plain({}) is a
    // plain copy.
    std::function<std::optional<std::string>(const std::string& name, const std::string& text)> change = {};
    std::vector<std::pair<std::string, std::string>> before = {};
    std::vector<std::pair<std::string, std::string>> after = {};
};

// Parts that `change` leaves alone go through copy_entry rather than being deflated again. Names
// in `before` and `after` are not compared with the fixture's, so a caller can produce two entries
// of one name on purpose.
std::vector<std::uint8_t> rebuilt_plain(const Rebuild& rebuild) {
    const auto fixture = read_test_file("plain.docx");
    ZipWriter writer;
    for (const auto& [name, text] : rebuild.before) EXPECT_TRUE(writer.add_deflated(name, bytes_of(text)));
    for (const ZipEntry& entry : directory(fixture)) {
        const auto changed = rebuild.change ? rebuild.change(entry.name, entry_text(fixture, entry)) : std::nullopt;
        EXPECT_TRUE(changed ? writer.add_deflated(entry.name, bytes_of(*changed)) : writer.copy_entry(fixture, entry));
    }
    for (const auto& [name, text] : rebuild.after) EXPECT_TRUE(writer.add_deflated(name, bytes_of(text)));
    return std::move(writer).finish().value();
}

std::string plain_main_text() {
    const auto fixture = read_test_file("plain.docx");
    for (const ZipEntry& entry : directory(fixture))
        if (entry.name == main_part) return entry_text(fixture, entry);
    return {};
}

void expect_refused(const std::vector<std::uint8_t>& bytes, const std::string& message) {
    const auto package = Document::open(bytes);
    ASSERT_FALSE(package);
    EXPECT_EQ(package.error().fmt(), message);
}

TEST(HostilePackage, EntriesThatShareDataAreRefusedAtOpening) {
    const std::string big(4000, 'x');
    // A second directory entry that points at the first one's local header: saving
    // would copy the block once per entry.
    auto same_header = rebuilt_plain({.after = {{"a.xml", big}, {"b.xml", big}}});
    // In a central directory record, the four bytes at offset 42 hold the position of the entry's
    // local header. Copying a's value into b's record makes both entries claim one block, while
    // b's own data stays in the file unclaimed.
    const std::uint32_t a_offset = get32_at(same_header, central_record_of(same_header, "a.xml") + 42);
    put32_at(same_header, central_record_of(same_header, "b.xml") + 42, a_offset);
    // A stored entry whose data holds a whole local header, and a directory entry
    // that points into that data.
    ZipWriter inner;
    ASSERT_TRUE(inner.add_deflated("c.xml", bytes_of(big)));
    const auto inner_archive = std::move(inner).finish().value();
    const ZipEntry c = directory(inner_archive).front();
    // Keeps the local header (30 fixed bytes), the name and the compressed data, and cuts off the
    // directory behind them. The sum counts no extra field in the local header.
    const std::string hidden = text_of(inner_archive).substr(0, c.compressed_size + 30 + c.name.size());
    // The short c.xml is only there to get a directory record, which is pointed elsewhere below.
    auto nested = rebuilt_plain({.after = {{"d.xml", big}, {"c.xml", "<c/>"}}});
    // Swap d's data for a stored copy holding the hidden header, then point c into it.
    ZipWriter writer;
    const auto entries = directory(nested);
    for (const ZipEntry& entry : entries) {
        if (entry.name != "d.xml") {
            ASSERT_TRUE(writer.copy_entry(nested, entry));
            continue;
        }
        // The copy keeps d's name, but its method, size and checksum must describe the new stored
        // bytes, so that d itself is consistent and the overlap is what gets refused.
        ZipEntry stored = entry;
        stored.method = zip_method_stored;
        stored.uncompressed_size = hidden.size();
        stored.crc32 =
            static_cast<std::uint32_t>(crc32_z(0, reinterpret_cast<const Bytef*>(hidden.data()), hidden.size()));
        ASSERT_TRUE(writer.add_raw(stored, {}, bytes_of(hidden)));
    }
    nested = std::move(writer).finish().value();
    const std::uint32_t d_offset = get32_at(nested, central_record_of(nested, "d.xml") + 42);
    // Skips d's 30 fixed header bytes and the 5 of its name to land on the first byte of its data,
    // where the hidden header begins. With d at 1000, c would point to 1035.
    put32_at(nested, central_record_of(nested, "c.xml") + 42, d_offset + 30 + 5);

    for (const auto* bytes : {&same_header, &nested})
        expect_refused(*bytes, part_prefix + "the file is damaged: two of its parts overlap.");
}

TEST(HostilePackage, WhatASaveCouldNotCopyIsRefusedAtOpening) {
    // A local header whose extra field runs past the end of the file.
    auto long_extra = rebuilt_plain({});
    const ZipEntry last = directory(long_extra).back();
    // Offset 28 of a local header is the length of its extra field. The data starts after that
    // field, so 0xFFFF pushes its start 65535 bytes beyond the name.
    put16_at(long_extra, last.local_header_offset + 28, 0xFFFF);

    // A ZIP64 block in the directory that gives a compressed size far past the end.
    ZipWriter writer;
    const auto fixture = read_test_file("plain.docx");
    for (ZipEntry entry : directory(fixture)) {
        // Reserves twelve bytes in the main part's directory record: two for an id, two for the
        // length 8, and eight for a value. They are overwritten once the archive is finished, so
        // no later offset has to move.
        if (entry.name == main_part) entry.extra = {0x55, 0x55, 8, 0, 0, 0, 0, 0, 0, 0, 0, 0};
        const auto local = read_local_header(fixture, entry).value();
        ASSERT_TRUE(writer.add_raw(entry, {}, ByteView(fixture).subspan(local.data_offset, entry.compressed_size)));
    }
    auto zip64_size = std::move(writer).finish().value();
    const std::size_t record = central_record_of(zip64_size, main_part);
    // Offset 20 is the compressed size, and all ones there send the reader to the ZIP64 block for
    // the real value. No other field is set to that marker here, so the block's eight bytes are
    // taken as this size.
    put32_at(zip64_size, record + 20, 0xFFFFFFFF);
    // The extra field follows the 46 fixed bytes and the 17 of the name, so it starts at record +
    // 63.
    const std::size_t extra = record + 46 + main_part.size();
    put16_at(zip64_size, extra, zip_extra_zip64);
    // The value is little-endian with the low half first: 0 here and 0x10 above it make 0x10 times
    // 2^32.
    put32_at(zip64_size, extra + 4, 0);
    put32_at(zip64_size, extra + 8, 0x10);  // 64 GiB of compressed data

    for (const auto* bytes : {&long_extra, &zip64_size})
        expect_refused(*bytes, part_prefix + "the file is damaged: a part runs past the end of the file.");
}

TEST(HostilePackage, MoreEntriesThanTheEndRecordCountsSaveWithZip64) {
    // The end record counts entries in 16 bits, so this many on top of the fixture's own cannot be
    // written there.
    constexpr std::size_t extra_parts = 0xFFFF;
    const auto fixture = read_test_file("plain.docx");
    ZipWriter writer;
    for (const ZipEntry& entry : directory(fixture)) ASSERT_TRUE(writer.copy_entry(fixture, entry));
    ZipEntry empty;
    empty.method = zip_method_stored;
    for (std::size_t i = 0; i < extra_parts; ++i) {
        empty.name = "e/" + std::to_string(i);
        ASSERT_TRUE(writer.add_raw(empty, {}, {}));
    }
    const auto bytes = std::move(writer).finish().value();
    const std::size_t entries = directory(bytes).size();
    ASSERT_EQ(entries, directory(fixture).size() + extra_parts);

    auto document = Document::open(bytes);
    ASSERT_TRUE(document) << document.error().fmt();
    const auto saved = document->save_to_bytes();
    ASSERT_TRUE(saved) << saved.error().fmt();
    // Both counts matter: the first shows that the save wrote every entry, the second that the
    // package map kept each name.
    EXPECT_EQ(directory(**saved).size(), entries);
    EXPECT_EQ(document->package.names().size(), entries);
}

// Right for ASCII only: each byte becomes the low half of a unit with a zero after it, so 'A'
// gives 41 00. No byte order mark is written.
std::vector<std::uint8_t> utf16_le(std::string_view ascii) {
    std::vector<std::uint8_t> out;
    for (const char c : ascii) {
        out.push_back(static_cast<std::uint8_t>(c));
        out.push_back(0);
    }
    return out;
}

TEST(HostilePackage, AMainPartInUtf16WithoutAByteOrderMarkIsDecoded) {
    const std::string text = plain_main_text();
    // The declaration goes on saying UTF-8 after the conversion, so the encoding has to be told
    // from the bytes themselves.
    ASSERT_TRUE(text.starts_with("<?xml version=\"1.0\" encoding=\"UTF-8\""));
    const auto utf16 = utf16_le(text);
    const auto bytes = rebuilt_plain({.change = [&](const std::string& name, const std::string&) {
        return name == main_part ? std::optional<std::string>(text_of(utf16)) : std::nullopt;
    }});
    auto document = Document::open(bytes);
    ASSERT_TRUE(document) << document.error().fmt();
    EXPECT_EQ(document->body.source(), text);

    // Typing and saving store the main part as UTF-8.
    const auto typed = std::ranges::find_if(document->body.blocks, [](const BlockPtr& block) {
        return block->paragraph() && !block->paragraph()->runs.empty();
    });
    ASSERT_NE(typed, document->body.blocks.end());
    // Blocks are shared as const, so an edit changes a copy and then replaces the pointer in the
    // body.
    Block edited = **typed;
    std::get<Paragraph>(edited.content).runs.at(0).text = "Typed.";
    *typed = std::make_shared<const Block>(std::move(edited));
    const auto saved = document->save_to_bytes();
    ASSERT_TRUE(saved) << saved.error().fmt();
    EXPECT_NE(document->body.source().find("<w:t>Typed.</w:t>"), std::string::npos);
}

TEST(HostilePackage, AMainPartWithoutDocumentTextIsRefused) {
    // Hands the fixture's relationships and content types to `main`, so that a case can put
    // another part's well-formed XML in the main part's place.
    const auto with_main = [](std::function<std::string(const std::string& rels, const std::string& types)> main) {
        std::string rels, types;
        const auto fixture = read_test_file("plain.docx");
        for (const ZipEntry& entry : directory(fixture)) {
            if (entry.name == "_rels/.rels") rels = entry_text(fixture, entry);
            if (entry.name == "[Content_Types].xml") types = entry_text(fixture, entry);
        }
        const std::string text = main(rels, types);
        return rebuilt_plain({.change = [text](const std::string& name, const std::string&) {
            return name == main_part ? std::optional<std::string>(text) : std::nullopt;
        }});
    };
    // In the last case two entries bear the main part's name, and the real one coming second does
    // not rescue the file.
    const std::vector<std::pair<const char*, std::vector<std::uint8_t>>> cases = {
        {"the relationships part", with_main([](const std::string& rels, const std::string&) { return rels; })},
        {"the content types part", with_main([](const std::string&, const std::string& types) { return types; })},
        {"empty", with_main([](const std::string&, const std::string&) { return std::string(); })},
        // Garbage first under the main part's name, the real part after it.
        {"garbage first", rebuilt_plain({.before = {{main_part, "this is no XML at all, only words"}}})},
    };
    for (const auto& [what, bytes] : cases) {
        SCOPED_TRACE(what);
        expect_refused(bytes, "This file has no document text in it.");
    }
}

TEST(HostilePackage, AnArchiveHiddenInTheCommentIsNotOpened) {
    const std::string decoy_text = "<w:document><w:body><w:p><w:r><w:t>decoy</w:t></w:r></w:p></w:body></w:document>";
    auto real = read_test_file("plain.docx");
    const std::size_t start = real.size();
    // The decoy archive, with its offsets moved to where it will lie.
    auto decoy = test::make_archive({{main_part, decoy_text}});
    const std::size_t decoy_record = central_record_of(decoy, main_part);
    // The decoy's only local header was at offset 0, so its new position is simply the length of
    // the real file.
    put32_at(decoy, decoy_record + 42, static_cast<std::uint32_t>(start));
    // Without a comment the end record is 22 bytes long, and the directory's offset lies 6 from
    // its end. With 10000 real bytes, an offset of 100 becomes 10100.
    put32_at(decoy, decoy.size() - 6, get32_at(decoy, decoy.size() - 6) + static_cast<std::uint32_t>(start));
    // The last two bytes of the real file are its comment length, which must be patched before the
    // decoy is appended and real.size() changes. The decoy has to stay under 65536 bytes to fit.
    put16_at(real, real.size() - 2, static_cast<std::uint16_t>(decoy.size()));
    real.insert(real.end(), decoy.begin(), decoy.end());

    const auto document = Document::open(real);
    ASSERT_TRUE(document) << document.error().fmt();
    EXPECT_EQ(document->body.source(), plain_main_text());
}

TEST(HostilePackage, BytesAppendedAfterTheArchiveStillOpen) {
    auto bytes = read_test_file("plain.docx");
    // The comment length is left as it was, so these bytes belong to no field and the end record
    // is no longer at the end of the file.
    bytes.insert(bytes.end(), 300, 'x');
    const auto document = Document::open(bytes);
    ASSERT_TRUE(document) << document.error().fmt();
    EXPECT_EQ(document->body.source(), plain_main_text());
}

TEST(HostilePackage, SaveFailuresAreToldAsSaves) {
    auto document = Document::open(read_test_file("plain.docx")).value();
    // The bad byte follows the ten of "<w:styles>", hence "from byte 10" counting from 0. The
    // escape ends at '<' because that is no hex digit; a letter such as 'a' there would be read
    // into it.
    document.package.set_part_text("word/styles.xml", "<w:styles>\xFF</w:styles>");
    const auto saved = document.save_to_bytes();
    ASSERT_FALSE(saved);
    EXPECT_EQ(saved.error().kind(), DocxError::Kind::Save);
    EXPECT_EQ(saved.error().fmt(),
              "This document could not be saved: a part's text is not valid UTF-8 (from byte 10).");
}

}  // namespace
}  // namespace docx
