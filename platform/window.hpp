#pragma once
// The window shell: one GLFW window with an OpenGL 3 context, ImGui's GLFW and OpenGL 3
// backends and a GUI context, running the application's per-frame update until the window
// closes.

#include "platform/gui_context.hpp"

#include <cstdint>
#include <expected>
#include <functional>
#include <memory>
#include <optional>
#include <string>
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

// What the application may ask of the window during a frame.
class WindowFrame {
public:
    // Whether the user asked to close the window since the last frame.
    bool close_requested() const { return close_requested_; }
    // Keeps the window open after a close request (for example to ask about unsaved work).
    void cancel_close() { cancel_close_ = true; }
    // Closes the window after this frame.
    void close() { close_ = true; }

private:
    friend class WindowShell;
    bool close_requested_ = false;
    bool cancel_close_ = false;
    bool close_ = false;
};

// The application object the shell owns while the window is open.
class Application {
public:
    virtual ~Application() = default;
    virtual void update(GuiContext& context, WindowFrame& frame) = 0;
};

// Called once with the window's GUI context before the first frame.
using CreateApplication = std::function<std::unique_ptr<Application>(GuiContext&)>;

// Opens the window, runs frames until it closes and returns; the application is dropped
// before the window. `app_name` names the window's class for the desktop. A window that
// cannot be opened gives a sentence naming the reason.
std::expected<void, std::string> run_window(const WindowOptions& options, const std::string& app_name,
                                            CreateApplication create);

}  // namespace platform
