#include "docx/body/source_text.hpp"

#include "docx/body/detail/usable_cores.hpp"
#include "docx/package/zip_inflater.hpp"
#include "docx/xml/invariant.hpp"

#include <algorithm>
#include <atomic>
#include <climits>
#include <new>
#include <optional>
#include <sys/mman.h>
#include <thread>
#include <unistd.h>
#include <zlib.h>

namespace docx {

namespace {

// Fast deflate: the pieces are packed as a document opens, and unpacked as it is saved.
constexpr int kLevel = 1;
// Below this many pieces a thread of its own costs about what it saves.
constexpr std::size_t kPiecesPerThread = 8;

class Deflater {
public:
    Deflater() {
        if (deflateInit2(&stream_, kLevel, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY) != Z_OK)
            throw std::bad_alloc();
    }
    ~Deflater() { deflateEnd(&stream_); }
    Deflater(const Deflater&) = delete;
    Deflater& operator=(const Deflater&) = delete;

    std::string pack(std::string_view text) {
        std::string out;
        out.resize(deflateBound(&stream_, static_cast<uLong>(text.size())));
        stream_.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(text.data()));
        stream_.avail_in = static_cast<uInt>(text.size());
        stream_.next_out = reinterpret_cast<Bytef*>(out.data());
        stream_.avail_out = static_cast<uInt>(out.size());
        const int rc = deflate(&stream_, Z_FINISH);
        expect_invariant(rc == Z_STREAM_END, "a piece of source text did not deflate in one go");
        out.resize(out.size() - stream_.avail_out);
        out.shrink_to_fit();
        deflateReset(&stream_);
        return out;
    }

private:
    z_stream stream_{};
};

// The text a piece was packed from is not read again: the pages of a text being packed
// are given back to the system (to read as zeros) a region at a time, as soon as every
// piece that lies in the region is packed, so that the whole text is no longer held
// once its last piece is packed. Regions are as large as a huge page, which is never
// split for it.
class PageRelease {
public:
    PageRelease(std::string_view text, std::size_t piece_size) : text_(text), piece_size_(piece_size) {
        const std::size_t count = (text.size() + piece_size - 1) / piece_size;
        pending_ = std::vector<std::atomic<std::size_t>>(region_of(text.size() - 1) + 1);
        for (std::size_t i = 0; i < count; ++i)
            for (std::size_t r = first_region(i); r <= last_region(i); ++r) ++pending_[r];
    }

    // Piece `i` is packed.
    void packed(std::size_t i) {
        for (std::size_t r = first_region(i); r <= last_region(i); ++r)
            if (--pending_[r] == 0) release(r);
    }

private:
    static constexpr std::uintptr_t kRegion = std::uintptr_t{2} << 20;

    std::uintptr_t address(std::size_t offset) const { return reinterpret_cast<std::uintptr_t>(text_.data()) + offset; }
    std::size_t region_of(std::size_t offset) const { return address(offset) / kRegion - address(0) / kRegion; }
    std::size_t first_region(std::size_t i) const { return region_of(i * piece_size_); }
    std::size_t last_region(std::size_t i) const {
        return region_of(std::min(text_.size(), (i + 1) * piece_size_) - 1);
    }

    // The whole pages of region `r` that lie in the text.
    void release(std::size_t r) const {
        static const auto page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
        const std::uintptr_t region = (address(0) / kRegion + r) * kRegion;
        const std::uintptr_t begin = (std::max(region, address(0)) + page - 1) / page * page;
        const std::uintptr_t end = std::min(region + kRegion, address(text_.size())) / page * page;
        if (end > begin) madvise(reinterpret_cast<void*>(begin), end - begin, MADV_DONTNEED);
    }

    std::string_view text_;
    std::size_t piece_size_;
    std::vector<std::atomic<std::size_t>> pending_;
};

std::uint64_t next_serial() {
    static std::atomic<std::uint64_t> serial{0};
    return ++serial;
}

}  // namespace

