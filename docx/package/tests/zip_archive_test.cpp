/*
 * Checks the ZIP reader, writer and inflater against archives built in memory, some then altered
 * byte by byte or given false header fields. Most tests follow one path: write an archive, read
 * its directory, then use the entries found there to read or copy content from the same bytes. An
 * entry holds offsets into its archive, so the two have to be passed together. Failures are
 * compared by exact message, which also fixes which check comes first when several could fail.
 */
#include "docx/package/zip_archive.hpp"

#include "docx/package/zip_entry_text.hpp"
#include "docx/package/zip_inflater.hpp"
#include "docx/tests/zip_test_support.hpp"

#include <functional>
#include <gtest/gtest.h>

namespace docx {
namespace {

using test::bytes_of;
using test::make_archive;
using test::stored_data;
using test::text_of;

// A failed read is recorded and gives empty content, so the calling test carries on. The default
// limit of 1 GiB is far above any content used here.
std::vector<std::uint8_t> entry_content(ByteView archive, const ZipEntry& entry, std::uint64_t max = 1 << 30) {
    auto content = read_zip_entry(archive, entry, max);
    EXPECT_TRUE(content) << content.error();
    return content.value_or(std::vector<std::uint8_t>{});
}

std::string repeated(std::string_view piece, std::size_t times) {
    std::string out;
    for (std::size_t i = 0; i < times; ++i) out.append(piece);
    return out;
}

TEST(ZipArchive, NewEntriesAreDeflatedDatedAndReadBack) {
    // The name with an accent is split into two literals because a hex escape takes every hex
    // digit after it: the d of "dia" would otherwise be read as part of \xA9.
    const std::vector<std::pair<std::string, std::string>> parts = {
        {"[Content_Types].xml", "<Types/>"},
        {"empty.xml", ""},
        {"word/big.xml", repeated("<w:p><w:r><w:t>Hello</w:t></w:r></w:p>", 50000)},
        {"word/m\xC3\xA9"
         "dia.xml",
         "caf\xC3\xA9"},
    };
    const auto archive = make_archive(parts);
    const auto entries = read_zip_directory(archive);
    ASSERT_TRUE(entries) << entries.error();
    ASSERT_EQ(entries->size(), parts.size());
    for (std::size_t i = 0; i < parts.size(); ++i) {
        const ZipEntry& entry = (*entries)[i];
        SCOPED_TRACE(entry.name);
        EXPECT_EQ(entry.name, parts[i].first);
        EXPECT_EQ(entry.method, zip_method_deflate);
        // The date is packed as year since 1980, month and day: 0 << 9 | 1 << 5 | 1 is 0x0021, or
        // 1980-01-01.
        EXPECT_EQ(entry.dos_date, 0x0021);
        EXPECT_EQ(entry.dos_time, 0);
        EXPECT_EQ(entry.uncompressed_size, parts[i].second.size());
        EXPECT_EQ(text_of(entry_content(archive, entry)), parts[i].second);
    }
    // The repeated paragraph is 38 bytes, so the entry holds 1,900,000 bytes and has to shrink to
    // under 19,000.
    EXPECT_LT((*entries)[2].compressed_size, (*entries)[2].uncompressed_size / 100);
    // The UTF-8 flag is set for the name with an accent and left out for a plain ASCII one.
    EXPECT_EQ((*entries)[0].flags & zip_flag_utf8_name, 0);
    EXPECT_NE((*entries)[3].flags & zip_flag_utf8_name, 0);
}

TEST(ZipArchive, AnEmptyArchiveHasNoEntries) {
    const auto entries = read_zip_directory(make_archive({}));
    ASSERT_TRUE(entries);
    EXPECT_TRUE(entries->empty());
}

TEST(ZipArchive, AnArchiveCommentMayHoldAnEndSignature) {
    auto archive = make_archive({{"a.xml", "<a/>"}});
    // A comment holding a whole end record that claims five entries at offset 0.
    const std::string comment = std::string("PK\x05\x06\0\0\0\0\x05\0\x05\0\x10\0\0\0\0\0\0\0\0\0", 22) + "!";
    // The last two bytes of an archive without a comment are the comment length, low byte first.
    // The 23 bytes added here fit in the low byte, so the high byte stays 0.
    archive[archive.size() - 2] = static_cast<std::uint8_t>(comment.size());
    archive.insert(archive.end(), comment.begin(), comment.end());
    const auto entries = read_zip_directory(archive);
    ASSERT_TRUE(entries) << entries.error();
    ASSERT_EQ(entries->size(), 1u);
    EXPECT_EQ(text_of(entry_content(archive, entries->front())), "<a/>");
}

TEST(ZipArchive, BytesWithoutADirectoryAreRefused) {
    auto truncated = make_archive({{"a.xml", "<a/>"}});
    // The end record is 22 bytes long without a comment, so cutting 10 leaves no whole one.
    truncated.resize(truncated.size() - 10);
    auto directory_out_of_bounds = make_archive({{"a.xml", "<a/>"}});
    // The directory offset takes the four bytes before the comment length, so it starts 6 bytes
    // from the end. The new value points far past the archive.
    test::put32_at(directory_out_of_bounds, directory_out_of_bounds.size() - 6, 0x7FFFFFFF);
    const std::vector<std::vector<std::uint8_t>> cases = {
        {},
        bytes_of("%PDF-1.7\n%\xE2\xE3\xCF\xD3\n1 0 obj\n<<>>\nendobj\n"),
        bytes_of(std::string("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8) + std::string(600, '\0')),
        truncated,
        directory_out_of_bounds,
    };
    for (const auto& bytes : cases) EXPECT_FALSE(read_zip_directory(bytes)) << text_of(bytes).substr(0, 8);
}

// ZIP numbers are little-endian. put32 and put64 write their lower half first through this
// function, so 0x02014b50 comes out as 50 4b 01 02.
void put16(std::vector<std::uint8_t>& out, std::uint16_t v) {
    out.push_back(static_cast<std::uint8_t>(v));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
}
void put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    put16(out, static_cast<std::uint16_t>(v));
    put16(out, static_cast<std::uint16_t>(v >> 16));
}
void put64(std::vector<std::uint8_t>& out, std::uint64_t v) {
    put32(out, static_cast<std::uint32_t>(v));
    put32(out, static_cast<std::uint32_t>(v >> 32));
}

// The same archive with a ZIP64 directory: every size and offset moved into ZIP64
// blocks, and the end record pointing at a ZIP64 end record.
std::vector<std::uint8_t> as_zip64(const std::vector<std::uint8_t>& archive) {
    const auto entries = read_zip_directory(archive).value();
    // Reads the directory offset from the end record. This holds only for an archive without a
    // comment, where the field lies 6 bytes from the end.
    const std::size_t directory = archive[archive.size() - 6] | archive[archive.size() - 5] << 8 |
                                  archive[archive.size() - 4] << 16 | archive[archive.size() - 3] << 24;
    // Local headers and data are copied unchanged up to the old directory, so the entries' offsets
    // stay valid in the new archive.
    std::vector<std::uint8_t> out(archive.begin(), archive.begin() + static_cast<std::ptrdiff_t>(directory));
    for (const ZipEntry& e : entries) {
        put32(out, 0x02014b50);
        put16(out, 45);
        put16(out, 45);
        put16(out, e.flags);
        put16(out, e.method);
        put16(out, e.dos_time);
        put16(out, e.dos_date);
        put32(out, e.crc32);
        // All ones in a 32-bit size or offset means that the true value is in the ZIP64 block of
        // the extra field.
        put32(out, 0xFFFFFFFF);
        put32(out, 0xFFFFFFFF);
        put16(out, static_cast<std::uint16_t>(e.name.size()));
        // The extra field is a 4-byte block header and three 8-byte values: 4 + 24 = 28.
        put16(out, 28);
        for (int i = 0; i < 3; ++i) put16(out, 0);  // comment, disk, internal attributes
        put32(out, 0);
        put32(out, 0xFFFFFFFF);
        out.insert(out.end(), e.name.begin(), e.name.end());
        put16(out, zip_extra_zip64);
        put16(out, 24);
        // The order in the block is fixed, with the uncompressed size first, whereas the central
        // record itself puts the compressed size first.
        put64(out, e.uncompressed_size);
        put64(out, e.compressed_size);
        put64(out, e.local_header_offset);
    }
    const std::size_t end64 = out.size();
    put32(out, 0x06064b50);
    // The stated size leaves out the signature and this field: the record has 56 bytes, less 12
    // gives 44.
    put64(out, 44);
    put16(out, 45);
    put16(out, 45);
    put32(out, 0);
    put32(out, 0);
    put64(out, entries.size());
    put64(out, entries.size());
    put64(out, end64 - directory);
    put64(out, directory);
    // The locator sits directly before the ordinary end record and gives the offset of the ZIP64
    // one, which is why end64 was noted earlier.
    put32(out, 0x07064b50);
    put32(out, 0);
    put64(out, end64);
    put32(out, 1);
    put32(out, 0x06054b50);
    put16(out, 0);
    put16(out, 0);
    // Counts, directory size and offset are filled with ones, so the reader can get them only from
    // the ZIP64 end record.
    put16(out, 0xFFFF);
    put16(out, 0xFFFF);
    put32(out, 0xFFFFFFFF);
    put32(out, 0xFFFFFFFF);
    put16(out, 0);
    return out;
}

TEST(ZipArchive, Zip64DirectoriesAreRead) {
    const auto plain = make_archive({{"one.xml", "first"}, {"two.xml", repeated("second ", 1000)}});
    const auto zip64 = as_zip64(plain);
    const auto expected = read_zip_directory(plain).value();
    const auto entries = read_zip_directory(zip64);
    ASSERT_TRUE(entries) << entries.error();
    ASSERT_EQ(entries->size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ((*entries)[i].name, expected[i].name);
        EXPECT_EQ((*entries)[i].compressed_size, expected[i].compressed_size);
        EXPECT_EQ((*entries)[i].uncompressed_size, expected[i].uncompressed_size);
        EXPECT_EQ((*entries)[i].local_header_offset, expected[i].local_header_offset);
        // Each entry is read from its own archive; equal content shows that the 64-bit offsets
        // lead to the right data.
        EXPECT_EQ(entry_content(zip64, (*entries)[i]), entry_content(plain, expected[i]));
    }
    // Copying drops the ZIP64 blocks: the copy is an ordinary archive again.
    ZipWriter writer;
    for (const ZipEntry& entry : *entries) ASSERT_TRUE(writer.copy_entry(zip64, entry));
    const auto copy = std::move(writer).finish().value();
    const auto copied = read_zip_directory(copy).value();
    ASSERT_EQ(copied.size(), 2u);
    EXPECT_TRUE(copied[1].extra.empty());
    EXPECT_EQ(entry_content(copy, copied[1]), entry_content(plain, expected[1]));
}

// A one-entry archive written from header fields and raw data.
std::vector<std::uint8_t> raw_archive(const ZipEntry& entry, ByteView data) {
    ZipWriter writer;
    // EXPECT is used because a fatal ASSERT returns without a value and cannot stand in a function
    // that returns one.
    EXPECT_TRUE(writer.add_raw(entry, {}, data));
    return std::move(writer).finish().value();
}

// Returns the header fields of `text` as a compressed entry and fills `data` with its compressed
// bytes. They are copied out because the view from stored_data points into an archive that ends
// with this function.
ZipEntry deflated_entry_of(std::string_view text, std::vector<std::uint8_t>& data) {
    const auto archive = make_archive({{"part.xml", std::string(text)}});
    const ZipEntry entry = read_zip_directory(archive).value().front();
    const ByteView stored = stored_data(archive, entry);
    data.assign(stored.begin(), stored.end());
    return entry;
}

TEST(ZipArchive, EntryReadFailuresHaveTheirMessages) {
    // 15 bytes repeated 2000 times make 30,000, well over the limit of 4096 used below.
    const std::string text = repeated("<w:t>text</w:t>", 2000);
    std::vector<std::uint8_t> deflated;
    const ZipEntry good = deflated_entry_of(text, deflated);
    const std::vector<std::uint8_t> half(deflated.begin(), deflated.begin() + deflated.size() / 2);
    const std::vector<std::uint8_t> garbage = {0xFF, 0xFF, 0xFF, 0xFF};

    // One way to spoil a good entry: `change` edits its header fields, and `data` points to one of
    // the buffers above, which must outlive the cases.
    struct Case {
        const char* what;
        std::function<void(ZipEntry&)> change;
        const std::vector<std::uint8_t>* data;
        std::uint64_t max;
        std::string error;
    };
    // An entry that inflates to more than its recorded size counts as corrupt, even when it is one
    // byte over, while input that runs out early counts as incomplete. The size cases with a 1 GiB
    // limit therefore test the recorded size and not the limit.
    const std::vector<Case> cases = {
        {"encrypted", [](ZipEntry& e) { e.flags |= zip_flag_encrypted; }, &deflated, 1 << 30,
         "unsupported Zip archive: Password required to decrypt file"},
        {"method 12", [](ZipEntry& e) { e.method = 12; }, &deflated, 1 << 30,
         "unsupported Zip archive: Compression method not supported"},
        {"aes block", [](ZipEntry& e) { e.extra = {0x01, 0x99, 0x07, 0, 2, 0, 'A', 'E', 1, 8, 0}; }, &deflated, 1 << 30,
         "provided password is incorrect"},
        {"bad crc", [](ZipEntry& e) { e.crc32 ^= 1; }, &deflated, 1 << 30, "Invalid checksum"},
        {"truncated", [](ZipEntry&) {}, &half, 1 << 30, "incomplete deflate stream"},
        {"garbage", [](ZipEntry&) {}, &garbage, 1 << 30, "corrupt deflate stream"},
        {"more than recorded", [](ZipEntry& e) { e.uncompressed_size = 100; }, &deflated, 1 << 30,
         "corrupt deflate stream"},
        {"one byte more than recorded", [&](ZipEntry& e) { e.uncompressed_size = text.size() - 1; }, &deflated,
         1 << 30, "corrupt deflate stream"},
        {"over the limit", [](ZipEntry&) {}, &deflated, 4096, "This part is too large to open."},
        {"stored over the limit",
         [&](ZipEntry& e) {
             // The compressed bytes now pass as stored content with matching sizes. The CRC-32
             // still belongs to the text, so the limit has to be judged before the checksum for
             // this message to appear.
             e.method = zip_method_stored;
             e.uncompressed_size = deflated.size();
         },
         &deflated, 16, "This part is too large to open."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ZipEntry entry = good;
        c.change(entry);
        const auto archive = raw_archive(entry, *c.data);
        // The entry is read back from the new archive, so the false fields reach the reader
        // through the directory as they would in a real file.
        const auto read = read_zip_directory(archive).value().front();
        const auto content = read_zip_entry(archive, read, c.max);
        ASSERT_FALSE(content);
        EXPECT_EQ(content.error(), c.error);
        // Reading as text must fail with the same message as reading as bytes.
        const auto as_text = read_zip_entry_text(archive, read, c.max);
        ASSERT_FALSE(as_text);
        EXPECT_EQ(as_text.error(), c.error);
    }
    // The limit is inclusive, and the untouched entry reads back, as bytes and as text.
    EXPECT_EQ(text_of(entry_content(raw_archive(good, deflated), good, text.size())), text);
    // `good` comes from another archive, yet fits here: both have one entry, whose local header is
    // at offset 0.
    EXPECT_EQ(read_zip_entry_text(raw_archive(good, deflated), good, text.size()), text);
}

TEST(ZipArchive, LocalHeadersAreChecked) {
    const auto archive = make_archive({{"a.xml", "<a/>"}, {"b.xml", "<b/>"}});
    ZipEntry entry = read_zip_directory(archive).value()[1];
    ASSERT_TRUE(read_local_header(archive, entry));

    // Offset 1 leaves more than 30 bytes but does not start with the signature, so this is a bad
    // header and not a read past the end.
    entry.local_header_offset = 1;
    EXPECT_EQ(read_local_header(archive, entry).error(), "invalid Zip archive: Invalid local file header");
    EXPECT_EQ(read_zip_entry(archive, entry, 1024).error(), "invalid Zip archive: Invalid local file header");
    // Only 29 of the 30 header bytes remain here.
    entry.local_header_offset = archive.size() - 29;
    EXPECT_EQ(read_local_header(archive, entry).error(), "i/o error");
    // Cut to 32 bits this offset would be 0, where the first entry has a valid header, so the
    // error also shows that the full width is compared.
    entry.local_header_offset = std::uint64_t{1} << 40;
    EXPECT_EQ(read_local_header(archive, entry).error(), "i/o error");

    ZipEntry beyond = read_zip_directory(archive).value()[1];
    // The data starts after a local header, so a length equal to the whole archive must run past
    // its end.
    beyond.compressed_size = archive.size();
    EXPECT_EQ(read_zip_entry(archive, beyond, 1024).error(), "i/o error");
    ZipWriter writer;
    // Copying never inflates, so it needs this bounds check of its own.
    EXPECT_EQ(writer.copy_entry(archive, beyond).error(), "i/o error");
}

TEST(ZipArchive, CopiesKeepStoredBytesAndHeaderFields) {
    std::vector<std::uint8_t> deflated;
    const ZipEntry base = deflated_entry_of("<w:document>copied as stored</w:document>", deflated);
    struct Case {
        std::uint16_t date, time, flags;
        std::uint16_t want_date, want_time;
    };
    // A date is year since 1980 << 9 | month << 5 | day, and a time is hour << 11 | minute << 5 |
    // seconds / 2. So 0x5B8D is 45, 12, 13 and 0x9390 is 18, 28, 16, the last meaning 32 seconds.
    // If either half is invalid, both are reset: a bad time also loses a good date.
    const std::vector<Case> cases = {
        {0x5B8D, 0x9390, 0, 0x5B8D, 0x9390},  // 2025-12-13 18:28:32
        {0x5B8D, 0x9390, zip_flag_data_descriptor, 0x5B8D, 0x9390},  // sizes after the data
        {0x485D, 0xBF7D, 0, 0x485D, 0xBF7D},  // 2016-02-29 23:59:58
        {0x4A5D, 0xBF7D, 0, 0x0021, 0},  // 2017-02-29
        {0x5BAD, 0x9390, 0, 0x0021, 0},  // month 13
        {0x5B8D, 24 << 11, 0, 0x0021, 0},  // 24:00
        {0x5B8D, 30, 0, 0x0021, 0},  // 60 seconds
    };
    const std::vector<std::uint8_t> local_extra = {0x55, 0x54, 5, 0, 1, 0x10, 0x20, 0x30, 0x40};
    std::vector<std::uint8_t> central_extra = {0x01, 0x00, 8, 0, 1, 2, 3, 4, 5, 6, 7, 8};  // ZIP64, dropped
    // The block to keep follows the one to drop, so the copy must cut 12 bytes from the front and
    // keep the remaining 9.
    central_extra.insert(central_extra.end(), local_extra.begin(), local_extra.end());

    for (const Case& c : cases) {
        SCOPED_TRACE(c.date);
        ZipEntry entry = base;
        entry.name = "media/\xE9t\xE9.png";  // a legacy code-page name, kept as bytes
        entry.dos_date = c.date;
        entry.dos_time = c.time;
        entry.flags = c.flags;
        entry.extra = central_extra;
        ZipWriter source_writer;
        // The local and central extra fields differ on purpose, so that each can be followed into
        // the copy.
        ASSERT_TRUE(source_writer.add_raw(entry, local_extra, deflated));
        const auto source = std::move(source_writer).finish().value();
        const ZipEntry read = read_zip_directory(source).value().front();

        ZipWriter writer;
        ASSERT_TRUE(writer.copy_entry(source, read));
        const auto copy = std::move(writer).finish().value();
        const ZipEntry copied = read_zip_directory(copy).value().front();
        EXPECT_EQ(copied.name, entry.name);
        // The flags stay as given, including the one for sizes after the data, though the copy's
        // directory still has the true sizes.
        EXPECT_EQ(copied.flags, c.flags);
        EXPECT_EQ(copied.method, base.method);
        EXPECT_EQ(copied.crc32, base.crc32);
        EXPECT_EQ(copied.compressed_size, base.compressed_size);
        EXPECT_EQ(copied.uncompressed_size, base.uncompressed_size);
        EXPECT_EQ(copied.dos_date, c.want_date);
        EXPECT_EQ(copied.dos_time, c.want_time);
        EXPECT_EQ(copied.extra, local_extra);
        const LocalHeader local = read_local_header(copy, copied).value();
        // The directory holds only the central extra field, so the local one is looked up through
        // the copy's own header.
        EXPECT_TRUE(std::ranges::equal(ByteView(copy).subspan(local.extra_offset, local.extra_length), local_extra));
        const ByteView data = stored_data(copy, copied);
        EXPECT_TRUE(std::ranges::equal(data, deflated));
        EXPECT_EQ(text_of(entry_content(copy, copied)), "<w:document>copied as stored</w:document>");
    }
}

// `text` as raw DEFLATE data, the form archive entries hold.
std::vector<std::uint8_t> deflated(std::string_view text) {
    z_stream stream{};
    // Negative window bits make zlib leave out its own header and trailer, which ZIP entries do
    // not have.
    EXPECT_EQ(deflateInit2(&stream, 6, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY), Z_OK);
    // deflateBound gives room enough for the worst case, so a single call with Z_FINISH can reach
    // the end of the stream.
    std::vector<std::uint8_t> out(deflateBound(&stream, static_cast<uLong>(text.size())));
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(text.data()));
    stream.avail_in = static_cast<uInt>(text.size());
    stream.next_out = out.data();
    stream.avail_out = static_cast<uInt>(out.size());
    EXPECT_EQ(deflate(&stream, Z_FINISH), Z_STREAM_END);
    // avail_out is the room left over, so the difference is the length actually written.
    out.resize(out.size() - stream.avail_out);
    deflateEnd(&stream);
    return out;
}

// A whole stream inflates only into room of exactly its size; whatever the outcome,
// the same inflater then inflates the next stream.
TEST(ZipInflater, AWholeStreamFillsExactlyItsRoom) {
    const std::string text = "<w:p><w:r><w:t>inflated</w:t></w:r></w:p><w:p/><w:p/><w:p/>";
    const std::vector<std::uint8_t> data = deflated(text);
    std::vector<std::uint8_t> cut_short = data;
    cut_short.resize(data.size() / 2);
    // The low three bits of 0xFF announce a last block of the reserved type 3, so inflating fails
    // at once.
    std::vector<std::uint8_t> garbage(data.size(), 0xFF);
    // Too much room fails just as too little does, since the stream ends before the room is full.
    // The empty stream is whole with room 0.
    const struct {
        const char* name;
        std::vector<std::uint8_t> data;
        std::size_t room;
        bool whole;
    } cases[] = {
        {"exact room", data, text.size(), true},
        {"a byte short of room", data, text.size() - 1, false},
        {"a byte more room", data, text.size() + 1, false},
        {"input cut short", cut_short, text.size(), false},
        {"not deflate data", garbage, text.size(), false},
        {"an empty stream", deflated(""), 0, true},
    };
    // All cases share one inflater, so state left by a failed stream would show up in the next
    // one.
    ZipInflater inflater;
    ASSERT_TRUE(inflater.ok());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::uint8_t> out(c.room);
        EXPECT_EQ(inflater.inflate_exactly(c.data, out), c.whole);
        // The room of a whole stream is either the full text or 0, and substr gives the expected
        // content for both.
        if (c.whole) EXPECT_EQ(std::string(out.begin(), out.end()), text.substr(0, c.room));
        // A good stream follows each case, which proves that the inflater recovers even after cut
        // or invalid input.
        std::vector<std::uint8_t> next(text.size());
        EXPECT_TRUE(inflater.inflate_exactly(data, next));
        EXPECT_EQ(std::string(next.begin(), next.end()), text);
    }
}

}  // namespace
}  // namespace docx
