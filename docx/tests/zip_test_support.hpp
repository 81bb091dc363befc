#pragma once
// Small helpers for tests that build and inspect ZIP packages.

#include "docx/package/zip_archive.hpp"

#include <cstdint>
#include <cstring>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace docx::test {

inline std::vector<std::uint8_t> bytes_of(std::string_view text) { return {text.begin(), text.end()}; }

inline std::string text_of(const std::vector<std::uint8_t>& bytes) { return {bytes.begin(), bytes.end()}; }

inline std::vector<std::uint8_t> read_test_file(const std::string& name) {
    std::ifstream in(std::string(VORU_TEST_DATA) + "/" + name, std::ios::binary);
    EXPECT_TRUE(in) << name;
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// An archive of DEFLATE entries with the given names and texts, in order.
inline std::vector<std::uint8_t> make_archive(const std::vector<std::pair<std::string, std::string>>& parts) {
    ZipWriter writer;
    for (const auto& [name, text] : parts) EXPECT_TRUE(writer.add_deflated(name, bytes_of(text)));
    auto archive = std::move(writer).finish();
    EXPECT_TRUE(archive);
    return *archive;
}

// The entry's data as stored in the archive.
inline ByteView stored_data(ByteView archive, const ZipEntry& entry) {
    const auto local = read_local_header(archive, entry);
    EXPECT_TRUE(local);
    return archive.subspan(local->data_offset, entry.compressed_size);
}

inline void put32_at(std::vector<std::uint8_t>& bytes, std::size_t at, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<std::uint8_t>(value >> (8 * i));
}

inline void put16_at(std::vector<std::uint8_t>& bytes, std::size_t at, std::uint16_t value) {
    bytes[at] = static_cast<std::uint8_t>(value);
    bytes[at + 1] = static_cast<std::uint8_t>(value >> 8);
}

inline std::uint32_t get32_at(const std::vector<std::uint8_t>& bytes, std::size_t at) {
    return bytes[at] | bytes[at + 1] << 8 | bytes[at + 2] << 16 | static_cast<std::uint32_t>(bytes[at + 3]) << 24;
}

// Offset of the central-directory record of the entry named `name` (the last record
// whose name matches, since local headers come first).
inline std::size_t central_record_of(const std::vector<std::uint8_t>& archive, std::string_view name) {
    const std::string text = text_of(archive);
    const std::size_t at = text.rfind(std::string(name));
    EXPECT_NE(at, std::string::npos);
    return at - 46;
}

}  // namespace docx::test
