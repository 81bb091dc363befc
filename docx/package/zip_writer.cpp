#define ZLIB_CONST
#include "docx/package/zip_archive.hpp"
#include "docx/xml/utf8.hpp"

#include <algorithm>
#include <climits>
#include <zlib.h>

namespace docx {

namespace {

constexpr std::uint32_t data_descriptor_signature = 0x08074b50;
constexpr std::uint32_t zip64_end_signature_out = 0x06064b50;
constexpr std::uint32_t zip64_locator_signature_out = 0x07064b50;

// Made by MS-DOS host rules, version 2.0: new entries carry no file attributes.
constexpr std::uint16_t version_made_by = 20;

// The 32-bit fields hold values up to 0xFFFFFFFE; all ones would announce ZIP64.
constexpr std::uint64_t max_32 = 0xFFFFFFFE;

const char* const too_large = "This document is too large to save.";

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

void put_bytes(std::vector<std::uint8_t>& out, ByteView bytes) { out.insert(out.end(), bytes.begin(), bytes.end()); }

bool leap_year(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

bool valid_dos_date_time(std::uint16_t date, std::uint16_t time) {
    static constexpr int month_days[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const int day = date & 31;
    const int month = (date >> 5) & 15;
    const int year = 1980 + (date >> 9);
    if (month < 1 || month > 12 || day < 1 || day > month_days[month - 1]) return false;
    if (month == 2 && day == 29 && !leap_year(year)) return false;
    const int seconds = (time & 31) * 2;
    const int minutes = (time >> 5) & 63;
    const int hours = time >> 11;
    return seconds < 60 && minutes < 60 && hours < 24;
}

// The extra field less its ZIP64 block: this writer never writes ZIP64 records, so a
// copied block would describe sizes the headers no longer mark.
std::vector<std::uint8_t> without_zip64(ByteView extra) {
    std::vector<std::uint8_t> out;
    for (const ExtraField& field : extra_fields(extra)) {
        if (field.tag == zip_extra_zip64) continue;
        put16(out, field.tag);
        put16(out, static_cast<std::uint16_t>(field.data.size()));
        put_bytes(out, field.data);
    }
    return out;
}

// Owns a zlib deflater for one entry.
class Deflater {
public:
    Deflater() { ok_ = deflateInit2(&stream_, 6, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY) == Z_OK; }
    ~Deflater() {
        if (ok_) deflateEnd(&stream_);
    }
    Deflater(const Deflater&) = delete;
    Deflater& operator=(const Deflater&) = delete;

    bool ok() const { return ok_; }
    z_stream& stream() { return stream_; }

private:
    z_stream stream_{};
    bool ok_ = false;
};

std::expected<std::vector<std::uint8_t>, std::string> deflate_content(ByteView content) {
    Deflater deflater;
    if (!deflater.ok()) return std::unexpected("There is not enough memory to save this document.");
    z_stream& s = deflater.stream();
    std::vector<std::uint8_t> out(deflateBound(&s, content.size()));
    s.next_in = content.data();
    s.avail_in = static_cast<uInt>(content.size());  // the caller keeps content under 4 GiB
    std::size_t written = 0;
    while (true) {
        const std::size_t room = std::min<std::size_t>(out.size() - written, UINT_MAX);
        s.next_out = out.data() + written;
        s.avail_out = static_cast<uInt>(room);
        const int rc = deflate(&s, Z_FINISH);
        written += room - s.avail_out;
        if (rc == Z_STREAM_END) break;
        if (rc != Z_OK && rc != Z_BUF_ERROR) return std::unexpected("A part of this document could not be compressed.");
    }
    out.resize(written);
    return out;
}

bool is_ascii(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

}  // namespace

std::expected<void, std::string> ZipWriter::add_deflated(std::string_view name, ByteView content) {
    if (content.size() > max_32) return std::unexpected(too_large);
    auto compressed = deflate_content(content);
    if (!compressed) return std::unexpected(compressed.error());
    const bool utf8_name = !is_ascii(name) && !find_invalid_utf8(name);
    const ZipEntry entry{
        .name = std::string(name),
        .flags = utf8_name ? zip_flag_utf8_name : std::uint16_t{0},
        .method = zip_method_deflate,
        .crc32 = static_cast<std::uint32_t>(crc32_z(0, content.data(), content.size())),
        .uncompressed_size = content.size(),
        .extra = {},
    };
    return add_raw(entry, {}, *compressed);
}

std::expected<void, std::string> ZipWriter::copy_entry(ByteView archive, const ZipEntry& entry) {
    const auto local = read_local_header(archive, entry);
    if (!local) return std::unexpected(local.error());
    if (local->data_offset > archive.size() || archive.size() - local->data_offset < entry.compressed_size)
        return std::unexpected(std::string(zip_error_past_end));
    const ByteView extra = archive.subspan(local->extra_offset, local->extra_length);
    return add_raw(entry, extra, archive.subspan(local->data_offset, entry.compressed_size));
}

std::expected<void, std::string> ZipWriter::add_raw(const ZipEntry& entry, ByteView local_extra, ByteView data) {
    if (entry.name.size() > 0xFFFF) return std::unexpected("A part name is too long to save.");
    const std::uint64_t offset = out_.size();
    if (data.size() > max_32 || entry.uncompressed_size > max_32 || offset > max_32) return std::unexpected(too_large);
    const auto size = static_cast<std::uint32_t>(entry.uncompressed_size);
    const auto compressed_size = static_cast<std::uint32_t>(data.size());
    const bool valid_time = valid_dos_date_time(entry.dos_date, entry.dos_time);
    const std::uint16_t date = valid_time ? entry.dos_date : zip_default_dos_date;
    const std::uint16_t time = valid_time ? entry.dos_time : zip_default_dos_time;
    // With a data descriptor the local header leaves CRC and sizes at zero and the
    // descriptor after the data carries them; the flag is kept because decryption of
    // such an entry depends on it.
    const bool descriptor = entry.flags & zip_flag_data_descriptor;
    const std::vector<std::uint8_t> local_extra_out = without_zip64(local_extra);
    const std::vector<std::uint8_t> central_extra = without_zip64(entry.extra);
    const auto name = ByteView(reinterpret_cast<const std::uint8_t*>(entry.name.data()), entry.name.size());

    put32(out_, zip_local_signature);
    put16(out_, entry.version_needed);
    put16(out_, entry.flags);
    put16(out_, entry.method);
    put16(out_, time);
    put16(out_, date);
    put32(out_, descriptor ? 0 : entry.crc32);
    put32(out_, descriptor ? 0 : compressed_size);
    put32(out_, descriptor ? 0 : size);
    put16(out_, static_cast<std::uint16_t>(name.size()));
    put16(out_, static_cast<std::uint16_t>(local_extra_out.size()));
    put_bytes(out_, name);
    put_bytes(out_, local_extra_out);
    put_bytes(out_, data);
    if (descriptor) {
        put32(out_, data_descriptor_signature);
        put32(out_, entry.crc32);
        put32(out_, compressed_size);
        put32(out_, size);
    }

    put32(central_, zip_central_signature);
    put16(central_, version_made_by);
    put16(central_, entry.version_needed);
    put16(central_, entry.flags);
    put16(central_, entry.method);
    put16(central_, time);
    put16(central_, date);
    put32(central_, entry.crc32);
    put32(central_, compressed_size);
    put32(central_, size);
    put16(central_, static_cast<std::uint16_t>(name.size()));
    put16(central_, static_cast<std::uint16_t>(central_extra.size()));
    put16(central_, 0);  // comment length
    put16(central_, 0);  // disk
    put16(central_, 0);  // internal attributes
    put32(central_, 0);  // external attributes
    put32(central_, static_cast<std::uint32_t>(offset));
    put_bytes(central_, name);
    put_bytes(central_, central_extra);
    ++count_;
    return {};
}

std::expected<std::vector<std::uint8_t>, std::string> ZipWriter::finish() && {
    const std::uint64_t offset = out_.size();
    if (offset > max_32 || central_.size() > max_32) return std::unexpected(too_large);
    put_bytes(out_, central_);
    // The end record counts at most 0xFFFE entries; more are counted by a ZIP64 end
    // record, which the end record then points to with all-ones fields.
    const bool zip64 = count_ > 0xFFFE;
    if (zip64) {
        const std::uint64_t record = out_.size();
        put32(out_, zip64_end_signature_out);
        put64(out_, 44);  // the size of the rest of this record
        put16(out_, 45);  // version made by: 4.5, the first with ZIP64
        put16(out_, 45);  // version needed
        put32(out_, 0);  // this disk
        put32(out_, 0);  // the directory's disk
        put64(out_, count_);
        put64(out_, count_);
        put64(out_, central_.size());
        put64(out_, offset);
        put32(out_, zip64_locator_signature_out);
        put32(out_, 0);  // the disk of the ZIP64 end record
        put64(out_, record);
        put32(out_, 1);  // disks in all
    }
    const auto count = zip64 ? std::uint16_t{0xFFFF} : static_cast<std::uint16_t>(count_);
    put32(out_, zip_end_signature);
    put16(out_, 0);  // this disk
    put16(out_, 0);  // the directory's disk
    put16(out_, count);
    put16(out_, count);
    put32(out_, static_cast<std::uint32_t>(central_.size()));
    put32(out_, static_cast<std::uint32_t>(offset));
    put16(out_, 0);  // comment length
    return std::move(out_);
}

}  // namespace docx
