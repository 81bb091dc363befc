#include "voru/commands/command_ids.hpp"

#include "voru/commands/page_layout_labels.hpp"

#include <algorithm>
#include <array>

namespace voru {

namespace {

constexpr std::array<CommandId, 233> kImplemented = {
    // file
    "file.new", "file.open", "file.saveAs", "file.options", "file.print", "file.recover", "file.versions",
    "file.inspect", "file.compatibility", "file.protect", "file.saveTemplate", "file.exportPng", "file.share",
    "file.accessibility", "file.properties",
    // edit
    "edit.pasteText", "edit.cut", "edit.copy", "edit.advancedFind", "edit.formatPainter", "edit.find", "edit.replace",
    "edit.goto",
    // format
    "format.font", "format.size", "format.growFont", "format.shrinkFont", "format.clear", "format.bold",
    "format.italic", "format.underline", "format.doubleUnderline", "format.strikethrough", "format.subscript",
    "format.superscript", "format.highlight", "format.color", "format.changeCase", "format.doubleStrikethrough",
    "format.allCaps", "format.smallCaps", "format.hidden", "format.shading", "format.border",
    // para
    "para.outdent", "para.indent", "para.alignLeft", "para.alignCenter", "para.alignRight", "para.justify",
    "para.lineSpacing", "para.style", "para.sort", "para.indents", "para.bullets", "para.numbering",
    "para.restartNumbering", "para.multilevel", "para.defineBullet", "para.defineNumber", "para.setNumberingValue",
    "para.shading", "para.borders",
    // table
    "table.viewGridlines", "table.altText", "table.look", "table.shading", "table.borders", "table.selectCell",
    "table.selectColumn", "table.selectRow", "table.selectTable", "table.deleteRow", "table.deleteColumn",
    "table.deleteTable", "table.insertRowAbove", "table.insertRowBelow", "table.insertColumnLeft",
    "table.insertColumnRight", "table.merge", "table.split", "table.distributeRows", "table.distributeColumns",
    "table.cellAlign", "table.repeatHeader", "table.fromText", "table.quick", "table.style", "table.properties",
    "table.deleteCells", "table.splitTable", "table.autofit", "table.rowHeight", "table.columnWidth",
    "table.textDirection", "table.cellMargins", "table.sort", "table.formula", "table.toText",
    // insert
    "insert.picture", "insert.textFromFile", "insert.pageBreak", "insert.blankPage", "insert.dateTime",
    "insert.symbol", "insert.table", "insert.link", "insert.removeLink", "insert.bookmark", "insert.signatureLine",
    "insert.crossReference", "insert.header", "insert.footer", "insert.pageNumber", "insert.coverPage",
    "insert.textBox", "insert.quickParts", "insert.autoText", "insert.docProperty", "insert.dropCap",
    // view
    "view.marks", "view.navigationPane", "view.altTextPane", "view.printLayout", "view.webLayout", "view.outline",
    "view.draft", "view.vertical", "view.multiplePages", "view.sideToSide", "view.onePage", "view.focus",
    "view.darkMode", "view.split", "view.readingRoom", "view.ruler", "view.readMode", "view.gridlines",
    "view.zoomIn", "view.zoomOut", "view.zoom", "view.zoom100", "view.pageWidth",
    // select, text
    "select.all", "text.nbsp",
    // review
    "review.wordCount", "review.readAloud", "review.newComment", "review.comments", "review.previousComment",
    "review.nextComment", "review.trackChanges", "review.changes", "review.markup", "review.restrict",
    "review.compare", "review.accept", "review.acceptAll", "review.reject", "review.rejectAll",
    "review.previousChange", "review.nextChange",
    // arrange, picture
    "arrange.wrap", "arrange.position", "picture.size", "picture.altText", "picture.crop",
    // outline
    "outline.close", "outline.promoteToHeading1", "outline.promote", "outline.demote", "outline.demoteToBody",
    "outline.moveUp", "outline.moveDown", "outline.expand", "outline.collapse", "outline.firstLineOnly",
    "outline.level", "outline.showLevel", "outline.showFormatting",
    // references
    "references.footnote", "references.endnote", "references.notes", "references.toc", "references.updateToc",
    "references.nextFootnote", "references.caption", "references.tableOfFigures", "references.updateFigures",
    "references.markEntry", "references.index", "references.updateIndex", "references.markCitation",
    "references.tableOfAuthorities", "references.updateAuthorities", "references.citation", "references.sources",
    "references.citationStyle", "references.bibliography", "references.updateFields", "references.removeToc",
    "references.addText",
    // fields, styles, list
    "fields.next", "fields.previous", "styles.inspector", "styles.create", "styles.modify", "styles.updateToMatch",
    "styles.manage", "list.define",
    // mailings
    "mailings.envelopes", "mailings.labels", "mailings.start", "mailings.recipients", "mailings.editRecipients",
    "mailings.addressBlock", "mailings.greetingLine", "mailings.insertField", "mailings.rules",
    "mailings.matchFields", "mailings.preview", "mailings.previous", "mailings.next", "mailings.findRecipient",
    "mailings.checkErrors", "mailings.finish", "mailings.highlightFields",
    // tools, design, layout
    "tools.templates", "design.watermark", "design.pageColor", "design.pageBorders", "layout.lineNumbers",
    "layout.hyphenation",
};

// Controls without a command that the button executor runs by their label: the Reading
// Room's and four others.
constexpr std::array<std::string_view, 9> kRunByLabel = {
    "Line focus", "Column width", "Text spacing", "Page colour", "Close Reading Room",
    "Check box", "Check box options", "Tab character", "Edit text",
};

bool one_of(std::span<const std::string_view> labels, std::string_view label) {
    return std::ranges::find(labels, label) != labels.end();
}

}  // namespace

std::span<const CommandId> implemented_commands() { return kImplemented; }

bool find_implemented(CommandId command) { return one_of(kImplemented, command); }

bool control_is_implemented(const ControlCommands& control) {
    if (find_implemented(control.command) || is_page_layout_menu_label(control.label)) return true;
    if (!control.command.empty()) return false;
    return one_of(kRunByLabel, control.label) || std::ranges::any_of(control.item_commands, find_implemented);
}

}  // namespace voru
