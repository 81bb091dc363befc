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
#include <vector>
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

// The pieces of a text being packed, some of them perhaps packed already.
struct SourceText::Packing {
    Packing(std::string_view text, std::size_t piece_size)
        : piece_size(piece_size),
          count((text.size() + piece_size - 1) / piece_size),
          pieces(count),
          unread(count),
          done(count, 0),
          pages(text, piece_size) {
        for (std::size_t i = 0; i < count; ++i) unread[i] = std::min(piece_size, text.size() - i * piece_size);
    }

    // Packs piece `i` of `text` and gives its pages back once their region is packed.
    void pack_piece(Deflater& deflater, std::string_view text, std::size_t i) {
        pieces[i] = deflater.pack(text.substr(i * piece_size, piece_size));
        done[i] = 1;
        pages.packed(i);
    }

    std::size_t piece_size;
    std::size_t count;
    std::vector<std::string> pieces;
    std::vector<std::atomic<std::size_t>> unread;  // per piece, its bytes not yet read for good
    std::vector<char> done;  // per piece, whether it is packed
    PageRelease pages;
};

// The bytes a text and its windows share: as written, or packed in pieces.
struct SourceText::Bytes {
    std::string plain;
    std::size_t size = 0;
    std::size_t piece_size = 0;  // 0 while unpacked
    std::vector<std::string> pieces;
    // Tells these pieces apart from any other text's in the threads' caches.
    std::uint64_t serial = 0;
    // While `plain` is being packed.
    std::unique_ptr<Packing> packing;
};

SourceText::SourceText(std::string text, std::size_t piece_size) : SourceText(unpacked(std::move(text))) {
    pack(piece_size);
}

SourceText SourceText::unpacked(std::string text) {
    SourceText kept;
    kept.count_ = text.size();
    kept.bytes_ = std::make_shared<Bytes>();
    kept.bytes_->size = text.size();
    kept.bytes_->plain = std::move(text);
    return kept;
}

bool SourceText::packed() const { return bytes_ && bytes_->piece_size != 0; }

SourceText SourceText::window(std::size_t pos, std::size_t count, std::string_view open, std::string_view close) const {
    expect_invariant(open_.empty() && close_.empty(), "a window is taken onto a window with markup around it");
    pos = std::min(pos, count_);
    SourceText part;
    part.bytes_ = bytes_;
    part.offset_ = offset_ + pos;
    part.count_ = std::min(count, count_ - pos);
    part.open_ = open;
    part.close_ = close;
    return part;
}

std::string_view SourceText::plain() const {
    expect_invariant(!packed() && open_.empty() && close_.empty(), "a packed text is read whole");
    if (!bytes_) return {};
    return std::string_view(bytes_->plain).substr(offset_, count_);
}

void SourceText::start_packing(std::size_t piece_size) {
    if (!bytes_ || packed() || bytes_->packing || piece_size == 0 || bytes_->size <= piece_size) return;
    bytes_->packing = std::make_unique<Packing>(bytes_->plain, piece_size);
}

void SourceText::read_for_good(std::size_t begin, std::size_t end) {
    if (!bytes_ || !bytes_->packing) return;
    Packing& packing = *bytes_->packing;
    const std::string_view text = bytes_->plain;
    end = std::min(end, text.size());
    std::optional<Deflater> deflater;
    for (std::size_t i = begin / packing.piece_size; i * packing.piece_size < end; ++i) {
        const std::size_t from = std::max(begin, i * packing.piece_size);
        const std::size_t to = std::min(end, (i + 1) * packing.piece_size);
        // The thread that reads a piece's last bytes packs it.
        if (packing.unread[i].fetch_sub(to - from) != to - from) continue;
        try {
            if (!deflater) deflater.emplace();
            packing.pack_piece(*deflater, text, i);
        } catch (const std::bad_alloc&) {
            // Left for pack().
        }
    }
}

void SourceText::unpack_early() {
    if (!bytes_ || !bytes_->packing) return;
    Packing& packing = *bytes_->packing;
    ZipInflater inflater;
    if (!inflater.ok()) throw std::bad_alloc();
    for (std::size_t i = 0; i < packing.count; ++i) {
        if (!packing.done[i]) continue;
        const std::size_t start = i * packing.piece_size;
        const std::string& packed = packing.pieces[i];
        const bool unpacked =
            inflater.inflate_exactly({reinterpret_cast<const std::uint8_t*>(packed.data()), packed.size()},
                                     {reinterpret_cast<std::uint8_t*>(bytes_->plain.data()) + start,
                                      std::min(packing.piece_size, bytes_->size - start)});
        expect_invariant(unpacked, "a piece of source text did not unpack");
    }
    bytes_->packing.reset();
}

