// The View tab.
#include "voru/ribbon/tabs/ribbon_tab_records.hpp"

namespace voru {

namespace {

using enum ControlKind;
using enum ControlLook;

// Only 100% has a command of its own, view.zoom100; the other steps leave it empty and come under
// view.zoom on the button. The steps are uneven: 25 points apart up to 150%, then a jump to 200%.
constexpr MenuItem kZoomItems[] = {
    {"50%", ""},
    {"75%", ""},
    {"100%", "view.zoom100"},
    {"125%", ""},
    {"150%", ""},
    {"200%", ""},
};

// Label, tooltip, command, kind, look, width, icon, shortcut text, row, menu items, swatches.
constexpr RibbonControl kViewsControls[] = {
    {"Read mode", "Read mode", "view.readMode", Toggle, IconLabel, 0, "BookOpen", "", 1},
    {"Print layout", "Print layout", "view.printLayout", Toggle, IconLabel, 0, "FileText", "Ctrl+Alt+P", 1},
    {"Web layout", "Web layout", "view.webLayout", Toggle, IconLabel, 0, "Browser", "", 1},
    {"Outline", "Outline: the document's headings and levels, to rearrange it", "view.outline", Toggle, IconLabel, 0, "TreeStructure", "", 2},
    {"Draft", "Draft: the text alone, without the page", "view.draft", Toggle, IconLabel, 0, "Article", "Ctrl+Alt+N", 2},
};

// The array shares its name with the one that fills the Reading Room tab, but both are private to
// their files. Here the toggles enter a view; the settings of that view are on the other tab.
constexpr RibbonControl kReadingRoomControls[] = {
    {"Focus", "Focus: the ribbon put away until Esc", "view.focus", Toggle, IconLabel, 0, "ArrowsOut", "", 1},
    {"Reading Room", "Reading Room: the text alone, in a column and colours easier to read", "view.readingRoom", Toggle, IconLabel, 0, "Eyeglasses", "", 1},
};

// The two toggles are alternatives. In the control state test Vertical is checked for default view
// settings, and Side to side when pages_across is kSideToSidePages.
constexpr RibbonControl kPageMovementControls[] = {
    {"Vertical", "Vertical: the pages one under another, scrolling down", "view.vertical", Toggle, IconLabel, 0, "ArrowsVertical", "", 1},
    {"Side to side", "Side to side: whole pages, turned left and right like a book", "view.sideToSide", Toggle, IconLabel, 0, "ArrowsHorizontal", "", 1},
};

// Gridlines here is view.gridlines, whose tooltip speaks of a document grid over the page. The
// toggle of the same label on the Table layout tab has another command, table.viewGridlines.
constexpr RibbonControl kShowControls[] = {
    {"Ruler", "Ruler: indents and tab stops, in Print layout", "view.ruler", Toggle, IconLabel, 0, "Ruler", "", 1},
    {"Navigation", "Navigation pane", "view.navigationPane", Toggle, IconLabel, 0, "SidebarSimple", "", 1},
    {"Formatting marks", "Show/Hide formatting marks", "view.marks", Toggle, IconLabel, 0, "Paragraph", "Ctrl+Shift+8", 2},
    {"Field codes", "Show field codes", "view.fieldCodes", Toggle, IconLabel, 0, "BracketsCurly", "Alt+F9", 2},
    {"Gridlines", "Gridlines: the document grid over the page, on screen only", "view.gridlines", Toggle, IconLabel, 0, "GridFour", "", 2},
};

// The Zoom button has no icon, and the text it shows is the current zoom and not this label: with
// a zoom of 1.5 the test expects 150%. One page and Multiple pages have their whole tooltip as
// label, and the control state test looks Multiple pages up by that full text, so rewording the
// label breaks the lookup.
constexpr RibbonControl kZoomControls[] = {
    {"Zoom out", "Zoom out", "view.zoomOut", Button, IconOnly, 0, "MagnifyingGlassMinus", "", 1},
    {"Zoom", "Zoom", "view.zoom", MenuButton, TextOnly, 0, "", "", 1, kZoomItems},
    {"Zoom in", "Zoom in", "view.zoomIn", Button, IconOnly, 0, "MagnifyingGlassPlus", "", 1},
    {"One page: a whole page in the window", "One page: a whole page in the window", "view.onePage", Toggle, IconOnly, 0, "File", "", 2},
    {"Multiple pages: pages side by side", "Multiple pages: pages side by side", "view.multiplePages", Toggle, IconOnly, 0, "Files", "", 2},
    {"Page width", "Page width", "view.pageWidth", Button, IconLabel, 0, "CornersOut", "", 2},
};

// One tooltip string holds three texts divided by slashes: for a dark page, for a white page, and
// for an app in its light theme, where the switch has no effect.
constexpr RibbonControl kDarkModeControls[] = {
    {"Switch modes", "Switch modes: a dark page / Switch modes: a white page / (app light) Switch modes works while the app is dark. Choose Dark under Theme in your profile menu first.", "view.darkMode", Toggle, IconLabel, 0, "Sun", "", 1},
};

// A single toggle forms the whole group. The control state test expects it checked when split_view
// is set.
constexpr RibbonControl kWindowControls[] = {
    {"Split", "Split: two views of the document, one above the other", "view.split", Toggle, IconLabel, 0, "SquareSplitVertical", "Ctrl+Alt+S", 1},
};

// Name, launcher tooltip, launcher command, controls.
constexpr RibbonGroup kGroups[] = {
    {"Views", "", "", kViewsControls},
    {"Reading Room", "", "", kReadingRoomControls},
    {"Page movement", "", "", kPageMovementControls},
    {"Show", "", "", kShowControls},
    {"Zoom", "", "", kZoomControls},
    {"Dark mode", "", "", kDarkModeControls},
    {"Window", "", "", kWindowControls},
};

}  // namespace

// The toggles for Outline and Reading Room are on this tab, which names Always, while the tabs for
// those two views each name a context of their own.
constinit const RibbonTab kViewTab{"View", kGroups, TabContext::Always, false};

}  // namespace voru
