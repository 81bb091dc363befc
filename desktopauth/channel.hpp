#pragma once
// An unbounded channel from any number of senders to one receiver: a background worker
// posts its result, the UI thread polls for it once a frame without blocking.

#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <utility>

namespace desktopauth {

template <class T>
class ChannelState {
public:
    void push(T value) {
        std::lock_guard lock(mutex_);
        values_.push_back(std::move(value));
    }
    std::optional<T> try_pop() {
        std::lock_guard lock(mutex_);
        if (values_.empty()) return std::nullopt;
        T value = std::move(values_.front());
        values_.pop_front();
        return value;
    }

private:
    std::mutex mutex_;
    std::deque<T> values_;
};

template <class T>
class Sender {
public:
    explicit Sender(std::shared_ptr<ChannelState<T>> state) : state_(std::move(state)) {}
    void send(T value) const { state_->push(std::move(value)); }

private:
    std::shared_ptr<ChannelState<T>> state_;
};

template <class T>
class Receiver {
public:
    explicit Receiver(std::shared_ptr<ChannelState<T>> state) : state_(std::move(state)) {}
    // The next value sent, or none yet; never waits.
    std::optional<T> try_receive() const { return state_->try_pop(); }

private:
    std::shared_ptr<ChannelState<T>> state_;
};

template <class T>
std::pair<Sender<T>, Receiver<T>> make_channel() {
    auto state = std::make_shared<ChannelState<T>>();
    return {Sender<T>(state), Receiver<T>(state)};
}

}  // namespace desktopauth
