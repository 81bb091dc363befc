#pragma once
// The pointer's button presses and releases as they came, handed to the frames one change
// at a time, with the time between a button's presses taken from the events themselves.
// A quick double click can arrive within one slow frame: shown as it came, the frame would
// see the button down once and the second click would be lost; and a frame clock that
// runs slow would count two quick presses as apart.

#include <array>
#include <deque>
#include <optional>

namespace platform {

class PointerButtons {
public:
    static constexpr int kButtons = 5;

    // What a frame shows of one button.
    struct Shown {
        bool down = false;
        // When the button went down in this frame: seconds since its press before
        // (infinite for its first press).
        std::optional<double> since_previous_press;
    };

    void press(int button, double time) { add(button, true, time); }
    void release(int button, double time) { add(button, false, time); }

    // The next frame's state of the button: its next change when one waits.
    Shown next_frame(int button);
    // Whether changes still wait for frames of their own.
    bool holding() const;
    // Drops every change that waits; every button counts as up.
    void clear();

private:
    struct Change {
        bool down;
        double time;
    };
    struct Button {
        bool down = false;
        std::optional<double> last_press;
        std::deque<Change> waiting;
    };

    void add(int button, bool down, double time);

    std::array<Button, kButtons> buttons_{};
};

}  // namespace platform
