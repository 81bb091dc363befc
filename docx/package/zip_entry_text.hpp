#pragma once
// An archive entry's content read as text: unpacked straight into the string, without a
// byte buffer to copy from.

#include "docx/package/zip_archive.hpp"

#include <cstdint>
#include <expected>
#include <string>

namespace docx {

// What read_zip_entry gives, with the same checks and failures, in a string.
std::expected<std::string, std::string> read_zip_entry_text(ByteView archive, const ZipEntry& entry,
                                                            std::uint64_t max_size);

}  // namespace docx
