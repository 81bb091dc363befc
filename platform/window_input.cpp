#include "platform/window_input.hpp"

#define GLFW_INCLUDE_NONE
#include <GLFW/glfw3.h>
#include <algorithm>
#include <imgui.h>
#include <cmath>
#include <limits>
#include <imgui/backends/imgui_impl_glfw.h>
#include <utility>

namespace platform {

WindowInput::WindowInput(GLFWwindow* window) : window_(window) {
    glfwSetWindowUserPointer(window, this);
    glfwSetKeyCallback(window, &WindowInput::on_key);
    glfwSetCharCallback(window, &WindowInput::on_char);
    glfwSetMouseButtonCallback(window, &WindowInput::on_mouse_button);
    glfwSetScrollCallback(window, &WindowInput::on_scroll);
}

WindowInput::~WindowInput() { glfwSetWindowUserPointer(window_, nullptr); }

WindowInput* WindowInput::of(GLFWwindow* window) { return static_cast<WindowInput*>(glfwGetWindowUserPointer(window)); }

void WindowInput::frame_done() {
    pressed_.clear();
    released_.clear();
    // The events held back go on in order; any that the next frame must see apart are
    // held again.
    for (const KeyEvent& event : std::exchange(held_, {})) pass_on(event);
}

void WindowInput::drop_queued_input() {
    dropping_ = true;
    glfwPollEvents();
    dropping_ = false;
    pressed_.clear();
    released_.clear();
    held_.clear();
    buttons_.clear();
    buttons_shown_down_.fill(false);
    // Releases that came while the frame blocked were dropped with the rest, and a key
    // held down before it must not stay down.
    ImGuiIO& io = ImGui::GetIO();
    std::ranges::fill(io.KeysDown, false);
    io.KeyCtrl = io.KeyShift = io.KeyAlt = io.KeySuper = false;
}

// ImGui reads keys as held or not once a frame, so a key pressed and released between two
// frames would never be seen down and a quick shortcut would be lost: its release waits
// until a frame has seen the press. Likewise a key released and pressed again between two
// frames would never be seen up, and its second press would be lost: that press waits
// until a frame has seen the release. Once one event waits, the later ones wait behind it,
// so that a modifier is still held when the key it came with is seen.
void WindowInput::pass_on(const KeyEvent& event) {
    const auto seen = [&](const std::vector<int>& keys) { return std::ranges::find(keys, event.key) != keys.end(); };
    const bool press = event.action == GLFW_PRESS;
    const bool release = event.action == GLFW_RELEASE;
    if (!held_.empty() || (release && seen(pressed_)) || (press && seen(released_))) {
        held_.push_back(event);
        return;
    }
    if (press) pressed_.push_back(event.key);
    if (event.action != GLFW_RELEASE) ++counts_.key_presses;
    if (release) released_.push_back(event.key);
    ImGui_ImplGlfw_KeyCallback(window_, event.key, event.scancode, event.action, event.mods);
}

void WindowInput::on_key(GLFWwindow* window, int key, int scancode, int action, int mods) {
    WindowInput* self = of(window);
    if (!self) {
        ImGui_ImplGlfw_KeyCallback(window, key, scancode, action, mods);
        return;
    }
    if (passes(window)) self->pass_on({key, scancode, action, mods});
}

bool WindowInput::passes(GLFWwindow* window) {
    WindowInput* self = of(window);
    if (!self) return true;
    if (self->dropping_) return false;
    self->input_arrived_ = true;
    return true;
}

void WindowInput::on_char(GLFWwindow* window, unsigned int c) {
    if (passes(window)) ImGui_ImplGlfw_CharCallback(window, c);
}

void WindowInput::on_mouse_button(GLFWwindow* window, int button, int action, int mods) {
    WindowInput* self = of(window);
    if (!self) {
        ImGui_ImplGlfw_MouseButtonCallback(window, button, action, mods);
        return;
    }
    if (!passes(window)) return;
    if (action == GLFW_PRESS) self->buttons_.press(button, glfwGetTime());
    if (action == GLFW_RELEASE) self->buttons_.release(button, glfwGetTime());
}

void WindowInput::show_pointer_buttons() {
    ImGuiIO& io = ImGui::GetIO();
    // ImGui takes a press as the click after another when its frame clock has moved less
    // than the double-click time since that one; the frame about to begin stands at the
    // clock plus this frame's step.
    const double frame_time = ImGui::GetTime() + static_cast<double>(io.DeltaTime);
    for (int button = 0; button < PointerButtons::kButtons; ++button) {
        const PointerButtons::Shown shown = buttons_.next_frame(button);
        io.MouseDown[button] = shown.down;
        bool& was_down = buttons_shown_down_[static_cast<std::size_t>(button)];
        if (shown.down != was_down) ++counts_.button_changes;
        was_down = shown.down;
        if (shown.since_previous_press)
            io.MouseClickedTime[button] = std::isinf(*shown.since_previous_press)
                                              ? std::numeric_limits<double>::lowest()
                                              : frame_time - *shown.since_previous_press;
    }
}

void WindowInput::on_scroll(GLFWwindow* window, double x, double y) {
    if (passes(window)) ImGui_ImplGlfw_ScrollCallback(window, x, y);
}

}  // namespace platform
