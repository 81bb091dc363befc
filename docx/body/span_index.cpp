#include "docx/body/span_index.hpp"

#include "docx/xml/invariant.hpp"

#include <algorithm>
#include <array>
#include <numeric>
#include <utility>

namespace docx {

SpanIndex SpanIndex::identity(std::size_t count) {
    expect_invariant(count < kNone, "a body with more blocks than a span index can number");
    // Table cells hold a few blocks each: their short lists are made once per thread
    // and shared, the cache holding one of them so that a write always copies first.
    constexpr std::size_t kShared = 8;
    thread_local std::array<std::shared_ptr<const std::vector<std::uint32_t>>, kShared + 1> shared;
    SpanIndex index;
    if (count <= kShared && shared[count]) {
        index.entries_ = shared[count];
        return index;
    }
    auto entries = std::make_shared<std::vector<std::uint32_t>>(count);
    std::iota(entries->begin(), entries->end(), std::uint32_t{0});
    index.entries_ = std::move(entries);
    if (count <= kShared) shared[count] = index.entries_;
    return index;
}

bool SpanIndex::is_identity(std::size_t count) const {
    if (size() != count) return false;
    for (std::size_t i = 0; i < count; ++i)
        if ((*entries_)[i] != i) return false;
    return true;
}

void SpanIndex::insert_none(std::size_t at, std::size_t count) {
    expect_invariant(at <= size(), "a span entry inserted past the end of the body");
    std::vector<std::uint32_t>& entries = entries_mut();
    entries.insert(entries.begin() + static_cast<std::ptrdiff_t>(at), count, kNone);
}

void SpanIndex::erase(std::size_t first, std::size_t last) {
    expect_invariant(first <= last && last <= size(), "a span entry erased past the end of the body");
    if (first == last) return;
    std::vector<std::uint32_t>& entries = entries_mut();
    entries.erase(entries.begin() + static_cast<std::ptrdiff_t>(first),
                  entries.begin() + static_cast<std::ptrdiff_t>(last));
}

void SpanIndex::swap(std::size_t a, std::size_t b) {
    expect_invariant(a < size() && b < size(), "a span entry swapped past the end of the body");
    std::vector<std::uint32_t>& entries = entries_mut();
    std::swap(entries[a], entries[b]);
}

bool operator==(const SpanIndex& a, const SpanIndex& b) {
    if (a.entries_ == b.entries_) return true;
    if (a.size() != b.size()) return false;
    return a.size() == 0 || *a.entries_ == *b.entries_;
}

std::vector<std::uint32_t>& SpanIndex::entries_mut() {
    // Everything runs on one thread, so a count of one means no snapshot or copy can
    // see the entries. They are made as non-const objects and only held as const.
    if (!entries_)
        entries_ = std::make_shared<std::vector<std::uint32_t>>();
    else if (entries_.use_count() != 1)
        entries_ = std::make_shared<std::vector<std::uint32_t>>(*entries_);
    return const_cast<std::vector<std::uint32_t>&>(*entries_);
}

}  // namespace docx