void SourceText::pack(std::size_t piece_size) {
    if (bytes_ && bytes_->packing && bytes_->packing->piece_size != piece_size) unpack_early();
    start_packing(piece_size);
    if (!bytes_ || !bytes_->packing) return;
    Packing& packing = *bytes_->packing;
    const std::string_view text = bytes_->plain;
    std::vector<std::size_t> left;
    for (std::size_t i = 0; i < packing.count; ++i)
        if (!packing.done[i]) left.push_back(i);
    std::atomic<std::size_t> next{0};
    std::atomic<bool> failed{false};
    auto pack_pieces = [&] {
        try {
            Deflater deflater;
            for (std::size_t i = next++; i < left.size(); i = next++) packing.pack_piece(deflater, text, left[i]);
        } catch (const std::bad_alloc&) {
            failed = true;
        }
    };
    if (!left.empty()) {
        std::vector<std::jthread> helpers;
        const std::size_t threads = std::min(usable_cores(), left.size() / kPiecesPerThread);
        try {
            for (std::size_t t = 1; t < threads; ++t) helpers.emplace_back(pack_pieces);
        } catch (const std::system_error&) {
            // Fewer helpers: this thread packs what they would have.
        }
        pack_pieces();
    }
    if (failed) throw std::bad_alloc();
    bytes_->pieces = std::move(packing.pieces);
    bytes_->piece_size = piece_size;
    bytes_->serial = next_serial();
    bytes_->packing.reset();
    // An empty string assigned would keep the whole text's capacity.
    std::string().swap(bytes_->plain);
}

std::string_view SourceText::piece(std::size_t index) const {
    struct Cache {
        std::optional<ZipInflater> inflater;
        std::uint64_t serial = 0;
        std::size_t index = 0;
        std::string bytes;
    };
    thread_local Cache cache;
    if (cache.serial != bytes_->serial || cache.index != index) {
        if (!cache.inflater || !cache.inflater->ok()) {
            cache.inflater.emplace();
            if (!cache.inflater->ok()) throw std::bad_alloc();
        }
        const std::size_t start = index * bytes_->piece_size;
        cache.serial = 0;
        cache.bytes.resize(std::min(bytes_->piece_size, bytes_->size - start));
        const std::string& packed = bytes_->pieces[index];
        const bool unpacked =
            cache.inflater->inflate_exactly({reinterpret_cast<const std::uint8_t*>(packed.data()), packed.size()},
                                            {reinterpret_cast<std::uint8_t*>(cache.bytes.data()), cache.bytes.size()});
        expect_invariant(unpacked, "a piece of source text did not unpack");
        cache.serial = bytes_->serial;
        cache.index = index;
    }
    return cache.bytes;
}

template <class Take>
void SourceText::read_bytes(std::size_t pos, std::size_t count, Take&& take) const {
    if (!packed()) {
        take(std::string_view(bytes_->plain).substr(pos, count));
        return;
    }
    const std::size_t piece_size = bytes_->piece_size;
    while (count > 0) {
        const std::string_view bytes = piece(pos / piece_size);
        const std::size_t offset = pos % piece_size;
        const std::size_t n = std::min(count, bytes.size() - offset);
        take(bytes.substr(offset, n));
        pos += n;
        count -= n;
    }
}

template <class Take>
void SourceText::read(std::size_t pos, std::size_t count, Take&& take) const {
    // The opening, the shared bytes, the closing: each stretch from `at` of the text.
    const auto in_stretch = [&](std::size_t at, std::size_t length) -> std::pair<std::size_t, std::size_t> {
        const std::size_t from = std::max(pos, at);
        const std::size_t to = std::min(pos + count, at + length);
        return {from - at, to > from ? to - from : 0};
    };
    if (const auto [from, n] = in_stretch(0, open_.size()); n > 0) take(open_.substr(from, n));
    if (const auto [from, n] = in_stretch(open_.size(), count_); n > 0) read_bytes(offset_ + from, n, take);
    if (const auto [from, n] = in_stretch(open_.size() + count_, close_.size()); n > 0) take(close_.substr(from, n));
}

void SourceText::append_to(std::string& out, std::size_t pos, std::size_t count) const {
    pos = std::min(pos, size());
    count = std::min(count, size() - pos);
    read(pos, count, [&](std::string_view bytes) { out.append(bytes); });
}

std::string SourceText::substr(std::size_t pos, std::size_t count) const {
    std::string out;
    append_to(out, pos, count);
    return out;
}

std::string SourceText::str() const {
    std::string out;
    out.reserve(size());
    append_to(out, 0);
    return out;
}

bool SourceText::equals(std::string_view other) const {
    if (other.size() != size()) return false;
    std::size_t at = 0;
    bool equal = true;
    read(0, size(), [&](std::string_view bytes) {
        equal = equal && bytes == other.substr(at, bytes.size());
        at += bytes.size();
    });
    return equal;
}

}  // namespace docx
