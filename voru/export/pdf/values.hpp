#pragma once
// Number and text forms written into PDF files, and the one stream compressor.

#include "voru/export/pdf/objects.hpp"

#include <string>
#include <string_view>

namespace voru {

// A number of page content: three decimals at most, "-0" and non-finite values as "0".
std::string pdf_number(float v);

// A real dictionary value: the shortest decimal that reads back as the same float.
std::string pdf_real_text(float v);

// UTF-16BE with a byte-order mark, as a hexadecimal string; text that is not valid
// UTF-8 gives U+FFFD for each bad byte.
PdfString pdf_text_string(std::string_view text);

// The text's UTF-16 code units, four upper-case hexadecimal digits each.
std::string utf16_hex(std::string_view text);

// zlib data around DEFLATE at level 6.
std::string compress_stream(std::string_view data);

}  // namespace voru
