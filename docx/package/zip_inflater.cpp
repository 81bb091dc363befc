#define ZLIB_CONST
#include "docx/package/zip_inflater.hpp"

#include <algorithm>
#include <climits>

namespace docx {

ZipInflater::ZipInflater() { ok_ = inflateInit2(&stream_, -MAX_WBITS) == Z_OK; }

ZipInflater::~ZipInflater() {
    if (ok_) inflateEnd(&stream_);
}

void ZipInflater::feed(ByteView data, std::size_t& fed) {
    if (stream_.avail_in != 0) return;
    const std::size_t n = std::min<std::size_t>(data.size() - fed, UINT_MAX);
    stream_.next_in = const_cast<Bytef*>(data.data() + fed);
    stream_.avail_in = static_cast<uInt>(n);
    fed += n;
}

bool ZipInflater::inflate_exactly(ByteView data, std::span<std::uint8_t> out) {
    if (data.size() > UINT_MAX || out.size() > UINT_MAX) return false;
    stream_.next_in = const_cast<Bytef*>(data.data());
    stream_.avail_in = static_cast<uInt>(data.size());
    std::uint8_t none = 0;  // zlib wants somewhere to write even when there is no room
    stream_.next_out = out.empty() ? &none : out.data();
    stream_.avail_out = static_cast<uInt>(out.size());
    const int rc = inflate(&stream_, Z_FINISH);
    const bool whole = rc == Z_STREAM_END && stream_.avail_out == 0;
    inflateReset(&stream_);
    return whole;
}

}  // namespace docx
