#pragma once
// What a thread read last and is likely to read again soon (a galley's placed glyphs, a
// paragraph's galleys made again): held, newest at the back, up to a total weight, and
// the newest always, so that what is drawn frame after frame is made once. Each thread
// keeps its own list, so threads that lay out or paint apart never wait for one another.

#include <cstddef>
#include <deque>
#include <memory>
#include <utility>

namespace platform {

template <typename T>
class RecentlyRead {
public:
    explicit RecentlyRead(std::size_t most_weight) : most_weight_(most_weight) {}

    void keep(std::shared_ptr<const T> item, std::size_t weight) {
        weight_ += weight;
        kept_.push_back({std::move(item), weight});
        while (weight_ > most_weight_ && kept_.size() > 1) {
            weight_ -= kept_.front().weight;
            kept_.pop_front();
        }
    }
    // Lets go of everything kept; what is held elsewhere too stays.
    void clear() {
        kept_.clear();
        weight_ = 0;
    }

private:
    struct Kept {
        std::shared_ptr<const T> item;
        std::size_t weight = 0;
    };
    std::deque<Kept> kept_;
    std::size_t most_weight_;
    std::size_t weight_ = 0;
};

}  // namespace platform
