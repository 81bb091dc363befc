// The File tab.
#include "voru/ribbon/tabs/ribbon_tab_records.hpp"

namespace voru {

namespace {

using enum ControlKind;
using enum ControlLook;

// Both entries name a command of their own, separate from the button's "file.protect". The second
// belongs to the "review." family, so a command's prefix does not tell which tab shows it.
constexpr MenuItem kProtectDocumentItems[] = {
    {"Encrypt with password", "file.encrypt"},
    {"Restrict editing", "review.restrict"},
};

// The first entry's "file.printMarkup" is distinct from "file.print", which the split button
// itself carries.
constexpr MenuItem kPrintOrSaveAsPDFItems[] = {
    {"Print with markup (changes and comments)", "file.printMarkup"},
    {"Print without markup (changes accepted)", ""},
    {"Print the original (before the changes)", ""},
};

// Label, tooltip, command, kind, look, width, icon, shortcut text, row, menu items, swatches.
constexpr RibbonControl kNewAndOpenControls[] = {
    {"New", "New document", "file.new", Toggle, IconLabel, 0, "FilePlus", "", 1},
    {"Open", "Open a Voru document from this device", "file.open", Button, IconLabel, 0, "FileArrowUp", "", 1},
    {"Recover", "Recover unsaved documents", "file.recover", Toggle, IconLabel, 0, "ArrowCounterClockwise", "", 2},
};

// The number after the shortcut text places four controls in row 1 and three in row 2. Only
// Protect document takes the tenth value, its menu; the other records stop at the row and leave
// the menu and swatches at their defaults.
constexpr RibbonControl kInfoControls[] = {
    {"Document properties", "Info and properties", "file.properties", Toggle, IconLabel, 0, "IdentificationCard", "", 1},
    {"Protect document", "Protect document", "file.protect", MenuButton, IconLabel, 0, "LockKey", "", 1, kProtectDocumentItems},
    {"Version history", "Version history", "file.versions", Toggle, IconLabel, 0, "ClockCounterClockwise", "", 1},
    {"Activity", "Activity: who did what to this document, and when", "", Toggle, IconLabel, 0, "ListChecks", "", 1},
    {"Inspect", "Inspect document", "file.inspect", Toggle, IconLabel, 0, "Detective", "", 2},
    {"Accessibility", "Check accessibility", "file.accessibility", Toggle, IconLabel, 0, "Wheelchair", "", 2},
    {"Compatibility", "Check compatibility", "file.compatibility", Toggle, IconLabel, 0, "PuzzlePiece", "", 2},
};

// Export is a Toggle while its four neighbours are Buttons, so the group cannot be handled as a
// single kind.
constexpr RibbonControl kSaveAndShareControls[] = {
    {"Save a copy", "Save a copy", "file.saveAs", Button, IconLabel, 0, "Copy", "", 1},
    {"Save as template", "Save as template", "file.saveTemplate", Button, IconLabel, 0, "FileText", "", 1},
    {"Download", "Download a copy", "", Button, IconLabel, 0, "DownloadSimple", "", 2},
    {"Share", "Share", "file.share", Button, IconLabel, 0, "ShareNetwork", "", 2},
    {"Export", "Export as a picture", "file.exportPng", Toggle, IconLabel, 0, "ImageSquare", "", 2},
};

// As a SplitButton this record has both a main command and a menu, so a change to printing may
// need edits here and in the menu array above.
constexpr RibbonControl kPrintControls[] = {
    {"Print or save as PDF", "Print or save as PDF", "file.print", SplitButton, IconLabel, 0, "Printer", "", 1, kPrintOrSaveAsPDFItems},
};

// Options and Templates use different command families, "file." and "tools.", although they share
// a group.
constexpr RibbonControl kOptionsControls[] = {
    {"Options", "Options", "file.options", Toggle, IconLabel, 0, "GearSix", "", 1},
    {"Templates", "Document template", "tools.templates", Toggle, IconLabel, 0, "FileText", "", 2},
};

// Name, launcher tooltip, launcher command, controls.
constexpr RibbonGroup kGroups[] = {
    {"New and open", "", "", kNewAndOpenControls},
    {"Info", "", "", kInfoControls},
    {"Save and share", "", "", kSaveAndShareControls},
    {"Print", "", "", kPrintControls},
    {"Options", "", "", kOptionsControls},
};

}  // namespace

// Ties the file together: menus feed controls, controls feed groups, and groups feed this tab, so
// each array must be declared before the one that names it. With constinit, the build fails if any
// part stops being a constant expression, which keeps the tab ready before dynamic initialisation
// runs.
constinit const RibbonTab kFileTab{"File", kGroups, TabContext::Always, false};

}  // namespace voru
