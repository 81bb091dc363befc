#pragma once
// The text a body was parsed from, kept for as long as the body refers to it: a save
// copies unchanged blocks from it. A text longer than one piece is kept deflated in
// pieces of a fixed size, each unpacked on its own when some of its bytes are asked
// for, so that an open document does not hold its main text whole beside its model.
// Reads in order are cheap: each thread keeps the piece it unpacked last.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace docx {

class SourceText {
public:
    static constexpr std::size_t npos = std::string::npos;
    static constexpr std::size_t kPieceSize = std::size_t{64} << 10;

    SourceText() = default;
    // Takes the text over; packs it when it is longer than one piece of `piece_size`.
    explicit SourceText(std::string text, std::size_t piece_size = kPieceSize);

    std::size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    bool packed() const { return packed_ != nullptr; }

    // Bytes from `pos` (at most the size), `count` of them or up to the end.
    std::string substr(std::size_t pos, std::size_t count = npos) const;
    void append_to(std::string& out, std::size_t pos, std::size_t count = npos) const;
    // The whole text.
    std::string str() const;
    // Whether the text is `other`, read a piece at a time.
    bool equals(std::string_view other) const;

private:
    struct Packed;

    // Piece `index` unpacked, held in this thread's cache until another one is asked for.
    std::string_view piece(std::size_t index) const;

    std::string plain_;
    std::shared_ptr<const Packed> packed_;
    std::size_t size_ = 0;
};

}  // namespace docx
