// The Layout tab.
#include "voru/ribbon/tabs/ribbon_tab_records.hpp"

namespace voru {

namespace {

using enum ControlKind;
using enum ControlLook;

// Only preset names are kept here; the margin measurements are not part of these records.
constexpr MenuItem kMarginsItems[] = {
    {"Normal margins", ""},
    {"Narrow margins", ""},
    {"Moderate margins", ""},
    {"Wide margins", ""},
};

// The two choices share the button's "layout.orientation" and are told apart by label.
constexpr MenuItem kOrientationItems[] = {
    {"Portrait", ""},
    {"Landscape", ""},
};

// Paper sizes are names only, with no width or height, so adding a label here does not define a
// new size.
constexpr MenuItem kSizeItems[] = {
    {"A4", ""},
    {"Letter", ""},
    {"Legal", ""},
    {"A3", ""},
    {"A5", ""},
    {"B5", ""},
};

// The first three entries set a column count, while the fourth concerns the line drawn between
// columns, so the menu is not one list of exclusive choices.
constexpr MenuItem kColumnsItems[] = {
    {"One column", ""},
    {"Two columns", ""},
    {"Three columns", ""},
    {"Line between columns", ""},
};

// Two plain breaks come first, then four kinds of section break. The last entry removes a break
// instead of adding one, so the menu cannot be treated as insertions throughout.
constexpr MenuItem kBreaksItems[] = {
    {"Page break", ""},
    {"Column break", ""},
    {"Section break, next page", ""},
    {"Section break, continuous", ""},
    {"Section break, even page", ""},
    {"Section break, odd page", ""},
    {"Remove the section break after this section", ""},
};

// The first four are numbering modes; the fifth applies to the current paragraph only.
constexpr MenuItem kLineNumbersItems[] = {
    {"None", ""},
    {"Continuous", ""},
    {"Restart each page", ""},
    {"Restart each section", ""},
    {"Suppress for current paragraph", ""},
};

// None and Automatic are modes, whereas the capitals entry is a further setting beside them.
constexpr MenuItem kHyphenationItems[] = {
    {"None", ""},
    {"Automatic", ""},
    {"Hyphenate words in capitals", ""},
};

// Label, tooltip, command, kind, look, width, icon, shortcut text, row, menu items, swatches.
constexpr RibbonControl kPageSetupControls[] = {
    {"Margins", "Margins", "layout.margins", MenuButton, IconLabel, 0, "FrameCorners", "", 1, kMarginsItems},
    {"Orientation", "Orientation", "layout.orientation", MenuButton, IconLabel, 0, "FileText", "", 1, kOrientationItems},
    {"Size", "Size", "layout.size", MenuButton, IconLabel, 0, "Ruler", "", 1, kSizeItems},
    {"Columns", "Columns", "layout.columns", MenuButton, IconLabel, 0, "TextColumns", "", 1, kColumnsItems},
    {"Breaks", "Breaks", "layout.break", MenuButton, IconLabel, 0, "ArrowLineDown", "", 2, kBreaksItems},
    {"Line numbers", "Line numbers", "layout.lineNumbers", MenuButton, IconLabel, 0, "NumberSquareOne", "", 2, kLineNumbersItems},
    {"Hyphenation", "Hyphenation", "layout.hyphenation", MenuButton, IconLabel, 0, "glyph:bc-", "", 2, kHyphenationItems},
};

// Home has an array of the same name; the anonymous namespaces keep them apart. This control uses
// "para.indents", while Home's launcher with the same tooltip uses "para.dialog".
constexpr RibbonControl kParagraphControls[] = {
    {"Indents and spacing", "Paragraph settings", "para.indents", Toggle, IconLabel, 0, "ArrowsOutLineVertical", "", 1},
};

// Both menus come from the shared arrays in arrange_menu_items.cpp, with ten and seven entries, so
// an edit there changes this group and any other user of them.
constexpr RibbonControl kArrangeControls[] = {
    {"Position on page", "Position on page", "arrange.position", MenuButton, IconLabel, 0, "FrameCorners", "", 1, kPositionOnPageItems},
    {"Wrap text", "Wrap text", "arrange.wrap", MenuButton, IconLabel, 0, "TextAlignLeft", "", 1, kWrapTextItems},
};

// Name, launcher tooltip, launcher command, controls.
constexpr RibbonGroup kGroups[] = {
    {"Page setup", "Page setup", "layout.pageSetup", kPageSetupControls},
    {"Paragraph", "", "", kParagraphControls},
    {"Arrange", "", "", kArrangeControls},
};

}  // namespace

// Of the three groups, only Page setup names a launcher, "layout.pageSetup".
constinit const RibbonTab kLayoutTab{"Layout", kGroups, TabContext::Always, false};

}  // namespace voru
