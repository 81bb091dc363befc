/*
 * Keeps the requests in a queue and counts them: push adds at the back, take removes from the
 * front, and put_back returns requests to the front without counting them again.
 */
#include "voru/commands/requests/ui_request.hpp"

#include <iterator>
#include <utility>

namespace voru {

void UiRequests::push(UiRequest request) {
    queue_.push_back(std::move(request));
    ++made_;
}

void UiRequests::push_replacing(UiRequest request) {
    // Kind means the variant's alternative, not its value: a waiting PaneKind::Find is dropped
    // when PaneKind::Styles comes.
    std::erase_if(queue_, [&request](const UiRequest& queued) { return queued.index() == request.index(); });
    push(std::move(request));
}

std::optional<UiRequest> UiRequests::take() {
    if (queue_.empty()) return std::nullopt;
    UiRequest request = std::move(queue_.front());
    queue_.pop_front();
    return request;
}

void UiRequests::put_back(std::vector<UiRequest> waiting) {
    queue_.insert(queue_.begin(), std::make_move_iterator(waiting.begin()), std::make_move_iterator(waiting.end()));
}

}  // namespace voru
