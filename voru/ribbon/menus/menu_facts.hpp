#pragma once
// What a drop-down menu reads from the editor once per frame, and which of its items
// the program carries out now.

#include "docx/drawings/drawing_props.hpp"
#include "voru/editor/core/editor.hpp"
#include "voru/editor/format/paragraphs/list_kind.hpp"
#include "voru/ribbon/model/ribbon_records.hpp"
#include "voru/view/view_settings.hpp"

#include <optional>
#include <string>
#include <vector>

namespace voru {

struct MenuFacts {
    float line_spacing = 1.0F;  // the first selected paragraph's line-spacing factor
    std::string sect_pr;  // the caret section's properties, for the page-layout menus
    bool caret_outside_table = false;  // a caret that is not in a table cell
    bool section_has_next = false;  // the caret's section is not the last one
    ListKind list_kind = ListKind::None;
    std::optional<docx::DrawingProps> drawing;  // the selected drawing, for the arrange menus
    // The names of the document's saved building blocks, for the Quick Parts menu.
    std::vector<std::string> quick_parts;
    std::vector<std::string> auto_texts;
    ViewSettings view;  // how the document is shown, for the view menus' ticks
};

// Reads what the items of `control` need, and only that.
MenuFacts read_menu_facts(const Editor& editor, const ViewSettings& view, const RibbonControl& control);

// The rows an item shows: its label; for the Quick Parts menu's saved-part items a row
// per saved part ("AutoText: " and the name for AutoText entries), none when there is
// none; for another label with a placeholder in braces, the label without it.
std::vector<std::string> menu_item_rows(const MenuItem& item, const MenuFacts& facts);

// The enabled rule of the control's menu for one item.
bool menu_item_enabled(const RibbonControl& control, const MenuItem& item, const MenuFacts& facts);

}  // namespace voru
