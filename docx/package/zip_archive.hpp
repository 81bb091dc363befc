#pragma once
// A small ZIP reader and writer for packages held in memory. The reader walks the
// central directory itself so that local-header offsets, raw DOS times and raw entry
// names are at hand; the writer builds a whole archive in a byte vector and can copy
// an entry of another archive without decompressing it. DEFLATE and CRC-32 are zlib's.

#include <cstddef>
#include <cstdint>
#include <expected>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace docx {

using ByteView = std::span<const std::uint8_t>;

inline constexpr std::uint16_t zip_flag_encrypted = 0x0001;
inline constexpr std::uint16_t zip_flag_data_descriptor = 0x0008;
inline constexpr std::uint16_t zip_flag_utf8_name = 0x0800;

inline constexpr std::uint16_t zip_method_stored = 0;
inline constexpr std::uint16_t zip_method_deflate = 8;

inline constexpr std::uint16_t zip_extra_zip64 = 0x0001;
inline constexpr std::uint16_t zip_extra_aes = 0x9901;

// Record signatures, as read from the little-endian bytes.
inline constexpr std::uint32_t zip_local_signature = 0x04034b50;
inline constexpr std::uint32_t zip_central_signature = 0x02014b50;
inline constexpr std::uint32_t zip_end_signature = 0x06054b50;

// The reader's messages, short and technical; the package turns them into words a
// user can read.
inline constexpr std::string_view zip_error_not_zip = "Not a zip archive";
inline constexpr std::string_view zip_error_past_end = "i/o error";
inline constexpr std::string_view zip_error_local_header = "invalid Zip archive: Invalid local file header";
inline constexpr std::string_view zip_error_encrypted = "unsupported Zip archive: Password required to decrypt file";
inline constexpr std::string_view zip_error_method = "unsupported Zip archive: Compression method not supported";
inline constexpr std::string_view zip_error_aes = "provided password is incorrect";
inline constexpr std::string_view zip_error_corrupt = "corrupt deflate stream";
inline constexpr std::string_view zip_error_incomplete = "incomplete deflate stream";
inline constexpr std::string_view zip_error_checksum = "Invalid checksum";
inline constexpr std::string_view zip_error_memory = "out of memory";

// DOS date 1980-01-01 and time 00:00:00: the date every new entry gets.
inline constexpr std::uint16_t zip_default_dos_date = 0x0021;
inline constexpr std::uint16_t zip_default_dos_time = 0;

// One central-directory record, with ZIP64 sizes and offset already applied.
struct ZipEntry {
    std::string name;  // the raw bytes of the name, whatever their encoding
    std::uint16_t version_needed = 20;
    std::uint16_t flags = 0;
    std::uint16_t method = zip_method_stored;
    std::uint16_t dos_time = zip_default_dos_time;
    std::uint16_t dos_date = zip_default_dos_date;
    std::uint32_t crc32 = 0;
    std::uint64_t compressed_size = 0;
    std::uint64_t uncompressed_size = 0;
    std::uint64_t local_header_offset = 0;
    std::vector<std::uint8_t> extra;  // the central record's extra field
};

// Where an entry's local header puts its extra field and data.
struct LocalHeader {
    std::uint64_t extra_offset = 0;
    std::uint16_t extra_length = 0;
    std::uint64_t data_offset = 0;
};

// One block of an extra field.
struct ExtraField {
    std::uint16_t tag = 0;
    ByteView data;
};

// The blocks of an extra field in order; a malformed tail ends the list.
std::vector<ExtraField> extra_fields(ByteView extra);

// The central directory's entries in order. The end record is the one whose comment
// reaches exactly the end of the bytes (the first such, so that an end record hidden
// in a comment is not taken). Fails when the bytes hold no readable directory (no
// end record, a record out of bounds, a multi-disk archive).
std::expected<std::vector<ZipEntry>, std::string> read_zip_directory(ByteView archive);

// Checks the entry's local header: 30 bytes must remain at its offset and they must
// begin with the local-header signature. The data follows the name and extra field
// whose lengths the local header gives.
std::expected<LocalHeader, std::string> read_local_header(ByteView archive, const ZipEntry& entry);

// The entry's content, stored or inflated, checked against its CRC-32. An entry whose
// content is larger than `max_size` is refused before anything is inflated, and
// inflating never produces more than the directory records.
std::expected<std::vector<std::uint8_t>, std::string> read_zip_entry(ByteView archive, const ZipEntry& entry,
                                                                     std::uint64_t max_size);

// Up to `max_bytes` leading bytes of the entry's content, stored or inflated no further
// than that, unchecked (the CRC-32 covers the whole content); fewer when the content is
// shorter or cannot be read.
std::vector<std::uint8_t> read_zip_entry_head(ByteView archive, const ZipEntry& entry, std::size_t max_bytes);

// Whether the entry's content is `text`, byte for byte and checked against its CRC-32:
// unpacked a window at a time and compared as it comes, never held whole. An entry that
// cannot be read holds no text.
bool zip_entry_holds(ByteView archive, const ZipEntry& entry, std::string_view text);

// Builds an archive in memory. No entry is ever ZIP64: an entry or an offset past
// 4 GiB fails. An archive of more entries than the end record counts gets a ZIP64
// end record.
class ZipWriter {
public:
    void reserve(std::size_t bytes) { out_.reserve(bytes); }

    // A new entry compressed with DEFLATE at level 6, dated 1980-01-01 00:00:00.
    std::expected<void, std::string> add_deflated(std::string_view name, ByteView content);

    // Copies an entry of `archive` as it is stored: compressed bytes, method, flags,
    // CRC-32, sizes and DOS date and time (an invalid date or time becomes
    // 1980-01-01 00:00:00). Extra fields are kept, less any ZIP64 block.
    std::expected<void, std::string> copy_entry(ByteView archive, const ZipEntry& entry);

    // Writes an entry from header fields and its already compressed data; the
    // compressed size is the data's length and `entry.local_header_offset` is ignored.
    std::expected<void, std::string> add_raw(const ZipEntry& entry, ByteView local_extra, ByteView data);

    // The central directory and end record after the entries; the writer is spent.
    std::expected<std::vector<std::uint8_t>, std::string> finish() &&;

private:
    std::vector<std::uint8_t> out_;
    std::vector<std::uint8_t> central_;
    std::size_t count_ = 0;
};

}  // namespace docx
