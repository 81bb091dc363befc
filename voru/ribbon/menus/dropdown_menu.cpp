#include "voru/ribbon/menus/dropdown_menu.hpp"

#include "voru/commands/border_labels.hpp"
#include "voru/ribbon/executor/editing_gate.hpp"
#include "voru/ribbon/menu_row.hpp"
#include "voru/ribbon/menus/document_menus.hpp"
#include "voru/ribbon/menus/home_menus.hpp"
#include "voru/ribbon/menus/menu_routes.hpp"
#include "voru/ribbon/menus/page_layout_menus.hpp"
#include "voru/ribbon/menus/shading_swatches.hpp"
#include "voru/ribbon/menus/table_menus.hpp"
#include "voru/tools/tables/table_commands.hpp"

#include <algorithm>
#include <array>
#include <cfloat>
#include <imgui.h>
#include <string>

namespace voru {

namespace {

// Menus that only change how the document is shown, or open a pane: they run
// whatever the document allows.
constexpr auto kLookingMenus = std::to_array<std::string_view>({
    "view.zoom", "review.markup", "outline.showLevel", "edit.find", "Column width", "Page colour", "Line focus",
    "mailings.start", "mailings.recipients", "file.protect", "review.compare", "Select"});

std::string_view menu_key(const RibbonControl& control) {
    return control.command.empty() ? control.label : control.command;
}

// The identifier an item's edit is gated by: its own command, else its control's.
CommandId gated_command(const RibbonControl& control, const MenuItem& item) {
    return item.command.empty() ? control.command : item.command;
}

bool refused(Editor& editor, const RibbonControl& control, const MenuItem& item) {
    const std::string_view key = menu_key(control);
    if (std::ranges::find(kLookingMenus, key) != kLookingMenus.end()) return false;
    const std::optional<std::string_view> refusal = button_refusal(editor, gated_command(control, item));
    if (refusal) editor.status_message = std::string(*refusal);
    return refusal.has_value();
}

}  // namespace

bool click_opens_menu(const ControlClick& click) {
    // The colour pickers that name a command open their swatches.
    if (click.control->kind == ControlKind::ColourPicker) return click.arrow && !click.control->command.empty();
    if (click.control->items.empty()) return false;
    return click.control->kind == ControlKind::MenuButton ||
           (click.arrow && click.control->kind == ControlKind::SplitButton);
}

bool menu_item_checked(const Editor& editor, const MenuFacts& facts, const RibbonControl& control,
                       const MenuItem& item) {
    if (is_page_layout_menu(control)) return page_layout_item_checked(control, item.label, facts.sect_pr);
    const std::string_view key = menu_key(control);
    if (const std::optional<bool> checked = home_menu_item_checked(editor, facts, key, item)) return *checked;
    if (const std::optional<bool> checked = document_menu_item_checked(editor, key, item)) return *checked;
    return table_menu_item_checked(editor, facts, key, item).value_or(false);
}

bool run_menu_item(const ButtonTarget& target, const RibbonControl& control, const MenuItem& item) {
    if (refused(target.editor, control, item)) return false;
    const std::string_view key = menu_key(control);
    if (is_page_layout_menu(control) || key == "layout.lineNumbers" || key == "layout.hyphenation")
        return run_page_layout_item(target.editor, control, item.label);
    if (run_home_menu_item(target, key, item) || run_document_menu_item(target, key, item) ||
        run_table_menu_item(target, key, item))
        return true;
    return item.command.starts_with("table.") && execute_table_command(target.editor, item.command, item.label);
}

bool ribbon_dropdown_menu(const ButtonTarget& target, const RibbonControl& control) {
    const MenuFacts facts = read_menu_facts(target.editor, control);
    bool carried_out = false;
    for (const MenuItem& item : control.items) {
        const bool enabled = menu_item_enabled(control, item, facts);
        const bool checked = menu_item_checked(target.editor, facts, control, item);
        const std::optional<std::string_view> border =
            border_label_sides(item.label) ? std::optional(item.label) : std::nullopt;
        for (const std::string& row : menu_item_rows(item, facts)) {
            const bool clicked = menu_row(row, checked, enabled, border);
            if (!enabled && ImGui::IsItemHovered(ImGuiHoveredFlags_AllowWhenDisabled))
                ImGui::SetTooltip("%s", kNotInVoruYet);
            if (clicked && run_menu_item(target, control, item)) {
                ImGui::CloseCurrentPopup();
                carried_out = true;
            }
        }
    }
    return carried_out;
}

bool ribbon_menu_popup(const ButtonTarget& target, const RibbonControl& control, bool open) {
    ImGui::PushID(&control);
    if (open) ImGui::OpenPopup("##menu");
    ImGui::SetNextWindowPos({ImGui::GetItemRectMin().x, ImGui::GetItemRectMax().y});
    ImGui::SetNextWindowSizeConstraints({200, 0}, {FLT_MAX, FLT_MAX});
    bool carried_out = false;
    if (ImGui::BeginPopup("##menu")) {
        shading_swatches({.done = carried_out, .control = control, .target = target});
        ImGui::EndPopup();
    }
    ImGui::PopID();
    return carried_out;
}

}  // namespace voru
