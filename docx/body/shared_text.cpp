/*
 * Makes, shares and frees reference-counted blocks that hold a header and its characters in one
 * allocation. A null block stands for empty text in SharedText but for absent text in
 * OptionalSharedText, which points at a static block when the text is present but empty.
 */
#include "docx/body/shared_text.hpp"

#include <array>
#include <cstddef>
#include <cstring>
#include <functional>
#include <new>

namespace docx {

namespace {

using detail::SharedTextBlock;

// A text made at compile time: its count starts at one that is never released.
template <std::size_t N>
struct ConstantText {
    SharedTextBlock block;
    char chars[N];

    // N leaves out the literal's terminating zero, so "<w:r>" gives 5.
    constexpr explicit ConstantText(const char (&text)[N + 1]) : block{1, N}, chars{} {
        for (std::size_t i = 0; i < N; ++i) chars[i] = text[i];
    }
};

// No SharedText owns the initial count of 1, so balanced holds and releases never bring it to zero
// and delete static storage.
constinit SharedTextBlock empty_text{1, 0};
constinit ConstantText<5> run_start_tag("<w:r>");
constinit ConstantText<5> paragraph_start_tag("<w:p>");
// chars() reads from just past the block, so padding here would shift the text.
static_assert(offsetof(ConstantText<5>, chars) == sizeof(SharedTextBlock));

// Texts longer than this are seldom repeated and are not interned.
constexpr std::size_t kInternedMax = 512;
// How many interned texts a thread keeps alive for sharing, each in the slot its hash
// picks.
constexpr std::size_t kInternedSlots = 256;

}  // namespace

SharedText::SharedText(std::string_view text) {
    if (text.empty()) return;
    void* memory = ::operator new(sizeof(SharedTextBlock) + text.size());
    auto* block = new (memory) SharedTextBlock{1, text.size()};
    std::memcpy(reinterpret_cast<char*>(block + 1), text.data(), text.size());
    block_ = block;
}

SharedText& SharedText::operator=(const SharedText& other) noexcept {
    // Holding before releasing keeps the block alive on self-assignment: a count of 1 goes to 2
    // and back.
    other.hold();
    release();
    block_ = other.block_;
    return *this;
}

SharedText& SharedText::operator=(SharedText&& other) noexcept {
    if (this != &other) {
        release();
        block_ = other.block_;
        other.block_ = nullptr;
    }
    return *this;
}

void SharedText::release() noexcept {
    // fetch_sub returns the count before the decrement, so 1 means this was the last holder.
    if (block_ && block_->references.fetch_sub(1, std::memory_order_acq_rel) == 1) {
        block_->~SharedTextBlock();
        ::operator delete(const_cast<SharedTextBlock*>(block_));
    }
}

SharedText SharedText::interned(std::string_view text) {
    if (text.empty()) return {};
    if (text == "<w:r>") return SharedText(&run_start_tag.block);
    if (text == "<w:p>") return SharedText(&paragraph_start_tag.block);
    if (text.size() > kInternedMax) return SharedText(text);
    thread_local std::array<SharedText, kInternedSlots> recent;
    SharedText& slot = recent[std::hash<std::string_view>{}(text) % kInternedSlots];
    // Different texts can fall in one slot, so the contents are compared; a replaced text lives on
    // while others hold it.
    if (slot.view() != text) slot = SharedText(text);
    return slot;
}

OptionalSharedText OptionalSharedText::interned(std::string_view text) {
    OptionalSharedText interned;
    if (text.empty())
        interned.assign(text);
    else
        interned.text_ = SharedText::interned(text);
    return interned;
}

OptionalSharedText& OptionalSharedText::assign(std::string_view text) {
    // A null block would make has_value() false for an empty text.
    text_ = text.empty() ? SharedText(&empty_text) : SharedText(text);
    return *this;
}

}  // namespace docx
