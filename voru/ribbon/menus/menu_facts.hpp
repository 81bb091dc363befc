#pragma once
// What a drop-down menu reads from the editor once per frame, and which of its items
// the program carries out now.

#include "docx/drawings/drawing_props.hpp"
#include "voru/editor/core/editor.hpp"
#include "voru/editor/format/list_kind.hpp"
#include "voru/ribbon/ribbon_records.hpp"

#include <optional>
#include <string>

namespace voru {

struct MenuFacts {
    float line_spacing = 1.0F;  // the first selected paragraph's line-spacing factor
    std::string sect_pr;  // the caret section's properties, for the page-layout menus
    bool caret_outside_table = false;  // a caret that is not in a table cell
    bool section_has_next = false;  // the caret's section is not the last one
    ListKind list_kind = ListKind::None;
    std::optional<docx::DrawingProps> drawing;  // the selected drawing, for the arrange menus
};

// Reads what the items of `control` need, and only that.
MenuFacts read_menu_facts(const Editor& editor, const RibbonControl& control);

// The enabled rule of the control's menu for one item.
bool menu_item_enabled(const RibbonControl& control, const MenuItem& item, const MenuFacts& facts);

}  // namespace voru
