#pragma once
// The window's keyboard and pointer events on their way to ImGui: key releases held back
// until a frame has seen their press, presses until a frame has seen the key's release,
// pointer buttons shown one change a frame with their clicks counted by the events' own
// times, and input that queued up while a frame was blocked
// (a modal dialog or a child process it waited for) dropped rather than replayed.

#include "platform/pointer_buttons.hpp"

#include <array>
#include <cstdint>
#include <utility>
#include <vector>

struct GLFWwindow;

namespace platform {

struct InputCounts {
    std::uint64_t key_presses = 0;
    std::uint64_t button_changes = 0;
};

class WindowInput {
public:
    // Takes over the window's key, character, mouse button and scroll callbacks, which
    // hand events on to ImGui's GLFW backend (initialised before).
    explicit WindowInput(GLFWwindow* window);
    ~WindowInput();
    WindowInput(const WindowInput&) = delete;
    WindowInput& operator=(const WindowInput&) = delete;

    // After a frame: the key events held back reach ImGui, up to the next that a frame
    // must see apart.
    void frame_done();
    // Before ImGui's frame begins (after the GLFW backend's): the pointer buttons as the
    // frame shows them, their next change each, with a new press's time since the press
    // before it, so that ImGui counts double and triple clicks by the events' own times.
    void show_pointer_buttons();
    // Whether key or button events wait for the next frame.
    bool holding_input() const { return !held_.empty() || buttons_.holding(); }
    // Whether keys, characters, pointer presses or scrolls reached ImGui since the last
    // call; clears the mark.
    bool take_input_arrived() { return std::exchange(input_arrived_, false); }
    // How many key presses (repeats included) and pointer button changes have reached
    // ImGui so far, the dropped ones not counted: what a frame has been shown.
    InputCounts counts() const { return counts_; }

    // After a frame that blocked: reads the events queued meanwhile and drops the
    // pointer presses, key presses, characters and scrolls among them; every key then
    // counts as up and nothing held back from before carries over.
    void drop_queued_input();

private:
    struct KeyEvent {
        int key;
        int scancode;
        int action;
        int mods;
    };

    static WindowInput* of(GLFWwindow* window);
    // Whether an event of the window goes on to ImGui (not while dropping), marking that
    // input arrived.
    static bool passes(GLFWwindow* window);
    // Hands a key event to ImGui, or holds it (and every later one) for the next frame.
    void pass_on(const KeyEvent& event);
    static void on_key(GLFWwindow* window, int key, int scancode, int action, int mods);
    static void on_char(GLFWwindow* window, unsigned int c);
    static void on_mouse_button(GLFWwindow* window, int button, int action, int mods);
    static void on_scroll(GLFWwindow* window, double x, double y);

    GLFWwindow* window_;
    bool dropping_ = false;
    bool input_arrived_ = false;
    std::vector<int> pressed_;  // since the last frame
    std::vector<int> released_;  // since the last frame
    std::vector<KeyEvent> held_;
    PointerButtons buttons_;
    std::array<bool, PointerButtons::kButtons> buttons_shown_down_{};
    InputCounts counts_;
};

}  // namespace platform
