#pragma once
// The structure of a JPEG file walked without decoding it: every segment whole, one
// frame within the picture limits, and scans complete up to the end-of-image marker.
// A cut or damaged file is refused from this walk alone, before any pixel is decoded.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

namespace voru {

struct JpegFrame {
    unsigned marker = 0;  // the start-of-frame marker: 0xC0 baseline, 0xC2 progressive, ...
    int precision = 0;  // bits a sample
    int width = 0;
    int height = 0;
    int components = 0;
    bool adobe = false;  // an Adobe segment comes before the frame
    int scans = 0;
    // What the decoder keeps of the whole picture while it decodes: every DCT coefficient
    // (64 of two bytes a block) when the file is decoded in several passes (progressive,
    // or a first scan without every component); none when one pass decodes it.
    std::size_t kept_coefficient_bytes = 0;
};

// The frame of a whole JPEG file; none for one that is cut, damaged, or over the limits.
std::optional<JpegFrame> jpeg_frame(std::span<const std::uint8_t> bytes);

}  // namespace voru
