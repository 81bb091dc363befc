#pragma once
// Reading a whole file into memory.

#include <cstdint>
#include <expected>
#include <filesystem>
#include <string>
#include <vector>

namespace voru {

// The file's bytes, or the system's reason it cannot be read.
std::expected<std::vector<std::uint8_t>, std::string> read_file(const std::filesystem::path& path);

}  // namespace voru
