// The Mailings tab.
#include "voru/ribbon/tabs/ribbon_tab_records.hpp"

namespace voru {

namespace {

using enum ControlKind;
using enum ControlLook;

// Envelopes and Labels here are kinds of merge, separate from the Create group's controls with the
// same labels, which have their own commands.
constexpr MenuItem kStartMailMergeItems[] = {
    {"Letters", ""},
    {"Envelopes", ""},
    {"Labels", ""},
    {"Directory", ""},
    {"Normal Voru document", ""},
};

// Both entries are ways to supply a list; changing one already chosen is left to the Edit
// recipient list control.
constexpr MenuItem kSelectRecipientsItems[] = {
    {"Type or paste a new list", ""},
    {"Use an existing list", ""},
};

// Label, tooltip, command, kind, look, width, icon, shortcut text, row, menu items, swatches.
constexpr RibbonControl kCreateControls[] = {
    {"Envelopes", "Envelopes", "mailings.envelopes", Toggle, IconLabel, 0, "Envelope", "", 1},
    {"Labels", "Labels", "mailings.labels", Toggle, IconLabel, 0, "Tag", "", 2},
};

// The first two open menus from row 1, and Edit recipient list is a Toggle in row 2 with no menu.
constexpr RibbonControl kStartMailMergeControls[] = {
    {"Start mail merge", "Start mail merge", "mailings.start", MenuButton, IconLabel, 0, "Files", "", 1, kStartMailMergeItems},
    {"Select recipients", "Select recipients", "mailings.recipients", MenuButton, IconLabel, 0, "UsersThree", "", 1, kSelectRecipientsItems},
    {"Edit recipient list", "Edit recipient list", "mailings.editRecipients", Toggle, IconLabel, 0, "Table", "", 2},
};

// All six are Toggles with their own "mailings." command, three to a row. Insert merge field has
// no menu of field names here, as those depend on the recipient list.
constexpr RibbonControl kWriteAndInsertFieldsControls[] = {
    {"Highlight merge fields", "Highlight merge fields", "mailings.highlightFields", Toggle, IconLabel, 0, "HighlighterCircle", "", 1},
    {"Address block", "Address block", "mailings.addressBlock", Toggle, IconLabel, 0, "AddressBook", "", 1},
    {"Greeting line", "Greeting line", "mailings.greetingLine", Toggle, IconLabel, 0, "HandWaving", "", 1},
    {"Insert merge field", "Insert merge field", "mailings.insertField", Toggle, IconLabel, 0, "BracketsCurly", "", 2},
    {"Rules", "Rules", "mailings.rules", Toggle, IconLabel, 0, "GitBranch", "", 2},
    {"Match fields", "Match fields", "mailings.matchFields", Toggle, IconLabel, 0, "ArrowsLeftRight", "", 2},
};

// Recipient shown is a ValueBox, a kind no other control in these tabs uses, with a fixed width of
// 48. It is listed between the Previous and Next buttons, so keep the three records together and
// in this order. They share row 1 with the Preview results toggle, leaving finding and checking
// for row 2.
constexpr RibbonControl kPreviewResultsControls[] = {
    {"Preview results", "Preview results", "mailings.preview", Toggle, IconLabel, 0, "Eye", "", 1},
    {"Previous record", "Previous record", "mailings.previous", Button, IconOnly, 0, "CaretLeft", "", 1},
    {"Recipient shown", "Recipient shown", "", ValueBox, FixedWidth, 48, "", "", 1},
    {"Next record", "Next record", "mailings.next", Button, IconOnly, 0, "CaretRight", "", 1},
    {"Find recipient", "Find recipient", "mailings.findRecipient", Toggle, IconLabel, 0, "MagnifyingGlass", "", 2},
    {"Check for errors", "Check for errors", "mailings.checkErrors", Toggle, IconLabel, 0, "ListChecks", "", 2},
};

// Finishing is one Toggle with no menu of output choices in this record.
constexpr RibbonControl kFinishControls[] = {
    {"Finish and merge", "Finish and merge", "mailings.finish", Toggle, IconLabel, 0, "FileArrowDown", "", 1},
};

// Name, launcher tooltip, launcher command, controls.
constexpr RibbonGroup kGroups[] = {
    {"Create", "", "", kCreateControls},
    {"Start mail merge", "", "", kStartMailMergeControls},
    {"Write and insert fields", "", "", kWriteAndInsertFieldsControls},
    {"Preview results", "", "", kPreviewResultsControls},
    {"Finish", "", "", kFinishControls},
};

}  // namespace

// Groups are listed in the order of a merge: create, start, write fields, preview, finish.
// TabContext::Always matches the other built-in tabs, in contrast to My tab, which uses
// TabContext::Custom and passes true as the last value.
constinit const RibbonTab kMailingsTab{"Mailings", kGroups, TabContext::Always, false};

}  // namespace voru
