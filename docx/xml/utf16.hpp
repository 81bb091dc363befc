#pragma once
// XML parts may be stored as UTF-16 with a byte-order mark; the document code works
// on UTF-8 text, so such parts are converted when they are read.

#include <cstdint>
#include <expected>
#include <span>
#include <string>

namespace docx {

// Whether the bytes begin with a UTF-16 byte-order mark (either byte order).
bool starts_with_utf16_bom(std::span<const std::uint8_t> bytes);

// The UTF-16 text after its byte-order mark (which the bytes must begin with), as
// UTF-8. The encoding named in an XML declaration becomes "UTF-8", so that the text
// still says truly what it is when it is written back. Fails on an unpaired
// surrogate or an odd number of bytes, naming the byte index where the bad unit
// starts.
std::expected<std::string, std::string> utf16_xml_to_utf8(std::span<const std::uint8_t> bytes);

}  // namespace docx
