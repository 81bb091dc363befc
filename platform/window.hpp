#pragma once
// The window shell: one GLFW window with an OpenGL 3 context, ImGui's GLFW and OpenGL 3
// backends and a GUI context, running the application's per-frame update until the window
// closes.

#include "platform/gui_context.hpp"
#include "platform/window_input.hpp"

#include <chrono>
#include <cstdint>
#include <expected>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace platform {

struct RgbaImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;  // rows top to bottom, 4 bytes a pixel
};

struct WindowOptions {
    std::string title;
    int width = 800;  // inner size, points
    int height = 600;
    int min_width = 0;  // 0: no minimum
    int min_height = 0;
    std::optional<RgbaImage> icon;
};

class WindowFrame;

// Receives the window's pixels, as drawn in the frame that asked for them, in a later
// frame of the window.
using ScreenshotHandler = std::function<void(const RgbaImage& image, WindowFrame& frame)>;

// What the application may ask of the window during a frame. The shell makes one for
// every frame; tests make their own and read what was asked.
class WindowFrame {
public:
    WindowFrame() = default;
    explicit WindowFrame(bool close_requested, bool full_screen = false)
        : close_requested_(close_requested), full_screen_(full_screen) {}

    // Whether the user asked to close the window since the last frame.
    bool close_requested() const { return close_requested_; }
    // Keeps the window open after a close request (for example to ask about unsaved work).
    void cancel_close() { cancel_close_ = true; }
    bool close_cancelled() const { return cancel_close_; }
    // Closes the window after this frame.
    void close() { close_ = true; }
    bool closing() const { return close_; }

    // The window's title from now on.
    void set_title(std::string title) { title_ = std::move(title); }
    const std::optional<std::string>& title() const { return title_; }

    // Another frame at once, or after the time at the latest (the earliest request wins).
    // Without a request the window draws again only when input arrives.
    void request_repaint() { request_repaint_after(std::chrono::milliseconds(0)); }
    void request_repaint_after(std::chrono::milliseconds delay) {
        if (!repaint_after_ || delay < *repaint_after_) repaint_after_ = delay;
    }
    const std::optional<std::chrono::milliseconds>& repaint_after() const { return repaint_after_; }

    // To be called every so often while the frame blocks on something modal: drops the
    // input that arrives meanwhile and shows the last picture again. Empty in frames
    // made outside the window.
    const std::function<void()>& while_blocked() const { return while_blocked_; }

    // Drops the input that arrives until this frame ends: the frame blocked on something
    // modal (a dialog, a child process), and what the user did meanwhile was not meant
    // for the window behind it.
    void drop_queued_input() { drop_queued_input_ = true; }
    bool dropping_queued_input() const { return drop_queued_input_; }

    // The key presses and pointer button changes the frames have been shown up to this
    // one; none in frames made outside the window.
    const InputCounts& input_counts() const { return input_counts_; }

    // Whether the window fills its monitor now; false in frames made outside the window.
    bool full_screen() const { return full_screen_; }
    // Makes the window fill its monitor (or leave it) after this frame.
    void request_full_screen(bool on) { full_screen_request_ = on; }
    const std::optional<bool>& full_screen_request() const { return full_screen_request_; }

    // The pixels of this frame's drawing, handed to `handler` in a later frame.
    void request_screenshot(ScreenshotHandler handler) { screenshot_ = std::move(handler); }
    const ScreenshotHandler& screenshot_handler() const { return screenshot_; }

private:
    friend class WindowShell;
    bool close_requested_ = false;
    bool cancel_close_ = false;
    bool close_ = false;
    bool drop_queued_input_ = false;
    bool full_screen_ = false;
    std::optional<bool> full_screen_request_;
    std::function<void()> while_blocked_;
    InputCounts input_counts_;
    std::optional<std::string> title_;
    std::optional<std::chrono::milliseconds> repaint_after_;
    ScreenshotHandler screenshot_;
};

// The application object the shell owns while the window is open.
class Application {
public:
    virtual ~Application() = default;
    virtual void update(GuiContext& context, WindowFrame& frame) = 0;
    // Called once the frame's picture has been handed to the screen.
    virtual void frame_shown() {}
};

// Called once with the window's GUI context before the first frame.
using CreateApplication = std::function<std::unique_ptr<Application>(GuiContext&)>;

// Opens the window, runs frames until it closes and returns; the application is dropped
// before the window. Frames are drawn when input arrives (and twice more, so that hover
// states settle) and when the application asked for a repaint. `app_name` names the window's class for the desktop. A
// window that cannot be opened gives a sentence naming the reason.
std::expected<void, std::string> run_window(const WindowOptions& options, const std::string& app_name,
                                            CreateApplication create);

}  // namespace platform
