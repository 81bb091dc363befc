#pragma once
// The text a body was parsed from, kept for as long as the body refers to it: a save
// copies unchanged blocks from it. A text longer than one piece is kept deflated in
// pieces of a fixed size, each unpacked on its own when some of its bytes are asked
// for, so that an open document does not hold its main text whole beside its model.
// Reads in order are cheap: each thread keeps the piece it unpacked last.
// The bodies and tables read from a text keep windows onto it rather than copies of
// their stretches: a window shares the bytes (packed or not) and may stand between a
// short opening and closing of its own, as a table cell's content stands between the
// markup it is parsed in.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace docx {

class SourceText {
public:
    static constexpr std::size_t npos = std::string::npos;
    static constexpr std::size_t kPieceSize = std::size_t{64} << 10;

    SourceText() = default;
    // Takes the text over; packs it when it is longer than one piece of `piece_size`.
    explicit SourceText(std::string text, std::size_t piece_size = kPieceSize);
    // Takes the text over as it is, to be read whole (plain) and have windows taken
    // onto it while it is parsed; pack it afterwards.
    static SourceText unpacked(std::string text);

    std::size_t size() const { return open_.size() + count_ + close_.size(); }
    bool empty() const { return size() == 0; }
    bool packed() const;

    // A text of the `count` bytes from `pos` of this one (at most up to its end),
    // sharing them, between `open` and `close`: texts of static storage (literals),
    // which are not copied.
    SourceText window(std::size_t pos, std::size_t count, std::string_view open = {},
                      std::string_view close = {}) const;
    // The whole text of one that holds its bytes unpacked and is no window with an
    // opening or closing.
    std::string_view plain() const;
    // Packs the bytes when they are longer than one piece of `piece_size`, and with them
    // every window onto them; for a text made by `unpacked`, before other threads read it
    // or a window onto it.
    void pack(std::size_t piece_size = kPieceSize);

    // Packing while threads parse a text made by `unpacked`, so that it does not stay
    // whole beside the model being built: after start_packing, each thread says which
    // bytes (offsets in the whole text) it has read for good, and every piece all of
    // whose bytes are is packed at once and its pages given back. Those bytes are not
    // read again until pack() has packed the rest (with the same piece size), or
    // unpack_early() has made the text plain again.
    void start_packing(std::size_t piece_size = kPieceSize);
    void read_for_good(std::size_t begin, std::size_t end);
    void unpack_early();

    // Bytes from `pos` (at most the size), `count` of them or up to the end.
    std::string substr(std::size_t pos, std::size_t count = npos) const;
    void append_to(std::string& out, std::size_t pos, std::size_t count = npos) const;
    // The whole text.
    std::string str() const;
    // Whether the text is `other`, read a piece at a time.
    bool equals(std::string_view other) const;

private:
    struct Bytes;
    struct Packing;

    // Hands `take` the shared bytes from `pos` on, `count` of them, a piece at a time.
    template <class Take>
    void read_bytes(std::size_t pos, std::size_t count, Take&& take) const;
    // Hands `take` this text's bytes from `pos` on, `count` of them (both within the
    // size), in stretches, in order.
    template <class Take>
    void read(std::size_t pos, std::size_t count, Take&& take) const;
    // Piece `index` unpacked, held in this thread's cache until another one is asked for.
    std::string_view piece(std::size_t index) const;

    std::shared_ptr<Bytes> bytes_;
    std::size_t offset_ = 0;  // where this text's bytes start in the shared ones
    std::size_t count_ = 0;  // how many of them it has
    std::string_view open_;
    std::string_view close_;
};

}  // namespace docx
