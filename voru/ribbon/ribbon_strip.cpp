#include "voru/ribbon/ribbon_strip.hpp"

#include "platform/galley_painter.hpp"
#include "ui/icons/icon_painting.hpp"
#include "ui/widgets/widget_colours.hpp"
#include "voru/ribbon/controls/control_state.hpp"
#include "voru/ribbon/galleries/control_dropdowns.hpp"
#include "voru/ribbon/controls/group_launcher.hpp"
#include "voru/ribbon/menus/dropdown_menu.hpp"

#include <algorithm>
#include <cmath>
#include <utility>

namespace voru {

namespace {

constexpr float kBodyHeight = 66;
constexpr float kRowHeight = 32;
constexpr float kRowGap = 2;
constexpr float kNameBandHeight = 18;
constexpr float kNameBandMinWidth = 40;
constexpr float kNameSize = 11;
constexpr float kLauncherSide = 16;
constexpr float kStripEndSpace = 4;  // before the first group and after the last
constexpr platform::Rgba kNameColour{0x64, 0x74, 0x8B, 255};

float round_to_32nd(float value) { return std::round(value * 32) / 32; }

// Room above and below the rows, so that one row sits in the middle of the body and two
// rows fill it.
float row_padding(std::size_t rows) {
    const float n = static_cast<float>(rows);
    return round_to_32nd((kBodyHeight - kRowHeight * n - kRowGap * std::max(n - 1, 0.0F)) / 2);
}

void vertical_space(float height) { ImGui::Dummy({0, height}); }

void paint_name(RibbonStripContext& context, std::string_view name, ImVec2 min, ImVec2 max) {
    const platform::Galley& galley = context.state.label_galleys.get(context.text, name, kNameSize);
    const ImVec2 origin{(min.x + max.x - galley.size().width) / 2, (min.y + max.y - galley.size().height) / 2};
    platform::paint_galley(context.text, *ImGui::GetWindowDrawList(), galley, origin, kNameColour);
}

// The dialog launcher at the right end of the name band; a click runs its command.
void launcher(const RibbonGroup& group, RibbonStripContext& context, ImVec2 band_max, float band_top) {
    const bool active = launcher_is_active(group.launcher_command);
    ImGui::PushID("launcher");
    ImGui::PushID(group.name.data(), group.name.data() + group.name.size());
    ImGui::SetCursorScreenPos({band_max.x - 18, band_top + 1});
    ImGui::BeginDisabled(!active);
    const bool clicked = ImGui::InvisibleButton("##launcher", {kLauncherSide, kLauncherSide});
    ImGui::EndDisabled();
    if (ImGui::IsItemHovered(ImGuiHoveredFlags_AllowWhenDisabled))
        ImGui::SetTooltip("%s", launcher_tooltip(group.launcher_tooltip, group.launcher_command).c_str());
    if (clicked && active && context.target) run_command(command_target(*context.target), group.launcher_command);
    const ImVec2 min = ImGui::GetItemRectMin();
    const ImVec2 max = ImGui::GetItemRectMax();
    ui::paint_icon(*ImGui::GetWindowDrawList(), {min.x + 2, min.y + 2}, {max.x - 2, max.y - 2},
                   "ArrowSquareDownRight", active ? kRibbonInk : kRibbonDisabledInk, active);
    ImGui::PopID();
    ImGui::PopID();
}

// One group, top down from the cursor; says whether a control acted.
bool group_area(const RibbonGroup& group, RibbonStripContext& context, const EditorFacts& facts, StripGroup& placed) {
    bool acted = false;
    ImGui::BeginGroup();
    vertical_space(4);
    auto rows = ribbon_rows(group.controls);
    const float padding = row_padding(static_cast<std::size_t>(std::ranges::distance(rows)));
    vertical_space(padding);
    float content_width = 0;
    bool first = true;
    for (const RibbonRow& row : rows) {
        if (!std::exchange(first, false)) vertical_space(kRowGap);
        acted |= ribbon_control_row(row, context, facts);
        content_width = std::max(content_width, ImGui::GetItemRectSize().x);
    }
    vertical_space(padding);
    ImGui::Dummy({std::max(content_width, kNameBandMinWidth), kNameBandHeight});
    placed.name_min = ImGui::GetItemRectMin();
    placed.name_max = ImGui::GetItemRectMax();
    paint_name(context, group.name, placed.name_min, placed.name_max);
    if (!group.launcher_tooltip.empty()) launcher(group, context, placed.name_max, placed.name_min.y);
    ImGui::EndGroup();
    placed.name = group.name;
    placed.min = ImGui::GetItemRectMin();
    placed.max = ImGui::GetItemRectMax();
    return acted;
}

// The wheel over a strip wider than its row moves it sideways: the plain wheel, with
// Shift or without, and the sideways wheel; Ctrl with the wheel stays the page view's zoom.
void scroll_with_the_wheel() {
    const ImGuiIO& io = ImGui::GetIO();
    const float turn = io.MouseWheelH != 0 ? io.MouseWheelH : io.MouseWheel;
    if (turn == 0 || io.KeyCtrl) return;
    if (!ImGui::IsWindowHovered(ImGuiHoveredFlags_ChildWindows | ImGuiHoveredFlags_AllowWhenBlockedByActiveItem))
        return;
    const float step = 5 * ImGui::GetFontSize();
    ImGui::SetScrollX(std::clamp(ImGui::GetScrollX() - turn * step, 0.0F, ImGui::GetScrollMaxX()));
}

}  // namespace

bool ribbon_control_row(const RibbonRow& row, RibbonStripContext& context, const EditorFacts& facts) {
    constexpr float kEndSpace = 6;
    constexpr float kControlSpacing = 4;
    ImGui::BeginGroup();
    ImGui::Dummy({kEndSpace, kRowHeight});
    float spacing = 0;
    bool acted = false;
    row.for_each([&](const RibbonControl& control) {
        const ControlState state = control_state(control, context.state, context.editor, facts);
        const ControlContext control_context{context.text, context.state.label_galleys, context.chord, state};
        ImGui::SameLine(0, spacing);
        spacing = kControlSpacing;
        // A control lower than the row (a value box) stands in its middle.
        const float below_top = (kRowHeight - control_size(control, 0).y) / 2;
        ImGui::BeginGroup();
        if (below_top > 0) vertical_space(below_top);
        const std::optional<ControlClick> click = ribbon_control(control, control_context);
        // Opening a menu is no command yet: a temporarily shown ribbon stays for it.
        const bool opens_menu = click && click_opens_menu(*click);
        if (click) {
            context.click = click;
            acted |= !opens_menu;
        }
        if (context.target && gallery_dropdown(control, click.has_value(), *context.target, state))
            acted = true;
        ImGui::EndGroup();
        if (context.target && (!control.items.empty() || control.kind == ControlKind::ColourPicker))
            acted |= ribbon_menu_popup(*context.target, control, opens_menu);
    });
    ImGui::SameLine(0, 0);
    ImGui::Dummy({kEndSpace, kRowHeight});
    ImGui::EndGroup();
    return acted;
}

StripLayout ribbon_strip(std::span<const RibbonGroup> groups, RibbonStripContext& context) {
    constexpr float kSeparatorSpace = 3;
    StripLayout layout;
    // Read once for every control of the tab.
    const EditorFacts facts = read_editor_facts(context.editor, context.view);
    const float left = ImGui::GetCursorScreenPos().x;
    ImGui::SetCursorPosX(ImGui::GetCursorPosX() + kStripEndSpace);
    for (std::size_t i = 0; i < groups.size(); ++i) {
        if (i > 0) ImGui::SameLine(0, ImGui::GetStyle().ItemSpacing.x + kSeparatorSpace);
        StripGroup& placed = layout.groups.emplace_back();
        // A temporarily shown ribbon closes after a command.
        if (group_area(groups[i], context, facts, placed)) context.state.shown_while_collapsed = false;
        if (i + 1 < groups.size())
            ImGui::GetWindowDrawList()->AddRectFilled({placed.max.x + 1, placed.min.y + 4},
                                                      {placed.max.x + 2, placed.max.y - 2}, ui::kPanelStroke);
    }
    if (!layout.groups.empty()) layout.width = layout.groups.back().max.x - left;
    return layout;
}

std::optional<StripLayout> ribbon_strip_row(const RibbonTab& tab, RibbonStripContext& context, float width) {
    if (context.state.collapsed && !context.state.shown_while_collapsed) return std::nullopt;
    // The row keeps room for its scroll bar on every tab, so that the pages below do not
    // move when a tab wider than the window comes and goes.
    ImGui::PushStyleVar(ImGuiStyleVar_ScrollbarSize, kRibbonScrollbarSize);
    // Each tab's strip is a window of its own, so that it keeps its own sideways scroll: a
    // tab never opens scrolled by another, with its controls where the user does not
    // expect them.
    ImGui::PushID(tab.name.data(), tab.name.data() + tab.name.size());
    ImGui::BeginChild("##ribbon-strip", {width, kRibbonStripHeight}, false,
                      ImGuiWindowFlags_HorizontalScrollbar | ImGuiWindowFlags_NoScrollWithMouse);
    scroll_with_the_wheel();
    StripLayout layout = ribbon_strip(tab.groups, context);
    // As much room after the last group as before the first, so that scrolled to its end
    // the strip shows the last group whole.
    ImGui::SameLine(0, 0);
    ImGui::Dummy({kStripEndSpace, 1});
    ImGui::EndChild();
    ImGui::PopID();
    ImGui::PopStyleVar();
    return layout;
}

}  // namespace voru
