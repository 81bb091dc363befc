#define ZLIB_CONST
#include "docx/package/zip_archive.hpp"
#include "docx/package/zip_entry_text.hpp"
#include "docx/package/zip_inflater.hpp"

#include <algorithm>
#include <climits>
#include <functional>
#include <optional>
#include <zlib.h>

namespace docx {

namespace {

constexpr std::uint32_t zip64_end_signature = 0x06064b50;
constexpr std::uint32_t zip64_locator_signature = 0x07064b50;

constexpr std::size_t end_record_size = 22;
constexpr std::size_t zip64_end_size = 56;
constexpr std::size_t zip64_locator_size = 20;
constexpr std::size_t central_header_size = 46;
constexpr std::size_t local_header_size = 30;

const std::string not_zip(zip_error_not_zip);
const std::string past_end(zip_error_past_end);
const std::string corrupt_deflate(zip_error_corrupt);

std::uint16_t get16(ByteView b, std::size_t at) { return static_cast<std::uint16_t>(b[at] | b[at + 1] << 8); }

std::uint32_t get32(ByteView b, std::size_t at) {
    return static_cast<std::uint32_t>(get16(b, at)) | static_cast<std::uint32_t>(get16(b, at + 2)) << 16;
}

std::uint64_t get64(ByteView b, std::size_t at) {
    return static_cast<std::uint64_t>(get32(b, at)) | static_cast<std::uint64_t>(get32(b, at + 4)) << 32;
}

struct DirectoryBounds {
    std::uint64_t count = 0;
    std::uint64_t offset = 0;
    std::uint64_t size = 0;
};

// The directory's place as the end record at `end` (and a ZIP64 end record) gives it.
std::expected<DirectoryBounds, std::string> read_bounds(ByteView a, std::size_t end) {
    std::uint32_t disk = get16(a, end + 4);
    std::uint32_t directory_disk = get16(a, end + 6);
    std::uint64_t disk_count = get16(a, end + 8);
    DirectoryBounds bounds{get16(a, end + 10), get32(a, end + 16), get32(a, end + 12)};
    if (bounds.count == 0xFFFF || bounds.size == 0xFFFFFFFF || bounds.offset == 0xFFFFFFFF) {
        // ZIP64: a locator right before the end record points at the larger record.
        if (end < zip64_locator_size) return std::unexpected(not_zip);
        const std::size_t locator = end - zip64_locator_size;
        if (get32(a, locator) != zip64_locator_signature) return std::unexpected(not_zip);
        const std::uint64_t record = get64(a, locator + 8);
        if (record > a.size() || a.size() - record < zip64_end_size || get32(a, record) != zip64_end_signature)
            return std::unexpected(not_zip);
        disk = get32(a, record + 16);
        directory_disk = get32(a, record + 20);
        disk_count = get64(a, record + 24);
        bounds = {get64(a, record + 32), get64(a, record + 48), get64(a, record + 40)};
    }
    if (disk != 0 || directory_disk != 0 || disk_count != bounds.count) return std::unexpected(not_zip);
    if (bounds.offset > a.size() || bounds.size > a.size() - bounds.offset) return std::unexpected(not_zip);
    return bounds;
}

std::optional<ByteView> find_extra(ByteView extra, std::uint16_t tag) {
    for (const ExtraField& field : extra_fields(extra)) {
        if (field.tag == tag) return field.data;
    }
    return std::nullopt;
}

// Replaces the 32-bit fields that are set to all ones by the values of the ZIP64
// block, which holds exactly those fields, in this order.
bool apply_zip64(ZipEntry& entry) {
    const bool size = entry.uncompressed_size == 0xFFFFFFFF;
    const bool compressed = entry.compressed_size == 0xFFFFFFFF;
    const bool offset = entry.local_header_offset == 0xFFFFFFFF;
    if (!size && !compressed && !offset) return true;
    const auto block = find_extra(entry.extra, zip_extra_zip64);
    if (!block) return false;
    std::size_t at = 0;
    const auto take = [&](bool wanted, std::uint64_t& value) {
        if (!wanted) return true;
        if (block->size() - at < 8) return false;
        value = get64(*block, at);
        at += 8;
        return true;
    };
    return take(size, entry.uncompressed_size) && take(compressed, entry.compressed_size) &&
           take(offset, entry.local_header_offset);
}

// Inflates raw DEFLATE data straight into `out`, sized to what the directory recorded,
// and gives how many bytes it wrote; more output than that is corruption, so nothing is
// written past it.
std::expected<std::size_t, std::string_view> inflate_into(ByteView data, std::span<std::uint8_t> out) {
    ZipInflater inflater;
    if (!inflater.ok()) return std::unexpected(zip_error_memory);
    z_stream& s = inflater.stream();
    std::size_t fed = 0;
    std::size_t written = 0;
    std::uint8_t beyond = 0;  // where a byte past the recorded size would go
    while (true) {
        inflater.feed(data, fed);
        const bool full = written == out.size();
        const auto room = full ? uInt{1} : static_cast<uInt>(std::min<std::size_t>(out.size() - written, UINT_MAX));
        s.next_out = full ? &beyond : out.data() + written;
        s.avail_out = room;
        const int rc = inflate(&s, Z_NO_FLUSH);
        const std::size_t produced = room - s.avail_out;
        if (full && produced > 0) return std::unexpected(zip_error_corrupt);
        written += produced;
        switch (rc) {
            case Z_STREAM_END:
                return written;
            case Z_OK:
                break;
            case Z_BUF_ERROR:  // no progress: the input has run out
                if (s.avail_in == 0 && fed == data.size()) return std::unexpected(zip_error_incomplete);
                break;
            case Z_MEM_ERROR:
                return std::unexpected(zip_error_memory);
            default:
                return std::unexpected(zip_error_corrupt);
        }
    }
}

// Gives `content` room for `size` bytes (a string's left unset, a vector's zeroed) and
// has `fill` write them; `fill` gives how many it wrote, or why it failed.
using FillBytes = std::function<std::expected<std::size_t, std::string_view>(std::span<std::uint8_t>)>;

std::expected<void, std::string_view> fill_content(std::string& content, std::size_t size, const FillBytes& fill) {
    std::expected<std::size_t, std::string_view> filled = 0;
    content.resize_and_overwrite(size, [&](char* bytes, std::size_t n) {
        filled = fill({reinterpret_cast<std::uint8_t*>(bytes), n});
        return filled ? *filled : 0;
    });
    if (!filled) return std::unexpected(filled.error());
    return {};
}

std::expected<void, std::string_view> fill_content(std::vector<std::uint8_t>& content, std::size_t size,
                                                   const FillBytes& fill) {
    content.resize(size);
    const auto filled = fill(content);
    if (!filled) return std::unexpected(filled.error());
    content.resize(*filled);
    return {};
}

// An entry's content in `Bytes` (a byte vector or a string), unpacked in place.
template <class Bytes>
std::expected<Bytes, std::string> read_entry(ByteView archive, const ZipEntry& entry, std::uint64_t max_size) {
    if (entry.flags & zip_flag_encrypted) return std::unexpected(std::string(zip_error_encrypted));
    const auto local = read_local_header(archive, entry);
    if (!local) return std::unexpected(local.error());
    if (entry.method != zip_method_stored && entry.method != zip_method_deflate)
        return std::unexpected(std::string(zip_error_method));
    if (find_extra(entry.extra, zip_extra_aes)) return std::unexpected(std::string(zip_error_aes));

    const std::uint64_t content_size =
        entry.method == zip_method_stored ? entry.compressed_size : entry.uncompressed_size;
    if (content_size > max_size) return std::unexpected("This part is too large to open.");
    if (local->data_offset > archive.size() || archive.size() - local->data_offset < entry.compressed_size)
        return std::unexpected(past_end);
    const ByteView data = archive.subspan(local->data_offset, entry.compressed_size);

    Bytes content;
    const auto filled =
        fill_content(content, content_size, [&](std::span<std::uint8_t> out) -> std::expected<std::size_t, std::string_view> {
            if (entry.method == zip_method_deflate) return inflate_into(data, out);
            std::ranges::copy(data, out.begin());
            return data.size();
        });
    if (!filled) return std::unexpected(std::string(filled.error()));
    if (crc32_z(0, reinterpret_cast<const Bytef*>(content.data()), content.size()) != entry.crc32)
        return std::unexpected(std::string(zip_error_checksum));
    return content;
}

// Whether the bounds point at something that starts like a central directory.
bool plausible(ByteView a, const DirectoryBounds& bounds) {
    return bounds.count == 0 || (bounds.size >= 4 && get32(a, bounds.offset) == zip_central_signature);
}

std::expected<std::vector<ZipEntry>, std::string> read_entries(ByteView archive, const DirectoryBounds& bounds) {
    const ByteView directory = archive.subspan(bounds.offset, bounds.size);
    std::vector<ZipEntry> entries;
    entries.reserve(std::min<std::uint64_t>(bounds.count, directory.size() / central_header_size));
    std::size_t at = 0;
    for (std::uint64_t i = 0; i < bounds.count; ++i) {
        if (directory.size() - at < central_header_size || get32(directory, at) != zip_central_signature)
            return std::unexpected(not_zip);
        const std::size_t name_length = get16(directory, at + 28);
        const std::size_t extra_length = get16(directory, at + 30);
        const std::size_t comment_length = get16(directory, at + 32);
        const std::size_t record_size = central_header_size + name_length + extra_length + comment_length;
        if (directory.size() - at < record_size) return std::unexpected(not_zip);
        const ByteView name = directory.subspan(at + central_header_size, name_length);
        const ByteView extra = directory.subspan(at + central_header_size + name_length, extra_length);
        ZipEntry entry{
            .name = std::string(name.begin(), name.end()),
            .version_needed = get16(directory, at + 6),
            .flags = get16(directory, at + 8),
            .method = get16(directory, at + 10),
            .dos_time = get16(directory, at + 12),
            .dos_date = get16(directory, at + 14),
            .crc32 = get32(directory, at + 16),
            .compressed_size = get32(directory, at + 20),
            .uncompressed_size = get32(directory, at + 24),
            .local_header_offset = get32(directory, at + 42),
            .extra = std::vector<std::uint8_t>(extra.begin(), extra.end()),
        };
        if (!apply_zip64(entry)) return std::unexpected(not_zip);
        entries.push_back(std::move(entry));
        at += record_size;
    }
    return entries;
}

}  // namespace

std::vector<ExtraField> extra_fields(ByteView extra) {
    std::vector<ExtraField> fields;
    std::size_t at = 0;
    while (extra.size() - at >= 4) {
        const std::uint16_t length = get16(extra, at + 2);
        if (extra.size() - at - 4 < length) break;
        fields.push_back({get16(extra, at), extra.subspan(at + 4, length)});
        at += 4 + length;
    }
    return fields;
}

std::expected<std::vector<ZipEntry>, std::string> read_zip_directory(ByteView archive) {
    // The end record lies within the last 64 KiB and 22 bytes, and its comment runs
    // exactly to the end. A comment may hold a whole end record of its own whose
    // comment also reaches the end: the search goes from the front, so the record
    // that holds the other in its comment is the one taken. A candidate counts only
    // when it points at what looks like a directory. Only that one directory is read.
    // A file with bytes appended after its comment has no such record; then the last
    // record that points at a directory is taken, so that such a file still opens.
    if (archive.size() < end_record_size) return std::unexpected(not_zip);
    const std::size_t size = archive.size();
    const std::size_t lowest = size > end_record_size + 0xFFFF ? size - end_record_size - 0xFFFF : 0;
    for (std::size_t at = lowest; at <= size - end_record_size; ++at) {
        if (get32(archive, at) != zip_end_signature || get16(archive, at + 20) != size - end_record_size - at) continue;
        const auto bounds = read_bounds(archive, at);
        if (bounds && plausible(archive, *bounds)) return read_entries(archive, *bounds);
    }
    for (std::size_t at = size - end_record_size + 1; at-- > lowest;) {
        if (get32(archive, at) != zip_end_signature) continue;
        const auto bounds = read_bounds(archive, at);
        if (bounds && plausible(archive, *bounds)) return read_entries(archive, *bounds);
    }
    return std::unexpected(not_zip);
}

std::expected<LocalHeader, std::string> read_local_header(ByteView archive, const ZipEntry& entry) {
    const std::uint64_t at = entry.local_header_offset;
    if (at > archive.size() || archive.size() - at < local_header_size) return std::unexpected(past_end);
    if (get32(archive, at) != zip_local_signature) return std::unexpected(std::string(zip_error_local_header));
    const std::uint16_t name_length = get16(archive, at + 26);
    const std::uint16_t extra_length = get16(archive, at + 28);
    const std::uint64_t extra_offset = at + local_header_size + name_length;
    return LocalHeader{extra_offset, extra_length, extra_offset + extra_length};
}

std::expected<std::vector<std::uint8_t>, std::string> read_zip_entry(ByteView archive, const ZipEntry& entry,
                                                                     std::uint64_t max_size) {
    return read_entry<std::vector<std::uint8_t>>(archive, entry, max_size);
}

std::expected<std::string, std::string> read_zip_entry_text(ByteView archive, const ZipEntry& entry,
                                                            std::uint64_t max_size) {
    return read_entry<std::string>(archive, entry, max_size);
}

std::vector<std::uint8_t> read_zip_entry_head(ByteView archive, const ZipEntry& entry, std::size_t max_bytes) {
    if (entry.flags & zip_flag_encrypted || find_extra(entry.extra, zip_extra_aes)) return {};
    const auto local = read_local_header(archive, entry);
    if (!local || local->data_offset > archive.size() || archive.size() - local->data_offset < entry.compressed_size)
        return {};
    const ByteView data = archive.subspan(local->data_offset, entry.compressed_size);
    if (entry.method == zip_method_stored) {
        const ByteView head = data.first(std::min<std::uint64_t>(data.size(), max_bytes));
        return {head.begin(), head.end()};
    }
    if (entry.method != zip_method_deflate) return {};
    ZipInflater inflater;
    if (!inflater.ok()) return {};
    z_stream& s = inflater.stream();
    std::vector<std::uint8_t> head(std::min<std::uint64_t>(entry.uncompressed_size, max_bytes));
    s.next_in = data.data();
    s.avail_in = static_cast<uInt>(std::min<std::size_t>(data.size(), UINT_MAX));
    s.next_out = head.data();
    s.avail_out = static_cast<uInt>(head.size());
    while (s.avail_out > 0 && inflate(&s, Z_NO_FLUSH) == Z_OK) {
    }
    head.resize(head.size() - s.avail_out);
    return head;
}

bool zip_entry_holds(ByteView archive, const ZipEntry& entry, std::string_view text) {
    if (entry.flags & zip_flag_encrypted || find_extra(entry.extra, zip_extra_aes)) return false;
    const auto local = read_local_header(archive, entry);
    if (!local || local->data_offset > archive.size() || archive.size() - local->data_offset < entry.compressed_size)
        return false;
    const ByteView data = archive.subspan(local->data_offset, entry.compressed_size);
    const auto* wanted = reinterpret_cast<const std::uint8_t*>(text.data());
    const bool checks = crc32_z(0, wanted, text.size()) == entry.crc32;
    if (entry.method == zip_method_stored)
        return checks && data.size() == text.size() && std::ranges::equal(data, ByteView(wanted, text.size()));
    if (entry.method != zip_method_deflate || entry.uncompressed_size != text.size() || !checks) return false;
    // Unpacked a window at a time and compared as it comes.
    ZipInflater inflater;
    if (!inflater.ok()) return false;
    z_stream& s = inflater.stream();
    std::vector<std::uint8_t> window(std::size_t{1} << 16);
    std::size_t fed = 0;
    std::size_t compared = 0;
    while (true) {
        inflater.feed(data, fed);
        s.next_out = window.data();
        s.avail_out = static_cast<uInt>(window.size());
        const int rc = inflate(&s, Z_NO_FLUSH);
        const std::size_t produced = window.size() - s.avail_out;
        if (produced > text.size() - compared ||
            !std::equal(window.begin(), window.begin() + static_cast<std::ptrdiff_t>(produced), wanted + compared))
            return false;
        compared += produced;
        if (rc == Z_STREAM_END) return compared == text.size();
        if (rc != Z_OK && !(rc == Z_BUF_ERROR && fed < data.size())) return false;
    }
}

}  // namespace docx
