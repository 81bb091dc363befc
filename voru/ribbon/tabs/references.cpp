// The References tab.
#include "voru/ribbon/tabs/ribbon_tab_records.hpp"

namespace voru {

namespace {

using enum ControlKind;
using enum ControlLook;

// The three automatic tables leave their command empty and come under references.toc on the
// button, while removal has a command of its own. The order is not numeric: index 0 stands for
// three levels, index 1 for two and index 2 for four, so the depth cannot be worked out from the
// position.
constexpr MenuItem kTableOfContentsItems[] = {
    {"Automatic table, levels 1 to 3", ""},
    {"Automatic table, levels 1 to 2", ""},
    {"Automatic table, levels 1 to 4", ""},
    {"Remove table of contents", "references.removeToc"},
};

// Here position and level do agree: index 0 keeps the text out of the table, and index 1 to 3 are
// Level 1 to Level 3. The command, references.addText, is on the button.
constexpr MenuItem kAddTextItems[] = {
    {"Do not show in table of contents", ""},
    {"Level 1", ""},
    {"Level 2", ""},
    {"Level 3", ""},
};

// Menu half of a split button. The button half has the command references.nextFootnote, which the
// first item repeats by name; the other three steps exist only in this menu.
constexpr MenuItem kNextFootnoteItems[] = {
    {"Next footnote", ""},
    {"Previous footnote", ""},
    {"Next endnote", ""},
    {"Previous endnote", ""},
};

// The Style button's label spells out the same five names in the same order between braces, so a
// style added here has to be added to that label as well.
constexpr MenuItem kStyleItems[] = {
    {"APA", ""},
    {"MLA", ""},
    {"Chicago", ""},
    {"IEEE", ""},
    {"AGLC", ""},
};

// The first four entries choose a heading, or none, while the last one is an update. All five
// leave the command empty and share references.bibliography on the button, so the label or
// position has to tell the update from the headings.
constexpr MenuItem kBibliographyItems[] = {
    {"Headed Bibliography", ""},
    {"Headed References", ""},
    {"Headed Works Cited", ""},
    {"No heading", ""},
    {"Update citations and bibliography", ""},
};

// Opened by the Table of figures button in the Captions group, which carries
// references.tableOfFigures for all three kinds.
constexpr MenuItem kTableOfFiguresItems[] = {
    {"Figures", ""},
    {"Tables", ""},
    {"Equations", ""},
};

// A menu item is written as a label and a command, with no shortcut field as a control has, so F9
// is part of the label text.
constexpr MenuItem kUpdateFieldsItems[] = {
    {"Update selected field (F9)", ""},
    {"Update all fields", ""},
};

// The reverse of the other menus on this tab: every item names its own command and the Field
// options button leaves its command empty. Insert field uses an insert id, the rest use fields
// ids.
constexpr MenuItem kFieldOptionsItems[] = {
    {"Insert field", "insert.field"},
    {"Edit field code", "fields.setCode"},
    {"Toggle field code (Shift+F9)", "fields.toggleCode"},
    {"Unlink field (Ctrl+Shift+F9)", "fields.unlink"},
    {"Lock field (Ctrl+F11)", "fields.lock"},
    {"Unlock field (Ctrl+Shift+F11)", "fields.unlock"},
};

// Label, tooltip, command, kind, look, width, icon, shortcut text, row, menu items, swatches.
constexpr RibbonControl kTableOfContentsControls[] = {
    {"Table of contents", "Table of contents", "references.toc", MenuButton, IconLabel, 0, "ListNumbers", "", 1, kTableOfContentsItems},
    {"Add text", "Add text", "references.addText", MenuButton, IconLabel, 0, "TextAa", "", 2, kAddTextItems},
    {"Update table", "Update table of contents", "references.updateToc", Button, IconLabel, 0, "ArrowsClockwise", "", 2},
};

// The number after the shortcut text is the row, so the two insert buttons stand in row 1 and the
// other two in row 2. The note options are reached from the group's launcher in kGroups, not from
// a control here.
constexpr RibbonControl kFootnotesControls[] = {
    {"Insert footnote", "Insert footnote", "references.footnote", Button, IconLabel, 0, "TextSuperscript", "Ctrl+Alt+F", 1},
    {"Insert endnote", "Insert endnote", "references.endnote", Button, IconLabel, 0, "Notepad", "Ctrl+Alt+D", 1},
    {"Next footnote", "Next footnote", "references.nextFootnote", SplitButton, IconLabel, 0, "ArrowBendDownRight", "", 2, kNextFootnoteItems},
    {"Show notes", "Show notes", "references.notes", Toggle, IconLabel, 0, "Notebook", "", 2},
};

constexpr RibbonControl kResearchControls[] = {
    {"Researcher", "Researcher: search the web for a topic and add what you find, with its source", "references.researcher", Toggle, IconLabel, 0, "Globe", "", 1},
};

// Insert citation and Manage sources are toggles and have no menu, so their records stop after the
// row; the fields left out take their defaults. The two menu buttons go on to name their item
// arrays.
constexpr RibbonControl kCitationsAndBibliographyControls[] = {
    {"Insert citation", "Insert citation", "references.citation", Toggle, IconLabel, 0, "Quotes", "", 1},
    {"Manage sources", "Manage sources", "references.sources", Toggle, IconLabel, 0, "Books", "", 1},
    {"Style: {APA|MLA|Chicago|IEEE|AGLC}", "Citation style", "references.citationStyle", MenuButton, IconLabel, 0, "TextAa", "", 2, kStyleItems},
    {"Bibliography", "Bibliography", "references.bibliography", MenuButton, IconLabel, 0, "BookOpenText", "", 2, kBibliographyItems},
};

// The last two controls show an icon without text but still carry a label, since a control is also
// looked up by its label. Cross-reference uses an insert id, so its command is not particular to
// this tab.
constexpr RibbonControl kCaptionsControls[] = {
    {"Insert caption", "Insert caption", "references.caption", Toggle, IconLabel, 0, "Image", "", 1},
    {"Table of figures", "Insert table of figures", "references.tableOfFigures", MenuButton, IconLabel, 0, "ListNumbers", "", 2, kTableOfFiguresItems},
    {"Update table of figures", "Update table of figures", "references.updateFigures", Button, IconOnly, 0, "ArrowsClockwise", "", 2},
    {"Cross-reference", "Cross-reference", "insert.crossReference", Toggle, IconOnly, 0, "LinkSimple", "", 2},
};

constexpr RibbonControl kIndexControls[] = {
    {"Mark entry", "Mark entry", "references.markEntry", Toggle, IconLabel, 0, "Tag", "", 1},
    {"Insert index", "Insert index", "references.index", Toggle, IconLabel, 0, "ListMagnifyingGlass", "", 2},
    {"Update index", "Update index", "references.updateIndex", Button, IconLabel, 0, "ArrowsClockwise", "", 2},
};

// Update table is also a label in the Table of contents group. Tab and label together therefore do
// not pick out one control here; the commands references.updateAuthorities and
// references.updateToc do.
constexpr RibbonControl kTableOfAuthoritiesControls[] = {
    {"Mark citation", "Mark citation", "references.markCitation", Toggle, IconLabel, 0, "Gavel", "", 1},
    {"Insert table", "Insert table of authorities", "references.tableOfAuthorities", Toggle, IconLabel, 0, "Scales", "", 2},
    {"Update table", "Update table of authorities", "references.updateAuthorities", Button, IconLabel, 0, "ArrowsClockwise", "", 2},
};

// Update fields is a split button with a command besides its menu. Field options has only the
// menu, and is the one control on this tab with the IconArrow look.
constexpr RibbonControl kFieldsControls[] = {
    {"Update fields", "Update fields", "references.updateFields", SplitButton, IconLabel, 0, "ArrowsClockwise", "", 1, kUpdateFieldsItems},
    {"Previous field (Shift+F11)", "Previous field", "fields.previous", Button, IconOnly, 0, "CaretUp", "Shift+F11", 2},
    {"Next field (F11)", "Next field", "fields.next", Button, IconOnly, 0, "CaretDown", "F11", 2},
    {"Field options", "Field options", "", MenuButton, IconArrow, 0, "Code", "", 2, kFieldOptionsItems},
};

// Name, launcher tooltip, launcher command, controls.
constexpr RibbonGroup kGroups[] = {
    {"Table of contents", "", "", kTableOfContentsControls},
    {"Footnotes", "Footnote and endnote options", "references.noteOptions", kFootnotesControls},
    {"Research", "", "", kResearchControls},
    {"Citations and bibliography", "", "", kCitationsAndBibliographyControls},
    {"Captions", "", "", kCaptionsControls},
    {"Index", "", "", kIndexControls},
    {"Table of authorities", "", "", kTableOfAuthoritiesControls},
    {"Fields", "", "", kFieldsControls},
};

}  // namespace

// Groups are listed in kGroups order, and each tab names one TabContext. References, Review and
// View use Always and pass false as the last field, where Outlining, Reading Room and the two
// table tabs pass true.
constinit const RibbonTab kReferencesTab{"References", kGroups, TabContext::Always, false};

}  // namespace voru
