#include "platform/window.hpp"

#include "platform/glyph_textures.hpp"
#include "platform/last_picture.hpp"
#include "platform/window_input.hpp"

#define GLFW_INCLUDE_NONE
#include <GL/gl.h>
#include <GLFW/glfw3.h>
#include <algorithm>
#include <chrono>
#include <cstring>
#include <imgui/backends/imgui_impl_glfw.h>
#include <imgui/backends/imgui_impl_opengl3.h>
#include <optional>
#include <utility>
#include <vector>

namespace platform {

namespace {

// The sentence for a failed step, with GLFW's description of its last error.
std::string failure(const char* what) {
    std::string message = what;
    const char* description = nullptr;
    if (glfwGetError(&description) != GLFW_NO_ERROR && description) message += std::string(": ") + description;
    return message + ".";
}

struct GlfwLibrary {
    bool ok = glfwInit() == GLFW_TRUE;
    ~GlfwLibrary() {
        if (ok) glfwTerminate();
    }
};

struct GlfwWindow {
    GLFWwindow* window = nullptr;
    ~GlfwWindow() {
        if (window) glfwDestroyWindow(window);
    }
};

// The backends hold state in the current ImGui context; they are shut down before it goes.
struct Backends {
    bool glfw = false;
    bool opengl = false;
    ~Backends() {
        if (opengl) ImGui_ImplOpenGL3_Shutdown();
        if (glfw) ImGui_ImplGlfw_Shutdown();
    }
};

}  // namespace

class WindowShell {
public:
    static void begin(WindowFrame& frame, bool close_requested, bool full_screen,
                      const std::function<void()>& while_blocked) {
        frame = WindowFrame(close_requested, full_screen);
        frame.while_blocked_ = while_blocked;
    }
    // What the input has shown the frame, the pointer buttons of this frame included.
    static void shown(WindowFrame& frame, const InputCounts& input_counts) {
        frame.input_counts_ = input_counts;
    }
    static bool keep_open(const WindowFrame& frame) {
        if (frame.close_) return false;
        return !frame.close_requested_ || frame.cancel_close_;
    }
};

namespace {

// Where the window stood before it filled its monitor, to go back there after.
struct WindowedPlacement {
    int x = 0, y = 0, width = 0, height = 0;
};

// Fills the monitor the window is on (the primary one when that is not known), or goes
// back to the placement it had before.
void set_full_screen(GLFWwindow* window, bool on, WindowedPlacement& placement) {
    const bool is_full = glfwGetWindowMonitor(window) != nullptr;
    if (on == is_full) return;
    if (!on) {
        glfwSetWindowMonitor(window, nullptr, placement.x, placement.y, placement.width, placement.height, GLFW_DONT_CARE);
        return;
    }
    GLFWmonitor* monitor = glfwGetPrimaryMonitor();
    const GLFWvidmode* mode = monitor ? glfwGetVideoMode(monitor) : nullptr;
    if (!mode) return;
    glfwGetWindowPos(window, &placement.x, &placement.y);
    glfwGetWindowSize(window, &placement.width, &placement.height);
    glfwSetWindowMonitor(window, monitor, 0, 0, mode->width, mode->height, mode->refreshRate);
}

// The framebuffer's pixels as RGBA rows from the top (OpenGL reads them from the bottom).
RgbaImage read_framebuffer(int width, int height) {
    RgbaImage image{width, height, {}};
    if (width <= 0 || height <= 0) return image;
    const std::size_t row = std::size_t(width) * 4;
    std::vector<std::uint8_t> bottom_up(row * std::size_t(height));
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, bottom_up.data());
    image.pixels.resize(bottom_up.size());
    for (int y = 0; y < height; ++y)
        std::memcpy(image.pixels.data() + std::size_t(y) * row, bottom_up.data() + std::size_t(height - 1 - y) * row,
                    row);
    return image;
}

// Waits for input, or until the deadline when there is one; whether it woke before the
// deadline (for input, as far as it can tell).
bool wait_for_events(std::optional<std::chrono::steady_clock::time_point> deadline) {
    if (!deadline) {
        glfwWaitEvents();
        return true;
    }
    const std::chrono::duration<double> left = *deadline - std::chrono::steady_clock::now();
    if (left.count() > 0) glfwWaitEventsTimeout(left.count());
    return std::chrono::steady_clock::now() < *deadline;
}

}  // namespace

