// The Insert tab.
#include "voru/ribbon/tabs/ribbon_tab_records.hpp"

namespace voru {

namespace {

using enum ControlKind;
using enum ControlLook;

// These are the ready-made tables behind the "table.quick" button, named by label alone with no
// layout data held here.
constexpr MenuItem kQuickTablesItems[] = {
    {"Calendar", ""},
    {"Tabular list", ""},
    {"Matrix", ""},
};

// The first two labels are patterns rather than finished text: the braces stand for the name of a
// saved part or AutoText entry. The eight document property entries all share
// "insert.docProperty", so the command alone cannot tell Author from Title; only the label
// differs. "insert.quickParts" is also the command of the button that opens this menu.
constexpr MenuItem kQuickPartsItems[] = {
    {"{each saved Quick Part name, or 'Untitled part'}", "insert.quickParts"},
    {"AutoText: {name}", "insert.autoText"},
    {"Field", "insert.field"},
    {"Document property: Author", "insert.docProperty"},
    {"Document property: Title", "insert.docProperty"},
    {"Document property: Document subject", "insert.docProperty"},
    {"Document property: Keywords", "insert.docProperty"},
    {"Document property: Comments", "insert.docProperty"},
    {"Document property: Category", "insert.docProperty"},
    {"Document property: Company", "insert.docProperty"},
    {"Document property: Manager", "insert.docProperty"},
    {"Save selection to the Quick Part gallery", ""},
    {"Save selection to the AutoText gallery", ""},
    {"Organise Quick Parts", ""},
};

// None is listed as a choice beside the two drop cap styles, and the last entry is for options
// rather than a style.
constexpr MenuItem kDropCapItems[] = {
    {"None", ""},
    {"Dropped", ""},
    {"In margin", ""},
    {"Drop cap options", ""},
};

// Label, tooltip, command, kind, look, width, icon, shortcut text, row, menu items, swatches.
constexpr RibbonControl kPagesControls[] = {
    {"Cover page", "Cover page", "insert.coverPage", Toggle, IconLabel, 0, "FileText", "", 1},
    {"Blank page", "Blank page", "insert.blankPage", Button, IconLabel, 0, "FilePlus", "", 1},
    {"Page break", "Page break", "insert.pageBreak", Button, IconLabel, 0, "ArrowLineDown", "Ctrl+Enter", 2},
};

// Commands mix "insert.table" with the "table." family, so match on the full text, not on the
// tab's name.
constexpr RibbonControl kTablesControls[] = {
    {"Table", "Insert table", "insert.table", Toggle, IconLabel, 0, "Table", "", 1},
    {"Text to table", "Convert text to table", "table.fromText", Toggle, IconLabel, 0, "Textbox", "", 2},
    {"Quick tables", "Quick tables", "table.quick", MenuButton, IconLabel, 0, "Lightning", "", 2, kQuickTablesItems},
};

// A group of one control still needs an array, since the group record takes its controls in that
// form.
constexpr RibbonControl kIllustrationsControls[] = {
    {"Pictures", "Insert a picture from this device", "insert.picture", Button, IconLabel, 0, "Image", "", 1},
};

// Remove link is a Button, while the other three are Toggles.
constexpr RibbonControl kLinksControls[] = {
    {"Link", "Insert link", "insert.link", Toggle, IconLabel, 0, "Link", "", 1},
    {"Bookmark", "Bookmark", "insert.bookmark", Toggle, IconLabel, 0, "BookmarkSimple", "", 1},
    {"Remove link", "Remove link", "insert.removeLink", Button, IconLabel, 0, "LinkBreak", "", 2},
    {"Cross-reference", "Cross-reference", "insert.crossReference", Toggle, IconLabel, 0, "LinkSimple", "", 2},
};

// Shares the "review." command family, so work on review commands reaches this tab too.
constexpr RibbonControl kCommentsControls[] = {
    {"Comment", "New comment", "review.newComment", Button, IconLabel, 0, "ChatCircleText", "", 1},
};

// Header and Footer are Toggles but Page number is a Button, although all three sit in row 1.
constexpr RibbonControl kHeaderAndFooterControls[] = {
    {"Header", "Edit header", "insert.header", Toggle, IconLabel, 0, "CaretLineUp", "", 1},
    {"Footer", "Edit footer", "insert.footer", Toggle, IconLabel, 0, "CaretLineDown", "", 1},
    {"Page number", "Page number", "insert.pageNumber", Button, IconLabel, 0, "Hash", "", 1},
};

// Three controls go in each row. Quick Parts and Drop cap pass their menus as the tenth value,
// straight after the row, so a field added before it would shift both.
constexpr RibbonControl kTextControls[] = {
    {"Text box", "Text box", "insert.textBox", Button, IconLabel, 0, "Textbox", "", 1},
    {"Quick Parts", "Quick Parts", "insert.quickParts", MenuButton, IconLabel, 0, "PuzzlePiece", "", 1, kQuickPartsItems},
    {"Drop cap", "Drop cap", "insert.dropCap", MenuButton, IconLabel, 0, "TextAa", "", 1, kDropCapItems},
    {"Signature line", "Signature line", "insert.signatureLine", Toggle, IconLabel, 0, "Signature", "", 2},
    {"Text from file", "Text from file", "insert.textFromFile", Button, IconLabel, 0, "FileArrowDown", "", 2},
    {"Date", "Date and time", "insert.dateTime", Button, IconLabel, 0, "Calendar", "", 2},
};

// The tooltips say "form field" where the short labels do not, which sets these apart from
// ordinary check marks.
constexpr RibbonControl kFormsControls[] = {
    {"Check box", "Check box form field", "", Button, IconLabel, 0, "CheckSquare", "", 1},
    {"Check box options", "Check box form field options", "", Toggle, IconLabel, 0, "SlidersHorizontal", "", 2},
};

// The "glyph:" prefix marks an icon given as characters instead of an icon name. Ω and ° are not
// ASCII, so the bytes stored depend on the encodings the compiler uses.
constexpr RibbonControl kSymbolsControls[] = {
    {"Symbol", "Symbol", "insert.symbol", Toggle, IconLabel, 0, "glyph:Ω", "", 1},
    {"Non-breaking space", "Non-breaking space", "text.nbsp", Button, IconLabel, 0, "glyph:°", "Ctrl+Shift+Space", 2},
};

// Name, launcher tooltip, launcher command, controls.
constexpr RibbonGroup kGroups[] = {
    {"Pages", "", "", kPagesControls},
    {"Tables", "", "", kTablesControls},
    {"Illustrations", "", "", kIllustrationsControls},
    {"Links", "", "", kLinksControls},
    {"Comments", "", "", kCommentsControls},
    {"Header and footer", "", "", kHeaderAndFooterControls},
    {"Text", "", "", kTextControls},
    {"Forms", "", "", kFormsControls},
    {"Symbols", "", "", kSymbolsControls},
};

}  // namespace

// Nine groups make up the tab. A const object at namespace scope has internal linkage unless an
// earlier declaration makes it extern, so other files can link to this one only if the included
// header declares it that way.
constinit const RibbonTab kInsertTab{"Insert", kGroups, TabContext::Always, false};

}  // namespace voru
