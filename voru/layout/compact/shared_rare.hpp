#pragma once
// A value that most of its holders leave empty and that is rarely written after it is
// made (the page breaks and pictures of a paragraph's lines): kept apart and shared, so
// that an empty one is a single null pointer and a copy copies that pointer. A write
// first copies the value when another holder shares it, so a holder still behaves as
// if it had a value of its own.

#include "voru/layout/compact/counted_ptr.hpp"

#include <utility>

namespace voru {

template <typename T>
class SharedRare {
public:
    // The value, or none.
    const T* get() const { return holder_ ? &holder_->value : nullptr; }
    explicit operator bool() const { return holder_ != nullptr; }

    // The value to write, made (default) where there is none, copied where it is shared.
    T& own() {
        if (!holder_) {
            holder_ = make_counted<Holder>();
        } else if (holder_.use_count() > 1) {
            holder_ = make_counted<Holder>(holder_->value);
        }
        return holder_->value;
    }
    void reset() { holder_ = nullptr; }

    // Whether both hold the very same value, not copies (or both none).
    bool shares(const SharedRare& other) const { return holder_ == other.holder_; }

private:
    struct Holder final : Counted {
        Holder() = default;
        explicit Holder(const T& copied) : value(copied) {}
        T value;
    };

    CountedPtr<Holder> holder_;
};

}  // namespace voru
