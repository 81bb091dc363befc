/*
 * Keeps one queue of changes per button; next_frame takes from its front and moves the shown state
 * along, while holding tells whether more frames are needed to drain the queues.
 */
#include "platform/pointer_buttons.hpp"

#include <algorithm>
#include <limits>

namespace platform {

void PointerButtons::add(int button, bool down, double time) {
    if (button < 0 || button >= kButtons) return;
    buttons_[static_cast<std::size_t>(button)].waiting.push_back({down, time});
}

PointerButtons::Shown PointerButtons::next_frame(int button) {
    if (button < 0 || button >= kButtons) return {};
    Button& state = buttons_[static_cast<std::size_t>(button)];
    // A change to the state the button is already in (a release after a cleared press)
    // shows nothing: the next one is taken.
    while (!state.waiting.empty() && state.waiting.front().down == state.down) state.waiting.pop_front();
    // No press time here, so a button held over many frames counts as one press.
    if (state.waiting.empty()) return {state.down, std::nullopt};
    const Change change = state.waiting.front();
    state.waiting.pop_front();
    state.down = change.down;
    if (!change.down) return {false, std::nullopt};
    // Presses stamped 10.0 and 10.2 give 0.2 however late the frames come; a stamp earlier than
    // the last press gives 0.
    const double since = state.last_press ? std::max(0.0, change.time - *state.last_press)
                                          : std::numeric_limits<double>::infinity();
    state.last_press = change.time;
    return {true, since};
}

bool PointerButtons::holding() const {
    return std::ranges::any_of(buttons_, [](const Button& b) { return !b.waiting.empty(); });
}

// last_press stays, so the next press is still measured from the one before the clear.
void PointerButtons::clear() {
    for (Button& button : buttons_) {
        button.down = false;
        button.waiting.clear();
    }
}

}  // namespace platform
