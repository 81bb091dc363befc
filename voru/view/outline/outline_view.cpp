/*
 * Draws the outline as a scrolling child window and feeds keys and clicks back into the outline
 * state and the caret. In each frame the keys are taken first, then the entries and visible rows
 * are worked out, then the rows are drawn, so a key already shows in the frame that takes it. A
 * click on an expander changes the collapsed set while the rows are being drawn, so the list of
 * rows follows in the next frame. Rows are identified by block index throughout.
 */
#include "voru/view/outline/outline_view.hpp"

#include "docx/body/block_text.hpp"
#include "platform/key_presses.hpp"
#include "ui/widgets/labels.hpp"
#include "ui/widgets/widget_colours.hpp"
#include "voru/editor/format/paragraphs/outline_commands.hpp"
#include "voru/view/outline/outline_rows.hpp"

// Only the key codes: the window fills its key state with GLFW's codes.
#define GLFW_INCLUDE_NONE
#include <GLFW/glfw3.h>
#include <algorithm>
#include <array>
#include <cmath>
#include <imgui.h>
#include <set>
#include <string>

namespace voru {

namespace {

constexpr float kMargin = 24;
constexpr float kIndentPerLevel = 22;
constexpr float kBodyTextSize = 13;
// Body text, level 9, is indented as far as the deepest heading, level 8.
constexpr std::uint8_t kDeepestIndent = 8;

struct OutlineKeyBinding {
    int key = 0;
    OutlineKey action = OutlineKey::Collapse;
    unsigned level = 0;
};

// The main keys and the keypad both fold and unfold. Where no level is given it stays 0, which is
// harmless because only ShowLevel reads it.
constexpr auto kOutlineKeys = std::to_array<OutlineKeyBinding>({
    {GLFW_KEY_MINUS, OutlineKey::Collapse},
    {GLFW_KEY_KP_SUBTRACT, OutlineKey::Collapse},
    {GLFW_KEY_EQUAL, OutlineKey::Expand},  // Plus is Shift and this key
    {GLFW_KEY_KP_ADD, OutlineKey::Expand},
    {GLFW_KEY_1, OutlineKey::ShowLevel, 1},
    {GLFW_KEY_2, OutlineKey::ShowLevel, 2},
    {GLFW_KEY_3, OutlineKey::ShowLevel, 3},
    {GLFW_KEY_4, OutlineKey::ShowLevel, 4},
    {GLFW_KEY_5, OutlineKey::ShowLevel, 5},
    {GLFW_KEY_6, OutlineKey::ShowLevel, 6},
    {GLFW_KEY_7, OutlineKey::ShowLevel, 7},
    {GLFW_KEY_8, OutlineKey::ShowLevel, 8},
    {GLFW_KEY_9, OutlineKey::ShowLevel, 9},
    {GLFW_KEY_A, OutlineKey::ShowAll},
    {GLFW_KEY_L, OutlineKey::FirstLineOnly},
});

// The presses of this frame with Alt and Shift held and without the command modifier,
// while no text field has the keyboard; each press counts once, held keys do not repeat.
bool take_outline_keys(const Editor& editor, OutlineState& outline) {
    const ImGuiIO& io = ImGui::GetIO();
    // With the macOS behaviours on, the command modifier is Super instead of Ctrl.
    const bool command = io.ConfigMacOSXBehaviors ? io.KeySuper : io.KeyCtrl;
    if (!io.KeyAlt || !io.KeyShift || command || io.WantTextInput) return false;
    bool handled = false;
    for (const OutlineKeyBinding& binding : kOutlineKeys) {
        if (!platform::key_pressed(binding.key, false)) continue;
        platform::take_key_press(binding.key);
        apply_outline_key(editor, outline, binding.action, binding.level);
        handled = true;
    }
    return handled;
}

// A caret in a cell never matches: its pos.block counts blocks inside the cell, not in the body.
bool caret_in(const Editor& editor, std::size_t block) {
    return editor.selection() && !editor.selection()->focus.cell && editor.selection()->focus.pos.block == block;
}

void expander(OutlineState& outline, const std::vector<OutlineEntry>& entries, const OutlineRow& row) {
    // ImGui shows the label up to "##" but hashes all of it, so the button's id changes with its
    // sign.
    const std::string label = std::string(outline_expander(entries, row)) + "##expander";
    ImGui::PushStyleColor(ImGuiCol_Button, ui::kTransparent);
    ImGui::PushStyleVar(ImGuiStyleVar_FrameBorderSize, 0.0F);
    const bool clicked = ImGui::Button(label.c_str());
    ImGui::PopStyleVar();
    ImGui::PopStyleColor();
    // The button is drawn for body text and for headings without text too; a click there changes
    // nothing.
    if (!clicked || !has_subordinate_text(entries, row.block)) return;
    std::set<std::size_t>& collapsed = outline.collapsed;
    // erase returns how many elements it removed, so 0 means the heading was not collapsed and has
    // to be added.
    if (!collapsed.erase(row.block)) collapsed.insert(row.block);
}

void outline_row(Editor& editor, OutlineState& outline, const std::vector<OutlineEntry>& entries,
                 const OutlineRow& row) {
    // The labels repeat from row to row; the block index on the id stack keeps their ids apart.
    ImGui::PushID(static_cast<int>(row.block));
    // The indent is rounded to 1/32 px. Level 3 gives 66 px, and levels 8 and 9 both give 176 px.
    const float indent = std::round(static_cast<float>(std::min(row.level, kDeepestIndent)) * kIndentPerLevel * 32) / 32;
    ImGui::SetCursorPosX(ImGui::GetCursorPosX() + indent);
    expander(outline, entries, row);
    ImGui::SameLine();

    const bool heading = row.level < kBodyTextLevel;
    // The outline state's show_formatting switch asks for plain rows: headings drawn
    // like body text.
    const ImU32 colour = ImGui::GetColorU32(ImGuiCol_Text);
    const ui::LabelLook look =
        heading && !outline.show_formatting
            ? ui::LabelLook{.size = outline_heading_size(row.level), .colour = colour, .strong = true}
            : ui::LabelLook{.size = kBodyTextSize, .colour = colour};
    const std::string text = outline_row_text(docx::shown_text(*editor.document().body.blocks[row.block]), row.level,
                                              outline.first_line_only);
    // A deep indent in a narrow window can leave no room; the wrap width stays at least 1.
    const float wrap = std::max(ImGui::GetContentRegionAvail().x, 1.0F);
    const ImVec2 size = ui::label_size(text, look, wrap);
    // Read before the Selectable moves the cursor on. The label is painted at this place after the
    // Selectable, so that the hover and selection fill lies under the text.
    const ImVec2 at = ImGui::GetCursorScreenPos();
    // At least a sliver wide: a zero width would stretch an empty paragraph's row.
    if (ImGui::Selectable("##row", caret_in(editor, row.block), 0, {std::max(size.x, 4.0F), size.y}))
        go_to_heading(editor, row.block);
    ui::paint_label(*ImGui::GetWindowDrawList(), at, text, look, wrap);
    if (heading && outline.collapsed.contains(row.block)) {
        ImGui::SameLine();
        ui::label("(folded)", {.size = kBodyTextSize, .colour = ui::kHintText});
    }
    ImGui::PopID();
}

}  // namespace

bool outline_view(Editor& editor, OutlineState& outline) {
    const bool changed = take_outline_keys(editor, outline);
    const std::vector<OutlineEntry> entries = outline_levels(editor);
    const std::vector<OutlineRow> rows = visible_outline_rows(entries, outline);
    ImGui::PushStyleColor(ImGuiCol_ChildBg, ui::kWhiteFill);
    ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, {kMargin, kMargin});
    const bool open =
        ImGui::BeginChild("outline-view", ImGui::GetContentRegionAvail(), false, ImGuiWindowFlags_AlwaysUseWindowPadding);
    // The padding and background are meant for the child window alone, so they are popped before
    // the rows are drawn.
    ImGui::PopStyleVar();
    ImGui::PopStyleColor();
    if (open)
        for (const OutlineRow& row : rows) outline_row(editor, outline, entries, row);
    // ImGui wants EndChild after every BeginChild, also when that returned false.
    ImGui::EndChild();
    return changed;
}

}  // namespace voru
