#pragma once
// The Layout tab's page setup menus (size, margins, orientation, columns, breaks, line
// numbers and hyphenation): what each item does to the caret's section or the
// document, and which item shows as the section's current choice.

#include "voru/editor/core/editor.hpp"
#include "voru/layout/paint/page_decorations.hpp"
#include "voru/ribbon/ribbon_records.hpp"

#include <optional>
#include <string_view>

namespace voru {

// Whether the control is one of the menus that edit the caret's section by its label:
// "Size", "Margins", "Columns", "Breaks" or "Orientation".
bool is_page_layout_menu(const RibbonControl& control);

// A line-numbering item: numbering to set, or none to take it away.
struct LineNumberingChoice {
    std::optional<LineNumbering> numbering;
};

// "None" takes line numbering away; "Continuous", "Restart each page" and "Restart each
// section" count every line from 1 with that restart; any other label gives nothing.
std::optional<LineNumberingChoice> line_numbering_from_label(std::string_view label);

// Whether the page-layout item shows as chosen for a section of these properties.
bool page_layout_item_checked(const RibbonControl& control, std::string_view label, std::string_view sect_pr);

// Carries out an item of the page setup menus (the line numbers and hyphenation menus
// included); false when the control or label is none of theirs.
bool run_page_layout_item(Editor& editor, const RibbonControl& control, std::string_view label);

}  // namespace voru
