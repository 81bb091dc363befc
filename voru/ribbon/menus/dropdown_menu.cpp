/*
 * Draws a ribbon control's drop-down and carries out what the user picks in it. ribbon_menu_popup
 * owns the popup window and hands its body to shading_swatches, which comes back to
 * ribbon_dropdown_menu for a control that is not a colour picker. There the menu facts are read
 * once, and the items' enabled states, ticks and rows are worked out from that one reading.
 * Running an item goes through its bound command, so an item without a binding does nothing.
 */
#include "voru/ribbon/menus/dropdown_menu.hpp"

#include "ui/widgets/menu_placement.hpp"
#include "voru/commands/borders/border_options.hpp"
#include "voru/commands/command_bindings.hpp"
#include "voru/ribbon/controls/menu_row.hpp"
#include "voru/ribbon/menus/arrange_menu_checks.hpp"
#include "voru/ribbon/menus/home_menus.hpp"
#include "voru/ribbon/menus/page_layout_menus.hpp"
#include "voru/ribbon/menus/shading_swatches.hpp"
#include "voru/ribbon/controls/zoom_percent.hpp"

#include <cfloat>
#include <cstdio>
#include <cstring>
#include <imgui.h>
#include <string>

namespace voru {

namespace {

// The key has to be built the same way as in menu_item_enabled, or an item could be drawn enabled
// and then find no command to run.
std::optional<BoundCommand> item_binding(const RibbonControl& control, const MenuItem& item) {
    return menu_item_binding(control_key(control.command, control.label), item.label, item.command);
}

}  // namespace

bool click_opens_menu(const ControlClick& click) {
    // The colour pickers that name a command open their swatches: from the arrow, and
    // from the main part too when the command runs only with a colour chosen.
    if (click.control->kind == ControlKind::ColourPicker) {
        // A command without a record opens nothing, not even from the arrow.
        const CommandRecord* record = find_command(click.control->command);
        return record && (click.arrow || record->chooses);
    }
    if (click.control->items.empty()) return false;
    return click.control->kind == ControlKind::MenuButton ||
           (click.arrow && click.control->kind == ControlKind::SplitButton);
}

bool menu_item_checked(const Editor& editor, const MenuFacts& facts, const RibbonControl& control,
                       const MenuItem& item) {
    if (is_page_layout_menu(control)) return page_layout_item_checked(control, item.label, facts.sect_pr);
    const std::string_view key = control_key(control.command, control.label);
    // An empty optional means the menu is not theirs and the search goes on; a definite false ends
    // it.
    if (const std::optional<bool> checked = home_menu_item_checked(editor, facts, key, item)) return *checked;
    if (const std::optional<bool> checked = arrange_menu_item_checked(facts, key, item)) return *checked;
    // The other menus' commands show their state from the editor and the view settings alone.
    const std::optional<BoundCommand> bound = item_binding(control, item);
    const CommandRecord* record = bound ? find_command(bound->id) : nullptr;
    if (!record || !record->checked) return false;
    // Only the view is filled in and the other facts keep their defaults, so a tick that depends
    // on anything else needs a rule above this point.
    EditorFacts shown;
    shown.view = facts.view;
    return record->checked(editor, shown, bound->argument);
}

bool run_menu_item(const ButtonTarget& target, const RibbonControl& control, const MenuItem& item) {
    const std::optional<BoundCommand> bound = item_binding(control, item);
    return bound && run_unless_refused(target, bound->id, bound->argument);
}

std::optional<std::string> unlisted_menu_value(const Editor& editor, const MenuFacts& facts,
                                               const RibbonControl& control) {
    const std::string_view key = control_key(control.command, control.label);
    if (key != "para.lineSpacing" && key != "view.zoom") return std::nullopt;
    // Judged by the same function that ticks the rows, so the extra row appears only when no item
    // is ticked.
    for (const MenuItem& item : control.items)
        if (menu_item_checked(editor, facts, control, item)) return std::nullopt;
    if (key == "view.zoom") return zoom_percent_text(facts.view.zoom);
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", static_cast<double>(facts.line_spacing));
    // "1.08", "1.2": no trailing zero.
    const std::size_t length = std::strlen(text);
    // With two decimals 1.2 is first written "1.20" and loses its zero, while 1 goes from "1.00"
    // to "1.0": one zero at most is cut, so a decimal stays.
    if (length > 3 && text[length - 1] == '0') text[length - 1] = 0;
    return std::string(text);
}

bool ribbon_dropdown_menu(const ButtonTarget& target, const RibbonControl& control) {
    const MenuFacts facts = read_menu_facts(target.editor, target.view, control);
    // A value none of the items names still shows as the one ticked, above them.
    if (const std::optional<std::string> current = unlisted_menu_value(target.editor, facts, control))
        menu_row(*current, true, false);
    bool carried_out = false;
    for (const MenuItem& item : control.items) {
        const bool enabled = menu_item_enabled(control, item, facts);
        const bool checked = menu_item_checked(target.editor, facts, control, item);
        const std::optional<BoundCommand> bound = item_binding(control, item);
        const std::optional<BorderOption> border = bound ? border_option_of(*bound) : std::nullopt;
        // An item can give several rows or none at all; its rows share one tick and one enabled
        // state.
        for (const std::string& row : menu_item_rows(item, facts)) {
            const bool clicked = menu_row(row, checked, enabled, border);
            // ImGui does not report a disabled row as hovered unless this flag asks for it, and
            // without the hover the explanation would not show.
            if (!enabled && ImGui::IsItemHovered(ImGuiHoveredFlags_AllowWhenDisabled))
                ImGui::SetTooltip("%s", kNotInVoruYet);
            // The loop goes on after a pick, so the remaining rows of this frame are still drawn
            // from facts read before the command ran.
            if (clicked && run_menu_item(target, control, item)) {
                ImGui::CloseCurrentPopup();
                carried_out = true;
            }
        }
    }
    return carried_out;
}

bool ribbon_menu_popup(const ButtonTarget& target, const RibbonControl& control, bool open) {
    // The control's address keeps the "##menu" popups of different controls apart. OpenPopup,
    // GetID and BeginPopup must all run inside this scope to mean the same popup.
    ImGui::PushID(&control);
    if (open) ImGui::OpenPopup("##menu");
    // Applies to the next window begun, so it has to come before BeginPopup.
    ImGui::SetNextWindowSizeConstraints({200, 0}, {FLT_MAX, FLT_MAX});
    ui::place_menu_under_item(ImGui::GetID("##menu"));
    bool carried_out = false;
    if (ImGui::BeginPopup("##menu")) {
        shading_swatches({.done = carried_out, .control = control, .target = target});
        ImGui::EndPopup();
    }
    ImGui::PopID();
    return carried_out;
}

}  // namespace voru
