#pragma once
// The few values a table layout met last, looked up again by whatever makes two alike (a
// table's cell looks, its empty paragraphs' lines): a table's cells come in a few kinds,
// so a few entries find them all, and a table of many kinds compares with no more.
// Once all `Count` are taken, a new value replaces the one kept longest.

#include <cstddef>
#include <utility>
#include <vector>

namespace voru {

template <typename T, std::size_t Count>
class FewRecent {
public:
    // The first value kept that `matches`, or null.
    template <typename Matches>
    const T* find(Matches&& matches) const {
        for (const T& value : values_)
            if (matches(value)) return &value;
        return nullptr;
    }

    const T& keep(T value) {
        if (values_.size() < Count) return values_.emplace_back(std::move(value));
        T& replaced = values_[next_];
        replaced = std::move(value);
        next_ = (next_ + 1) % Count;
        return replaced;
    }

private:
    std::vector<T> values_;
    std::size_t next_ = 0;  // the value the next one replaces once all are taken
};

}  // namespace voru
