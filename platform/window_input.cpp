#include "platform/window_input.hpp"

#define GLFW_INCLUDE_NONE
#include <GLFW/glfw3.h>
#include <algorithm>
#include <imgui.h>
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
    for (const auto& [key, scancode, mods] : std::exchange(held_, {}))
        ImGui_ImplGlfw_KeyCallback(window_, key, scancode, GLFW_RELEASE, mods);
}

void WindowInput::drop_queued_input() {
    dropping_ = true;
    glfwPollEvents();
    dropping_ = false;
    pressed_.clear();
    held_.clear();
    // Releases that came while the frame blocked were dropped with the rest, and a key
    // held down before it must not stay down.
    ImGuiIO& io = ImGui::GetIO();
    std::ranges::fill(io.KeysDown, false);
    io.KeyCtrl = io.KeyShift = io.KeyAlt = io.KeySuper = false;
}

// ImGui reads keys as held or not once a frame, so a key pressed and released between two
// frames would never be seen down and a quick shortcut would be lost: its release waits
// until a frame has seen the press.
void WindowInput::on_key(GLFWwindow* window, int key, int scancode, int action, int mods) {
    WindowInput* self = of(window);
    if (self && self->dropping_) return;
    if (self && action == GLFW_PRESS) self->pressed_.push_back(key);
    // Later releases wait too, so that a modifier is still held when the key it came
    // with is seen.
    if (self && action == GLFW_RELEASE &&
        (!self->held_.empty() || std::ranges::find(self->pressed_, key) != self->pressed_.end())) {
        self->held_.push_back({key, scancode, mods});
        return;
    }
    ImGui_ImplGlfw_KeyCallback(window, key, scancode, action, mods);
}

void WindowInput::on_char(GLFWwindow* window, unsigned int c) {
    if (WindowInput* self = of(window); !self || !self->dropping_) ImGui_ImplGlfw_CharCallback(window, c);
}

void WindowInput::on_mouse_button(GLFWwindow* window, int button, int action, int mods) {
    if (WindowInput* self = of(window); !self || !self->dropping_)
        ImGui_ImplGlfw_MouseButtonCallback(window, button, action, mods);
}

void WindowInput::on_scroll(GLFWwindow* window, double x, double y) {
    if (WindowInput* self = of(window); !self || !self->dropping_) ImGui_ImplGlfw_ScrollCallback(window, x, y);
}

}  // namespace platform
