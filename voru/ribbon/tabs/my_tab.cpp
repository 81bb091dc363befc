// The My tab tab.
#include "voru/ribbon/tabs/ribbon_tab_records.hpp"

namespace voru {

namespace {

using enum ControlKind;
using enum ControlLook;

// Label, tooltip, command, kind, look, width, icon, shortcut text, row, menu items, swatches.
constexpr RibbonControl kMyCommandsControls[] = {
    {"the command's own hint", "the command's own hint", "tools.customizeRibbon", Button, IconLabel, 0, "", "", 1},
};

// Name, launcher tooltip, launcher command, controls.
constexpr RibbonGroup kGroups[] = {
    {"My commands", "", "", kMyCommandsControls},
};

}  // namespace

constinit const RibbonTab kMyTabTab{"My tab", kGroups, TabContext::Custom, true};

}  // namespace voru
