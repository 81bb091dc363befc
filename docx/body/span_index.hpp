#pragma once
// Per block of a body: the index of its span in the parsed source, or none for a
// block an edit made. A body, its copies and its undo snapshots share one list, and a
// write copies it first when another holder sees it: typing changes blocks only, so
// an undo step then costs no copy of this list.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace docx {

class SpanIndex {
public:
    SpanIndex() = default;
    // Block i at span i, for `count` blocks: a body just parsed or rebased.
    static SpanIndex identity(std::size_t count);

    std::size_t size() const { return entries_ ? entries_->size() : 0; }
    std::optional<std::size_t> operator[](std::size_t i) const {
        const std::uint32_t entry = (*entries_)[i];
        if (entry == kNone) return std::nullopt;
        return entry;
    }
    // Whether block i is at span i for every block, and there are `count` of them.
    bool is_identity(std::size_t count) const;

    // Entries of no span for `count` new blocks before block `at`.
    void insert_none(std::size_t at, std::size_t count = 1);
    // Drops the entries of blocks `first` up to, not including, `last`.
    void erase(std::size_t first, std::size_t last);
    void erase(std::size_t at) { erase(at, at + 1); }
    // Exchanges the entries of blocks `a` and `b`, for two blocks that trade places.
    void swap(std::size_t a, std::size_t b);

    friend bool operator==(const SpanIndex& a, const SpanIndex& b);

private:
    // Four bytes a block: a body's spans never come near four thousand million.
    static constexpr std::uint32_t kNone = UINT32_MAX;

    // The entries, ready to change: copied first when another holder shares them.
    std::vector<std::uint32_t>& entries_mut();

    std::shared_ptr<const std::vector<std::uint32_t>> entries_;
};

}  // namespace docx
