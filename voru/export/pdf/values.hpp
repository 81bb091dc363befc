#pragma once
// Number and text forms written into PDF files, and the one stream compressor.

#include "voru/export/pdf/objects.hpp"

#include <memory>
#include <string>
#include <string_view>

struct z_stream_s;

namespace voru {

// A number of page content: three decimals at most, "-0" and non-finite values as "0".
std::string pdf_number(float v);
// The same appended to `out`, for content text built number by number.
void append_pdf_number(std::string& out, float v);

// A real dictionary value: the shortest decimal that reads back as the same float.
std::string pdf_real_text(float v);

// UTF-16BE with a byte-order mark, as a hexadecimal string; text that is not valid
// UTF-8 gives U+FFFD for each bad byte.
PdfString pdf_text_string(std::string_view text);

// The text's UTF-16 code units, four upper-case hexadecimal digits each.
std::string utf16_hex(std::string_view text);

// The one stream compressor: zlib data around DEFLATE at level 6. Each thread of an
// export keeps one for all its streams, so its tables are made once rather than for
// every stream.
class StreamCompressor {
public:
    StreamCompressor();
    ~StreamCompressor();
    StreamCompressor(const StreamCompressor&) = delete;
    StreamCompressor& operator=(const StreamCompressor&) = delete;

    // The compressed data, in a string of its own size: streams are kept until the file
    // is written, so the room deflate may need stays in the compressor.
    std::string compress(std::string_view data);

private:
    std::unique_ptr<z_stream_s> stream_;
    std::string room_;
    bool ready_ = false;  // false when zlib could not set up, which only lack of memory causes
};

}  // namespace voru
