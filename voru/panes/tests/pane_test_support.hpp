#pragma once
// A pane's frame and body drawn without a window, with synthetic pointer and key input.

#include "platform/headless_gui.hpp"
#include "voru/panes/task_pane.hpp"

#include <gtest/gtest.h>
#include <optional>
#include <string_view>

namespace voru::test {

inline constexpr int kEnter = 257;  // the key code Enter is mapped to in these frames
// Where a body starts under the pane header (34) and its rule (6 + 1 + 8).
inline constexpr float kBodyTop = 49;

// A pane's frame and body in a window at the screen's corner without a margin.
class PaneBody : public ::testing::Test {
protected:
    PaneBody() { context_.io().KeyMap[ImGuiKey_Enter] = kEnter; }

    void open(PaneKind kind, Editor editor) {
        shown_ = kind;
        editor_.emplace(std::move(editor));
    }
    void frame(ImVec2 mouse = {-1, -1}, bool down = false, bool enter = false) {
        ImGuiIO& io = context_.io();
        io.MousePos = mouse;
        io.MouseDown[0] = down;
        io.KeysDown[kEnter] = enter;
        platform::run_headless_frame(context_, {}, [&](platform::GuiContext&, const platform::FrameRegion&) {
            ImGui::SetNextWindowPos({0, 0});
            ImGui::SetNextWindowSize({320, 600});
            ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, {0, 0});
            ImGui::Begin("pane", nullptr, ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoSavedSettings);
            ImGui::PopStyleVar();
            PaneContext pane{.kind = *shown_, .shown = shown_, .editor = *editor_, .requests = requests_,
                             .search = search_, .objects = objects_, .mail_merge = mail_merge_,
                             .layout = layout_};
            task_pane_ui(pane);
            ImGui::End();
        });
        io.KeysDown[kEnter] = false;
    }
    void click(ImVec2 at) {
        frame(at);
        frame(at, true);
        frame(at);
    }
    void type_and_enter(ImVec2 field, std::string_view text) {
        click(field);
        for (char c : text) context_.io().AddInputCharacter(c);
        frame(field);
        frame(field, false, true);
        frame(field);
    }

    platform::GuiContext context_;
    std::optional<PaneKind> shown_;
    std::optional<Editor> editor_;
    UiRequests requests_;
    SearchPanesState search_;
    DocumentPanesState objects_;
    MergePaneState mail_merge_;
    LayoutSession layout_{context_.text()};
};

}  // namespace voru::test
