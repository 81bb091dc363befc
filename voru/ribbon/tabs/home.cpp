// The Home tab.
#include "voru/ribbon/tabs/ribbon_tab_records.hpp"
#include "voru/ribbon/model/colour_swatches.hpp"

namespace voru {

namespace {

using enum ControlKind;
using enum ControlLook;

// The first entry repeats "edit.pasteText", the split button's own main command, so a rename of
// that command has to be made in both places.
constexpr MenuItem kPasteTextItems[] = {
    {"Paste text only", "edit.pasteText"},
    {"Paste special", "edit.pasteSpecial"},
};

// Each label is written in the case it names, such as "tOGGLE cASE", so tidying the capitals or
// the full stop in "Sentence case." would spoil the samples.
constexpr MenuItem kChangeCaseItems[] = {
    {"Sentence case.", ""},
    {"lowercase", ""},
    {"UPPERCASE", ""},
    {"Capitalise Each Word", ""},
    {"tOGGLE cASE", ""},
};

// Double underline has its own command, separate from the "format.underline" that the split button
// carries.
constexpr MenuItem kUnderlineItems[] = {
    {"Underline", ""},
    {"Double underline", "format.doubleUnderline"},
};

// "format.shading" and "format.border" are the character versions. The Paragraph group uses the
// similar "para.shading" and "para.borders", so the two pairs must not be swapped.
constexpr MenuItem kTextEffectsItems[] = {
    {"Double strikethrough", "format.doubleStrikethrough"},
    {"All caps", "format.allCaps"},
    {"Small caps", "format.smallCaps"},
    {"Hidden text", "format.hidden"},
    {"Character shading", "format.shading"},
    {"Character border", "format.border"},
};

// A menu of one entry is still an array, because the control record takes its menu in the same
// form whatever the length.
constexpr MenuItem kBulletsItems[] = {
    {"Define new bullet", "para.defineBullet"},
};

// The restart, set value and define entries have commands distinct from "para.numbering" on the
// button itself.
constexpr MenuItem kNumberingItems[] = {
    {"Restart numbering", "para.restartNumbering"},
    {"Continue numbering", ""},
    {"Set numbering value", "para.setNumberingValue"},
    {"Define new number format", "para.defineNumber"},
};

// The first four labels are samples of three list levels: "1. 1.1. 1.1.1." shows level one, two
// and three in turn. The last entry is an action rather than a sample, and its command is in the
// "list." family while the button uses "para.multilevel".
constexpr MenuItem kMultilevelListItems[] = {
    {"1. a. i.", ""},
    {"1. 1.1. 1.1.1.", ""},
    {"1) a) i)", ""},
    {"Article I. Section 1.01 (a)", ""},
    {"Define new multilevel list", "list.define"},
};

// The labels carry the sort direction; the split button's "para.sort" does not state one.
constexpr MenuItem kSortItems[] = {
    {"Sort A to Z", ""},
    {"Sort Z to A", ""},
};

// The spacings are label text, not numbers, and their steps are uneven: 1.0, 1.15 and 1.5, then
// half a line at a time up to 3.0. Code that needs a value cannot work it out from an entry's
// position.
constexpr MenuItem kLineSpacingItems[] = {
    {"1.0", ""},
    {"1.15", ""},
    {"1.5", ""},
    {"2.0", ""},
    {"2.5", ""},
    {"3.0", ""},
};

// Horizontal line sits among the paragraph borders but names an "insert." command, so it is not a
// variant of "para.borders".
constexpr MenuItem kBordersItems[] = {
    {"Bottom border", ""},
    {"Top border", ""},
    {"Left border", ""},
    {"Right border", ""},
    {"No border", ""},
    {"All borders", ""},
    {"Outside borders", ""},
    {"Inside borders", ""},
    {"Horizontal line", "insert.horizontalLine"},
    {"Borders and shading", ""},
};

// These commands act on styles themselves; applying one is the job of the "para.style" gallery in
// the same group.
constexpr MenuItem kStyleCommandsItems[] = {
    {"Create a style", "styles.create"},
    {"Modify this style", "styles.modify"},
    {"Update style to match selection", "styles.updateToMatch"},
    {"Manage styles", "styles.manage"},
};

// The Ctrl+G hint is part of the label because a menu item is given just two strings here, with no
// shortcut column like the one controls have. Changing that key means editing the label.
constexpr MenuItem kFindItems[] = {
    {"Find", ""},
    {"Advanced find", "edit.advancedFind"},
    {"Go to (Ctrl+G)", "edit.goto"},
};

// The column entry explains its mouse gesture in the label, for the same reason as the Go to hint
// above.
constexpr MenuItem kSelectItems[] = {
    {"Select all", "select.all"},
    {"Select text with similar formatting", "select.similar"},
    {"Select objects", "select.objects"},
    {"Select a column of text (Alt and drag)", "select.column"},
};

// Label, tooltip, command, kind, look, width, icon, shortcut text, row, menu items, swatches.
constexpr RibbonControl kClipboardControls[] = {
    {"Paste text", "Paste text only", "edit.pasteText", SplitButton, IconLabel, 0, "ClipboardText", "", 1, kPasteTextItems},
    {"Cut", "Cut", "edit.cut", Button, IconOnly, 0, "Scissors", "Ctrl+X", 2},
    {"Copy", "Copy", "edit.copy", Button, IconOnly, 0, "Copy", "Ctrl+C", 2},
    {"Format Painter", "Format Painter", "edit.formatPainter", Toggle, IconOnly, 0, "PaintBrush", "Ctrl+Shift+C (copy formatting)", 2},
};

// Six controls go in row 1 and nine in row 2. The FixedWidth galleries give real widths, 152 and
// 64, while the other looks pass 0. Fields are matched by position, so the two colour pickers need
// the {} in the menu slot; without it their swatches would land in the menu field. Shortcut text
// is for reading, not parsing: it may hold two chords or a phrase such as "Shift+F3 cycles". The
// arrows in the "glyph:" icons are not ASCII, so the file's encoding matters.
constexpr RibbonControl kFontControls[] = {
    {"Font", "Font", "format.font", Gallery, FixedWidth, 152, "", "", 1},
    {"Font size", "Font size", "format.size", Gallery, FixedWidth, 64, "", "", 1},
    {"Increase font size", "Increase font size", "format.growFont", Button, IconOnly, 0, "glyph:A↑", "Ctrl+] / Ctrl+Shift+>", 1},
    {"Decrease font size", "Decrease font size", "format.shrinkFont", Button, IconOnly, 0, "glyph:A↓", "Ctrl+[ / Ctrl+Shift+<", 1},
    {"Change case", "Change case", "format.changeCase", MenuButton, IconArrow, 0, "TextAa", "Shift+F3 cycles", 1, kChangeCaseItems},
    {"Clear all formatting", "Clear all formatting", "format.clear", Button, IconOnly, 0, "Eraser", "Ctrl+Space", 1},
    {"Bold", "Bold", "format.bold", Toggle, IconOnly, 0, "TextB", "Ctrl+B", 2},
    {"Italic", "Italic", "format.italic", Toggle, IconOnly, 0, "TextItalic", "Ctrl+I", 2},
    {"Underline", "Underline", "format.underline", SplitButton, IconOnly, 0, "TextUnderline", "Ctrl+U", 2, kUnderlineItems},
    {"Strikethrough", "Strikethrough", "format.strikethrough", Toggle, IconOnly, 0, "TextStrikethrough", "", 2},
    {"Subscript", "Subscript", "format.subscript", Toggle, IconOnly, 0, "TextSubscript", "Ctrl+=", 2},
    {"Superscript", "Superscript", "format.superscript", Toggle, IconOnly, 0, "TextSuperscript", "Ctrl+Shift+=", 2},
    {"Text effects", "Text effects", "", MenuButton, IconArrow, 0, "glyph:A", "", 2, kTextEffectsItems},
    {"Highlight", "Highlight", "format.highlight", ColourPicker, IconOnly, 0, "Highlighter", "", 2, {}, kHighlightSwatches},
    {"Font colour", "Font colour", "format.color", ColourPicker, IconOnly, 0, "TextAUnderline", "", 2, {}, kFontColourSwatches},
};

// Seven controls go in each row. The four alignments are separate Toggles with separate commands,
// and nothing in these records marks them as one exclusive choice. Shading keeps the {}
// placeholder so that its swatches reach the last field.
constexpr RibbonControl kParagraphControls[] = {
    {"Bullets", "Bullets", "para.bullets", SplitButton, IconOnly, 0, "ListBullets", "", 1, kBulletsItems},
    {"Numbering", "Numbering", "para.numbering", SplitButton, IconOnly, 0, "ListNumbers", "", 1, kNumberingItems},
    {"Multilevel list", "Multilevel list", "para.multilevel", MenuButton, IconArrow, 0, "ListDashes", "", 1, kMultilevelListItems},
    {"Decrease indent", "Decrease indent", "para.outdent", Button, IconOnly, 0, "TextOutdent", "Ctrl+Shift+M", 1},
    {"Increase indent", "Increase indent", "para.indent", Button, IconOnly, 0, "TextIndent", "Ctrl+M", 1},
    {"Sort", "Sort", "para.sort", SplitButton, IconOnly, 0, "SortAscending", "", 1, kSortItems},
    {"Show/Hide formatting marks", "Show/Hide formatting marks", "view.marks", Toggle, IconOnly, 0, "Paragraph", "Ctrl+Shift+8 / Ctrl+*", 1},
    {"Align left", "Align left", "para.alignLeft", Toggle, IconOnly, 0, "TextAlignLeft", "Ctrl+L", 2},
    {"Centre", "Centre", "para.alignCenter", Toggle, IconOnly, 0, "TextAlignCenter", "Ctrl+E", 2},
    {"Align right", "Align right", "para.alignRight", Toggle, IconOnly, 0, "TextAlignRight", "Ctrl+R", 2},
    {"Justify", "Justify", "para.justify", Toggle, IconOnly, 0, "TextAlignJustify", "Ctrl+J", 2},
    {"Line spacing", "Line spacing", "para.lineSpacing", MenuButton, IconArrow, 0, "ArrowsOutLineVertical", "", 2, kLineSpacingItems},
    {"Shading", "Shading", "para.shading", ColourPicker, IconOnly, 0, "PaintBucket", "", 2, {}, kParagraphShadingSwatches},
    {"Borders", "Borders", "para.borders", SplitButton, IconOnly, 0, "SquaresFour", "", 2, kBordersItems},
};

// "styles.pane" appears here and again as the launcher command of the Styles group below, so both
// must change together.
constexpr RibbonControl kStylesControls[] = {
    {"Style", "Style", "para.style", Gallery, FixedWidth, 152, "", "", 1},
    {"Styles pane", "Styles pane", "styles.pane", Toggle, IconOnly, 0, "TextAa", "", 2},
    {"Style commands", "Style commands", "", MenuButton, IconArrow, 0, "glyph:A+", "", 2, kStyleCommandsItems},
    {"Style inspector", "Style inspector", "styles.inspector", Toggle, IconOnly, 0, "Eye", "", 2},
};

// Find has a main command and a menu, Replace a command alone, and Select opens a menu whose
// entries each name their own "select." command.
constexpr RibbonControl kEditingControls[] = {
    {"Find", "Find", "edit.find", SplitButton, IconLabel, 0, "MagnifyingGlass", "Ctrl+F", 1, kFindItems},
    {"Replace", "Replace", "edit.replace", Toggle, IconLabel, 0, "ArrowsLeftRight", "Ctrl+H", 2},
    {"Select", "Select", "", MenuButton, IconLabel, 0, "SelectionAll", "", 2, kSelectItems},
};

// The tooltip packs three texts into one string, split by " / ": the ready hint, the stop hint,
// and the one marked "(unsupported)". The {language} part is a placeholder to be filled in before
// display. Keep the separators and markers when rewording.
constexpr RibbonControl kVoiceControls[] = {
    {"Dictate", "Dictate in {language}: say full stop, comma or new paragraph for punctuation / Stop dictating / (unsupported) Dictate needs Chrome, Edge or Safari. This browser cannot listen.", "tools.dictate", Toggle, IconLabel, 0, "Microphone", "", 1},
};

// The command comes from the "review." family even though the control sits on Home.
constexpr RibbonControl kEditorControls[] = {
    {"Editor", "Editor: spelling, grammar and refinements", "review.editor", Toggle, IconLabel, 0, "PenNib", "F7", 1},
};

// Name, launcher tooltip, launcher command, controls.
constexpr RibbonGroup kGroups[] = {
    {"Clipboard", "Clipboard pane", "edit.clipboardPane", kClipboardControls},
    {"Font", "Font settings", "format.fontDialog", kFontControls},
    {"Paragraph", "Paragraph settings", "para.dialog", kParagraphControls},
    {"Styles", "Styles pane", "styles.pane", kStylesControls},
    {"Editing", "", "", kEditingControls},
    {"Voice", "", "", kVoiceControls},
    {"Editor", "", "", kEditorControls},
};

}  // namespace

// Gathers seven groups, of which Clipboard, Font, Paragraph and Styles also name a launcher
// tooltip and command. The array name kGroups recurs in the other tab files without a clash
// because each is in an anonymous namespace.
constinit const RibbonTab kHomeTab{"Home", kGroups, TabContext::Always, false};

}  // namespace voru
