#include "voru/ribbon/top_bar.hpp"

#include "platform/font_definitions.hpp"
#include "platform/galley_painter.hpp"
#include "ui/icons/icon_painting.hpp"
#include "ui/widgets/menu_placement.hpp"
#include "ui/widgets/widget_colours.hpp"
#include "voru/commands/command_registry.hpp"
#include "voru/ribbon/executor/button_executor.hpp"
#include "voru/ribbon/controls/menu_row.hpp"
#include "voru/ribbon/controls/ribbon_control.hpp"

#include <algorithm>
#include <cfloat>
#include <span>
#include <string>
#include <vector>

namespace voru {

namespace {

constexpr float kButton = 32;
constexpr float kIcon = 16;
constexpr float kRounding = 8;
constexpr float kEdgeSpace = 8;
// Room around a tab's name: its full width while every header fits, down to the least
// when the window is narrow.
constexpr float kTabPadding = 24;
constexpr float kLeastTabPadding = 8;
constexpr float kTabTextSize = 13;
constexpr float kAutoSaveTextSize = 12;
constexpr float kTooltipGap = 4;  // between an item and its tooltip below it
constexpr std::string_view kMoreTabs = "More tabs";
constexpr std::size_t kMostUndoRows = 20;
constexpr platform::Rgba kTabText{71, 85, 105, 255};
constexpr platform::Rgba kWhite{255, 255, 255, 255};
constexpr ImU32 kSaveHoverFill = IM_COL32(51, 65, 85, 255);
constexpr ImU32 kSwitchOnFill = ui::kPanelStroke;

// An area that takes clicks while enabled and only hovering while not; says whether it
// was clicked.
bool area(const char* id, ImVec2 size, bool enabled) {
    ImGui::BeginDisabled(!enabled);
    const bool clicked = ImGui::InvisibleButton(id, size);
    ImGui::EndDisabled();
    return clicked && enabled;
}

bool hovered() { return ImGui::IsItemHovered(ImGuiHoveredFlags_AllowWhenDisabled); }

// The hovered item's tooltip stands below it, and so below the bar, where it covers none
// of the tab headers beside the pointer; it lies as far left of the pointer as the pointer
// lies across the window, so that it stays inside it.
void tooltip(std::string_view text) {
    if (!hovered()) return;
    const ImGuiViewport& window = *ImGui::GetMainViewport();
    const float pointer = ImGui::GetIO().MousePos.x;
    const float across = window.Size.x > 0 ? std::clamp((pointer - window.Pos.x) / window.Size.x, 0.0F, 1.0F) : 0;
    ImGui::SetNextWindowPos({pointer, ImGui::GetItemRectMax().y + kTooltipGap}, ImGuiCond_Always, {across, 0});
    ImGui::BeginTooltip();
    ImGui::TextUnformatted(text.data(), text.data() + text.size());
    ImGui::EndTooltip();
}

// The last item, under `name`.
void place(TopBarLayout& layout, std::string name) {
    layout.push_back({std::move(name), ImGui::GetItemRectMin(), ImGui::GetItemRectMax()});
}

ImVec2 centred(ImVec2 min, ImVec2 max, ImVec2 size) {
    return {(min.x + max.x - size.x) / 2, (min.y + max.y - size.y) / 2};
}

// A tab's name as its header shows it.
const platform::Galley& tab_name_galley(TopBarContext& context, const RibbonTab& tab) {
    const platform::FamilyId family =
        tab.contextual ? context.text.family_id(platform::kProportionalItalicFamily) : platform::kProportional;
    return context.ribbon.label_galleys.get(context.text, tab.name, kTabTextSize, family);
}

// A click on a tab's header, or on its row of the More tabs menu: it becomes the current
// tab; over a collapsed ribbon it opens the ribbon for the moment, or folds it again when
// the tab was already the current one.
void choose_tab(RibbonState& ribbon, const RibbonTab& tab) {
    const bool selected = tab.name == ribbon.current_tab;
    if (ribbon.collapsed) ribbon.shown_while_collapsed = !(ribbon.shown_while_collapsed && selected);
    ribbon.current_tab = tab.name;
}

// A tab's header, which chooses the tab when clicked.
void tab_header(TopBarContext& context, const RibbonTab& tab, float padding, TopBarLayout& layout) {
    const bool selected = tab.name == context.ribbon.current_tab;
    const platform::Galley& name = tab_name_galley(context, tab);
    ImGui::PushID(tab.name.data(), tab.name.data() + tab.name.size());
    const bool clicked = area("##tab", {name.size().width + padding, kButton}, true);
    ImGui::PopID();
    const ImVec2 min = ImGui::GetItemRectMin();
    const ImVec2 max = ImGui::GetItemRectMax();
    ImDrawList& painter = *ImGui::GetWindowDrawList();
    if (hovered()) painter.AddRectFilled(min, max, ui::kCloseHoverFill, kRounding);
    platform::paint_galley(context.text, painter, name, centred(min, max, {name.size().width, name.size().height}),
                           selected ? kRibbonDarkInk : kTabText);
    const float underline_inset = padding / 2;
    if (selected)
        painter.AddLine({min.x + underline_inset, max.y - 3}, {max.x - underline_inset, max.y - 3},
                        platform::straight_colour(kRibbonDarkInk), 2);
    tooltip(tab.name);
    place(layout, std::string(tab.name));
    if (clicked) choose_tab(context.ribbon, tab);
}

// The quick commands stand right to left: each is placed left of the one before.
class RightToLeft {
public:
    RightToLeft(float right, float top) : right_(right), top_(top) {}

