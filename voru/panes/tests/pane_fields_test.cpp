// What the pane bodies draw, read back from the frame's draw lists: every field and check
// box is outlined, and the Word count pane keeps each number on the line of its label.

#include "ui/interface_style.hpp"
#include "voru/editor/tests/editor_test_support.hpp"
#include "voru/panes/pane_registry.hpp"
#include "voru/panes/tests/pane_test_support.hpp"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <vector>

namespace voru {
namespace {

// The rectangle a run of vertices covers.
struct Box {
    ImVec2 min{FLT_MAX, FLT_MAX}, max{-FLT_MAX, -FLT_MAX};
    void add(ImVec2 p) {
        min = {std::min(min.x, p.x), std::min(min.y, p.y)};
        max = {std::max(max.x, p.x), std::max(max.y, p.y)};
    }
};

ImU32 rgb(ImU32 colour) { return colour & ~IM_COL32_A_MASK; }

// The boxes of the runs of consecutive vertices of one colour (any opacity: the smooth
// edges of a shape are its colour, transparent) in every draw list of the last frame.
std::vector<Box> runs_of(ImU32 colour) {
    std::vector<Box> boxes;
    const ImDrawData* data = ImGui::GetDrawData();
    for (int l = 0; l < data->CmdListsCount; ++l) {
        bool in_run = false;
        for (const ImDrawVert& vertex : data->CmdLists[l]->VtxBuffer) {
            const bool match = rgb(vertex.col) == rgb(colour);
            if (match && !in_run) boxes.emplace_back();
            if (match) boxes.back().add(vertex.pos);
            in_run = match;
        }
    }
    return boxes;
}

// Whether `outline` goes round `fill`: it holds it, and is as high.
bool outlines(const Box& outline, const Box& fill) {
    constexpr float kSlack = 2;
    return outline.min.x <= fill.min.x + kSlack && outline.min.y <= fill.min.y + kSlack &&
           outline.max.x >= fill.max.x - kSlack && outline.max.y >= fill.max.y - kSlack &&
           std::abs((outline.max.y - outline.min.y) - (fill.max.y - fill.min.y)) <= 2 * kSlack;
}

class PaneFields : public test::PaneBody {
protected:
    // Colours of their own for the fill of fields and for frames, so that the draw lists
    // tell them from everything else.
    static constexpr ImU32 kFieldFill = IM_COL32(1, 2, 250, 255);
    static constexpr ImU32 kFrame = IM_COL32(3, 250, 4, 255);
};

TEST_F(PaneFields, EveryFieldAndCheckBoxDrawsAFrame) {
    // The interface style frames fields in a colour that stands out from their white.
    ui::apply_ui_style(context_);
    const ImVec4 stroke = context_.style().Colors[ImGuiCol_Border];
    const ImVec4 fill = context_.style().Colors[ImGuiCol_FrameBg];
    EXPECT_GT(std::abs(stroke.x - fill.x) + std::abs(stroke.y - fill.y) + std::abs(stroke.z - fill.z), 0.3F);
    EXPECT_GE(context_.style().FrameBorderSize, 1);
    context_.style().Colors[ImGuiCol_FrameBg] = ImGui::ColorConvertU32ToFloat4(kFieldFill);
    context_.style().Colors[ImGuiCol_Border] = ImGui::ColorConvertU32ToFloat4(kFrame);

    std::size_t fields = 0;
    for (std::size_t i = 0; i < kPaneKindCount; ++i) {
        const auto kind = static_cast<PaneKind>(i);
        Editor editor = test::editor_of(test::para("Quarterly report") + test::para("Second paragraph"));
        editor.select_exactly(Selection{test::body_place(0, 0), test::body_place(0, 9)});
        open(kind, std::move(editor));
        for (int k = 0; k < 3; ++k) frame();
        const std::vector<Box> frames = runs_of(kFrame);
        for (const Box& field : runs_of(kFieldFill)) {
            ++fields;
            EXPECT_TRUE(std::ranges::any_of(frames, [&](const Box& outline) { return outlines(outline, field); }))
                << pane_title(kind) << ": a field at (" << field.min.x << ", " << field.min.y << ") has no frame";
        }
    }
    // Most panes are forms: the check above saw their fields.
    EXPECT_GT(fields, 100U);
}

// The glyphs' tops below the pane header, gathered into lines: a glyph more than half a
// line below the one before starts a new line.
std::size_t text_lines_below(float top) {
    const ImDrawData* data = ImGui::GetDrawData();
    const ImVec2 white = ImGui::GetIO().Fonts->TexUvWhitePixel;
    std::vector<float> tops;
    for (int l = 0; l < data->CmdListsCount; ++l) {
        // Filled shapes take the atlas's white pixel; a glyph is a quad of four vertices of
        // its own.
        const ImVector<ImDrawVert>& vertices = data->CmdLists[l]->VtxBuffer;
        for (int v = 0; v + 3 < vertices.Size;) {
            const ImDrawVert& corner = vertices[v];
            if (corner.uv.x == white.x && corner.uv.y == white.y) {
                ++v;
                continue;
            }
            const float glyph_top = std::min({corner.pos.y, vertices[v + 1].pos.y, vertices[v + 2].pos.y,
                                              vertices[v + 3].pos.y});
            const float glyph_bottom = std::max({corner.pos.y, vertices[v + 1].pos.y, vertices[v + 2].pos.y,
                                                 vertices[v + 3].pos.y});
            // Thin lines are textured quads too, a few pixels high or as long as they run.
            const float height = glyph_bottom - glyph_top;
            if (glyph_top >= top && height >= 4 && height <= 2 * ImGui::GetFontSize()) tops.push_back(glyph_top);
            v += 4;
        }
    }
    std::ranges::sort(tops);
    std::size_t lines = 0;
    float line_top = -FLT_MAX;
    for (const float y : tops)
        if (y - line_top > ImGui::GetFontSize() / 2) {
            ++lines;
            line_top = y;
        }
    return lines;
}

class WordCountPane : public test::PaneBody {};

TEST_F(WordCountPane, EachNumberOnOneLine) {
    // 2,000 words of 3 letters: 2000, 6000, 7999 and 1, each of them beside its label.
    std::string text;
    for (int i = 0; i < 2000; ++i) text += i == 0 ? "abc" : " abc";
    open(PaneKind::WordCount, test::editor_of(test::para(text)));
    for (int k = 0; k < 4; ++k) frame();
    EXPECT_EQ(text_lines_below(test::kBodyTop), 4U);
}

}  // namespace
}  // namespace voru
