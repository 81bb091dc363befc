// The Shape format tab.
#include "voru/ribbon/tabs/ribbon_tab_records.hpp"

namespace voru {

namespace {

using enum ControlKind;
using enum ControlLook;

// Label, tooltip, command, kind, look, width, icon, shortcut text, row, menu items, swatches.
constexpr RibbonControl kTextBoxTextControls[] = {
    {"Edit text", "Edit the text box's words", "", Toggle, IconLabel, 0, "Textbox", "", 1},
};

constexpr RibbonControl kAccessibilityControls[] = {
    {"Alt text", "Alt text", "picture.altText", Toggle, IconLabel, 0, "BookOpen", "", 1},
};

constexpr RibbonControl kArrangeControls[] = {
    {"Position on page", "Position on page", "arrange.position", MenuButton, IconLabel, 0, "FrameCorners", "", 1, kPositionOnPageItems},
    {"Wrap text", "Wrap text", "arrange.wrap", MenuButton, IconLabel, 0, "TextAlignLeft", "", 1, kWrapTextItems},
};

constexpr RibbonControl kObjectSizeControls[] = {
    {"Width and height", "Width and height", "picture.size", Button, IconLabel, 0, "ArrowsOutSimple", "", 1},
};

// Name, launcher tooltip, launcher command, controls.
constexpr RibbonGroup kGroups[] = {
    {"Text box text", "", "", kTextBoxTextControls},
    {"Accessibility", "", "", kAccessibilityControls},
    {"Arrange", "", "", kArrangeControls},
    {"Object size", "Size and crop", "", kObjectSizeControls},
};

}  // namespace

constinit const RibbonTab kShapeFormatTab{"Shape format", kGroups, TabContext::TextBoxSelected, true};

}  // namespace voru
