// The colour palette and the colour combo in headless frames: the colours they offer,
// what they write into the caller's value and when they say a choice was made.

#include "platform/headless_gui.hpp"
#include "ui/interface_style.hpp"
#include "ui/widgets/colour_palette.hpp"
#include "ui/widgets/widget_colours.hpp"

#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <imgui_internal.h>
#include <string>
#include <vector>

namespace ui {
namespace {

using Value = std::optional<std::string>;

// Looked for among the button's vertices as the sign that no colour is set. The comparison is
// exact, so this must equal the colour the crossed chip is drawn with.
constexpr ImU32 kNoColourLine = IM_COL32(220, 38, 38, 255);
// Slots in ImGui's KeysDown array, tied to Enter and Escape through KeyMap by the fixture. They
// have to lie within that array and differ from each other.
constexpr int kEnter = 257;
constexpr int kEscape = 258;

// Runs the palette or the combo alone in a 400 by 400 window at the origin, so that fixed points
// such as {60, 13} fall on its button. The ImGui context, the value and the key last for the whole
// test, so an open popup or typed text carries over from one frame to the next.
class ColourPalette : public ::testing::Test {
protected:
    ColourPalette() {
        apply_ui_style(context_, {});
        context_.io().KeyMap[ImGuiKey_Enter] = kEnter;
        context_.io().KeyMap[ImGuiKey_Escape] = kEscape;
    }

    // One frame of the palette over `value_` with the pointer at `mouse`; whether it said
    // a choice was made.
    bool frame(ImVec2 mouse = {-1, -1}, bool down = false, bool enter = false) {
        ImGuiIO& io = context_.io();
        io.MousePos = mouse;
        io.MouseDown[0] = down;
        io.KeysDown[kEnter] = enter;
        bool chosen = false;
        platform::run_headless_frame(context_, {}, [&](platform::GuiContext&, const platform::FrameRegion&) {
            ImGui::SetNextWindowPos({0, 0});
            ImGui::SetNextWindowSize({400, 400});
            ImGui::Begin("Probe", nullptr, ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoSavedSettings);
            // ActivateItem only queues the id, and ImGui acts on it in the next frame, when it
            // meets the item again. The request is cleared once queued, or later frames would
            // activate the item anew.
            if (activate_) ImGui::ActivateItem(*activate_);
            activate_.reset();
            // The combo's result is not kept, so a frame of it returns false and its test reads
            // `value_` instead.
            if (combo_)
                colour_choice_combo("wm-colour", value_);
            else
                chosen = colour_palette(key_, value_, "Automatic");
            // Taken while the probe window is current. An open popup has a draw list of its own
            // and adds nothing to these vertices.
            button_vertices_ = vertices(ImGui::GetWindowDrawList());
            ImGui::End();
        });
        io.KeysDown[kEnter] = false;
        return chosen;
    }
    // A press and a release at `at`: whether the release frame said a choice was made.
    bool click(ImVec2 at) {
        // The pointer arrives with the button up, so that the second frame is a change from up to
        // down, which is what ImGui takes for a press.
        frame(at);
        frame(at, true);
        return frame(at);
    }
    // Presses item `id` as the keyboard would; whether that frame said a choice was made.
    bool press(ImGuiID id) {
        // The first frame queues the activation and the second carries it out, so only the second
        // one's answer counts.
        activate_ = id;
        frame();
        return frame();
    }
    void open_palette() {
        click({60, 13});
        frame();  // the palette takes its size
        ASSERT_NE(popup(), nullptr);
    }
    // Null while nothing is open, and also until an opened popup has first been drawn. The id
    // helpers below need one that is open and drawn.
    static ImGuiWindow* popup() {
        const ImGuiContext& g = *ImGui::GetCurrentContext();
        return g.OpenPopupStack.empty() ? nullptr : g.OpenPopupStack.back().Window;
    }
    // The id of the swatch numbered `n` (theme grid row by row from 0, standard colours from 100).
    static ImGuiID swatch_id(int n) { return ImHashStr("##swatch", 0, ImHashData(&n, sizeof(n), popup()->ID)); }
    // Repeats ImGui's own id hashing with the popup's window id as the seed, so it matches items
    // drawn straight in the popup, with no other id pushed around them.
    static ImGuiID popup_item(const char* label) { return ImHashStr(label, 0, popup()->ID); }
    // Where the pointer hovers the popup's item `id`.
    std::optional<ImVec2> point_in_popup(ImGuiID id) {
        // Probes every 8 points across and 4 down, each with a frame of its own, after which
        // HoveredId tells what lay under the pointer. An item of at least 8 by 4 points cannot
        // fall between the probes.
        const ImVec2 min = popup()->Pos;
        const ImVec2 max{min.x + popup()->Size.x, min.y + popup()->Size.y};
        for (float y = min.y + 2; y < max.y; y += 4)
            for (float x = min.x + 2; x < max.x; x += 8) {
                frame({x, y});
                if (ImGui::GetCurrentContext()->HoveredId == id) return ImVec2{x, y};
            }
        return std::nullopt;
    }
    // Types into the custom entry; where the entry is.
    ImVec2 type(const std::string& text) {
        const std::optional<ImVec2> field = point_in_popup(popup_item("##hex"));
        EXPECT_TRUE(field);
        // The click comes before the characters, because ImGui empties its character queue at the
        // end of a frame and only a field that is already active reads it.
        click(field.value_or(ImVec2{}));
        for (char c : text) context_.io().AddInputCharacter(c);
        frame(field.value_or(ImVec2{}));
        return field.value_or(ImVec2{});
    }
    // A click on the palette's margin, which leaves the entry, then Escape.
    void close_palette() {
        // The point is 2 points inside the popup's corner, so the click does not count as one
        // outside it. An entry still being typed into would take the Escape for itself.
        click({popup()->Pos.x + 2, popup()->Pos.y + 2});
        context_.io().KeysDown[kEscape] = true;
        frame();
        context_.io().KeysDown[kEscape] = false;
        frame();
        EXPECT_EQ(popup(), nullptr);
    }
    // A copy, since ImGui refills the same buffer in the next frame.
    static std::vector<ImDrawVert> vertices(const ImDrawList* list) {
        return {list->VtxBuffer.begin(), list->VtxBuffer.end()};
    }
    static bool has_colour(const std::vector<ImDrawVert>& vertices, ImU32 colour) {
        return std::ranges::any_of(vertices, [&](const ImDrawVert& v) { return v.col == colour; });
    }
    // Also false when no popup is open, so a check that a colour is absent means something only
    // after the palette was opened.
    bool popup_has_colour(ImU32 colour) const { return popup() && has_colour(vertices(popup()->DrawList), colour); }

