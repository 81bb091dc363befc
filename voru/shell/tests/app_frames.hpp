#pragma once
// The App run through headless frames of its per-frame update, with keys pressed for one
// frame at a time, the dialogs answering from a script, the launcher recording and the
// clocks standing still until a test moves them.

#include "platform/dialogs.hpp"
#include "platform/headless_gui.hpp"
#include "platform/launcher.hpp"
#include "voru/shell/frame/frame_update.hpp"

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>

namespace voru::test {

inline constexpr int kEscape = 256;  // the window's key code for Escape
inline constexpr int kEnter = 257;   // and for Enter, where a test maps it

inline GetEnv environment(std::map<std::string, std::string> variables) {
    return [variables = std::move(variables)](const char* name) -> std::optional<std::string> {
        auto found = variables.find(name);
        return found == variables.end() ? std::nullopt : std::optional<std::string>(found->second);
    };
}

// The App and headless frames of its update, with keys pressed for one frame at a time.
struct Frames {
    platform::GuiContext context;
    App app;
    FrameServices services{.getenv = environment({}), .store = nullptr};
    int count = 0;

    // The unsaved-changes question and the file dialogs answer from here; the launcher
    // records what it was asked to open.
    platform::ScriptedDialogs* dialogs = nullptr;
    platform::ScriptedLauncher* launcher = nullptr;

    // What the App's clocks read: they stand still unless a test moves them, so that
    // AutoSave and AutoRecover do not depend on how fast the test runs.
    App::Clock::time_point steady_now{};
    std::chrono::system_clock::time_point system_now = std::chrono::system_clock::now();

    Frames() {
        app.steady_now = [this] { return steady_now; };
        app.system_now = [this] { return system_now; };
        context.io().KeyMap[ImGuiKey_Escape] = kEscape;
        auto scripted = std::make_unique<platform::ScriptedDialogs>();
        dialogs = scripted.get();
        app.dialogs = std::move(scripted);
        auto recording = std::make_unique<platform::ScriptedLauncher>();
        launcher = recording.get();
        app.launcher = std::move(recording);
    }

    // One frame with these keys going down (and up again after it) and these modifiers.
    platform::WindowFrame frame(std::set<int> keys = {}, bool ctrl = false, bool shift = false,
                                bool close_requested = false, const std::function<void()>& after = {}) {
        ImGuiIO& io = context.io();
        for (int key : keys) io.KeysDown[key] = true;
        io.KeyCtrl = ctrl;
        io.KeyShift = shift;
        platform::WindowFrame window(close_requested);
        platform::run_headless_frame(context, {.screen_min = {0, 0}, .screen_max = {1100, 860}},
                                     [&](platform::GuiContext& gui, const platform::FrameRegion&) {
                                         update_frame(app, gui, window, services);
                                         if (after) after();
                                     });
        for (int key : keys) io.KeysDown[key] = false;
        io.KeyCtrl = io.KeyShift = false;
        ++count;
        return window;
    }
};

}  // namespace voru::test
