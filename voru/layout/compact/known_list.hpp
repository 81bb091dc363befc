#pragma once
// A list read once and kept, that is either not known yet or known, and then most often
// empty (a block's note references): one pointer, null while the list is unknown and
// pointing at one list shared by every holder while it is known to be empty. It reads
// like a std::optional of a const std::vector, compares with a list, and copies as a
// value.

#include <utility>
#include <vector>

namespace voru {

template <typename T>
class KnownList {
public:
    KnownList() = default;
    KnownList(std::vector<T> items) : items_(items.empty() ? none() : new std::vector<T>(std::move(items))) {}
    KnownList(const KnownList& other) : items_(other.owns() ? new std::vector<T>(*other.items_) : other.items_) {}
    KnownList(KnownList&& other) noexcept : items_(std::exchange(other.items_, nullptr)) {}
    KnownList& operator=(const KnownList& other) {
        if (this != &other) *this = KnownList(other);
        return *this;
    }
    KnownList& operator=(KnownList&& other) noexcept {
        if (this != &other) {
            release();
            items_ = std::exchange(other.items_, nullptr);
        }
        return *this;
    }
    ~KnownList() { release(); }

    explicit operator bool() const { return items_ != nullptr; }
    bool has_value() const { return items_ != nullptr; }
    const std::vector<T>& operator*() const { return *items_; }
    const std::vector<T>* operator->() const { return items_; }

    // Known, with no items.
    void emplace() { *this = KnownList(std::vector<T>{}); }
    void reset() {
        release();
        items_ = nullptr;
    }

    // An unknown list equals no list.
    friend bool operator==(const KnownList& a, const std::vector<T>& b) { return a && *a == b; }
    friend bool operator==(const KnownList& a, const KnownList& b) { return a && b ? *a == *b : a.items_ == b.items_; }

private:
    static const std::vector<T>* none() {
        static const std::vector<T> empty;
        return &empty;
    }
    bool owns() const { return items_ != nullptr && items_ != none(); }
    void release() {
        if (owns()) delete items_;
    }

    const std::vector<T>* items_ = nullptr;
};

}  // namespace voru
