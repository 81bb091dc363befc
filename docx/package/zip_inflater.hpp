#pragma once
// zlib's inflater set up for raw DEFLATE data, as archive entries hold it (no zlib or
// gzip wrapper around it). The archive reader drives it over an entry a stretch at a
// time; whole short streams (such as the packed pieces of a kept text) go in one call.

#include "docx/package/zip_archive.hpp"

#include <cstddef>
#include <cstdint>
#include <span>
#include <zlib.h>

namespace docx {

class ZipInflater {
public:
    ZipInflater();
    ~ZipInflater();
    ZipInflater(const ZipInflater&) = delete;
    ZipInflater& operator=(const ZipInflater&) = delete;

    // False when zlib could not set it up (out of memory); it must not be used then.
    bool ok() const { return ok_; }
    z_stream& stream() { return stream_; }

    // Hands the stream the next stretch of `data` once it has used what it had; `fed`
    // counts the bytes handed over so far.
    void feed(ByteView data, std::size_t& fed);

    // Inflates `data`, one whole stream, into `out`; whether it ended exactly there.
    // The inflater is ready for another stream afterwards.
    bool inflate_exactly(ByteView data, std::span<std::uint8_t> out);

private:
    z_stream stream_{};
    bool ok_ = false;
};

}  // namespace docx
