#pragma once
// The unsaved-changes question inside the window: the frames made to ask it there, and
// where it shows its answers.

#include "platform/dialogs.hpp"
#include "voru/shell/documents/save_document.hpp"
#include "voru/shell/tests/app_frames.hpp"
#include "voru/shell/tests/pointer_search.hpp"
#include "voru/shell/documents/unsaved_question.hpp"

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <imgui_internal.h>
#include <optional>
#include <string>
#include <string_view>
#include <unistd.h>

namespace voru::test {

// The point of the in-window question's button with this label, read in a frame that
// showed the question.
inline std::optional<ImVec2> question_button(std::string_view label) {
    const ImGuiWindow* window = ImGui::FindWindowByName(kUnsavedQuestionWindow);
    if (!window || !window->Active) return std::nullopt;
    const ImGuiStyle& style = ImGui::GetStyle();
    const float y = window->DC.CursorMaxPos.y - (ImGui::GetFontSize() + 2 * style.FramePadding.y) / 2;
    float x = window->DC.CursorStartPos.x;
    for (const std::string& answer : kUnsavedChangesAnswers) {
        const float width = ImGui::CalcTextSize(answer.c_str()).x + 2 * style.FramePadding.x;
        if (answer == label) return ImVec2(std::floor(x + width / 2), std::floor(y));
        x += width + style.ItemSpacing.x;
    }
    return std::nullopt;
}

// The system's dialogs as found without a dialog program on PATH: the question is then
// asked inside the window.
inline void ask_inside_the_window(Frames& frames) {
    namespace fs = std::filesystem;
    const fs::path empty = fs::temp_directory_path() / ("voru-no-dialogs-" + std::to_string(getpid()));
    fs::create_directories(empty);
    const char* old_path = std::getenv("PATH");
    const std::string kept_path = old_path ? old_path : "";
    ::setenv("PATH", empty.c_str(), 1);
    frames.app.dialogs = platform::system_dialogs();
    ::setenv("PATH", kept_path.c_str(), 1);
    fs::remove_all(empty);
}

// Clicks `label` in the question the window shows; false when it shows none.
inline bool answer_inside_the_window(Frames& frames, std::string_view label) {
    frames.frame();  // the question settles where it is centred
    std::optional<ImVec2> button;
    frames.frame({}, false, false, false, [&] { button = question_button(label); });
    if (!button) return false;
    frames.context.io().MousePos = *button;
    click_here(frames);
    return true;
}

}  // namespace voru::test
