#pragma once
// A pane's frame and body drawn without a window, with synthetic pointer and key input.

#include "platform/headless_gui.hpp"
#include "voru/panes/task_pane.hpp"

#include <gtest/gtest.h>
#include <imgui_internal.h>
#include <initializer_list>
#include <optional>
#include <string_view>
#include <variant>

namespace voru::test {

inline constexpr int kEnter = 257;  // the key code Enter is mapped to in these frames
// Where a body starts under the pane header (34) and its rule (6 + 1 + 8).
inline constexpr float kBodyTop = 49;

// A pane's frame and body in a window at the screen's top left corner (unless a test
// moves it across) without a margin.
class PaneBody : public ::testing::Test {
protected:
    PaneBody() { context_.io().KeyMap[ImGuiKey_Enter] = kEnter; }

    // What the shell hands the pane `kind` in these frames.
    PaneContext pane_context(PaneKind kind) {
        return PaneContext{.kind = kind, .editor = *editor_, .view = view_, .requests = requests_,
                           .states = states_, .layout = layout_};
    }

    // What the panes keep of type `State`, as the registry hands it to their bodies.
    template <class State>
    State& state() {
        return states_.of<State>();
    }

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
            ImGui::SetNextWindowPos({pane_left_, 0});
            ImGui::SetNextWindowSize({320, height_});
            ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, {0, 0});
            ImGui::Begin("pane", nullptr, ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoSavedSettings);
            ImGui::PopStyleVar();
            if (activate_) ImGui::ActivateItem(*activate_);
            activate_.reset();
            PaneContext pane = pane_context(*shown_);
            task_pane_ui(pane);
            ImGui::End();
        });
        io.KeysDown[kEnter] = false;
        show_panes_asked_for();
    }
    // What the shell does with the pane's requests to show another pane or close it.
    void show_panes_asked_for() {
        while (const std::optional<UiRequest> show = requests_.take_first<ShowPane>())
            shown_ = std::get<ShowPane>(*show).kind;
    }
    // Presses item `id` as the keyboard would, wherever it lies.
    void press(ImGuiID id) {
        activate_ = id;
        frame();
        frame();
    }
    // The id of item `label` in the popup open now.
    static ImGuiID popup_item_id(std::string_view label) {
        const ImGuiWindow* popup = ImGui::GetCurrentContext()->OpenPopupStack.back().Window;
        return ImHashStr(label.data(), label.size(), popup->ID);
    }
    void click(ImVec2 at) {
        frame(at);
        frame(at, true);
        frame(at);
    }
    // The id of the pane's item labelled `label`, inside the PushID scopes given (a number
    // or a text each).
    using Scope = std::variant<int, std::string_view>;
    static ImGuiID item_id(std::string_view label, std::initializer_list<Scope> scopes = {}) {
        return item_id_from(ImGui::FindWindowByName("pane")->ID, label, scopes);
    }
    // The same inside the pane's child area `child` (a list that scrolls on its own).
    static ImGuiID child_item_id(std::string_view child, std::string_view label, std::initializer_list<Scope> scopes = {}) {
        const ImGuiWindow* pane = ImGui::FindWindowByName("pane");
        char name[256];
        ImFormatString(name, sizeof(name), "%s/%.*s_%08X", pane->Name, static_cast<int>(child.size()), child.data(),
                       ImHashStr(child.data(), child.size(), pane->ID));
        return item_id_from(ImGui::FindWindowByName(name)->ID, label, scopes);
    }
    static ImGuiID item_id_from(ImGuiID seed, std::string_view label, std::initializer_list<Scope> scopes) {
        for (const Scope& scope : scopes) {
            if (const int* number = std::get_if<int>(&scope))
                seed = ImHashData(number, sizeof(*number), seed);
            else
                seed = ImHashStr(std::get<std::string_view>(scope).data(), std::get<std::string_view>(scope).size(), seed);
        }
        return ImHashStr(label.data(), label.size(), seed);
    }
    // Where the pointer hovers item `id`, searched over the pane row by row.
    std::optional<ImVec2> point_of(ImGuiID id) {
        for (float y = 2; y < height_; y += 5)
            for (float x = 4; x < 320; x += 14) {
                frame({x, y});
                if (ImGui::GetCurrentContext()->HoveredId == id) return ImVec2{x, y};
            }
        return std::nullopt;
    }
    // Clicks the pane's item labelled `label`; false when no point hovers it.
    bool click_item(std::string_view label, std::initializer_list<Scope> scopes = {}) {
        const std::optional<ImVec2> at = point_of(item_id(label, scopes));
        if (at) click(*at);
        return at.has_value();
    }
    // Clicks into the text field labelled `label` and types `text` into it.
    bool type_into(std::string_view label, std::string_view text, std::initializer_list<Scope> scopes = {}) {
        if (!click_item(label, scopes)) return false;
        for (char c : text) context_.io().AddInputCharacter(c);
        frame();
        return true;
    }
    void type_and_enter(ImVec2 field, std::string_view text) {
        click(field);
        for (char c : text) context_.io().AddInputCharacter(c);
        frame(field);
        frame(field, false, true);
        frame(field);
    }

    platform::GuiContext context_;
    float height_ = 600;
    float pane_left_ = 0;  // the point searches below expect 0
    std::optional<ImGuiID> activate_;
    std::optional<PaneKind> shown_;
    std::optional<Editor> editor_;
    ViewSettings view_;
    UiRequests requests_;
    PaneStates states_;
    LayoutSession layout_{context_.text()};
};

}  // namespace voru::test
