#include "voru/commands/requests/ui_request.hpp"

namespace voru {

std::optional<UiRequest> UiRequests::take() {
    if (queue_.empty()) return std::nullopt;
    UiRequest request = queue_.front();
    queue_.pop_front();
    return request;
}

}  // namespace voru
