#include "platform/pointer_buttons.hpp"

#include <gtest/gtest.h>
#include <limits>
#include <vector>

namespace platform {
namespace {

struct FrameSeen {
    bool down;
    std::optional<double> since_previous_press;
    bool operator==(const FrameSeen&) const = default;
};

// The states the frames show of the left button until nothing waits, and one more.
std::vector<FrameSeen> frames_until_settled(PointerButtons& buttons) {
    std::vector<FrameSeen> seen;
    do {
        const PointerButtons::Shown shown = buttons.next_frame(0);
        seen.push_back({shown.down, shown.since_previous_press});
    } while (buttons.holding());
    const PointerButtons::Shown after = buttons.next_frame(0);
    seen.push_back({after.down, after.since_previous_press});
    return seen;
}

constexpr double kFirst = std::numeric_limits<double>::infinity();

// A double click that arrives between two frames is shown as two presses with a frame up
// between them, and its second press is 0.078 s after the first however slow the frames.
TEST(PointerButtons, EveryChangeGetsAFrameAndPressesCarryTheirOwnSpacing) {
    PointerButtons buttons;
    buttons.press(0, 10.0);
    buttons.release(0, 10.015625);
    buttons.press(0, 10.078125);
    buttons.release(0, 10.09375);
    EXPECT_EQ(frames_until_settled(buttons),
              (std::vector<FrameSeen>{{true, kFirst}, {false, {}}, {true, 0.078125}, {false, {}}, {false, {}}}));

    // A held button stays down without counting as a new press; a third press later
    // counts from the second.
    buttons.press(0, 12.078125);
    EXPECT_EQ(frames_until_settled(buttons), (std::vector<FrameSeen>{{true, 2.0}, {true, {}}}));
    buttons.release(0, 12.5);
    EXPECT_EQ(frames_until_settled(buttons), (std::vector<FrameSeen>{{false, {}}, {false, {}}}));
}

// Cleared input leaves every button up, and a release that then arrives for a press that
// was dropped shows nothing; buttons are kept apart, and unknown ones ignored.
TEST(PointerButtons, ClearedPressesAndOtherButtons) {
    PointerButtons buttons;
    buttons.press(0, 1.0);
    buttons.press(1, 1.0);
    buttons.press(7, 1.0);
    EXPECT_TRUE(buttons.next_frame(1).down);
    buttons.clear();
    EXPECT_FALSE(buttons.holding());
    buttons.release(0, 1.2);
    EXPECT_EQ(frames_until_settled(buttons), (std::vector<FrameSeen>{{false, {}}, {false, {}}}));
    EXPECT_FALSE(buttons.next_frame(1).down);
    EXPECT_FALSE(buttons.next_frame(7).down);
}

}  // namespace
}  // namespace platform
