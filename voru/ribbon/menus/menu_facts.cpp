/*
 * Gathers what a control's menu needs to know about the document and turns it into rows and
 * enabled states. read_menu_facts fills only the fields that the control's key calls for, so the
 * facts passed to menu_item_rows and menu_item_enabled must have been read for that same control.
 * Otherwise the untouched defaults, such as no list and no next section, would disable items or
 * leave out rows.
 */
#include "voru/ribbon/menus/menu_facts.hpp"

#include "docx/body/building_blocks.hpp"
#include "voru/commands/command_bindings.hpp"
#include "voru/commands/arguments/page_layout_labels.hpp"
#include "voru/editor/objects/picture_commands.hpp"
#include "voru/editor/pages/section_commands.hpp"
#include "voru/editor/pages/section_layout_commands.hpp"
#include "voru/ribbon/controls/filled_label.hpp"
#include "voru/ribbon/menus/page_layout_menus.hpp"

namespace voru {

namespace {

// Section breaks are refused while the caret is in a table cell, and also when there is no
// selection, since caret_outside_table is then false. Removing a break needs a section after the
// caret's own.
bool breaks_item_enabled(std::string_view label, const MenuFacts& facts) {
    if (label.starts_with("Section")) return facts.caret_outside_table;
    if (label == kRemoveBreak) return facts.section_has_next;
    return true;
}

// Numbering a list goes on with needs a list at the caret; a new number format does not.
bool numbering_item_enabled(const BoundCommand& bound, const MenuFacts& facts) {
    return bound.id == "para.defineNumber" || facts.list_kind != ListKind::None;
}

}  // namespace

MenuFacts read_menu_facts(const Editor& editor, const ViewSettings& view, const RibbonControl& control) {
    MenuFacts facts;
    facts.view = view;
    const std::string_view key = control_key(control.command, control.label);
    // When the editor resolves no paragraph properties, the factor stays at its default of 1.
    if (key == "para.lineSpacing")
        if (const std::optional<docx::ParagraphProps> props = editor.resolved_paragraph_properties())
            facts.line_spacing = props->line;
    if (is_page_layout_menu(control)) {
        facts.sect_pr = section_properties_at_caret(editor);
        facts.caret_outside_table = editor.selection() && !editor.selection()->focus.cell;
        facts.section_has_next = caret_section_has_next(editor);
    }
    if (key == "para.numbering") facts.list_kind = list_kind_at_selection(editor);
    if (key == "arrange.position" || key == "arrange.wrap")
        if (auto picture = selected_picture(editor)) facts.drawing = std::move(picture->second);
    // Each name is moved into one of the two lists, chosen by the block's auto_text flag, in the
    // order the package gives them.
    if (key == "insert.quickParts")
        for (docx::BuildingBlock& block : docx::building_blocks(editor.document().package))
            (block.auto_text ? facts.auto_texts : facts.quick_parts).push_back(std::move(block.name));
    return facts;
}

std::vector<std::string> menu_item_rows(const MenuItem& item, const MenuFacts& facts) {
    if (!has_placeholder(item.label)) return {std::string(item.label)};
    std::vector<std::string> rows;
    // Both saved-part branches add nothing for an empty list, so such an item vanishes from the
    // menu. A nameless quick part still gets a row, as an empty label would leave nothing to read.
    if (item.command == "insert.quickParts")
        for (const std::string& name : facts.quick_parts) rows.push_back(name.empty() ? "Untitled part" : name);
    else if (item.command == "insert.autoText")
        for (const std::string& name : facts.auto_texts) rows.push_back(filled_label(item.label, name));
    else
        rows.push_back(filled_label(item.label, std::nullopt));
    return rows;
}

bool menu_item_enabled(const RibbonControl& control, const MenuItem& item, const MenuFacts& facts) {
    const std::string_view key = control_key(control.command, control.label);
    const std::optional<BoundCommand> bound = menu_item_binding(key, item.label, item.command);
    // Checked before the menu rules because an unbound item has no command to run, whatever the
    // document's state.
    if (!bound) return false;
    if (key == "layout.break") return breaks_item_enabled(item.label, facts);
    if (key == "para.numbering") return numbering_item_enabled(*bound, facts);
    return true;
}

}  // namespace voru
