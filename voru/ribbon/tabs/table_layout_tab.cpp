// The Table layout tab.
#include "voru/ribbon/tabs/ribbon_tab_records.hpp"

namespace voru {

namespace {

using enum ControlKind;
using enum ControlLook;

// The Select button has no command, so each item has to name its own.
constexpr MenuItem kSelectItems[] = {
    {"Select cell", "table.selectCell"},
    {"Select column", "table.selectColumn"},
    {"Select row", "table.selectRow"},
    {"Select table", "table.selectTable"},
};

// As with Select, the commands are on the items. The ids do not follow the labels in number:
// Delete rows is table.deleteRow and Delete columns is table.deleteColumn, but Delete cells is
// table.deleteCells.
constexpr MenuItem kDeleteItems[] = {
    {"Delete cells", "table.deleteCells"},
    {"Delete rows", "table.deleteRow"},
    {"Delete columns", "table.deleteColumn"},
    {"Delete table", "table.deleteTable"},
};

// Here the command is on the button, table.autofit, and the three items are told apart by label or
// position.
constexpr MenuItem kAutoFitItems[] = {
    {"AutoFit contents", ""},
    {"AutoFit window", ""},
    {"Fixed column width", ""},
};

// The heights exist only as label text, with no separate number in the item. The first and last
// entries are not measures, so code that reads a height from a label has to treat Automatic and
// More row settings apart from the five in centimetres.
constexpr MenuItem kRowHeightItems[] = {
    {"Automatic", ""},
    {"0.5 cm", ""},
    {"0.75 cm", ""},
    {"1 cm", ""},
    {"1.5 cm", ""},
    {"2 cm", ""},
    {"More row settings", ""},
};

// Laid out as kRowHeightItems is, but without an Automatic entry, so index 0 is already a measure,
// 2 cm. An index therefore does not mean the same in both menus.
constexpr MenuItem kColumnWidthItems[] = {
    {"2 cm", ""},
    {"3 cm", ""},
    {"4 cm", ""},
    {"5 cm", ""},
    {"6 cm", ""},
    {"8 cm", ""},
    {"More column settings", ""},
};

// Label, tooltip, command, kind, look, width, icon, shortcut text, row, menu items, swatches.
constexpr RibbonControl kTableControls[] = {
    {"Select", "Select", "", MenuButton, IconLabel, 0, "SelectionAll", "", 1, kSelectItems},
    {"Gridlines", "View gridlines", "table.viewGridlines", Toggle, IconLabel, 0, "GridFour", "", 1},
    {"Properties", "Table properties", "table.properties", Toggle, IconLabel, 0, "SlidersHorizontal", "", 2},
    {"Alt text", "Alt text", "table.altText", Toggle, IconLabel, 0, "ImageSquare", "", 2},
};

// The short labels leave out row and column, which the tooltips supply: Insert above is Insert row
// above. Delete is the only control here without a command, since its menu items carry theirs.
constexpr RibbonControl kRowsAndColumnsControls[] = {
    {"Delete", "Delete", "", MenuButton, IconLabel, 0, "Trash", "", 1, kDeleteItems},
    {"Insert above", "Insert row above", "table.insertRowAbove", Button, IconLabel, 0, "RowsPlusTop", "", 1},
    {"Insert below", "Insert row below", "table.insertRowBelow", Button, IconLabel, 0, "RowsPlusBottom", "", 1},
    {"Insert left", "Insert column left", "table.insertColumnLeft", Button, IconLabel, 0, "ColumnsPlusLeft", "", 2},
    {"Insert right", "Insert column right", "table.insertColumnRight", Button, IconLabel, 0, "ColumnsPlusRight", "", 2},
};

// Split cells and Split table have different commands, table.split and table.splitTable, so the
// shorter id is the one for cells.
constexpr RibbonControl kMergeControls[] = {
    {"Merge cells", "Merge cells", "table.merge", Button, IconLabel, 0, "ArrowsMerge", "", 1},
    {"Split cells", "Split cells", "table.split", Button, IconLabel, 0, "ArrowsSplit", "", 2},
    {"Split table", "Split table", "table.splitTable", Button, IconLabel, 0, "SquareSplitVertical", "", 2},
};

// Row height and Column width stand in different rows, each with its own menu and command. The
// group's launcher in kGroups reuses table.properties, the command of the Properties toggle in the
// first group, so both lead to the same command.
constexpr RibbonControl kCellSizeControls[] = {
    {"AutoFit", "AutoFit", "table.autofit", MenuButton, IconLabel, 0, "ArrowsInLineHorizontal", "", 1, kAutoFitItems},
    {"Row height", "Row height", "table.rowHeight", MenuButton, IconLabel, 0, "ArrowsOutLineVertical", "", 1, kRowHeightItems},
    {"Distribute rows", "Distribute rows", "table.distributeRows", Button, IconOnly, 0, "ArrowsVertical", "", 2},
    {"Distribute columns", "Distribute columns", "table.distributeColumns", Button, IconOnly, 0, "ArrowsHorizontal", "", 2},
    {"Column width", "Column width", "table.columnWidth", MenuButton, IconLabel, 0, "ArrowsOutLineHorizontal", "", 2, kColumnWidthItems},
};

// The three alignment buttons share table.cellAlign and differ in label and icon, so the command
// alone does not say which edge is meant. Although their kind is Button, they can show as checked:
// the control state test expects Align to top of cell to be checked in a cell that has no vAlign.
constexpr RibbonControl kAlignmentControls[] = {
    {"Align to top of cell", "Align to top of cell", "table.cellAlign", Button, IconOnly, 0, "AlignTop", "", 1},
    {"Align to middle of cell", "Align to middle of cell", "table.cellAlign", Button, IconOnly, 0, "AlignCenterVertical", "", 1},
    {"Align to bottom of cell", "Align to bottom of cell", "table.cellAlign", Button, IconOnly, 0, "AlignBottom", "", 1},
    {"Text direction", "Text direction", "table.textDirection", Toggle, IconLabel, 0, "TextAa", "", 2},
    {"Cell margins", "Cell margins", "table.cellMargins", Button, IconLabel, 0, "FrameCorners", "", 2},
    {"Tab character", "Type a tab in this cell", "", Button, IconLabel, 0, "ArrowLineRight", "Alt+Tab (Option+Tab), Ctrl+Tab where the browser passes it", 2},
};

// Repeat header rows has a label and a tooltip that differ, and lookups go by the label. The
// control state test expects it checked for a caret in a row marked as a header and unchecked in
// the next row.
constexpr RibbonControl kDataControls[] = {
    {"Sort", "Sort", "table.sort", Toggle, IconLabel, 0, "SortAscending", "", 1},
    {"Formula", "Formula", "table.formula", Toggle, IconLabel, 0, "Function", "", 1},
    {"Repeat header rows", "Repeat as header row", "table.repeatHeader", Toggle, IconLabel, 0, "Rows", "", 2},
    {"Convert to text", "Convert to text", "table.toText", Toggle, IconLabel, 0, "Article", "", 2},
};

// Name, launcher tooltip, launcher command, controls.
constexpr RibbonGroup kGroups[] = {
    {"Table", "", "", kTableControls},
    {"Rows and columns", "", "", kRowsAndColumnsControls},
    {"Merge", "", "", kMergeControls},
    {"Cell size", "Table properties", "table.properties", kCellSizeControls},
    {"Alignment", "", "", kAlignmentControls},
    {"Data", "", "", kDataControls},
};

}  // namespace

// Both table tabs use TabContext::InTable. The test expects their controls to stay enabled with
// the caret outside a table, so the context does not itself disable them.
constinit const RibbonTab kTableLayoutTab{"Table layout", kGroups, TabContext::InTable, true};

}  // namespace voru