struct SourceText::Packed {
    std::size_t piece_size = 0;
    std::vector<std::string> pieces;
    // Tells this text's pieces apart from any other's in the threads' caches.
    std::uint64_t serial = next_serial();
};

SourceText::SourceText(std::string text, std::size_t piece_size) : size_(text.size()) {
    if (piece_size == 0 || text.size() <= piece_size) {
        plain_ = std::move(text);
        return;
    }
    auto packed = std::make_shared<Packed>();
    packed->piece_size = piece_size;
    const std::size_t count = (text.size() + piece_size - 1) / piece_size;
    packed->pieces.resize(count);
    PageRelease pages(text, piece_size);
    std::atomic<std::size_t> next{0};
    std::atomic<bool> failed{false};
    auto pack_pieces = [&] {
        try {
            Deflater deflater;
            for (std::size_t i = next++; i < count; i = next++) {
                packed->pieces[i] = deflater.pack(std::string_view(text).substr(i * piece_size, piece_size));
                pages.packed(i);
            }
        } catch (const std::bad_alloc&) {
            failed = true;
        }
    };
    {
        std::vector<std::jthread> helpers;
        const std::size_t threads = std::min(usable_cores(), count / kPiecesPerThread);
        try {
            for (std::size_t t = 1; t < threads; ++t) helpers.emplace_back(pack_pieces);
        } catch (const std::system_error&) {
            // Fewer helpers: this thread packs what they would have.
        }
        pack_pieces();
    }
    if (failed) throw std::bad_alloc();
    packed_ = std::move(packed);
}

std::string_view SourceText::piece(std::size_t index) const {
    struct Cache {
        std::optional<ZipInflater> inflater;
        std::uint64_t serial = 0;
        std::size_t index = 0;
        std::string bytes;
    };
    thread_local Cache cache;
    if (cache.serial != packed_->serial || cache.index != index) {
        if (!cache.inflater || !cache.inflater->ok()) {
            cache.inflater.emplace();
            if (!cache.inflater->ok()) throw std::bad_alloc();
        }
        const std::size_t start = index * packed_->piece_size;
        cache.serial = 0;
        cache.bytes.resize(std::min(packed_->piece_size, size_ - start));
        const std::string& packed = packed_->pieces[index];
        const bool unpacked =
            cache.inflater->inflate_exactly({reinterpret_cast<const std::uint8_t*>(packed.data()), packed.size()},
                                            {reinterpret_cast<std::uint8_t*>(cache.bytes.data()), cache.bytes.size()});
        expect_invariant(unpacked, "a piece of source text did not unpack");
        cache.serial = packed_->serial;
        cache.index = index;
    }
    return cache.bytes;
}

void SourceText::append_to(std::string& out, std::size_t pos, std::size_t count) const {
    pos = std::min(pos, size_);
    count = std::min(count, size_ - pos);
    if (!packed_) {
        out.append(plain_, pos, count);
        return;
    }
    const std::size_t piece_size = packed_->piece_size;
    while (count > 0) {
        const std::string_view bytes = piece(pos / piece_size);
        const std::size_t offset = pos % piece_size;
        const std::size_t n = std::min(count, bytes.size() - offset);
        out.append(bytes.substr(offset, n));
        pos += n;
        count -= n;
    }
}

std::string SourceText::substr(std::size_t pos, std::size_t count) const {
    std::string out;
    append_to(out, pos, count);
    return out;
}

std::string SourceText::str() const {
    std::string out;
    out.reserve(size_);
    append_to(out, 0);
    return out;
}

bool SourceText::equals(std::string_view other) const {
    if (other.size() != size_) return false;
    if (!packed_) return other == plain_;
    const std::size_t piece_size = packed_->piece_size;
    for (std::size_t i = 0; i < packed_->pieces.size(); ++i)
        if (piece(i) != other.substr(i * piece_size, piece_size)) return false;
    return true;
}

}  // namespace docx
