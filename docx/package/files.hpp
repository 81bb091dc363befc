#pragma once
// Writing files to disk so that a crash or a full disk never leaves a half-written
// document, and the few file-name helpers the shell needs.

#include <cstddef>
#include <cstdint>
#include <expected>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <sys/types.h>

namespace docx {

// Writes the bytes to a new temporary file beside the target, syncs it, gives it the
// target's permissions (a new file gets 0666 less the umask) and renames it over the
// target, then syncs the folder. A target reached through symbolic links is the file
// they lead to (the links stay); a read-only target is refused and kept. A temporary
// file that a stopped save left behind is removed by the next successful save. On
// failure the target is untouched, the temporary file is gone, and the error is a
// sentence for the user.
std::expected<void, std::string> write_file_atomically(const std::filesystem::path& path,
                                                       std::span<const std::uint8_t> bytes);

// The same with the system call that writes a chunk of the file given, so that tests
// can make the write fail.
using WriteCall = ssize_t (*)(int fd, const void* data, std::size_t size);
std::expected<void, std::string> write_file_atomically(const std::filesystem::path& path,
                                                       std::span<const std::uint8_t> bytes, WriteCall write_call);

// Creates the file with the bytes, readable and writable by its owner only, never over
// anything already there and never through a link. When something is there the error is
// `kFileExists` and it is left as it is; on any other failure no file stays behind.
inline constexpr std::string_view kFileExists = "The file is already there.";
std::expected<void, std::string> write_new_file(const std::filesystem::path& path, std::span<const std::uint8_t> bytes);

// Whether the path's extension names a document this program opens: doc, docx, docm,
// dotx or dotm, in any ASCII case.
bool is_voru_file(const std::filesystem::path& path);

// The path's file name as UTF-8 text, with bytes that are not UTF-8 shown as U+FFFD;
// empty when the path ends in "." or "..", or in a folder separator.
std::string file_name_string(const std::filesystem::path& path);

// The whole path as UTF-8 text, with bytes that are not UTF-8 shown as U+FFFD.
std::string path_string(const std::filesystem::path& path);

}  // namespace docx
