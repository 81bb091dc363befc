#include "voru/view/spacing_bands/band_drag.hpp"
#include "voru/view/spacing_bands/band_paragraphs.hpp"

#include "voru/editor/tests/editor_test_support.hpp"
#include "voru/view/tests/view_frame_support.hpp"

#include <gtest/gtest.h>
#include <imgui_internal.h>
#include <optional>
#include <string>

namespace voru {
namespace {

using test::body_place;

TEST(SpacingBands, ListOneNeighbourEachSideAndAtMostTwelveSelected) {
    struct Case {
        std::size_t start, end, count;
        ListedBlocks expected;
    };
    const Case cases[] = {
        {5, 5, 10, {.first = 4, .last = 6, .selected_first = 5, .selected_last = 5}},
        {0, 0, 10, {.first = 0, .last = 1, .selected_first = 0, .selected_last = 0}},
        {9, 9, 10, {.first = 8, .last = 9, .selected_first = 9, .selected_last = 9}},
        // Twenty selected: the one before, the first twelve and one more, 14 in all.
        {3, 22, 30, {.first = 2, .last = 15, .selected_first = 3, .selected_last = 14}},
    };
    for (const Case& c : cases) {
        const ListedBlocks listed = listed_blocks(c.start, c.end, c.count);
        EXPECT_EQ(listed.first, c.expected.first) << c.start << "-" << c.end;
        EXPECT_EQ(listed.last, c.expected.last) << c.start << "-" << c.end;
        EXPECT_EQ(listed.selected_first, c.expected.selected_first);
        EXPECT_EQ(listed.selected_last, c.expected.selected_last);
    }
}

TEST(SpacingBands, DragValuesStepAndStayInRange) {
    constexpr float z = 4.0F / 3.0F;  // zoom 1
    struct Case {
        SpacingBand kind;
        float start, dy, scale;
        bool shift;
        float expected;
    };
    const Case cases[] = {
        {SpacingBand::Before, 12, -z * 5, z, false, 17},
        {SpacingBand::Before, 12, -8, z, true, 18},  // 6 pt up, in steps of 6
        {SpacingBand::Before, 12, -12, z, true, 24},  // 21 pt rounds away from zero to 24
        {SpacingBand::Before, 12, 100, z, false, 0},
        {SpacingBand::After, 10, z * 12, z, false, 22},
        {SpacingBand::After, 10, 1e6F, z, false, 1584},
        {SpacingBand::After, 10, z * 12, 2 * z, false, 16},  // zoom 2: half the points per px
        {SpacingBand::LineSpacing, 1.15F, 14 * z, z, false, 1.65F},
        {SpacingBand::LineSpacing, 1.15F, 28 * z, z, false, 2.15F},
        {SpacingBand::LineSpacing, 1.15F, -1000, z, false, 0.5F},
        {SpacingBand::LineSpacing, 1.15F, 1e6F, z, false, 10},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(dragged_band_value(c.kind, c.start, c.dy, c.scale, c.shift), c.expected, 1e-4)
            << static_cast<int>(c.kind) << " " << c.dy;
}

constexpr ImU32 kSelectedAfterFill = IM_COL32(34, 197, 94, 70);
constexpr ImU32 kNeighbourAfterFill = IM_COL32(34, 197, 94, 35);
constexpr ImU32 kHatch = IM_COL32(148, 163, 184, 255);

// The real page view over a small document, with the bands switched on and the pointer
// where a test puts it.
class SpacingBandFrames : public ::testing::Test {
protected:
    platform::GuiContext gui;
    PageViewState state;
    std::optional<Editor> editor;
    std::vector<ImU32> colours;  // of the vertices the page view added in the last frame
    ImGuiID handle_id = 0;

    SpacingBandFrames() { gui.text().set_glyph_textures(std::make_unique<test::IdOnlyGlyphTextures>()); }

    void open(std::string_view body, std::size_t selected) {
        editor.emplace(test::editor_of(body));
        state.view_settings.of(*editor).spacing_bands = true;
        editor->select_exactly(Selection{body_place(selected, 0), body_place(selected, 0)});
    }

    // One frame; `handle` names the band handle whose id the frame notes.
    void frame(ImVec2 pointer = {1, 1}, bool down = false, std::pair<std::size_t, SpacingBand> handle = {}) {
        ImGuiIO& io = gui.io();
        io.MousePos = pointer;
        io.MouseDown[0] = down;
        const platform::HeadlessFrameInput input{.screen_min = {0, 0}, .screen_max = {1000, 800}};
        platform::run_headless_frame(gui, input, [&](platform::GuiContext& context, const platform::FrameRegion& r) {
            ImGui::SetNextWindowPos(r.min);
            ImGui::SetNextWindowSize({r.max.x - r.min.x, r.max.y - r.min.y});
            ImGui::Begin("central", nullptr, ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoSavedSettings);
            ImDrawList& painter = *ImGui::GetWindowDrawList();
            const int first = painter.VtxBuffer.Size;
            page_view_ui(context, state, *editor, 0);
            colours.clear();
            for (int i = first; i < painter.VtxBuffer.Size; ++i) colours.push_back(painter.VtxBuffer[i].col);
            ImGui::PushID(0);
            ImGui::PushID(static_cast<int>(handle.first));
            ImGui::PushID(static_cast<int>(handle.second));
            handle_id = ImGui::GetID("##band-handle");
            ImGui::PopID();
            ImGui::PopID();
            ImGui::PopID();
            ImGui::End();
        });
    }

    std::size_t count_of(ImU32 colour) const { return std::ranges::count(colours, colour); }

    // Where the pointer is over a band handle, found by moving it down the page's middle.
    std::optional<ImVec2> handle_point(std::size_t block, SpacingBand kind) {
        for (float y = 0; y < 800; y += 2) {
            frame({500, y}, false, {block, kind});
            if (GImGui->HoveredId == handle_id) return ImVec2{500, y};
        }
        return std::nullopt;
    }

    std::string ppr(std::size_t block) const { return editor->document().body.blocks[block]->paragraph()->ppr.str(); }
};

std::string spaced_para(std::string_view spacing, std::string_view text, std::string_view more = "") {
    return "<w:p><w:pPr>" + std::string(more) + "<w:spacing " + std::string(spacing) +
           "/></w:pPr><w:r><w:t>" + std::string(text) + "</w:t></w:r></w:p>";
}

// Dragging the space-after band 12 pt down writes w:after 240 twips larger, as one undo
// step, and the press does not move the caret.
TEST_F(SpacingBandFrames, DraggingTheAfterBandWritesOneUndoStep) {
    open(spaced_para(R"(w:before="0" w:after="200")", "First") + spaced_para(R"(w:after="200")", "Second") +
             spaced_para(R"(w:after="200")", "Third"),
         1);
    frame();
    frame();
    const std::optional<ImVec2> at = handle_point(1, SpacingBand::After);
    ASSERT_TRUE(at);
    const Selection before = *editor->selection();
    const std::size_t steps = editor->undo_stack().size();
    const float z = 4.0F / 3.0F;
    frame(*at, true);
    frame({at->x, at->y + 6 * z}, true);
    frame({at->x, at->y + 12 * z}, true);
    EXPECT_EQ(ppr(1), R"(<w:pPr><w:spacing w:after="200"/></w:pPr>)");  // nothing written while dragging
    frame({at->x, at->y + 12 * z}, false);
    EXPECT_NE(ppr(1).find(R"(w:after="440")"), std::string::npos) << ppr(1);
    EXPECT_EQ(editor->undo_stack().size(), steps + 1);
    EXPECT_EQ(*editor->selection(), before);
    EXPECT_EQ(ppr(0), R"(<w:pPr><w:spacing w:before="0" w:after="200"/></w:pPr>)");
    editor->undo();
    EXPECT_EQ(ppr(1), R"(<w:pPr><w:spacing w:after="200"/></w:pPr>)");
}

// The selected paragraph's after band is filled strongly, its neighbours' faintly, and
// a space that contextual spacing leaves out is hatched; nothing shows in draft view,
// in focus mode or with the switch off.
TEST_F(SpacingBandFrames, ShowOnlyInPrintLayoutWithTheSwitchOn) {
    const std::string body = spaced_para(R"(w:after="200")", "First") + spaced_para(R"(w:after="200")", "Second") +
                             spaced_para(R"(w:after="200")", "Third", "<w:contextualSpacing/>") +
                             spaced_para(R"(w:after="200")", "Fourth");
    struct Case {
        const char* name;
        void (*change)(ViewSettings&);
        bool shown;
    };
    const Case cases[] = {
        {"print layout", [](ViewSettings&) {}, true},
        {"draft", [](ViewSettings& v) { v.view_mode = ViewMode::Draft; }, false},
        {"web layout", [](ViewSettings& v) { v.view_mode = ViewMode::WebLayout; }, false},
        {"focus mode", [](ViewSettings& v) { v.focus_mode = true; }, false},
        {"switch off", [](ViewSettings& v) { v.spacing_bands = false; }, false},
    };
    for (const Case& c : cases) {
        open(body, 1);
        c.change(state.view_settings.of(*editor));
        frame();
        frame();
        EXPECT_EQ(count_of(kSelectedAfterFill), c.shown ? 4U : 0U) << c.name;
        // The paragraph before (block 0) is filled faintly; the one after (block 2) has the
        // same style as block 3 and contextual spacing, so its after band is hatched.
        EXPECT_EQ(count_of(kNeighbourAfterFill), c.shown ? 4U : 0U) << c.name;
        EXPECT_EQ(count_of(kHatch) > 0, c.shown) << c.name;
    }
}

}  // namespace
}  // namespace voru
