#pragma once
// An optional value that most of its holders leave empty (a body's tracked-change
// author, which no table cell has until it is edited; a laid-out block's line extents):
// kept apart, so that an empty one is a single null pointer. It reads like a
// std::optional and copies as a value.

#include <memory>
#include <utility>

namespace docx {

template <typename T>
class RareOptional {
public:
    RareOptional() = default;
    RareOptional(T value) : value_(std::make_unique<T>(std::move(value))) {}
    RareOptional(const RareOptional& other) : value_(other.value_ ? std::make_unique<T>(*other.value_) : nullptr) {}
    RareOptional(RareOptional&&) noexcept = default;
    RareOptional& operator=(const RareOptional& other) {
        if (this != &other) *this = RareOptional(other);
        return *this;
    }
    RareOptional& operator=(RareOptional&&) noexcept = default;

    explicit operator bool() const { return value_ != nullptr; }
    bool has_value() const { return value_ != nullptr; }
    const T& operator*() const { return *value_; }
    T& operator*() { return *value_; }
    const T* operator->() const { return value_.get(); }
    T* operator->() { return value_.get(); }

    template <typename... Args>
    T& emplace(Args&&... args) {
        value_ = std::make_unique<T>(std::forward<Args>(args)...);
        return *value_;
    }
    void reset() { value_.reset(); }

    friend bool operator==(const RareOptional& a, const RareOptional& b) {
        return a.value_ && b.value_ ? *a.value_ == *b.value_ : a.value_ == b.value_;
    }

private:
    std::unique_ptr<T> value_;
};

}  // namespace docx
