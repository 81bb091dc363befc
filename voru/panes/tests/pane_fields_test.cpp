// What the pane bodies draw, read back from the frame's draw lists: every field and check
// box is outlined, every number field takes typing on one click, and the Word count pane
// keeps each number on the line of its label.

#include "ui/interface_style.hpp"
#include "voru/editor/tests/editor_test_support.hpp"
#include "voru/panes/pane_registry.hpp"
#include "voru/panes/tests/pane_test_support.hpp"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace voru {
namespace {

// The rectangle a run of vertices covers, and whether any of them is opaque (a control
// drawn disabled is not).
struct Box {
    ImVec2 min{FLT_MAX, FLT_MAX}, max{-FLT_MAX, -FLT_MAX};
    bool opaque = false;
    void add(const ImDrawVert& vertex) {
        const ImVec2 p = vertex.pos;
        min = {std::min(min.x, p.x), std::min(min.y, p.y)};
        max = {std::max(max.x, p.x), std::max(max.y, p.y)};
        opaque |= (vertex.col & IM_COL32_A_MASK) == IM_COL32_A_MASK;
    }
    ImVec2 centre() const { return {(min.x + max.x) / 2, (min.y + max.y) / 2}; }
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
            if (match) boxes.back().add(vertex);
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

// Documents that bring out the panes' number fields: words selected, the caret in a table
// cell, a picture selected, the caret in a numbered list.
const std::function<Editor()> kNumberFieldScenes[] = {
    [] {
        Editor editor = test::editor_of(test::para("Quarterly report") + test::para("Second paragraph"));
        editor.select_exactly(Selection{test::body_place(0, 0), test::body_place(0, 9)});
        return editor;
    },
    [] {
        Editor editor = test::editor_of(
            test::table(test::row(test::cell(test::para("a")) + test::cell(test::para("b")) + test::cell(test::para("c")))) +
            test::para("After"));
        editor.set_caret(test::cell_place(0, 0, 0, 0, 0), false);
        return editor;
    },
    [] {
        Editor editor = test::fixture_editor("pictures.docx");
        test::select_first_picture(editor);
        return editor;
    },
    [] {
        Editor editor = test::fixture_editor("lists.docx");
        editor.set_caret(test::body_place(6, 0), false);  // "Open the package", a numbered item
        return editor;
    },
};

// Every field of every pane kind that shows a number takes the keyboard on one click:
// Ctrl+A and a typed value replace what it showed, and Enter keeps the value in the field.
// None of the keys reaches the document: its text stays, and only the field's own value,
// once committed, may be written (the panes that write at once).
TEST_F(PaneFields, EveryNumberFieldTakesTypingOnOneClick) {
    constexpr int kLetterA = 'A';
    constexpr int kEscape = 256;
    context_.io().KeyMap[ImGuiKey_A] = kLetterA;
    context_.io().KeyMap[ImGuiKey_Escape] = kEscape;
    context_.style().Colors[ImGuiCol_FrameBg] = ImGui::ColorConvertU32ToFloat4(kFieldFill);
    height_ = 1150;
    const ImVec2 outside{700, 20};
    const auto field_typed_into = [] {
        const ImGuiContext& gui = *ImGui::GetCurrentContext();
        return gui.ActiveId != 0 && gui.InputTextState.ID == gui.ActiveId;
    };
    const auto number_field_typed_into = [&] {
        return field_typed_into() && ImGui::GetCurrentContext()->TempInputId == ImGui::GetActiveID();
    };
    // The pane drawn afresh over the scene, with no control holding the pointer or the keys.
    const auto reopen = [&](PaneKind kind, const std::function<Editor()>& scene) {
        states_ = PaneStates{};
        view_ = ViewSettings{};
        open(kind, scene());
        click(outside);
        frame();
    };
    std::size_t number_fields = 0;
    for (std::size_t i = 0; i < kPaneKindCount; ++i) {
        const auto kind = static_cast<PaneKind>(i);
        std::set<std::pair<int, int>> tried;  // the boxes' corners, across the scenes
        for (const std::function<Editor()>& scene : kNumberFieldScenes) {
            reopen(kind, scene);
            std::vector<Box> boxes;
            for (const Box& box : runs_of(kFieldFill)) {
                const float height = box.max.y - box.min.y;
                // One line high and wider than high: not a check box, a list or a text area.
                if (box.opaque && std::abs(height - ImGui::GetFrameHeight()) <= 2 &&
                    box.max.x - box.min.x > 2 * height &&
                    tried.emplace(static_cast<int>(box.min.x), static_cast<int>(box.min.y)).second)
                    boxes.push_back(box);
            }
            for (const Box& box : boxes) {
                SCOPED_TRACE(std::string(pane_title(kind)) + ": the field at (" + std::to_string(box.min.x) + ", " +
                             std::to_string(box.min.y) + ")");
                reopen(kind, scene);
                const std::vector<std::string> texts = test::texts(*editor_);
                const std::uint64_t revision = editor_->revision();
                const std::size_t undo_steps = editor_->undo_stack().size();
                click(box.centre());
                const bool menu = ImGui::IsPopupOpen("", ImGuiPopupFlags_AnyPopupId);
                EXPECT_TRUE(menu || field_typed_into()) << "one click left the field without the keyboard";
                if (!number_field_typed_into()) continue;
                ++number_fields;
                context_.io().KeyCtrl = true;
                context_.io().KeysDown[kLetterA] = true;
                frame(box.centre());
                context_.io().KeyCtrl = false;
                context_.io().KeysDown[kLetterA] = false;
                context_.io().AddInputCharacter('3');
                frame(box.centre());
                EXPECT_TRUE(number_field_typed_into());
                EXPECT_EQ(editor_->revision(), revision) << "typing reached the document";
                frame(box.centre(), false, true);
                frame(box.centre());
                EXPECT_FALSE(field_typed_into()) << "Enter left the field";
                EXPECT_EQ(test::texts(*editor_), texts);
                EXPECT_LE(editor_->undo_stack().size(), undo_steps + 1) << "more than the field's value was written";
                // Typed into again, the field starts from the value it holds.
                click(box.centre());
                ASSERT_TRUE(number_field_typed_into());
                EXPECT_EQ(std::strtod(ImGui::GetCurrentContext()->InputTextState.InitialTextA.Data, nullptr), 3.0);
                context_.io().KeysDown[kEscape] = true;
                frame(box.centre());
                context_.io().KeysDown[kEscape] = false;
            }
        }
    }
    // Page setup (6), paragraph settings (5), font (2), table properties (6), crop (4),
    // drop cap (1), modify style (3), define a list (2) and customise list (4), at least.
    EXPECT_GE(number_fields, 33U);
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
