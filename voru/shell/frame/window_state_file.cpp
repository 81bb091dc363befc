/*
 * Gathers the App, the window frame's input counts and Dear ImGui's own context into a block of
 * text, one name and value to a line. window_state_text changes nothing it is given and needs a
 * current ImGui context, since much of the state comes from ImGui's internals. write_window_state
 * builds that text only once it has a path to write to, so a run without the variable does no more
 * than look it up.
 */
#include "voru/shell/frame/window_state_file.hpp"

#include "voru/commands/requests/pane_kind.hpp"
#include "voru/panes/pane_registry.hpp"
#include "voru/shell/documents/save_document.hpp"
#include "voru/shell/frame/window_title.hpp"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <imgui.h>
#include <imgui_internal.h>

namespace voru {

namespace {

// Each break character is replaced on its own, so "a\r\nb" gives two "\n" marks between a and b.
std::string one_line(std::string_view text) {
    std::string line;
    for (const char c : text) {
        if (c == '\n' || c == '\r')
            line += "\\n";
        else
            line += c;
    }
    return line;
}

}  // namespace

std::string window_state_text(const App& app, const platform::WindowFrame& frame) {
    const ImGuiContext& gui = *ImGui::GetCurrentContext();
    const ImVec2 pointer = gui.IO.MousePos;
    // ImGui marks a missing pointer with a huge negative position, which must not reach the casts
    // to int below.
    const bool pointer_known = ImGui::IsMousePosValid(&pointer);
    std::string text;
    const auto line = [&](std::string_view name, std::string_view value) {
        text.append(name).append(" ").append(one_line(value)).append("\n");
    };
    // NewFrame raises FrameCount before a frame is drawn, so the first frame is reported as 0.
    line("frame", std::to_string(gui.FrameCount - 1));
    line("keys", std::to_string(frame.input_counts().key_presses));
    line("buttons", std::to_string(frame.input_counts().button_changes));
    line("blocked", app.last_blocked_frame ? std::to_string(*app.last_blocked_frame) : "none");
    line("pointer", pointer_known ? std::to_string(static_cast<int>(pointer.x)) + " " +
                                        std::to_string(static_cast<int>(pointer.y))
                                  : "none");
    line("title", window_title(app));
    if (app.editor) {
        const Editor& editor = *app.editor;
        line("document", editor.display_name());
        line("path", editor.path().value_or(""));
        line("revision", std::to_string(editor.revision()));
        line("unsaved", has_unsaved_changes(editor) ? "1" : "0");
        line("autosave", editor.autosave() ? "1" : "0");
        line("selection", editor.selected_text());
    }
    line("pane", app.side_pane ? pane_title(*app.side_pane) : "none");
    // InputTextState keeps the ID of the last edited field after it loses focus, so it counts only
    // while it matches the active item.
    const bool typing_in_field = gui.ActiveId != 0 && gui.InputTextState.ID == gui.ActiveId && gui.ActiveIdWindow;
    line("text_field", typing_in_field ? gui.ActiveIdWindow->Name : "none");
    // A popup that was opened but not yet begun has no window, hence the null test before the name
    // is read.
    line("popup", gui.OpenPopupStack.empty() || !gui.OpenPopupStack.back().Window
                      ? "none"
                      : gui.OpenPopupStack.back().Window->Name);
    line("question", app.unsaved_question ? "1" : "0");
    line("status", app.status_text);
    line("error", app.error_message.value_or(""));
    return text;
}

void write_window_state(const App& app, const platform::WindowFrame& frame, const GetEnv& getenv) {
    const std::optional<std::string> path = getenv("VORLAN_VORU_STATE");
    if (!path || path->empty()) return;
    const std::filesystem::path target(*path);
    std::filesystem::path temporary = target;
    temporary += ".part";
    {
        // The inner block closes the stream, and so flushes it, before the rename. If the
        // temporary cannot be opened, the function returns and the target stays as it was.
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << window_state_text(app, frame);
        if (!out) return;
    }
    // The error_code overload keeps a failed rename from throwing; the outcome is ignored.
    std::error_code error;
    std::filesystem::rename(temporary, target, error);
}

}  // namespace voru
