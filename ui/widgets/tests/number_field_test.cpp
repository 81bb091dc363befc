// The number field in headless frames: one click puts the keyboard in it, what is typed
// counts once committed and within the field's range, and a drag still changes it.

#include "platform/headless_gui.hpp"
#include "ui/widgets/number_field.hpp"

#include <gtest/gtest.h>
#include <imgui_internal.h>
#include <string>

namespace ui {
namespace {

// The window's key codes for the keys these frames press.
constexpr int kEscapeKey = 256;
constexpr int kEnterKey = 257;
constexpr int kTabKey = 258;
constexpr int kBackspaceKey = 259;
constexpr int kLetterAKey = 'A';

const ImVec2 kFieldPoint{60, 10};  // inside the field, at the window's top left
const ImVec2 kElsewherePoint{60, 40};  // inside the button under it

class NumberFieldTest : public ::testing::Test {
protected:
    NumberFieldTest() {
        ImGuiIO& io = context_.io();
        io.KeyMap[ImGuiKey_Escape] = kEscapeKey;
        io.KeyMap[ImGuiKey_Enter] = kEnterKey;
        io.KeyMap[ImGuiKey_Tab] = kTabKey;
        io.KeyMap[ImGuiKey_Backspace] = kBackspaceKey;
        io.KeyMap[ImGuiKey_A] = kLetterAKey;
    }

    // One frame of the field over `value`, with a button and a field of its own under it,
    // the pointer at `mouse`, the primary button down or not, and `key` going down in it.
    void frame(ImVec2 mouse = {-1, -1}, bool down = false, int key = -1, bool ctrl = false) {
        ImGuiIO& io = context_.io();
        io.MousePos = mouse;
        io.MouseDown[0] = down;
        io.KeyCtrl = ctrl;
        if (key >= 0) io.KeysDown[key] = true;
        platform::run_headless_frame(context_, {}, [&](platform::GuiContext&, const platform::FrameRegion&) {
            ImGui::SetNextWindowPos({0, 0});
            ImGui::SetNextWindowSize({200, 100});
            ImGui::Begin("Probe", nullptr, ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoSavedSettings);
            ImGui::SetNextItemWidth(120);
            field = ImGui::GetID("##field");
            if (number_field("##field", value, limits)) ++changes;
            ImGui::Button("Elsewhere", {120, 20});
            // Where Tab goes from the field.
            float next = 0;
            ImGui::SetNextItemWidth(120);
            number_field("##next", next, limits);
            ImGui::End();
        });
        if (key >= 0) io.KeysDown[key] = false;
        io.KeyCtrl = false;
    }
    void click(ImVec2 at) {
        frame(at);
        frame(at, true);
        frame(at);
    }
    void press(int key, bool ctrl = false) {
        frame(kFieldPoint, false, key, ctrl);
        frame(kFieldPoint);
    }
    void type(const std::string& text) {
        for (const char c : text) context_.io().AddInputCharacter(c);
        frame(kFieldPoint);
    }
    // Whether the field is being typed into.
    bool typing() const { return ImGui::GetActiveID() == field && ImGui::GetCurrentContext()->TempInputId == field; }

    platform::GuiContext context_;
    float value = 2.5F;
    NumberLimits<float> limits{0, 100, 0.05F, "%.2f cm"};
    int changes = 0;
    ImGuiID field = 0;
};

TEST_F(NumberFieldTest, OneClickTakesTypingThatCountsOnceCommittedWithinTheRange) {
    enum class Commit { Enter, Tab, ClickElsewhere, Escape };
    struct Case {
        const char* name;
        std::string typed;
        Commit commit;
        float expected;
    };
    const Case cases[] = {
        {"Enter", "3", Commit::Enter, 3},
        {"Tab", "3.25", Commit::Tab, 3.25F},
        {"a click elsewhere", "7", Commit::ClickElsewhere, 7},
        {"Escape drops it", "3", Commit::Escape, 2.5F},
        {"above the range", "700", Commit::Enter, 100},
        {"below the range", "-4", Commit::Enter, 0},
        {"an emptied field", "", Commit::Enter, 2.5F},
    };
    frame();  // the window's first frame, before its items take the pointer
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        value = 2.5F;
        changes = 0;
        click(kFieldPoint);
        ASSERT_TRUE(typing()) << "one click gives the field the keyboard";
        press(kLetterAKey, true);
        press(kBackspaceKey);
        type(c.typed);
        EXPECT_TRUE(typing());
        EXPECT_EQ(value, 2.5F) << "nothing counts before it is committed";
        EXPECT_EQ(changes, 0);
        switch (c.commit) {
            case Commit::Enter: press(kEnterKey); break;
            case Commit::Tab: press(kTabKey); break;
            case Commit::ClickElsewhere: click(kElsewherePoint); break;
            case Commit::Escape: press(kEscapeKey); break;
        }
        EXPECT_FALSE(typing());
        EXPECT_EQ(value, c.expected);
        EXPECT_EQ(changes, c.expected == 2.5F ? 0 : 1);
    }
}

TEST_F(NumberFieldTest, ADragChangesTheValueAsItGoes) {
    frame();
    frame(kFieldPoint);
    frame(kFieldPoint, true);
    for (float x = kFieldPoint.x; x <= kFieldPoint.x + 40; x += 5) frame({x, kFieldPoint.y}, true);
    frame({kFieldPoint.x + 40, kFieldPoint.y});
    EXPECT_FALSE(typing()) << "a drag is no click";
    EXPECT_GT(value, 2.5F);
    EXPECT_LE(value, 2.5F + 40 * limits.speed);
    EXPECT_GT(changes, 1) << "every step of the drag counts";
}

}  // namespace
}  // namespace ui
