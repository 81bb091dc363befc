/*
 * Decides which command and argument run when a control or menu item is picked, from what it is
 * called. Two constant tables hold the special cases, keyed by control and exact label:
 * control_binding reads the one for controls, menu_item_binding the one for menu items, and each
 * falls back to a plainer rule when no row fits. Every binding these two give passes through
 * with_record, so a command that find_command does not know comes back as none. menu_item_label
 * goes the other way, from a bound command to its item's label, which border_choice uses to
 * remember a choice.
 */
#include "voru/commands/command_bindings.hpp"

#include "voru/commands/command_registry.hpp"

#include <algorithm>
#include <array>

namespace voru {

namespace {

// A control told apart by its label: by its command (or its label when it has none)
// and its label.
struct LabelBinding {
    // Needed beside the label because labels repeat: "Level 1" occurs under references.addText,
    // outline.level and outline.showLevel, with a different command for each.
    std::string_view control;
    // Compared character for character, so a label changed in the menu must be changed here too,
    // down to a final full stop as in "Sentence case.".
    std::string_view label;
    // May name another command than the control's own: "More row settings" under table.rowHeight
    // runs table.properties. An empty argument is passed on as it stands.
    BoundCommand command;
};

// Rows come in two kinds. Where control and label are the same text, the control has no command of
// its own and the row supplies one. Where several rows share a control, as with table.look, the
// buttons run one command and the label picks the argument: "Header row" gives "header-row".
// Without its row such a button would still be bound to table.look, but with an empty argument.
constexpr auto kControls = std::to_array<LabelBinding>({
    {"Line focus", "Line focus", {"readingRoom.lineFocus", ""}},
    {"Page colour", "Page colour", {"readingRoom.pageColour", ""}},
    {"Column width", "Column width", {"readingRoom.columnWidth", ""}},
    {"Text spacing", "Text spacing", {"readingRoom.textSpacing", ""}},
    {"Close Reading Room", "Close Reading Room", {"readingRoom.close", ""}},
    {"Check box", "Check box", {"insert.checkBox", ""}},
    {"Check box options", "Check box options", {"insert.checkBoxOptions", ""}},
    {"Tab character", "Tab character", {"insert.tab", ""}},
    {"Edit text", "Edit text", {"shape.editText", ""}},
    {"table.cellAlign", "Align to top of cell", {"table.cellAlign", "top"}},
    {"table.cellAlign", "Align to middle of cell", {"table.cellAlign", "center"}},
    {"table.cellAlign", "Align to bottom of cell", {"table.cellAlign", "bottom"}},
    {"table.look", "Header row", {"table.look", "header-row"}},
    {"table.look", "First column", {"table.look", "first-column"}},
    {"table.look", "Banded rows", {"table.look", "banded-rows"}},
    {"table.look", "Total row", {"table.look", "total-row"}},
    {"table.look", "Last column", {"table.look", "last-column"}},
    {"table.look", "Banded columns", {"table.look", "banded-columns"}},
});

// Menu items: by their control (its command, or its label when it has none) and label.
constexpr auto kMenuItems = std::to_array<LabelBinding>({
    {"format.changeCase", "Sentence case.", {"format.changeCase", "sentence"}},
    {"format.changeCase", "lowercase", {"format.changeCase", "lower"}},
    {"format.changeCase", "UPPERCASE", {"format.changeCase", "upper"}},
    {"format.changeCase", "Capitalise Each Word", {"format.changeCase", "capitalise"}},
    {"format.changeCase", "tOGGLE cASE", {"format.changeCase", "toggle"}},
    {"format.underline", "Underline", {"format.underline", ""}},
    {"para.numbering", "Continue numbering", {"para.continueNumbering", ""}},
    {"para.multilevel", "1. a. i.", {"para.multilevel", "outline"}},
    {"para.multilevel", "1. 1.1. 1.1.1.", {"para.multilevel", "numbered"}},
    {"para.multilevel", "1) a) i)", {"para.multilevel", "brackets"}},
    {"para.multilevel", "Article I. Section 1.01 (a)", {"para.multilevel", "article"}},
    {"para.sort", "Sort A to Z", {"para.sort", "ascending"}},
    {"para.sort", "Sort Z to A", {"para.sort", "descending"}},
    {"para.borders", "Bottom border", {"para.borders", "bottom"}},
    {"para.borders", "Top border", {"para.borders", "top"}},
    {"para.borders", "Left border", {"para.borders", "left"}},
    {"para.borders", "Right border", {"para.borders", "right"}},
    {"para.borders", "No border", {"para.borders", "none"}},
    {"para.borders", "All borders", {"para.borders", "all"}},
    {"para.borders", "Outside borders", {"para.borders", "outside"}},
    {"para.borders", "Inside borders", {"para.borders", "inside"}},
    {"para.borders", "Borders and shading", {"para.bordersAndShading", ""}},
    {"edit.find", "Find", {"edit.find", ""}},
    {"layout.orientation", "Portrait", {"layout.orientation", "portrait"}},
    {"layout.orientation", "Landscape", {"layout.orientation", "landscape"}},
    {"table.quick", "Calendar", {"table.quick", "calendar"}},
    {"table.quick", "Tabular list", {"table.quick", "tabular"}},
    {"table.quick", "Matrix", {"table.quick", "double"}},
    {"insert.quickParts", "Document property: Author", {"insert.docProperty", "2"}},
    {"insert.quickParts", "Document property: Title", {"insert.docProperty", "0"}},
    {"insert.quickParts", "Document property: Document subject", {"insert.docProperty", "1"}},
    {"insert.quickParts", "Document property: Keywords", {"insert.docProperty", "3"}},
    {"insert.quickParts", "Document property: Comments", {"insert.docProperty", "4"}},
    {"insert.quickParts", "Document property: Category", {"insert.docProperty", "5"}},
    {"insert.quickParts", "Document property: Company", {"insert.docProperty", "9"}},
    {"insert.quickParts", "Document property: Manager", {"insert.docProperty", "10"}},
    {"insert.quickParts", "Save selection to the Quick Part gallery", {"insert.quickParts", ""}},
    {"insert.quickParts", "Save selection to the AutoText gallery", {"insert.quickParts", ""}},
    {"insert.quickParts", "Organise Quick Parts", {"insert.quickParts", ""}},
    {"insert.dropCap", "None", {"insert.dropCap", "none"}},
    {"insert.dropCap", "Dropped", {"insert.dropCap", "dropped"}},
    {"insert.dropCap", "In margin", {"insert.dropCap", "margin"}},
    {"insert.dropCap", "Drop cap options", {"insert.dropCap", ""}},
    {"design.watermark", "CONFIDENTIAL", {"design.watermark", "CONFIDENTIAL"}},
    {"design.watermark", "DO NOT COPY", {"design.watermark", "DO NOT COPY"}},
    {"design.watermark", "DRAFT", {"design.watermark", "DRAFT"}},
    {"design.watermark", "SAMPLE", {"design.watermark", "SAMPLE"}},
    {"design.watermark", "URGENT", {"design.watermark", "URGENT"}},
    {"design.watermark", "ASAP", {"design.watermark", "ASAP"}},
    {"design.watermark", "Custom watermark", {"design.watermark", ""}},
    {"design.watermark", "Remove watermark", {"design.watermark", "remove"}},
    {"references.toc", "Automatic table, levels 1 to 3", {"references.toc", "3"}},
    {"references.toc", "Automatic table, levels 1 to 2", {"references.toc", "2"}},
    {"references.toc", "Automatic table, levels 1 to 4", {"references.toc", "4"}},
    {"references.addText", "Do not show in table of contents", {"references.addText", ""}},
    {"references.addText", "Level 1", {"references.addText", "1"}},
    {"references.addText", "Level 2", {"references.addText", "2"}},
    {"references.addText", "Level 3", {"references.addText", "3"}},
    {"references.nextFootnote", "Next footnote", {"references.nextFootnote", "next-footnote"}},
    {"references.nextFootnote", "Previous footnote", {"references.nextFootnote", "previous-footnote"}},
    {"references.nextFootnote", "Next endnote", {"references.nextFootnote", "next-endnote"}},
    {"references.nextFootnote", "Previous endnote", {"references.nextFootnote", "previous-endnote"}},
    {"references.bibliography", "Headed Bibliography", {"references.bibliography", "0"}},
    {"references.bibliography", "Headed References", {"references.bibliography", "1"}},
    {"references.bibliography", "Headed Works Cited", {"references.bibliography", "2"}},
    {"references.bibliography", "No heading", {"references.bibliography", "3"}},
    {"references.bibliography", "Update citations and bibliography", {"references.bibliography", "update"}},
    {"references.tableOfFigures", "Figures", {"references.tableOfFigures", "Figure"}},
    {"references.tableOfFigures", "Tables", {"references.tableOfFigures", "Table"}},
    {"references.tableOfFigures", "Equations", {"references.tableOfFigures", "Equation"}},
    {"references.updateFields", "Update selected field (F9)", {"references.updateFields", "selected"}},
    {"references.updateFields", "Update all fields", {"references.updateFields", "all"}},
    {"mailings.start", "Letters", {"mailings.start", "letters"}},
    {"mailings.start", "Envelopes", {"mailings.start", "envelopes"}},
    {"mailings.start", "Labels", {"mailings.start", "labels"}},
    {"mailings.start", "Directory", {"mailings.start", "directory"}},
    {"mailings.start", "Normal Voru document", {"mailings.start", "normal"}},
    {"mailings.recipients", "Type or paste a new list", {"mailings.recipients", ""}},
    {"mailings.recipients", "Use an existing list", {"mailings.recipients", "existing"}},
    {"outline.level", "Level 1", {"outline.level", "1"}},
    {"outline.level", "Level 2", {"outline.level", "2"}},
    {"outline.level", "Level 3", {"outline.level", "3"}},
    {"outline.level", "Level 4", {"outline.level", "4"}},
    {"outline.level", "Level 5", {"outline.level", "5"}},
    {"outline.level", "Level 6", {"outline.level", "6"}},
    {"outline.level", "Level 7", {"outline.level", "7"}},
    {"outline.level", "Level 8", {"outline.level", "8"}},
    {"outline.level", "Level 9", {"outline.level", "9"}},
    {"outline.level", "Body text", {"outline.level", ""}},
    {"outline.showLevel", "Level 1", {"outline.showLevel", "1"}},
    {"outline.showLevel", "Level 2", {"outline.showLevel", "2"}},
    {"outline.showLevel", "Level 3", {"outline.showLevel", "3"}},
    {"outline.showLevel", "Level 4", {"outline.showLevel", "4"}},
    {"outline.showLevel", "Level 5", {"outline.showLevel", "5"}},
    {"outline.showLevel", "Level 6", {"outline.showLevel", "6"}},
    {"outline.showLevel", "Level 7", {"outline.showLevel", "7"}},
    {"outline.showLevel", "Level 8", {"outline.showLevel", "8"}},
    {"outline.showLevel", "Level 9", {"outline.showLevel", "9"}},
    {"outline.showLevel", "All levels", {"outline.showLevel", "all"}},
    {"review.markup", "Simple markup", {"review.markup", "0"}},
    {"review.markup", "All markup", {"review.markup", "1"}},
    {"review.markup", "No markup", {"review.markup", "2"}},
    {"review.markup", "Original", {"review.markup", "3"}},
    {"review.accept", "Accept this change", {"review.accept", ""}},
    {"review.reject", "Reject this change", {"review.reject", ""}},
    {"review.compare", "Compare two versions", {"review.compare", ""}},
    {"table.borders", "All borders", {"table.borders", "all"}},
    {"table.borders", "Outside borders", {"table.borders", "outside"}},
    {"table.borders", "Inside borders", {"table.borders", "inside"}},
    {"table.borders", "No border", {"table.borders", "none"}},
    {"table.borders", "Top border", {"table.borders", "top"}},
    {"table.borders", "Bottom border", {"table.borders", "bottom"}},
    {"table.borders", "Left border", {"table.borders", "left"}},
    {"table.borders", "Right border", {"table.borders", "right"}},
    {"table.borders", "Inside horizontal border", {"table.borders", "inside-horizontal"}},
    {"table.borders", "Inside vertical border", {"table.borders", "inside-vertical"}},
    {"table.autofit", "AutoFit contents", {"table.autofit", "contents"}},
    {"table.autofit", "AutoFit window", {"table.autofit", "window"}},
    {"table.autofit", "Fixed column width", {"table.autofit", "fixed"}},
    {"table.rowHeight", "Automatic", {"table.rowHeight", ""}},
    {"table.rowHeight", "0.5 cm", {"table.rowHeight", "0.5"}},
    {"table.rowHeight", "0.75 cm", {"table.rowHeight", "0.75"}},
    {"table.rowHeight", "1 cm", {"table.rowHeight", "1"}},
    {"table.rowHeight", "1.5 cm", {"table.rowHeight", "1.5"}},
    {"table.rowHeight", "2 cm", {"table.rowHeight", "2"}},
    {"table.rowHeight", "More row settings", {"table.properties", ""}},
    {"table.columnWidth", "2 cm", {"table.columnWidth", "2"}},
    {"table.columnWidth", "3 cm", {"table.columnWidth", "3"}},
    {"table.columnWidth", "4 cm", {"table.columnWidth", "4"}},
    {"table.columnWidth", "5 cm", {"table.columnWidth", "5"}},
    {"table.columnWidth", "6 cm", {"table.columnWidth", "6"}},
    {"table.columnWidth", "8 cm", {"table.columnWidth", "8"}},
    {"table.columnWidth", "More column settings", {"table.properties", ""}},
    {"view.zoom", "50%", {"view.zoom", "50"}},
    {"view.zoom", "75%", {"view.zoom", "75"}},
    {"view.zoom", "125%", {"view.zoom", "125"}},
    {"view.zoom", "150%", {"view.zoom", "150"}},
    {"view.zoom", "200%", {"view.zoom", "200"}},
    {"arrange.position", "In line with text", {"arrange.position", "inline"}},
    {"arrange.position", "Top left", {"arrange.position", "top-left"}},
    {"arrange.position", "Top centre", {"arrange.position", "top-centre"}},
    {"arrange.position", "Top right", {"arrange.position", "top-right"}},
    {"arrange.position", "Middle left", {"arrange.position", "middle-left"}},
    {"arrange.position", "Middle centre", {"arrange.position", "middle-centre"}},
    {"arrange.position", "Middle right", {"arrange.position", "middle-right"}},
    {"arrange.position", "Bottom left", {"arrange.position", "bottom-left"}},
    {"arrange.position", "Bottom centre", {"arrange.position", "bottom-centre"}},
    {"arrange.position", "Bottom right", {"arrange.position", "bottom-right"}},
    {"arrange.wrap", "In line with text", {"arrange.wrap", "inline"}},
    {"Column width", "Very wide", {"readingRoom.columnWidth", "760"}},
    {"Column width", "Wide", {"readingRoom.columnWidth", "620"}},
    {"Column width", "Moderate", {"readingRoom.columnWidth", "520"}},
    {"Column width", "Narrow", {"readingRoom.columnWidth", "380"}},
    {"Page colour", "None", {"readingRoom.pageColour", "0"}},
    {"Page colour", "Sepia", {"readingRoom.pageColour", "1"}},
    {"Page colour", "Inverse", {"readingRoom.pageColour", "2"}},
    {"Line focus", "None", {"readingRoom.lineFocus", "0"}},
    {"Line focus", "One line", {"readingRoom.lineFocus", "1"}},
    {"Line focus", "Three lines", {"readingRoom.lineFocus", "3"}},
    {"Line focus", "Five lines", {"readingRoom.lineFocus", "5"}},
});

// Menus whose items' labels are themselves the argument: the wrappings, page sizes,
// margins, breaks, line numbering, hyphenation, spacing multiples and citation styles.
constexpr auto kLabelArgumentMenus = std::to_array<CommandId>({
    "arrange.wrap", "layout.size", "layout.margins", "layout.columns", "layout.break",
    "layout.lineNumbers", "layout.hyphenation", "para.lineSpacing", "references.citationStyle",
});

// Both texts must match, and the first such row wins, so a second row with the same control and
// label would never be reached.
const LabelBinding* find_binding(std::span<const LabelBinding> table, std::string_view control, std::string_view label) {
    const auto found = std::ranges::find_if(
        table, [&](const LabelBinding& binding) { return binding.control == control && binding.label == label; });
    // found refers to the element in the caller's array, not to a copy in the span, so the pointer
    // outlives this call; both tables passed here are constants that last for the whole run.
    return found == table.end() ? nullptr : &*found;
}

// The last step of both binding lookups, and the reason a row alone does not make an item work:
// its command must also be known to find_command. Only the id is checked, so an argument the
// command cannot read still gets through.
std::optional<BoundCommand> with_record(BoundCommand bound) {
    if (!find_command(bound.id)) return std::nullopt;
    return bound;
}

}  // namespace

// A row in kControls wins over the control's own command. With the key "table.look" and the label
// "Banded rows" the result is table.look with "banded-rows"; for a control without a row, such as
// format.underline, it is the command itself with an empty argument. Either way the result is none
// when find_command does not know the id.
std::optional<BoundCommand> control_binding(CommandId command, std::string_view label) {
    if (const LabelBinding* binding = find_binding(kControls, control_key(command, label), label))
        return with_record(binding->command);
    // Reached only when no row matched: a row whose command is unknown has already returned none
    // above instead of falling through to this.
    return with_record({command, ""});
}

// The reverse of the table lookup in menu_item_binding. Control para.borders with {"para.borders",
// "top"} gives "Top border", and that label leads back to the same row. The way back is not exact
// where rows share a command: the three insert.quickParts rows that bind an empty argument all
// give the label of the first, "Save selection to the Quick Part gallery".
std::optional<std::string_view> menu_item_label(std::string_view control, const BoundCommand& bound) {
    // Matches on the control as well as the command, because a command can be bound from two
    // menus: table.properties is under both table.rowHeight and table.columnWidth, with different
    // labels.
    const auto found = std::ranges::find_if(
        kMenuItems, [&](const LabelBinding& binding) { return binding.control == control && binding.command == bound; });
    // Only table rows are searched, so items bound by the later rules of menu_item_binding have no
    // label here: {"layout.size", "A4"} gives none even though that item can be bound.
    if (found == kMenuItems.end()) return std::nullopt;
    // The view points at a string literal of the table, so it stays valid after the call.
    return found->label;
}

// Tries three sources in a fixed order: a row for this control and label, then the item's own
// command, then, for the menus in kLabelArgumentMenus, the label itself as the argument. The
// control is the menu's command, or its label when it has none, which is how "One line" under
// "Line focus" reaches readingRoom.lineFocus with "1". An item that none of the three covers is
// unbound.
std::optional<BoundCommand> menu_item_binding(std::string_view control, std::string_view label, CommandId item_command) {
    // First, so that a row can override the label rule: under arrange.wrap "In line with text"
    // gives "inline", while "Square" has no row and can go on to be its own argument. A row that
    // matches settles the result, even when with_record turns it into none.
    if (const LabelBinding* binding = find_binding(kMenuItems, control, label)) return with_record(binding->command);
    // The label is dropped here. An item with its own command never reaches the rule below, even
    // in a menu listed there, so the command gets an empty argument.
    if (!item_command.empty()) return with_record({item_command, ""});
    // The label goes on unchanged, so it must be spelled as the reader of the argument expects:
    // "A4" under layout.size becomes {"layout.size", "A4"}, and "A4" is the key page_size_of looks
    // up.
    if (std::ranges::find(kLabelArgumentMenus, control) != kLabelArgumentMenus.end())
        return with_record({control, label});
    return std::nullopt;
}

}  // namespace voru
