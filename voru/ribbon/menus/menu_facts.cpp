#include "voru/ribbon/menus/menu_facts.hpp"

#include "docx/body/building_blocks.hpp"
#include "voru/commands/border_labels.hpp"
#include "voru/commands/command_ids.hpp"
#include "voru/editor/objects/picture_commands.hpp"
#include "voru/editor/pages/section_commands.hpp"
#include "voru/editor/pages/section_layout_commands.hpp"
#include "voru/ribbon/filled_label.hpp"
#include "voru/ribbon/menus/page_layout_menus.hpp"

#include <algorithm>
#include <array>

namespace voru {

namespace {

// Menus whose every item is carried out.
constexpr auto kAllEnabled = std::to_array<std::string_view>({
    "Column width", "Page colour", "Line focus",  // the Reading Room's, by label
    "view.zoom", "para.sort", "table.quick", "arrange.wrap", "arrange.position", "para.lineSpacing",
    "design.watermark", "table.autofit", "outline.level", "outline.showLevel", "review.accept", "review.reject",
    "review.markup", "mailings.start", "mailings.recipients", "insert.dropCap", "references.toc",
    "references.addText", "references.nextFootnote", "references.bibliography", "references.updateFields",
    "references.citationStyle", "references.tableOfFigures", "table.rowHeight", "table.columnWidth",
    "format.changeCase", "layout.lineNumbers", "layout.hyphenation",
});

constexpr auto kMultilevelPresets =
    std::to_array<std::string_view>({"1. a. i.", "1. 1.1. 1.1.1.", "1) a) i)", "Article I. Section 1.01 (a)"});

bool one_of(std::span<const std::string_view> names, std::string_view name) {
    return std::ranges::find(names, name) != names.end();
}

// The control's own name in the rules: its command, or its label when it has none.
std::string_view menu_key(const RibbonControl& control) {
    return control.command.empty() ? control.label : control.command;
}

bool breaks_item_enabled(std::string_view label, const MenuFacts& facts) {
    if (label.starts_with("Section")) return facts.caret_outside_table;
    if (label == "Remove the section break after this section") return facts.section_has_next;
    return true;
}

bool numbering_item_enabled(const MenuItem& item, const MenuFacts& facts) {
    if (item.command == "para.defineNumber") return true;
    const bool list_item = item.command == "para.restartNumbering" || item.command == "para.setNumberingValue" ||
                           item.label == "Continue numbering";
    return list_item && facts.list_kind != ListKind::None;
}

}  // namespace

MenuFacts read_menu_facts(const Editor& editor, const RibbonControl& control) {
    MenuFacts facts;
    const std::string_view key = menu_key(control);
    if (key == "para.lineSpacing")
        if (const std::optional<docx::ParagraphProps> props = editor.resolved_paragraph_properties())
            facts.line_spacing = props->line;
    if (is_page_layout_menu(control)) {
        facts.sect_pr = section_properties_at_caret(editor);
        facts.caret_outside_table = editor.selection && !editor.selection->focus.cell;
        facts.section_has_next = caret_section_has_next(editor);
    }
    if (key == "para.numbering") facts.list_kind = list_kind_at_selection(editor);
    if (key == "arrange.position" || key == "arrange.wrap")
        if (auto picture = selected_picture(editor)) facts.drawing = std::move(picture->second);
    if (key == "insert.quickParts")
        for (docx::BuildingBlock& block : docx::building_blocks(editor.document.package))
            (block.auto_text ? facts.auto_texts : facts.quick_parts).push_back(std::move(block.name));
    return facts;
}

std::vector<std::string> menu_item_rows(const MenuItem& item, const MenuFacts& facts) {
    if (!has_placeholder(item.label)) return {std::string(item.label)};
    std::vector<std::string> rows;
    if (item.command == "insert.quickParts")
        for (const std::string& name : facts.quick_parts) rows.push_back(name.empty() ? "Untitled part" : name);
    else if (item.command == "insert.autoText")
        for (const std::string& name : facts.auto_texts) rows.push_back(filled_label(item.label, name));
    else
        rows.push_back(filled_label(item.label, std::nullopt));
    return rows;
}

bool menu_item_enabled(const RibbonControl& control, const MenuItem& item, const MenuFacts& facts) {
    const std::string_view key = menu_key(control);
    if (is_page_layout_menu(control)) return control.label != "Breaks" || breaks_item_enabled(item.label, facts);
    if (one_of(kAllEnabled, key)) return true;
    if (key == "edit.find" || key == "format.underline") return item.command.empty() || find_implemented(item.command);
    if (key == "insert.quickParts") return item.command != "insert.field";
    if (key == "para.borders") return item.command.empty();
    if (key == "table.borders") return border_label_sides(item.label).has_value();
    if (key == "review.compare") return item.label == "Compare two versions";
    if (key == "para.numbering") return numbering_item_enabled(item, facts);
    if (key == "para.multilevel") return one_of(kMultilevelPresets, item.label);
    return find_implemented(item.command);
}

}  // namespace voru