std::expected<void, std::string> run_window(const WindowOptions& options, const std::string& app_name,
                                            CreateApplication create) {
    GlfwLibrary library;
    if (!library.ok) return std::unexpected(failure("The window system could not be started"));

    glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 3);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 3);
    glfwWindowHint(GLFW_OPENGL_PROFILE, GLFW_OPENGL_CORE_PROFILE);
    glfwWindowHint(GLFW_OPENGL_FORWARD_COMPAT, GLFW_TRUE);
    glfwWindowHintString(GLFW_X11_CLASS_NAME, app_name.c_str());
    glfwWindowHintString(GLFW_X11_INSTANCE_NAME, app_name.c_str());
    GlfwWindow window{glfwCreateWindow(options.width, options.height, options.title.c_str(), nullptr, nullptr)};
    if (!window.window) return std::unexpected(failure("The window could not be opened"));
    if (options.min_width > 0 || options.min_height > 0)
        glfwSetWindowSizeLimits(window.window, options.min_width > 0 ? options.min_width : GLFW_DONT_CARE,
                                options.min_height > 0 ? options.min_height : GLFW_DONT_CARE, GLFW_DONT_CARE,
                                GLFW_DONT_CARE);
    if (options.icon && options.icon->width > 0 && options.icon->height > 0 &&
        options.icon->pixels.size() == std::size_t(options.icon->width) * std::size_t(options.icon->height) * 4) {
        GLFWimage image{options.icon->width, options.icon->height,
                        const_cast<unsigned char*>(options.icon->pixels.data())};
        glfwSetWindowIcon(window.window, 1, &image);
    }
    glfwMakeContextCurrent(window.window);
    glfwSwapInterval(1);

    GuiContext context;
    Backends backends;
    backends.glfw = ImGui_ImplGlfw_InitForOpenGL(window.window, true);
    backends.opengl = backends.glfw && ImGui_ImplOpenGL3_Init("#version 330 core");
    if (!backends.opengl) return std::unexpected(failure("The window's drawing could not be set up"));
    context.text().set_glyph_textures(make_glyph_textures(context));
    WindowInput input(window.window);
    LastPicture last_picture(window.window);
    const std::function<void()> while_blocked = [&input, &last_picture] {
        input.drop_queued_input();
        last_picture.show_again();
    };

    std::unique_ptr<Application> app = create ? create(context) : nullptr;
    WindowFrame frame;
    bool open = true;
    bool first_frame = true;
    // Frames still to draw after input, so that hover and focus settle.
    int settling_frames = 0;
    std::optional<std::chrono::steady_clock::time_point> deadline;
    ScreenshotHandler screenshot_handler;
    std::optional<RgbaImage> screenshot;
    WindowedPlacement windowed;
    while (open) {
        if (!first_frame) {
            if (screenshot || settling_frames > 0 || (deadline && *deadline <= std::chrono::steady_clock::now())) {
                glfwPollEvents();
                if (settling_frames > 0) --settling_frames;
            } else {
                // A frame asked for by the application needs no settling frames.
                if (wait_for_events(deadline)) settling_frames = 2;
            }
            // Input read by a settling or timed frame's poll settles too: a key typed then
            // must still reach the title and the chrome drawn before the page.
            if (input.take_input_arrived()) settling_frames = 2;
        }
        WindowShell::begin(frame, glfwWindowShouldClose(window.window) == GLFW_TRUE,
                           glfwGetWindowMonitor(window.window) != nullptr, while_blocked);
        // The backend uploads the atlas on its first frame; fonts changed later need a new
        // texture.
        if (context.build_atlas() && !first_frame) {
            ImGui_ImplOpenGL3_DestroyFontsTexture();
            ImGui_ImplOpenGL3_CreateFontsTexture();
        }
        first_frame = false;
        ImGui_ImplOpenGL3_NewFrame();
        ImGui_ImplGlfw_NewFrame();
        input.show_pointer_buttons();
        WindowShell::shown(frame, input.counts());
        context.text().begin_frame();
        ImGui::NewFrame();
        if (screenshot) {
            ScreenshotHandler handler = std::exchange(screenshot_handler, {});
            const RgbaImage image = std::move(*screenshot);
            screenshot.reset();
            handler(image, frame);
        }
        if (app) app->update(context, frame);
        ImGui::Render();
        int width = 0;
        int height = 0;
        glfwGetFramebufferSize(window.window, &width, &height);
        glViewport(0, 0, width, height);
        const ImVec4 clear = context.style().Colors[ImGuiCol_WindowBg];
        glClearColor(clear.x, clear.y, clear.z, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
        if (frame.screenshot_handler()) {
            screenshot_handler = frame.screenshot_handler();
            screenshot = read_framebuffer(width, height);
        }
        last_picture.keep();
        glfwSwapBuffers(window.window);
        if (app) app->frame_shown();
        if (frame.dropping_queued_input())
            input.drop_queued_input();
        else
            input.frame_done();
        // Key and button events still held back need a frame of their own each.
        if (input.holding_input()) settling_frames = std::max(settling_frames, 1);
        if (frame.title()) glfwSetWindowTitle(window.window, frame.title()->c_str());
        if (frame.full_screen_request()) set_full_screen(window.window, *frame.full_screen_request(), windowed);
        deadline.reset();
        if (frame.repaint_after()) deadline = std::chrono::steady_clock::now() + *frame.repaint_after();
        open = WindowShell::keep_open(frame);
        if (open) glfwSetWindowShouldClose(window.window, GLFW_FALSE);
    }
    app.reset();
    return {};
}

}  // namespace platform
