// The Reading Room tab.
#include "voru/ribbon/tabs/ribbon_tab_records.hpp"

namespace voru {

namespace {

using enum ControlKind;
using enum ControlLook;

// Neither these items nor the Column width button names a command, so a choice is known only by
// its label or position. The Table layout tab has an unrelated array of the same name.
constexpr MenuItem kColumnWidthItems[] = {
    {"Very wide", ""},
    {"Wide", ""},
    {"Moderate", ""},
    {"Narrow", ""},
};

// The entries need to stay ahead of kReadingRoomControls, whose initialiser refers to this array
// by name.
constexpr MenuItem kPageColourItems[] = {
    {"None", ""},
    {"Sepia", ""},
    {"Inverse", ""},
};

// None comes first, so index 0 means no line focus and the other entries grow from one line to
// five.
constexpr MenuItem kLineFocusItems[] = {
    {"None", ""},
    {"One line", ""},
    {"Three lines", ""},
    {"Five lines", ""},
};

// Label, tooltip, command, kind, look, width, icon, shortcut text, row, menu items, swatches.
constexpr RibbonControl kReadingRoomControls[] = {
    {"Column width", "Column width", "", MenuButton, IconLabel, 0, "TextColumns", "", 1, kColumnWidthItems},
    {"Page colour", "Page colour", "", MenuButton, IconLabel, 0, "PaintBucket", "", 1, kPageColourItems},
    {"Line focus", "Line focus", "", MenuButton, IconLabel, 0, "Rows", "", 1, kLineFocusItems},
    {"Text spacing", "Text spacing: wider gaps between letters, words and lines", "", Toggle, IconLabel, 0, "TextAa", "", 2},
    {"Read aloud", "Read aloud from the cursor / Stop reading aloud / This browser cannot read aloud.", "review.readAloud", Toggle, IconLabel, 0, "SpeakerHigh", "Ctrl+Alt+Space", 2},
};

// The Esc here is only the shortcut text of the record; the command field is empty, whereas the
// Outlining tab's close button names outline.close.
constexpr RibbonControl kCloseControls[] = {
    {"Close Reading Room", "Close Reading Room", "", Button, IconLabel, 0, "X", "Esc", 1},
};

// Name, launcher tooltip, launcher command, controls.
constexpr RibbonGroup kGroups[] = {
    {"Reading Room", "", "", kReadingRoomControls},
    {"Close", "", "", kCloseControls},
};

}  // namespace

// Tied to TabContext::ReadingRoom, not to Always as the View tab that holds the Reading Room
// toggle is.
constinit const RibbonTab kReadingRoomTab{"Reading Room", kGroups, TabContext::ReadingRoom, true};

}  // namespace voru
