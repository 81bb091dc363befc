#pragma once
// Text that never changes once made, held by reference count: copies share one
// allocation. Runs repeat the same few start tags and property texts thousands of
// times, so those are interned on reading and cost a pointer each. The text reads
// as a std::string_view and is assigned from a string, as a std::string would be.

#include <atomic>
#include <cstddef>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>

namespace docx {

namespace detail {

// The reference count and size, followed in the same allocation by the characters.
struct SharedTextBlock {
    mutable std::atomic<std::size_t> references;
    std::size_t size;

    const char* chars() const { return reinterpret_cast<const char*>(this + 1); }
};

}  // namespace detail

class SharedText {
public:
    SharedText() noexcept = default;
    SharedText(std::string_view text);
    SharedText(const std::string& text) : SharedText(std::string_view(text)) {}
    SharedText(const char* text) : SharedText(std::string_view(text)) {}
    SharedText(const SharedText& other) noexcept : block_(other.block_) { hold(); }
    SharedText(SharedText&& other) noexcept : block_(other.block_) { other.block_ = nullptr; }
    SharedText& operator=(const SharedText& other) noexcept;
    SharedText& operator=(SharedText&& other) noexcept;
    SharedText& operator=(std::string_view text) { return *this = SharedText(text); }
    SharedText& operator=(const std::string& text) { return *this = SharedText(text); }
    SharedText& operator=(const char* text) { return *this = SharedText(text); }
    ~SharedText() { release(); }

    // The same text, sharing the allocation of an equal text interned lately on this
    // thread (or a constant one): for the short texts that repeat.
    static SharedText interned(std::string_view text);

    std::string_view view() const noexcept {
        return block_ ? std::string_view(block_->chars(), block_->size) : std::string_view();
    }
    operator std::string_view() const noexcept { return view(); }
    std::string str() const { return std::string(view()); }

    const char* data() const noexcept { return view().data(); }
    std::size_t size() const noexcept { return block_ ? block_->size : 0; }
    bool empty() const noexcept { return size() == 0; }
    std::string_view::const_iterator begin() const noexcept { return view().begin(); }
    std::string_view::const_iterator end() const noexcept { return view().end(); }
    std::size_t find(std::string_view part, std::size_t from = 0) const noexcept { return view().find(part, from); }
    std::size_t find(char c, std::size_t from = 0) const noexcept { return view().find(c, from); }
    bool starts_with(std::string_view part) const noexcept { return view().starts_with(part); }
    bool ends_with(std::string_view part) const noexcept { return view().ends_with(part); }
    bool contains(std::string_view part) const noexcept { return view().contains(part); }
    std::string substr(std::size_t from, std::size_t count = std::string_view::npos) const {
        return std::string(view().substr(from, count));
    }
    void clear() noexcept {
        release();
        block_ = nullptr;
    }

    friend bool operator==(const SharedText& a, const SharedText& b) noexcept {
        return a.block_ == b.block_ || a.view() == b.view();
    }
    friend bool operator==(const SharedText& a, std::string_view b) noexcept { return a.view() == b; }
    friend bool operator==(const SharedText& a, const std::string& b) noexcept { return a.view() == b; }
    friend bool operator==(const SharedText& a, const char* b) noexcept { return a.view() == b; }
    friend std::string operator+(const SharedText& a, std::string_view b) { return std::string(a.view()).append(b); }
    friend std::string operator+(std::string_view a, const SharedText& b) { return std::string(a).append(b.view()); }
    friend std::ostream& operator<<(std::ostream& out, const SharedText& text) { return out << text.view(); }

private:
    friend class OptionalSharedText;
    explicit SharedText(const detail::SharedTextBlock* block) noexcept : block_(block) { hold(); }
    bool is_null() const noexcept { return block_ == nullptr; }
    void hold() const noexcept {
        if (block_) block_->references.fetch_add(1, std::memory_order_relaxed);
    }
    void release() noexcept;

    const detail::SharedTextBlock* block_ = nullptr;
};

// Shared text that may be absent, read as a std::optional<std::string> is: the XML of
// a raw run, a paragraph's style, one pointer wide.
class OptionalSharedText {
public:
    OptionalSharedText() noexcept = default;
    OptionalSharedText(std::nullopt_t) noexcept {}
    OptionalSharedText(std::string_view text) { assign(text); }
    OptionalSharedText(const std::string& text) { assign(text); }
    OptionalSharedText(const char* text) { assign(text); }
    OptionalSharedText(const std::optional<std::string>& text) {
        if (text) assign(*text);
    }
    OptionalSharedText& operator=(std::nullopt_t) noexcept {
        reset();
        return *this;
    }
    OptionalSharedText& operator=(std::string_view text) { return assign(text); }
    OptionalSharedText& operator=(const std::string& text) { return assign(text); }
    OptionalSharedText& operator=(const char* text) { return assign(text); }
    OptionalSharedText& operator=(const std::optional<std::string>& text) { return *this = OptionalSharedText(text); }

    // A present text shared as SharedText::interned shares it: for the short texts that
    // repeat.
    static OptionalSharedText interned(std::string_view text);

    bool has_value() const noexcept { return !text_.is_null(); }
    explicit operator bool() const noexcept { return has_value(); }
    const SharedText& operator*() const noexcept { return text_; }
    const SharedText& value() const noexcept { return text_; }
    // A copy, for what reads a style or XML as a std::optional<std::string>.
    operator std::optional<std::string>() const {
        return has_value() ? std::optional<std::string>(text_.str()) : std::nullopt;
    }
    operator std::optional<std::string_view>() const {
        return has_value() ? std::optional<std::string_view>(text_.view()) : std::nullopt;
    }
    std::string value_or(std::string_view otherwise) const {
        return std::string(has_value() ? text_.view() : otherwise);
    }
    // `raw->find(...)` reads the text as a std::string_view.
    struct Arrow {
        std::string_view text;
        const std::string_view* operator->() const noexcept { return &text; }
    };
    Arrow operator->() const noexcept { return Arrow{text_.view()}; }
    void reset() noexcept { text_.clear(); }

    friend bool operator==(const OptionalSharedText& a, const OptionalSharedText& b) noexcept {
        return a.has_value() == b.has_value() && a.text_ == b.text_;
    }
    friend bool operator==(const OptionalSharedText& a, std::nullopt_t) noexcept { return !a.has_value(); }
    friend bool operator==(const OptionalSharedText& a, std::string_view b) noexcept {
        return a.has_value() && *a == b;
    }
    friend bool operator==(const OptionalSharedText& a, const std::string& b) noexcept {
        return a.has_value() && *a == b;
    }
    friend bool operator==(const OptionalSharedText& a, const char* b) noexcept { return a.has_value() && *a == b; }
    // Else std::optional would take this for a value and never equal it when empty.
    friend bool operator==(const OptionalSharedText& a, const std::optional<std::string>& b) noexcept {
        return a.has_value() == b.has_value() && (!b || *a == *b);
    }
    friend std::ostream& operator<<(std::ostream& out, const OptionalSharedText& text) {
        return text ? out << *text : out << "(none)";
    }

private:
    OptionalSharedText& assign(std::string_view text);

    SharedText text_;
};

}  // namespace docx
