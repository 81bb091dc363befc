#pragma once
// The window's last picture, shown again while a frame blocks on something modal (a
// dialog program, a child process): without it the window would go blank wherever the
// dialog or anything else had covered it.

struct GLFWwindow;

namespace platform {

class LastPicture {
public:
    // The window's OpenGL context must be current.
    explicit LastPicture(GLFWwindow* window) : window_(window) {}
    ~LastPicture();
    LastPicture(const LastPicture&) = delete;
    LastPicture& operator=(const LastPicture&) = delete;

    // Keeps a copy of the frame just drawn, before it is shown: a window's back buffer
    // holds nothing certain once shown, so the copy is taken every frame.
    void keep();
    // Puts the last frame's picture back on the window.
    void show_again();

private:
    GLFWwindow* window_;
    bool kept_ = false;
    unsigned framebuffer_ = 0;
    unsigned colour_ = 0;
    int width_ = 0;
    int height_ = 0;
};

}  // namespace platform
