/*
 * Cuts one usable font out of a file on disk and keeps it in memory for the run. cjk_face() calls
 * read_cjk_face once; that loads the file, has first_face_file copy out a standalone font and lets
 * is_font_file judge the result, with each failure ending as empty bytes. The bytes and two flags
 * live in a single LoadedFace. take_cjk_face_notice reads the flags without loading anything, so
 * it has nothing to say until cjk_face() has run.
 */
#include "platform/cjk_face.hpp"

#include "platform/font_definitions.hpp"

#include <atomic>
#include <cstring>
#include <fstream>
#include <mutex>

namespace platform {

namespace {

// Assembles the number high byte first, as font files store it, whatever the machine's own byte
// order: 00 01 00 02 gives 65538. Bounds are the caller's job: at + 3 must lie inside `b`.
std::uint32_t read_u32(std::span<const std::byte> b, std::size_t at) {
    return (std::to_integer<std::uint32_t>(b[at]) << 24) | (std::to_integer<std::uint32_t>(b[at + 1]) << 16) |
           (std::to_integer<std::uint32_t>(b[at + 2]) << 8) | std::to_integer<std::uint32_t>(b[at + 3]);
}
std::uint16_t read_u16(std::span<const std::byte> b, std::size_t at) {
    return static_cast<std::uint16_t>((std::to_integer<unsigned>(b[at]) << 8) | std::to_integer<unsigned>(b[at + 1]));
}
// Overwrites four bytes that `out` must already hold; it does not grow the vector.
void put_u32(std::vector<std::byte>& out, std::size_t at, std::uint32_t v) {
    for (int k = 0; k < 4; ++k) out[at + static_cast<std::size_t>(k)] = static_cast<std::byte>(v >> (24 - 8 * k));
}

// Compares with memcmp because a tag may contain zero bytes, which a C string comparison would
// stop at.
bool starts_with(std::span<const std::byte> bytes, const char* tag) {
    return bytes.size() >= 4 && std::memcmp(bytes.data(), tag, 4) == 0;
}

constexpr std::size_t kOffsetTable = 12;
constexpr std::size_t kTableRecord = 16;

struct LoadedFace {
    std::once_flag once;
    std::vector<std::byte> bytes;
    // Atomic because take_cjk_face_notice reads it without passing through `once`.
    std::atomic<bool> missing{false};
    std::atomic<bool> told{false};
};

// Deliberately never destroyed: a late caller at exit still finds the bytes.
LoadedFace& loaded() {
    static LoadedFace* face = new LoadedFace;
    return *face;
}

}  // namespace

bool is_cjk_char(char32_t c) {
    return (c >= 0x1100 && c <= 0x11FF) ||  // Hangul Jamo
           (c >= 0x2E80 && c <= 0x2FDF) ||  // radicals
           (c >= 0x3000 && c <= 0x33FF) ||  // punctuation, kana, bopomofo, compatibility jamo, enclosed forms
           (c >= 0x3400 && c <= 0x4DBF) ||  // ideographs, extension A
           (c >= 0x4E00 && c <= 0x9FFF) ||  // unified ideographs
           (c >= 0xA960 && c <= 0xA97F) ||  // Hangul Jamo extended A
           (c >= 0xAC00 && c <= 0xD7FF) ||  // Hangul syllables, Jamo extended B
           (c >= 0xF900 && c <= 0xFAFF) ||  // compatibility ideographs
           (c >= 0xFE30 && c <= 0xFE4F) ||  // compatibility forms
           (c >= 0xFF00 && c <= 0xFFEF) ||  // half-width and full-width forms
           (c >= 0x20000 && c <= 0x3FFFF);  // ideographs, extensions B and on
}

std::optional<std::vector<std::byte>> first_face_file(std::span<const std::byte> bytes) {
    if (!starts_with(bytes, "ttcf")) {
        // A plain font is copied whole after only its tag and minimum length are checked; its
        // tables are not looked at here.
        if (bytes.size() < kOffsetTable || !(starts_with(bytes, "\x00\x01\x00\x00") || starts_with(bytes, "true")))
            return std::nullopt;
        return std::vector<std::byte>(bytes.begin(), bytes.end());
    }
    // The collection header holds the number of faces at byte 8 and the first face's offset at
    // byte 12, so 16 bytes are needed before either is used.
    if (bytes.size() < 16 || read_u32(bytes, 8) == 0) return std::nullopt;
    const std::size_t face = read_u32(bytes, 12);
    // Subtracting only after the first test keeps the unsigned difference from wrapping around.
    if (face > bytes.size() || bytes.size() - face < kOffsetTable) return std::nullopt;
    const std::size_t tables = read_u16(bytes, face + 4);
    // The 16-bit table count keeps this small: 10 tables give 12 + 160 = 172 bytes, and 65535 give
    // about one megabyte.
    const std::size_t directory = kOffsetTable + tables * kTableRecord;
    if (bytes.size() - face < directory) return std::nullopt;

    // The face's offset table and records, then each table 4-byte aligned, the records'
    // offsets moved to where the tables now lie.
    std::vector<std::byte> out(bytes.begin() + static_cast<std::ptrdiff_t>(face),
                               bytes.begin() + static_cast<std::ptrdiff_t>(face + directory));
    for (std::size_t k = 0; k < tables; ++k) {
        const std::size_t record = kOffsetTable + k * kTableRecord;
        // Table offsets in a collection count from the start of the whole file, not of the face,
        // so `face` is added to find the record but not the table.
        const std::size_t offset = read_u32(bytes, face + record + 8);
        const std::size_t length = read_u32(bytes, face + record + 12);
        if (offset > bytes.size() || bytes.size() - offset < length) return std::nullopt;
        // Has to come before the insert, while the size of `out` is still the position where this
        // table will start.
        put_u32(out, record + 8, static_cast<std::uint32_t>(out.size()));
        out.insert(out.end(), bytes.begin() + static_cast<std::ptrdiff_t>(offset),
                   bytes.begin() + static_cast<std::ptrdiff_t>(offset + length));
        // Rounds up to a multiple of four, so 173 becomes 176 and 176 stays. The record keeps the
        // unpadded length.
        out.resize((out.size() + 3) & ~std::size_t{3}, std::byte{0});
    }
    return out;
}

std::vector<std::byte> read_cjk_face(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return {};
    std::vector<char> raw((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const auto bytes = std::as_bytes(std::span<const char>(raw));
    std::optional<std::vector<std::byte>> face = first_face_file(bytes);
    if (!face || !is_font_file(*face)) return {};
    return std::move(*face);
}

std::span<const std::byte> cjk_face() {
    LoadedFace& face = loaded();
    // Threads arriving during the first read wait here until it is done. The bytes do not change
    // afterwards, so the returned spans stay valid.
    std::call_once(face.once, [&] {
        face.bytes = read_cjk_face(kCjkFacePath);
        face.missing = face.bytes.empty();
    });
    return face.bytes;
}

std::optional<std::string> take_cjk_face_notice() {
    LoadedFace& face = loaded();
    // The order matters: testing `missing` first means a call made before the load does not use up
    // the notice. The exchange lets just one of several threads see false.
    if (!face.missing || face.told.exchange(true)) return std::nullopt;
    return "Chinese, Japanese and Korean text shows as boxes: install the package fonts-wqy-microhei to see it.";
}

}  // namespace platform