    // The left edge of the last item placed, less the spacing before the next.
    float left() const { return right_; }

    // Puts the cursor where an item of `size` goes, centred in the row.
    void next(ImVec2 size) {
        right_ -= size.x;
        ImGui::SetCursorScreenPos({right_, top_ + (kTopBarHeight - size.y) / 2});
        right_ -= ImGui::GetStyle().ItemSpacing.x;
    }

private:
    float right_;
    float top_;
};

void save_button(TopBarContext& context, RightToLeft& row, TopBarLayout& layout) {
    const platform::Galley& text = context.ribbon.label_galleys.get(context.text, "Save", kTabTextSize);
    const ImVec2 size{text.size().width + 28, 28};
    row.next(size);
    const bool clicked = area("##save", size, true);
    const ImVec2 min = ImGui::GetItemRectMin();
    const ImVec2 max = ImGui::GetItemRectMax();
    ImDrawList& painter = *ImGui::GetWindowDrawList();
    painter.AddRectFilled(min, max, hovered() ? kSaveHoverFill : platform::straight_colour(kRibbonDarkInk), kRounding);
    platform::paint_galley(context.text, painter, text, centred(min, max, {text.size().width, text.size().height}), kWhite);
    tooltip("Save (Cmd or Ctrl+S)");
    place(layout, "Save (Cmd or Ctrl+S)");
    if (clicked) context.requests.push(FileAction::Save);
}

std::string undo_row_label(std::size_t steps) {
    return steps == 1 ? std::string("Undo 1 action") : "Undo " + std::to_string(steps) + " actions";
}

// "▾" and its menu of the last steps: row k undoes k steps.
void undo_several(TopBarContext& context, RightToLeft& row, TopBarLayout& layout) {
    Editor& editor = context.editor;
    const char* arrow = "\u25BE";
    const ImVec2 size{ImGui::CalcTextSize(arrow).x + ImGui::GetStyle().FramePadding.x * 2, ImGui::GetFrameHeight()};
    row.next(size);
    const bool enabled = editor.undo_stack().size() > 1;
    ImGui::PushStyleColor(ImGuiCol_Button, ui::kTransparent);
    ImGui::PushStyleColor(ImGuiCol_ButtonHovered, ui::kCloseHoverFill);
    ImGui::PushStyleColor(ImGuiCol_ButtonActive, ui::kCloseHoverFill);
    ImGui::PushStyleColor(ImGuiCol_Text, platform::straight_colour(enabled ? kRibbonInk : kRibbonDisabledInk));
    ImGui::PushStyleVar(ImGuiStyleVar_FrameBorderSize, 0.0F);
    ImGui::BeginDisabled(!enabled);
    const bool clicked = ImGui::Button("\u25BE##undo-several", size);
    ImGui::EndDisabled();
    ImGui::PopStyleVar();
    ImGui::PopStyleColor(4);
    tooltip("Undo several");
    place(layout, "Undo several");
    if (clicked && enabled) ImGui::OpenPopup("##undo-several-menu");
    ImGui::SetNextWindowSizeConstraints({200, 0}, {FLT_MAX, FLT_MAX});
    ui::place_menu_under_item(ImGui::GetID("##undo-several-menu"));
    if (!ImGui::BeginPopup("##undo-several-menu")) return;
    const std::size_t rows = std::min(editor.undo_stack().size(), kMostUndoRows);
    for (std::size_t steps = 1; steps <= rows; ++steps) {
        const std::string label = undo_row_label(steps);
        const bool clicked_row = menu_row(label, false, true);
        place(layout, label);
        if (!clicked_row) continue;
        for (std::size_t i = 0; i < steps; ++i) editor.undo();
        ImGui::CloseCurrentPopup();
        break;
    }
    ImGui::EndPopup();
}

void autosave_switch(TopBarContext& context, RightToLeft& row, TopBarLayout& layout) {
    Editor& editor = context.editor;
    const bool enabled = editor.path().has_value();
    const bool on = enabled && editor.autosave();
    const platform::Rgba ink = enabled ? kRibbonInk : kRibbonDisabledInk;
    const platform::Galley& text = context.ribbon.label_galleys.get(context.text, "AutoSave", kAutoSaveTextSize);
    const ImVec2 size{text.size().width + 36, kButton};
    row.next(size);
    const bool clicked = area("##autosave", size, enabled);
    const bool hover = hovered();
    const ImVec2 min = ImGui::GetItemRectMin();
    const ImVec2 max = ImGui::GetItemRectMax();
    const float middle = (min.y + max.y) / 2;
    ImDrawList& painter = *ImGui::GetWindowDrawList();
    if (on)
        painter.AddRectFilled(min, max, kSwitchOnFill, kRounding);
    else if (enabled && hover)
        painter.AddRectFilled(min, max, ui::kCloseHoverFill, kRounding);
    ui::paint_icon(painter, {min.x + 8, middle - kIcon / 2}, {min.x + 8 + kIcon, middle + kIcon / 2},
                   on ? "ToggleRight" : "ToggleLeft", ink, enabled);
    platform::paint_galley(context.text, painter, text, {min.x + 28, middle - text.size().height / 2}, ink);
    const char* text_of_tooltip =
        enabled ? "AutoSave: saves a few seconds after each change" : "AutoSave: save the document somewhere first";
    tooltip(text_of_tooltip);
    place(layout, text_of_tooltip);
    if (clicked) editor.set_autosave(!editor.autosave());
}

void quick_commands(TopBarContext& context, RightToLeft& row, TopBarLayout& layout) {
    RibbonState& ribbon = context.ribbon;
    Editor& editor = context.editor;
    // An icon button in the next place, recorded under its tooltip.
    const auto button = [&](std::string_view icon, std::string_view tip, bool enabled) {
        row.next({kButton, kButton});
        const bool clicked = icon_button(context.text, icon, tip, enabled);
        place(layout, std::string(tip));
        return clicked;
    };
    if (button(ribbon.collapsed ? "CaretDown" : "CaretUp",
               ribbon.collapsed ? "Show the ribbon (Cmd or Ctrl+F1)" : "Collapse the ribbon (Cmd or Ctrl+F1)", true))
        run_command({command_memory(ribbon), editor, context.layout, context.requests, context.view},
                    "view.collapseRibbon");
    save_button(context, row, layout);
    if (button("ArrowClockwise", "Redo (Cmd or Ctrl+Shift+Z)", !editor.redo_stack().empty())) editor.redo();
    undo_several(context, row, layout);
    if (button("ArrowCounterClockwise", "Undo (Cmd or Ctrl+Z)", !editor.undo_stack().empty())) editor.undo();
    if (button("CornersOut", "Full screen", true)) context.window.request_full_screen(!context.window.full_screen());
    if (button("MagnifyingGlass", "Search commands (Alt+Q)", true)) context.requests.push(PaneKind::SearchCommands);
    autosave_switch(context, row, layout);
}

// The More tabs button at the cursor and its menu of the tabs without a header.
void more_tabs(TopBarContext& context, std::span<const RibbonTab* const> hidden, TopBarLayout& layout) {
    const bool clicked = icon_button(context.text, "CaretDoubleRight", kMoreTabs, true);
    place(layout, std::string(kMoreTabs));
    if (clicked) ImGui::OpenPopup("##more-tabs-menu");
    ImGui::SetNextWindowSizeConstraints({160, 0}, {FLT_MAX, FLT_MAX});
    ui::place_menu_under_item(ImGui::GetID("##more-tabs-menu"));
    if (!ImGui::BeginPopup("##more-tabs-menu")) return;
    for (const RibbonTab* tab : hidden) {
        const bool chosen = menu_row(tab->name, false, true);
        place(layout, std::string(tab->name));
        if (!chosen) continue;
        choose_tab(context.ribbon, *tab);
        ImGui::CloseCurrentPopup();
    }
    ImGui::EndPopup();
}

// Which of the listed tabs get a header in `room` when not all of them fit: the first
// ones that fit, and the current tab always, in place of the last of them when needed.
std::vector<const RibbonTab*> tabs_with_headers(TopBarContext& context, std::span<const RibbonTab* const> tabs,
                                                float room) {
    const float spacing = ImGui::GetStyle().ItemSpacing.x;
    const auto width = [&](const RibbonTab* tab) {
        return tab_name_galley(context, *tab).size().width + kLeastTabPadding + spacing;
    };
    std::vector<const RibbonTab*> shown;
    float used = 0;
    for (const RibbonTab* tab : tabs) {
        if (used + width(tab) > room) break;
        used += width(tab);
        shown.push_back(tab);
    }
    const auto current = std::ranges::find(tabs, context.ribbon.current_tab, &RibbonTab::name);
    if (current == tabs.end() || std::ranges::find(shown, *current) != shown.end()) return shown;
    while (!shown.empty() && used + width(*current) > room) {
        used -= width(shown.back());
        shown.pop_back();
    }
    shown.push_back(*current);
    return shown;
}

// The headers from `origin` rightwards, never past `right`: their padding narrows to fit,
// and in a window too narrow even for that the tabs that do not fit move into the menu
// of a More tabs button at the headers' end.
void tab_headers(TopBarContext& context, ImVec2 origin, float right, TopBarLayout& layout) {
    const float spacing = ImGui::GetStyle().ItemSpacing.x;
    std::vector<const RibbonTab*> tabs;
    float names = 0;
    for (const RibbonTab& tab : listed_tabs(context.tabs)) {
        names += tab_name_galley(context, tab).size().width + spacing;
        tabs.push_back(&tab);
    }
    if (tabs.empty()) return;
    const float count = static_cast<float>(tabs.size());
    const float room = std::max(right - origin.x, 0.0F);
    const bool all_fit = names + count * kLeastTabPadding <= room;
    const float padding = all_fit ? std::min((room - names) / count, kTabPadding) : kLeastTabPadding;
    const std::vector<const RibbonTab*> shown =
        all_fit ? tabs : tabs_with_headers(context, tabs, std::max(room - kButton - spacing, 0.0F));
    const float bar_bottom = origin.y + kTopBarHeight;
    // A window narrower than even the current tab's header cuts it off at the quick commands.
    ImGui::PushClipRect(origin, {std::max(right, origin.x), bar_bottom}, true);
    float x = origin.x;
    for (const RibbonTab* tab : shown) {
        ImGui::SetCursorScreenPos({x, origin.y + (kTopBarHeight - kButton) / 2});
        tab_header(context, *tab, padding, layout);
        x = ImGui::GetItemRectMax().x + spacing;
    }
    if (!all_fit) {
        std::vector<const RibbonTab*> hidden;
        for (const RibbonTab* tab : tabs)
            if (std::ranges::find(shown, tab) == shown.end()) hidden.push_back(tab);
        ImGui::SetCursorScreenPos({x, origin.y + (kTopBarHeight - kButton) / 2});
        more_tabs(context, hidden, layout);
    }
    ImGui::PopClipRect();
}

}  // namespace

bool icon_button(platform::TextSystem& text, std::string_view icon, std::string_view tooltip_text, bool enabled) {
    ImGui::PushID(icon.data(), icon.data() + icon.size());
    const bool clicked = area("##icon-button", {kButton, kButton}, enabled);
    ImGui::PopID();
    const ImVec2 min = ImGui::GetItemRectMin();
    const ImVec2 max = ImGui::GetItemRectMax();
    ImDrawList& painter = *ImGui::GetWindowDrawList();
    if (enabled && hovered()) painter.AddRectFilled(min, max, ui::kCloseHoverFill, kRounding);
    const ImVec2 icon_min = centred(min, max, {kIcon, kIcon});
    ui::paint_named_icon(text, painter, icon_min, {icon_min.x + kIcon, icon_min.y + kIcon}, icon,
                         enabled ? kRibbonInk : kRibbonDisabledInk, enabled);
    tooltip(tooltip_text);
    return clicked;
}

TopBarLayout top_bar(TopBarContext& context, float width) {
    TopBarLayout layout;
    ImGui::PushID("top-bar");
    const ImVec2 origin = ImGui::GetCursorScreenPos();
    // The quick commands first: the tab headers take the room they leave.
    RightToLeft row(origin.x + width - kEdgeSpace, origin.y);
    quick_commands(context, row, layout);
    tab_headers(context, {origin.x + kEdgeSpace, origin.y}, row.left(), layout);
    // The row as one item, so that what follows starts below it.
    ImGui::SetCursorScreenPos(origin);
    ImGui::Dummy({width, kTopBarHeight});
    ImGui::PopID();
    return layout;
}

}  // namespace voru
