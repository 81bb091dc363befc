#pragma once
// A list that most of its holders leave empty (a line's tab leaders, a paragraph's page
// breaks and pictures, a block's floats and note references): kept apart, so that an
// empty one is a single null pointer rather than three. It reads like a const
// std::vector, compares with one, and copies as a value.

#include <algorithm>
#include <cstddef>
#include <initializer_list>
#include <memory>
#include <span>
#include <utility>
#include <vector>

namespace voru {

template <typename T>
class RareList {
public:
    using value_type = T;
    using size_type = std::size_t;
    using difference_type = std::ptrdiff_t;
    using reference = T&;
    using const_reference = const T&;
    using iterator = typename std::span<const T>::iterator;
    using const_iterator = iterator;

    RareList() = default;
    RareList(std::vector<T> items) {
        if (!items.empty()) items_ = std::make_unique<std::vector<T>>(std::move(items));
    }
    RareList(std::initializer_list<T> items) : RareList(std::vector<T>(items)) {}
    RareList(const RareList& other) : RareList(other.items_ ? *other.items_ : std::vector<T>{}) {}
    RareList(RareList&&) noexcept = default;
    RareList& operator=(const RareList& other) {
        if (this != &other) *this = RareList(other);
        return *this;
    }
    RareList& operator=(RareList&&) noexcept = default;

    std::span<const T> span() const { return items_ ? std::span<const T>(*items_) : std::span<const T>(); }
    operator std::span<const T>() const { return span(); }
    std::size_t size() const { return items_ ? items_->size() : 0; }
    bool empty() const { return size() == 0; }
    const T& operator[](std::size_t i) const { return (*items_)[i]; }
    const T& front() const { return items_->front(); }
    const T& back() const { return items_->back(); }
    iterator begin() const { return span().begin(); }
    iterator end() const { return span().end(); }

    void push_back(T item) { own().push_back(std::move(item)); }
    template <typename... Args>
    T& emplace_back(Args&&... args) {
        return own().emplace_back(std::forward<Args>(args)...);
    }
    void clear() { items_.reset(); }

    friend bool operator==(const RareList& a, const RareList& b) { return std::ranges::equal(a.span(), b.span()); }
    friend bool operator==(const RareList& a, const std::vector<T>& b) { return std::ranges::equal(a.span(), b); }

private:
    std::vector<T>& own() {
        if (!items_) items_ = std::make_unique<std::vector<T>>();
        return *items_;
    }

    std::unique_ptr<std::vector<T>> items_;
};

}  // namespace voru
