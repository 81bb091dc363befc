#pragma once
// The window's keyboard and pointer events on their way to ImGui: key releases held back
// until a frame has seen their press, and input that queued up while a frame was blocked
// (a modal dialog or a child process it waited for) dropped rather than replayed.

#include <array>
#include <vector>

struct GLFWwindow;

namespace platform {

class WindowInput {
public:
    // Takes over the window's key, character, mouse button and scroll callbacks, which
    // hand events on to ImGui's GLFW backend (initialised before).
    explicit WindowInput(GLFWwindow* window);
    ~WindowInput();
    WindowInput(const WindowInput&) = delete;
    WindowInput& operator=(const WindowInput&) = delete;

    // After a frame: the releases held back reach ImGui.
    void frame_done();

    // After a frame that blocked: reads the events queued meanwhile and drops the
    // pointer presses, key presses, characters and scrolls among them; every key then
    // counts as up and nothing held back from before carries over.
    void drop_queued_input();

private:
    static WindowInput* of(GLFWwindow* window);
    static void on_key(GLFWwindow* window, int key, int scancode, int action, int mods);
    static void on_char(GLFWwindow* window, unsigned int c);
    static void on_mouse_button(GLFWwindow* window, int button, int action, int mods);
    static void on_scroll(GLFWwindow* window, double x, double y);

    GLFWwindow* window_;
    bool dropping_ = false;
    std::vector<int> pressed_;  // since the last frame
    std::vector<std::array<int, 3>> held_;  // key, scan code, modifiers
};

}  // namespace platform
