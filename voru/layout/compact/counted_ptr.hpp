#pragma once
// A shared pointer one word wide: the count of its holders lives in the object it points
// to (which derives from Counted), where a std::shared_ptr keeps a second pointer to a
// control block beside it. For values that many small records hold, such as the galleys
// of a paragraph's lines. The last holder to let go deletes the object; holders may be
// copied and dropped on several threads at once.

#include <atomic>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <utility>

namespace voru {

class Counted {
protected:
    Counted() = default;
    ~Counted() = default;

public:
    Counted(const Counted&) = delete;
    Counted& operator=(const Counted&) = delete;

private:
    template <typename T>
    friend class CountedPtr;
    // 32 bits, so that a small object with a word of its own beside the count takes two
    // words: 4 Gi holders would take 32 GiB of pointers alone.
    mutable std::atomic<std::uint32_t> holders_{0};
};

static_assert(sizeof(Counted) == 4);

template <typename T>
class CountedPtr {
public:
    CountedPtr() = default;
    CountedPtr(std::nullptr_t) {}
    // Holds `object`, which no other CountedPtr holds yet (or null).
    explicit CountedPtr(T* object) : object_(object) { hold(); }
    CountedPtr(const CountedPtr& other) : object_(other.object_) { hold(); }
    CountedPtr(CountedPtr&& other) noexcept : object_(std::exchange(other.object_, nullptr)) {}
    template <typename U>
        requires std::convertible_to<U*, T*>
    CountedPtr(CountedPtr<U> other) noexcept : object_(std::exchange(other.object_, nullptr)) {}
    CountedPtr& operator=(CountedPtr other) noexcept {
        std::swap(object_, other.object_);
        return *this;
    }
    ~CountedPtr() { let_go(); }

    T* get() const { return object_; }
    T& operator*() const { return *object_; }
    T* operator->() const { return object_; }
    explicit operator bool() const { return object_ != nullptr; }
    // How many pointers hold the object (0 for none): a writer that finds only itself may
    // change the object in place.
    std::size_t use_count() const { return object_ ? object_->holders_.load(std::memory_order_acquire) : 0; }
    friend bool operator==(const CountedPtr& a, const CountedPtr& b) { return a.object_ == b.object_; }

private:
    template <typename U>
    friend class CountedPtr;

    void hold() {
        if (object_) object_->holders_.fetch_add(1, std::memory_order_relaxed);
    }
    void let_go() {
        if (object_ && object_->holders_.fetch_sub(1, std::memory_order_acq_rel) == 1) delete object_;
    }

    T* object_ = nullptr;
};

template <typename T, typename... Args>
CountedPtr<T> make_counted(Args&&... args) {
    return CountedPtr<T>(new T(std::forward<Args>(args)...));
}

}  // namespace voru
