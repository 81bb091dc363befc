// The Outlining tab.
#include "voru/ribbon/tabs/ribbon_tab_records.hpp"

namespace voru {

namespace {

using enum ControlKind;
using enum ControlLook;

// Menu of the Outline level button in row 1. The items have empty commands; outline.level sits on
// the button that opens them, so a choice is known only by its label or its place in the array.
// Index 0 is Level 1, so the index is one less than the level, and the last entry is no numbered
// level at all.
constexpr MenuItem kOutlineLevelItems[] = {
    {"Level 1", ""},
    {"Level 2", ""},
    {"Level 3", ""},
    {"Level 4", ""},
    {"Level 5", ""},
    {"Level 6", ""},
    {"Level 7", ""},
    {"Level 8", ""},
    {"Level 9", ""},
    {"Body text", ""},
};

// Matches kOutlineLevelItems for the nine levels but ends in All levels instead of Body text,
// which is why the two buttons cannot share one array. This one goes with outline.showLevel in row
// 2.
constexpr MenuItem kShowLevelItems[] = {
    {"Level 1", ""},
    {"Level 2", ""},
    {"Level 3", ""},
    {"Level 4", ""},
    {"Level 5", ""},
    {"Level 6", ""},
    {"Level 7", ""},
    {"Level 8", ""},
    {"Level 9", ""},
    {"All levels", ""},
};

// Label, tooltip, command, kind, look, width, icon, shortcut text, row, menu items, swatches.
constexpr RibbonControl kOutlineToolsControls[] = {
    {"Promote to Heading 1", "Promote to Heading 1", "outline.promoteToHeading1", Button, IconOnly, 0, "CaretDoubleLeft", "", 1},
    {"Promote (Alt+Shift+Left)", "Promote", "outline.promote", Button, IconOnly, 0, "ArrowLeft", "Alt+Shift+Left", 1},
    {"Outline level", "Outline level", "outline.level", MenuButton, TextOnly, 0, "", "", 1, kOutlineLevelItems},
    {"Demote (Alt+Shift+Right)", "Demote", "outline.demote", Button, IconOnly, 0, "ArrowRight", "Alt+Shift+Right", 1},
    {"Demote to body text", "Demote to body text", "outline.demoteToBody", Button, IconOnly, 0, "CaretDoubleRight", "", 1},
    {"Move up (Alt+Shift+Up)", "Move up", "outline.moveUp", Button, IconOnly, 0, "ArrowUp", "Alt+Shift+Up", 2},
    {"Move down (Alt+Shift+Down)", "Move down", "outline.moveDown", Button, IconOnly, 0, "ArrowDown", "Alt+Shift+Down", 2},
    {"Expand (Alt+Shift+Plus)", "Expand", "outline.expand", Button, IconOnly, 0, "Plus", "Alt+Shift+Plus", 2},
    {"Collapse (Alt+Shift+Minus)", "Collapse", "outline.collapse", Button, IconOnly, 0, "Minus", "Alt+Shift+Minus", 2},
    {"Show level", "Show level", "outline.showLevel", MenuButton, TextOnly, 0, "", "", 2, kShowLevelItems},
    {"Show text formatting", "Show text formatting", "outline.showFormatting", Toggle, IconOnly, 0, "TextAa", "", 2},
    {"Show first line only", "Show first line only", "outline.firstLineOnly", Toggle, IconOnly, 0, "TextOutdent", "", 2},
};

// Other tab files define a kCloseControls and a kGroups too. The unnamed namespace keeps each set
// private to its own file, so the names do not clash at link time.
constexpr RibbonControl kCloseControls[] = {
    {"Close outline view", "Close outline view", "outline.close", Button, IconLabel, 0, "X", "", 1},
};

// Name, launcher tooltip, launcher command, controls.
constexpr RibbonGroup kGroups[] = {
    {"Outline tools", "", "", kOutlineToolsControls},
    {"Close", "", "", kCloseControls},
};

}  // namespace

// The extern declaration in the included header gives this constant external linkage; a
// namespace-scope const is otherwise private to its file. With constinit the build fails if the
// record stops being a compile-time constant, so code in other files can read it during start-up
// whatever the initialisation order.
constinit const RibbonTab kOutliningTab{"Outlining", kGroups, TabContext::OutlineView, true};

}  // namespace voru
