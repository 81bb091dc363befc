/*
 * Builds constant tables at program start that spell out the ribbon by hand: tabs hold groups,
 * groups hold controls, and a separate table holds lists of colour swatches. Nothing is derived
 * from the ribbon's own code, so a wanted change to the ribbon has to be typed here as well. Rows
 * are filled by position, which makes the field order of each struct part of the data format.
 * Their text is held as views of string literals, which last as long as the program. The structs
 * define no equality operator, so a comparison has to walk the nested vectors and check field by
 * field.
 */
#pragma once
// What the ribbon's tables must hold, written out apart from them: each tab's groups in
// order, with their launchers, and each group's controls (label, command, number of menu
// items), and the colour swatch lists.

#include <cstddef>
#include <string_view>
#include <vector>

namespace voru::test {

// One control within a group. No single field is a unique key: "Update table" stands twice on the
// References tab, once with "references.updateToc" and once with "references.updateAuthorities",
// while "table.look" is the command of six neighbouring controls. A control is therefore pinned
// down by its tab, its group and its place in the list. The first two fields have the same type,
// so swapping them in a row still compiles.
struct ExpectedControl {
    // Compared as a string view, this text has to match in every character, including case, spaces
    // and any shortcut in brackets, as in "Promote (Alt+Shift+Left)". Braces are ordinary
    // characters here: "Comments ({n})" and "Style: {APA|MLA|Chicago|IEEE|AGLC}" are held exactly
    // as written and nothing in this header expands them. The same label can belong to different
    // controls: "Column width" has no command and 4 items on Reading Room, but "table.columnWidth"
    // and 7 items on Table layout.
    std::string_view label;
    // Empty when the row names no command, which says nothing about the menu: "Select" on Home has
    // no command but 4 items, while "Activity" has no command and no items. One command may sit
    // behind different labels, as "file.accessibility" does for "Accessibility" on File and "Check
    // accessibility" on Review. Spelling differs from the labels on purpose of matching ids: the
    // label is "Page colour" and the id "design.pageColor", so neither can be worked out from the
    // other.
    std::string_view command;
    // Only the number of items is recorded, not their text or order, so renaming or swapping items
    // leaves this value right, while adding or removing one does not. A command and a menu can go
    // together: "Find" has "edit.find" and 3 items. The default of 0 applies when a row leaves the
    // number out; the rows below write it even when it is 0. Being unsigned and filled inside
    // braces, it rejects a negative literal at compile time.
    std::size_t items = 0;
};

// One named group of a tab, with its launcher and its controls. Names differ within each tab but
// repeat between tabs, so a group has to be looked up under its tab: "Paragraph" on Home has a
// launcher and 14 controls, whereas "Paragraph" on Layout has no launcher and a single control.
struct ExpectedGroup {
    // Comes first in each row and, like the two launcher fields after it, is a string view. The
    // three can be put in the wrong order without a compile error, so check their order when
    // adding a group.
    std::string_view name;
    // Empty for a group without a launcher. Test this field, not the command, to tell whether a
    // launcher is expected: "Object size" on Picture format and on Shape format has the tooltip
    // "Size and crop" with an empty command.
    std::string_view launcher_tooltip;
    // May be empty even when the tooltip is not, but no group below has a command without a
    // tooltip. The id may also belong to a control of the same group: "styles.pane" is both the
    // launcher of Styles and the command of its "Styles pane" control, and "table.properties"
    // serves twice on Table layout, though there the control is in the group "Table" and the
    // launcher in "Cell size".
    std::string_view launcher_command;
    // Order counts, since position is what tells apart rows that share a label or a command. The
    // launcher has its own fields above and is not repeated here as an extra row, so the size of
    // this vector is the number of controls alone.
    std::vector<ExpectedControl> controls;
};

// One tab, holding its groups by value, which is why the group struct is declared before it. The
// total is stated separately from the nested lists, so adding a control takes two edits: a fourth
// control in Design's one group also means raising that tab's 3 to 4.
struct ExpectedTab {
    // Differs for every tab in the table, so it can serve as a key. It need not differ from the
    // names inside the tab: "Reading Room" is a tab, a group on that tab, and also a group and a
    // control on View.
    std::string_view name;
    // Equals the sum of the sizes of the groups' control lists, for each tab below. Home gives 4 +
    // 15 + 14 + 4 + 3 + 1 + 1 = 42. Its four launchers are not counted, nor are menu items: Design
    // stands at 3 although its "Watermark" alone has 8 items. A control that appears on two tabs,
    // such as "Cross-reference" on Insert and References, counts once on each.
    std::size_t controls = 0;
    // Kept in the order expected within the tab. Each tab below has at least one group and each
    // group at least one control, down to "My tab", which has one of each.
    std::vector<ExpectedGroup> groups;
};

// One colour choice in a swatch list. The value and the colour shown are held apart because one
// does not always give the other: the highlight value "darkYellow" goes with "#808000", and an
// empty value goes with "transparent" in some lists and "#000000" in others.
struct ExpectedSwatch {
    // The three views are filled in this order, and a swap would compile. Where the value is a hex
    // colour it has no leading "#", while the swatch is the same digits with one: "C00000" and
    // "#C00000". The name may be a word or simply the "#" form again. In the font colour list both
    // "000000" and the empty value show "#000000", so the value or name, not the swatch, tells
    // black from "Automatic".
    std::string_view value, name, swatch;
};

// clang-format off
inline const std::vector<ExpectedTab> kExpectedTabs = {
    {"File", 18, {
        {"New and open", "", "", {
            {"New", "file.new", 0},
            {"Open", "file.open", 0},
            {"Recover", "file.recover", 0},
        }},
        {"Info", "", "", {
            {"Document properties", "file.properties", 0},
            {"Protect document", "file.protect", 2},
            {"Version history", "file.versions", 0},
            {"Activity", "", 0},
            {"Inspect", "file.inspect", 0},
            {"Accessibility", "file.accessibility", 0},
            {"Compatibility", "file.compatibility", 0},
        }},
        {"Save and share", "", "", {
            {"Save a copy", "file.saveAs", 0},
            {"Save as template", "file.saveTemplate", 0},
            {"Download", "", 0},
            {"Share", "file.share", 0},
            {"Export", "file.exportPng", 0},
        }},
        {"Print", "", "", {
            {"Print or save as PDF", "file.print", 3},
        }},
        {"Options", "", "", {
            {"Options", "file.options", 0},
            {"Templates", "tools.templates", 0},
        }},
    }},
    {"Outlining", 13, {
        {"Outline tools", "", "", {
            {"Promote to Heading 1", "outline.promoteToHeading1", 0},
            {"Promote (Alt+Shift+Left)", "outline.promote", 0},
            {"Outline level", "outline.level", 10},
            {"Demote (Alt+Shift+Right)", "outline.demote", 0},
            {"Demote to body text", "outline.demoteToBody", 0},
            {"Move up (Alt+Shift+Up)", "outline.moveUp", 0},
            {"Move down (Alt+Shift+Down)", "outline.moveDown", 0},
            {"Expand (Alt+Shift+Plus)", "outline.expand", 0},
            {"Collapse (Alt+Shift+Minus)", "outline.collapse", 0},
            {"Show level", "outline.showLevel", 10},
            {"Show text formatting", "outline.showFormatting", 0},
            {"Show first line only", "outline.firstLineOnly", 0},
        }},
        {"Close", "", "", {
            {"Close outline view", "outline.close", 0},
        }},
    }},
    {"Reading Room", 6, {
        {"Reading Room", "", "", {
            {"Column width", "", 4},
            {"Page colour", "", 3},
            {"Line focus", "", 4},
            {"Text spacing", "", 0},
            {"Read aloud", "review.readAloud", 0},
        }},
        {"Close", "", "", {
            {"Close Reading Room", "", 0},
        }},
    }},
    {"Home", 42, {
        {"Clipboard", "Clipboard pane", "edit.clipboardPane", {
            {"Paste text", "edit.pasteText", 2},
            {"Cut", "edit.cut", 0},
            {"Copy", "edit.copy", 0},
            {"Format Painter", "edit.formatPainter", 0},
        }},
        {"Font", "Font settings", "format.fontDialog", {
            {"Font", "format.font", 0},
            {"Font size", "format.size", 0},
            {"Increase font size", "format.growFont", 0},
            {"Decrease font size", "format.shrinkFont", 0},
            {"Change case", "format.changeCase", 5},
            {"Clear all formatting", "format.clear", 0},
            {"Bold", "format.bold", 0},
            {"Italic", "format.italic", 0},
            {"Underline", "format.underline", 2},
            {"Strikethrough", "format.strikethrough", 0},
            {"Subscript", "format.subscript", 0},
            {"Superscript", "format.superscript", 0},
            {"Text effects", "", 6},
            {"Highlight", "format.highlight", 0},
            {"Font colour", "format.color", 0},
        }},
        {"Paragraph", "Paragraph settings", "para.dialog", {
            {"Bullets", "para.bullets", 1},
            {"Numbering", "para.numbering", 4},
            {"Multilevel list", "para.multilevel", 5},
            {"Decrease indent", "para.outdent", 0},
            {"Increase indent", "para.indent", 0},
            {"Sort", "para.sort", 2},
            {"Show/Hide formatting marks", "view.marks", 0},
            {"Align left", "para.alignLeft", 0},
            {"Centre", "para.alignCenter", 0},
            {"Align right", "para.alignRight", 0},
            {"Justify", "para.justify", 0},
            {"Line spacing", "para.lineSpacing", 6},
            {"Shading", "para.shading", 0},
            {"Borders", "para.borders", 10},
        }},
        {"Styles", "Styles pane", "styles.pane", {
            {"Style", "para.style", 0},
            {"Styles pane", "styles.pane", 0},
            {"Style commands", "", 4},
            {"Style inspector", "styles.inspector", 0},
        }},
        {"Editing", "", "", {
            {"Find", "edit.find", 3},
            {"Replace", "edit.replace", 0},
            {"Select", "", 4},
        }},
        {"Voice", "", "", {
            {"Dictate", "tools.dictate", 0},
        }},
        {"Editor", "", "", {
            {"Editor", "review.editor", 0},
        }},
    }},
    {"Insert", 25, {
        {"Pages", "", "", {
            {"Cover page", "insert.coverPage", 0},
            {"Blank page", "insert.blankPage", 0},
            {"Page break", "insert.pageBreak", 0},
        }},
        {"Tables", "", "", {
            {"Table", "insert.table", 0},
            {"Text to table", "table.fromText", 0},
            {"Quick tables", "table.quick", 3},
        }},
        {"Illustrations", "", "", {
            {"Pictures", "insert.picture", 0},
        }},
        {"Links", "", "", {
            {"Link", "insert.link", 0},
            {"Bookmark", "insert.bookmark", 0},
            {"Remove link", "insert.removeLink", 0},
            {"Cross-reference", "insert.crossReference", 0},
        }},
        {"Comments", "", "", {
            {"Comment", "review.newComment", 0},
        }},
        {"Header and footer", "", "", {
            {"Header", "insert.header", 0},
            {"Footer", "insert.footer", 0},
            {"Page number", "insert.pageNumber", 0},
        }},
        {"Text", "", "", {
            {"Text box", "insert.textBox", 0},
            {"Quick Parts", "insert.quickParts", 14},
            {"Drop cap", "insert.dropCap", 4},
            {"Signature line", "insert.signatureLine", 0},
            {"Text from file", "insert.textFromFile", 0},
            {"Date", "insert.dateTime", 0},
        }},
        {"Forms", "", "", {
            {"Check box", "", 0},
            {"Check box options", "", 0},
        }},
        {"Symbols", "", "", {
            {"Symbol", "insert.symbol", 0},
            {"Non-breaking space", "text.nbsp", 0},
        }},
    }},
    {"Design", 3, {
        {"Page background", "", "", {
            {"Watermark", "design.watermark", 8},
            {"Page colour", "design.pageColor", 0},
            {"Page borders", "design.pageBorders", 0},
        }},
    }},
    {"Layout", 10, {
        {"Page setup", "Page setup", "layout.pageSetup", {
            {"Margins", "layout.margins", 4},
            {"Orientation", "layout.orientation", 2},
            {"Size", "layout.size", 6},
            {"Columns", "layout.columns", 4},
            {"Breaks", "layout.break", 7},
            {"Line numbers", "layout.lineNumbers", 5},
            {"Hyphenation", "layout.hyphenation", 3},
        }},
        {"Paragraph", "", "", {
            {"Indents and spacing", "para.indents", 0},
        }},
        {"Arrange", "", "", {
            {"Position on page", "arrange.position", 10},
            {"Wrap text", "arrange.wrap", 7},
        }},
    }},
    {"References", 26, {
        {"Table of contents", "", "", {
            {"Table of contents", "references.toc", 4},
            {"Add text", "references.addText", 4},
            {"Update table", "references.updateToc", 0},
        }},
        {"Footnotes", "Footnote and endnote options", "references.noteOptions", {
            {"Insert footnote", "references.footnote", 0},
            {"Insert endnote", "references.endnote", 0},
            {"Next footnote", "references.nextFootnote", 4},
            {"Show notes", "references.notes", 0},
        }},
        {"Research", "", "", {
            {"Researcher", "references.researcher", 0},
        }},
        {"Citations and bibliography", "", "", {
            {"Insert citation", "references.citation", 0},
            {"Manage sources", "references.sources", 0},
            {"Style: {APA|MLA|Chicago|IEEE|AGLC}", "references.citationStyle", 5},
            {"Bibliography", "references.bibliography", 5},
        }},
        {"Captions", "", "", {
            {"Insert caption", "references.caption", 0},
            {"Table of figures", "references.tableOfFigures", 3},
            {"Update table of figures", "references.updateFigures", 0},
            {"Cross-reference", "insert.crossReference", 0},
        }},
        {"Index", "", "", {
            {"Mark entry", "references.markEntry", 0},
            {"Insert index", "references.index", 0},
            {"Update index", "references.updateIndex", 0},
        }},
        {"Table of authorities", "", "", {
            {"Mark citation", "references.markCitation", 0},
            {"Insert table", "references.tableOfAuthorities", 0},
            {"Update table", "references.updateAuthorities", 0},
        }},
        {"Fields", "", "", {
            {"Update fields", "references.updateFields", 2},
            {"Previous field (Shift+F11)", "fields.previous", 0},
            {"Next field (F11)", "fields.next", 0},
            {"Field options", "", 6},
        }},
    }},
    {"Mailings", 18, {
        {"Create", "", "", {
            {"Envelopes", "mailings.envelopes", 0},
            {"Labels", "mailings.labels", 0},
        }},
        {"Start mail merge", "", "", {
            {"Start mail merge", "mailings.start", 5},
            {"Select recipients", "mailings.recipients", 2},
            {"Edit recipient list", "mailings.editRecipients", 0},
        }},
        {"Write and insert fields", "", "", {
            {"Highlight merge fields", "mailings.highlightFields", 0},
            {"Address block", "mailings.addressBlock", 0},
            {"Greeting line", "mailings.greetingLine", 0},
            {"Insert merge field", "mailings.insertField", 0},
            {"Rules", "mailings.rules", 0},
            {"Match fields", "mailings.matchFields", 0},
        }},
        {"Preview results", "", "", {
            {"Preview results", "mailings.preview", 0},
            {"Previous record", "mailings.previous", 0},
            {"Recipient shown", "", 0},
            {"Next record", "mailings.next", 0},
            {"Find recipient", "mailings.findRecipient", 0},
            {"Check for errors", "mailings.checkErrors", 0},
        }},
        {"Finish", "", "", {
            {"Finish and merge", "mailings.finish", 0},
        }},
    }},
    {"Review", 23, {
        {"Proofing", "", "", {
            {"Editor", "review.spelling", 0},
            {"Thesaurus", "review.thesaurus", 0},
            {"Word count", "review.wordCount", 0},
            {"AutoCorrect", "tools.autocorrect", 0},
        }},
        {"Speech", "", "", {
            {"Read aloud", "review.readAloud", 0},
        }},
        {"Accessibility", "", "", {
            {"Check accessibility", "file.accessibility", 0},
            {"Alt text", "view.altTextPane", 0},
        }},
        {"Language", "", "", {
            {"Translate", "review.translate", 2},
            {"Language", "review.language", 0},
        }},
        {"Comments", "", "", {
            {"New comment", "review.newComment", 0},
            {"Previous comment", "review.previousComment", 0},
            {"Next comment", "review.nextComment", 0},
            {"Comments ({n})", "review.comments", 0},
        }},
        {"Tracking", "Track changes options", "review.trackingOptions", {
            {"Track changes", "review.trackChanges", 0},
            {"Display for review", "review.markup", 4},
            {"Changes ({n})", "review.changes", 0},
        }},
        {"Changes", "", "", {
            {"Accept", "review.accept", 2},
            {"Reject", "review.reject", 2},
            {"Previous change", "review.previousChange", 0},
            {"Next change", "review.nextChange", 0},
        }},
        {"Compare", "", "", {
            {"Compare", "review.compare", 2},
        }},
        {"Protect", "", "", {
            {"Restrict editing", "review.restrict", 0},
            {"Block authors", "review.blockAuthors", 3},
        }},
    }},
    {"View", 22, {
        {"Views", "", "", {
            {"Read mode", "view.readMode", 0},
            {"Print layout", "view.printLayout", 0},
            {"Web layout", "view.webLayout", 0},
            {"Outline", "view.outline", 0},
            {"Draft", "view.draft", 0},
        }},
        {"Reading Room", "", "", {
            {"Focus", "view.focus", 0},
            {"Reading Room", "view.readingRoom", 0},
        }},
        {"Page movement", "", "", {
            {"Vertical", "view.vertical", 0},
            {"Side to side", "view.sideToSide", 0},
        }},
        {"Show", "", "", {
            {"Ruler", "view.ruler", 0},
            {"Navigation", "view.navigationPane", 0},
            {"Formatting marks", "view.marks", 0},
            {"Field codes", "view.fieldCodes", 0},
            {"Gridlines", "view.gridlines", 0},
        }},
        {"Zoom", "", "", {
            {"Zoom out", "view.zoomOut", 0},
            {"Zoom", "view.zoom", 6},
            {"Zoom in", "view.zoomIn", 0},
            {"One page: a whole page in the window", "view.onePage", 0},
            {"Multiple pages: pages side by side", "view.multiplePages", 0},
            {"Page width", "view.pageWidth", 0},
        }},
        {"Dark mode", "", "", {
            {"Switch modes", "view.darkMode", 0},
        }},
        {"Window", "", "", {
            {"Split", "view.split", 0},
        }},
    }},
    {"My tab", 1, {
        {"My commands", "", "", {
            {"the command's own hint", "tools.customizeRibbon", 0},
        }},
    }},
    {"Table design", 11, {
        {"Table style options", "", "", {
            {"Header row", "table.look", 0},
            {"First column", "table.look", 0},
            {"Banded rows", "table.look", 0},
            {"Total row", "table.look", 0},
            {"Last column", "table.look", 0},
            {"Banded columns", "table.look", 0},
        }},
        {"Table styles", "", "", {
            {"Table style", "table.style", 0},
            {"Shading", "table.shading", 0},
        }},
        {"Borders", "", "", {
            {"Borders", "table.borders", 10},
            {"Pen weight", "", 7},
            {"Pen colour", "", 0},
        }},
    }},
    {"Table layout", 27, {
        {"Table", "", "", {
            {"Select", "", 4},
            {"Gridlines", "table.viewGridlines", 0},
            {"Properties", "table.properties", 0},
            {"Alt text", "table.altText", 0},
        }},
        {"Rows and columns", "", "", {
            {"Delete", "", 4},
            {"Insert above", "table.insertRowAbove", 0},
            {"Insert below", "table.insertRowBelow", 0},
            {"Insert left", "table.insertColumnLeft", 0},
            {"Insert right", "table.insertColumnRight", 0},
        }},
        {"Merge", "", "", {
            {"Merge cells", "table.merge", 0},
            {"Split cells", "table.split", 0},
            {"Split table", "table.splitTable", 0},
        }},
        {"Cell size", "Table properties", "table.properties", {
            {"AutoFit", "table.autofit", 3},
            {"Row height", "table.rowHeight", 7},
            {"Distribute rows", "table.distributeRows", 0},
            {"Distribute columns", "table.distributeColumns", 0},
            {"Column width", "table.columnWidth", 7},
        }},
        {"Alignment", "", "", {
            {"Align to top of cell", "table.cellAlign", 0},
            {"Align to middle of cell", "table.cellAlign", 0},
            {"Align to bottom of cell", "table.cellAlign", 0},
            {"Text direction", "table.textDirection", 0},
            {"Cell margins", "table.cellMargins", 0},
            {"Tab character", "", 0},
        }},
        {"Data", "", "", {
            {"Sort", "table.sort", 0},
            {"Formula", "table.formula", 0},
            {"Repeat header rows", "table.repeatHeader", 0},
            {"Convert to text", "table.toText", 0},
        }},
    }},
    {"Picture format", 5, {
        {"Accessibility", "", "", {
            {"Alt text", "picture.altText", 0},
        }},
        {"Arrange", "", "", {
            {"Position on page", "arrange.position", 10},
            {"Wrap text", "arrange.wrap", 7},
        }},
        {"Object size", "Size and crop", "", {
            {"Crop", "picture.crop", 0},
            {"Width and height", "picture.size", 0},
        }},
    }},
    {"Shape format", 5, {
        {"Text box text", "", "", {
            {"Edit text", "", 0},
        }},
        {"Accessibility", "", "", {
            {"Alt text", "picture.altText", 0},
        }},
        {"Arrange", "", "", {
            {"Position on page", "arrange.position", 10},
            {"Wrap text", "arrange.wrap", 7},
        }},
        {"Object size", "Size and crop", "", {
            {"Width and height", "picture.size", 0},
        }},
    }},
};

// The lists carry no name in the data, only the comment above each, so they are found by index: 0
// is highlight and 5 is pen colour, and inserting a list in the middle shifts those after it. Each
// list has exactly one empty value, first for page and pen colour and last in the other four.
// Names belong to their list: "EDEDED" is "Grey 5%" for paragraph shading, "Light grey" for page
// colour and "#EDEDED" for table shading. Being inline, the table is one object shared by the
// sources that include it.
inline const std::vector<std::vector<ExpectedSwatch>> kExpectedSwatchLists = {
    // Highlight
    {
        {"yellow", "Yellow", "#FFFF00"},
        {"green", "Bright green", "#00FF00"},
        {"cyan", "Turquoise", "#00FFFF"},
        {"magenta", "Pink", "#FF00FF"},
        {"blue", "Blue", "#0000FF"},
        {"red", "Red", "#FF0000"},
        {"darkBlue", "Dark blue", "#000080"},
        {"darkCyan", "Teal", "#008080"},
        {"darkGreen", "Green", "#008000"},
        {"darkMagenta", "Violet", "#800080"},
        {"darkRed", "Dark red", "#800000"},
        {"darkYellow", "Dark yellow", "#808000"},
        {"darkGray", "Grey 50%", "#808080"},
        {"lightGray", "Grey 25%", "#C0C0C0"},
        {"black", "Black", "#000000"},
        {"", "No highlight", "transparent"},
    },
    // Font colour
    {
        {"000000", "#000000", "#000000"},
        {"C00000", "#C00000", "#C00000"},
        {"FF0000", "#FF0000", "#FF0000"},
        {"FFC000", "#FFC000", "#FFC000"},
        {"00B050", "#00B050", "#00B050"},
        {"0070C0", "#0070C0", "#0070C0"},
        {"002060", "#002060", "#002060"},
        {"7030A0", "#7030A0", "#7030A0"},
        {"7F7F7F", "#7F7F7F", "#7F7F7F"},
        {"", "Automatic", "#000000"},
    },
    // Paragraph shading
    {
        {"FFFF00", "Yellow", "#FFFF00"},
        {"D9D9D9", "Grey 15%", "#D9D9D9"},
        {"BFBFBF", "Grey 25%", "#BFBFBF"},
        {"DEEAF6", "Light blue", "#DEEAF6"},
        {"E2EFD9", "Light green", "#E2EFD9"},
        {"FBE4D5", "Light orange", "#FBE4D5"},
        {"FFF2CC", "Light gold", "#FFF2CC"},
        {"EDEDED", "Grey 5%", "#EDEDED"},
        {"D0CECE", "#D0CECE", "#D0CECE"},
        {"", "No colour", "transparent"},
    },
    // Page colour
    {
        {"", "No colour", "transparent"},
        {"FFFFFF", "White", "#FFFFFF"},
        {"FFF2CC", "Light gold", "#FFF2CC"},
        {"FBE4D5", "Light orange", "#FBE4D5"},
        {"E2EFD9", "Light green", "#E2EFD9"},
        {"DEEAF6", "Light blue", "#DEEAF6"},
        {"EDEDED", "Light grey", "#EDEDED"},
        {"FFFF99", "Pale yellow", "#FFFF99"},
        {"CCFFFF", "Pale turquoise", "#CCFFFF"},
        {"FFCCFF", "Pale pink", "#FFCCFF"},
    },
    // Table shading
    {
        {"FFFFFF", "#FFFFFF", "#FFFFFF"},
        {"F2F2F2", "#F2F2F2", "#F2F2F2"},
        {"D9D9D9", "#D9D9D9", "#D9D9D9"},
        {"BFBFBF", "#BFBFBF", "#BFBFBF"},
        {"D9E2F3", "#D9E2F3", "#D9E2F3"},
        {"DEEAF6", "#DEEAF6", "#DEEAF6"},
        {"E2EFD9", "#E2EFD9", "#E2EFD9"},
        {"FFF2CC", "#FFF2CC", "#FFF2CC"},
        {"FBE4D5", "#FBE4D5", "#FBE4D5"},
        {"EDEDED", "#EDEDED", "#EDEDED"},
        {"", "No colour", "transparent"},
    },
    // Pen colour
    {
        {"", "Automatic", "#000000"},
        {"000000", "#000000", "#000000"},
        {"7F7F7F", "#7F7F7F", "#7F7F7F"},
        {"1F4E79", "#1F4E79", "#1F4E79"},
        {"4472C4", "#4472C4", "#4472C4"},
        {"C00000", "#C00000", "#C00000"},
        {"00B050", "#00B050", "#00B050"},
    },
};
// clang-format on

}  // namespace voru::test
