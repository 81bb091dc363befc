#pragma once
// The face Chinese, Japanese and Korean text falls back to after the document faces and
// DejaVu Sans: the first face of WenQuanYi Micro Hei (package fonts-wqy-microhei). It is
// several megabytes, so it is read from the installed file only when text first needs
// it, once for the whole run, and shared by every text system and the PDF writer.

#include <cstddef>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace platform {

// Where the package installs the collection.
inline constexpr const char* kCjkFacePath = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";

// Whether the character belongs to the scripts and forms the face is there for: CJK
// ideographs, kana, Hangul, bopomofo, CJK punctuation and full-width forms.
bool is_cjk_char(char32_t c);

// The first face of a TrueType collection as a standalone font file, the bytes of a
// plain font file as they are; none for anything else or a table that lies outside.
std::optional<std::vector<std::byte>> first_face_file(std::span<const std::byte> bytes);

// The face read from `path`, usable by FreeType and HarfBuzz alike; empty when the file
// is missing or is no usable font.
std::vector<std::byte> read_cjk_face(const std::filesystem::path& path);

// The installed face, read on the first call (from any thread) and kept for the run;
// empty when this machine does not have it.
std::span<const std::byte> cjk_face();

// The sentence that says the face is missing: given once, by the first call after
// cjk_face() found no file; nothing before and after that.
std::optional<std::string> take_cjk_face_notice();

}  // namespace platform
