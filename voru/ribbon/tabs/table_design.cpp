// The Table design tab.
#include "voru/ribbon/tabs/ribbon_tab_records.hpp"
#include "voru/ribbon/model/colour_swatches.hpp"

namespace voru {

namespace {

using enum ControlKind;
using enum ControlLook;

// The items leave their command empty and share table.borders on the split button. The first four
// are whole sets of edges and the last six are single edges, so several labels differ by one word
// and have to be kept exact.
constexpr MenuItem kBordersItems[] = {
    {"All borders", ""},
    {"Outside borders", ""},
    {"Inside borders", ""},
    {"No border", ""},
    {"Top border", ""},
    {"Bottom border", ""},
    {"Left border", ""},
    {"Right border", ""},
    {"Inside horizontal border", ""},
    {"Inside vertical border", ""},
};

// The labels contain fraction signs outside ASCII, so the file's encoding has to survive editing.
constexpr MenuItem kPenWeightItems[] = {
    {"¼ pt", ""},
    {"½ pt", ""},
    {"¾ pt", ""},
    {"1 pt", ""},
    {"1½ pt", ""},
    {"2¼ pt", ""},
    {"3 pt", ""},
};

// Label, tooltip, command, kind, look, width, icon, shortcut text, row, menu items, swatches.
constexpr RibbonControl kTableStyleOptionsControls[] = {
    {"Header row", "Header row", "table.look", Toggle, TextOnly, 0, "", "", 1},
    {"First column", "First column", "table.look", Toggle, TextOnly, 0, "", "", 1},
    {"Banded rows", "Banded rows", "table.look", Toggle, TextOnly, 0, "", "", 1},
    {"Total row", "Total row", "table.look", Toggle, TextOnly, 0, "", "", 2},
    {"Last column", "Last column", "table.look", Toggle, TextOnly, 0, "", "", 2},
    {"Banded columns", "Banded columns", "table.look", Toggle, TextOnly, 0, "", "", 2},
};

// The empty braces fill the menu items field so that the swatches land in the last one; without
// them the swatch array would stand where menu items belong. Table style alone has a width, 152,
// which goes with its FixedWidth look.
constexpr RibbonControl kTableStylesControls[] = {
    {"Table style", "Table style", "table.style", Gallery, FixedWidth, 152, "", "", 1},
    {"Shading", "Shading", "table.shading", ColourPicker, IconOnly, 0, "PaintBucket", "", 2, {}, kTableShadingSwatches},
};

// Three controls of three kinds, and only Borders names a command. Pen colour skips the menu items
// field with empty braces, as Shading does.
constexpr RibbonControl kBordersControls[] = {
    {"Borders", "Borders", "table.borders", SplitButton, IconLabel, 0, "SquaresFour", "", 1, kBordersItems},
    {"Pen weight", "Pen weight", "", MenuButton, IconLabel, 0, "LineSegment", "", 2, kPenWeightItems},
    {"Pen colour", "Pen colour", "", ColourPicker, IconOnly, 0, "PenNib", "", 2, {}, kPenColourSwatches},
};

// Name, launcher tooltip, launcher command, controls.
constexpr RibbonGroup kGroups[] = {
    {"Table style options", "", "", kTableStyleOptionsControls},
    {"Table styles", "", "", kTableStylesControls},
    {"Borders", "", "", kBordersControls},
};

}  // namespace

// Shares TabContext::InTable with the Table layout tab. The six toggles of its first group all
// carry table.look, so their labels are what sets Header row apart from Total row.
constinit const RibbonTab kTableDesignTab{"Table design", kGroups, TabContext::InTable, true};

}  // namespace voru