    platform::GuiContext context_;
    std::string key_ = "border-colour";
    Value value_;
    bool combo_ = false;
    std::optional<ImGuiID> activate_;
    std::vector<ImDrawVert> button_vertices_;
};

TEST(PaletteColours, ThemeGridHoldsTheThemeColoursAndTheirTintsAndShades) {
    // From the third column on, the rows below the first mix the colour with white by 80, 60 and
    // 40 percent, then with black by 25 and 50. In 44546A the red is 68: 68 + 187 * 0.8 = 217.6
    // gives DA, and 68 * 0.75 = 51 gives 33. White is darkened by 5, 15, 25, 35 and 50 percent
    // instead, and black lightened by 50, 35, 25, 15 and 5.
    const std::array<std::string, 6> expected{
        "FFFFFF 000000 E7E6E6 44546A 4472C4 ED7D31 A5A5A5 FFC000 5B9BD5 70AD47",
        "F2F2F2 808080 FAFAFA DADDE1 DAE3F3 FBE5D6 EDEDED FFF2CC DEEBF7 E2EFDA",
        "D9D9D9 595959 F5F5F5 B4BBC3 B4C7E7 F8CBAD DBDBDB FFE699 BDD7EE C6DEB5",
        "BFBFBF 404040 F1F0F0 8F98A6 8FAADC F4B183 C9C9C9 FFD966 9DC3E6 A9CE91",
        "A6A6A6 262626 ADADAD 333F50 335693 B25E25 7C7C7C BF9000 4474A0 548235",
        "808080 0D0D0D 747373 222A35 223962 773F19 535353 806000 2E4E6B 385724",
    };
    const ThemeGrid grid = theme_grid();
    for (std::size_t row = 0; row < grid.size(); ++row) {
        std::string hexes;
        for (const platform::Rgba colour : grid[row]) hexes += (hexes.empty() ? "" : " ") + palette_hex(colour);
        EXPECT_EQ(hexes, expected[row]) << "row " << row;
    }
}

TEST(PaletteColours, ParseReadsHexadecimalAfterAnyHashes) {
    using platform::Rgba;
    // The digits are read as one number whose low 24 bits are the colour, always opaque. So ABC is
    // 000ABC and not a doubled short form, leading zeros do not count towards a limit, and the top
    // byte of FFFFFFFF is dropped.
    const struct {
        Value text;
        std::optional<Rgba> colour;
    } cases[] = {
        {std::nullopt, std::nullopt},
        {"FF0000", Rgba{255, 0, 0, 255}},
        {"#ff0000", Rgba{255, 0, 0, 255}},
        {"##4472c4", Rgba{0x44, 0x72, 0xC4, 255}},
        {"ABC", Rgba{0x00, 0x0A, 0xBC, 255}},
        {"FFFFFFFF", Rgba{255, 255, 255, 255}},
        {"0000001F4E79", Rgba{0x1F, 0x4E, 0x79, 255}},
        {"100000000", std::nullopt},  // above FFFFFFFF
        {"", std::nullopt},
        {"###", std::nullopt},
        {"auto", std::nullopt},
        {"+FF", std::nullopt},
        {" FF0000", std::nullopt},
        {"FF0000 ", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(parse_palette_colour(c.text), c.colour) << c.text.value_or("(none)");
}

TEST_F(ColourPalette, NoneShowsTheCrossedChipAndPickingASwatchWritesItsDigits) {
    frame();
    EXPECT_TRUE(has_colour(button_vertices_, kNoColourLine));
    open_palette();
    // Any vertex of this colour in the popup counts as the selection mark, so nothing else drawn
    // there with no colour set may use it.
    EXPECT_FALSE(popup_has_colour(kPrimaryFill)) << "no swatch is selected";
    // Row 4, column 4: 44546A shaded by a quarter.
    EXPECT_TRUE(press(swatch_id(4 * 10 + 3)));
    // 44546A is 68, 84 and 106. Three quarters of these are 51, 63 and 79.5, the last rounded to
    // 80, which makes 33, 3F and 50.
    EXPECT_EQ(value_, "333F50");
    EXPECT_EQ(popup(), nullptr) << "a pick closes the palette";
    EXPECT_FALSE(frame()) << "the choice is reported in one frame";
    EXPECT_FALSE(has_colour(button_vertices_, kNoColourLine));
    EXPECT_TRUE(has_colour(button_vertices_, IM_COL32(0x33, 0x3F, 0x50, 255)));

    open_palette();
    EXPECT_TRUE(popup_has_colour(kPrimaryFill)) << "the current colour's swatch is selected";
    EXPECT_TRUE(press(swatch_id(4 * 10 + 3))) << "picking the selected swatch is still a choice";
    EXPECT_EQ(value_, "333F50");

    open_palette();
    EXPECT_TRUE(press(swatch_id(100 + 1)));
    EXPECT_EQ(value_, "FF0000");
    open_palette();
    EXPECT_TRUE(press(popup_item("Automatic")));
    EXPECT_EQ(value_, std::nullopt);

    open_palette();
    // The press lands on the button, outside the popup. It must neither choose anything nor leave
    // the palette open again after the release.
    EXPECT_FALSE(click({60, 13}));
    EXPECT_EQ(popup(), nullptr) << "the button's next click closes the palette";
}

TEST_F(ColourPalette, SelectionComparesTheValueUpperCasedWithoutDroppingAHash) {
    // The chip shows the parsed colour, which ignores hashes, while the selection compares the
    // text itself. So #4472C4 gives a blue chip but selects no swatch.
    const struct {
        const char* value;
        bool selected;
    } cases[] = {{"4472c4", true}, {"4472C4", true}, {"#4472C4", false}};
    for (const auto& c : cases) {
        value_ = c.value;
        frame();
        EXPECT_TRUE(has_colour(button_vertices_, IM_COL32(0x44, 0x72, 0xC4, 255))) << c.value << ": a blue chip";
        open_palette();
        EXPECT_EQ(popup_has_colour(kPrimaryFill), c.selected) << c.value;
        close_palette();
    }
}

TEST_F(ColourPalette, CustomEntryTakesSixHexadecimalDigitsOnly) {
    open_palette();
    // The spaces and the hash are dropped and the letters upper-cased before the value is written.
    type("  #1f4e79 ");
    EXPECT_TRUE(press(popup_item("Use")));
    EXPECT_EQ(value_, "1F4E79");

    // One digit too few, one too many, and six characters of which the last is no hexadecimal
    // digit.
    for (const char* digits : {"12345", "1234567", "12345G"}) {
        SCOPED_TRACE(digits);
        key_ = digits;  // a palette of its own, its entry empty
        value_.reset();
        open_palette();
        const ImVec2 field = type(digits);
        // Enter is tried while the entry still has the keyboard from type(). The popup has to
        // survive it, since the id of Use is looked up there next.
        EXPECT_FALSE(frame(field, false, true)) << "Enter does nothing";
        ASSERT_NE(popup(), nullptr);
        EXPECT_FALSE(press(popup_item("Use"))) << "Use is disabled";
        EXPECT_EQ(value_, std::nullopt);
        close_palette();
    }
}

TEST_F(ColourPalette, CustomEntryIsKeptFromOneOpeningToTheNext) {
    open_palette();
    type("00b050");
    close_palette();
    // Closing without Use leaves the value alone, but the text stays with the palette's key, so
    // the second opening can use it without typing.
    EXPECT_EQ(value_, std::nullopt);
    open_palette();
    EXPECT_TRUE(press(popup_item("Use")));
    EXPECT_EQ(value_, "00B050");
}

TEST_F(ColourPalette, ComboPicksAutomaticOrANamedColour) {
    combo_ = true;
    // Automatic comes after a colour so that it has a value to clear; on a new fixture the value
    // would be empty already.
    const struct {
        const char* name;
        Value value;
    } cases[] = {{"Dark blue", "1F4E79"}, {"Automatic", std::nullopt}, {"Green", "00B050"}};
    for (const auto& c : cases) {
        click({60, 10});
        ASSERT_NE(popup(), nullptr);
        press(popup_item(c.name));
        EXPECT_EQ(value_, c.value) << c.name;
        EXPECT_EQ(popup(), nullptr);
    }
}

}  // namespace
}  // namespace ui
