/*
 * Changes the layout of the caret's section: page size and margins, title page, borders, and the
 * breaks between sections. Page setup and title page go through one shared routine that hands the
 * w:sectPr text to a function and stores what it returns; borders and breaks work on the body
 * directly. A section's properties sit at its end, which is why removing a break means merging two
 * sets of properties into the following section before the caret section's own are taken away.
 */
#include "voru/editor/pages/section_layout_commands.hpp"

#include "docx/body/body_edit.hpp"
#include "docx/sections/page_setup.hpp"
#include "docx/sections/section_breaks.hpp"
#include "docx/xml/lexer.hpp"
#include "docx/xml/schema_order.hpp"
#include "voru/editor/core/caret_jump.hpp"

#include <algorithm>
#include <vector>

namespace voru {

namespace {

std::size_t layout_caret_section(const Editor& editor) {
    return docx::section_index_for_block(editor.document().body, caret_top_block(editor));
}

// A header or footer reference's kind; an absent w:type counts as "default".
std::string_view reference_type(std::string_view reference) {
    return docx::attribute_value(reference, "w:type").value_or("default");
}

// Compares element name and type together, so a default footer does not count as a default header.
bool has_reference(std::string_view sect_pr, std::string_view name, std::string_view type) {
    for (const docx::ChildElement& child : docx::child_elements(sect_pr))
        if (child.name == name && reference_type(sect_pr.substr(child.start, child.end - child.start)) == type)
            return true;
    return false;
}

}  // namespace

// The callback gets the section's text and returns the whole replacement. Returning it unchanged
// takes no undo step, and a result the section cannot take is found on a copy before the
// transaction begins.
void edit_caret_section(Editor& editor, const std::function<std::string(std::string_view)>& edit) {
    const std::vector<docx::SectionEntry> entries = docx::section_entries(editor.document().body);
    const std::size_t section = layout_caret_section(editor);
    if (section >= entries.size()) return;
    const std::string updated = edit(entries[section].sect_pr);
    if (updated == entries[section].sect_pr) return;
    docx::Body trial = editor.document().body;
    if (!docx::set_section_props(trial, section, updated)) return;
    std::optional<EditTransaction> transaction = editor.begin_transaction(EditKind::Untracked);
    if (!transaction) return;
    docx::set_section_props(transaction->body(), section, updated);
    transaction->commit(kKeepCaretFormatAndCells);
}

// Width and height may come in either order: 15840 by 12240 and 12240 by 15840 both give a shorter
// side of 12240 and a longer one of 15840. The size is written to match the orientation the text
// has at that point, and setup.landscape alone decides the final turn, which must therefore come
// last.
std::string sect_pr_with_page_setup(std::string_view sect_pr, const SectionPageSetup& setup) {
    std::string text = docx::set_section_margins(sect_pr, setup.top, setup.right, setup.bottom, setup.left);
    text = docx::set_section_orientation(text, false);
    const std::uint32_t shorter = std::min(setup.width, setup.height);
    const std::uint32_t longer = std::max(setup.width, setup.height);
    if (docx::section_is_landscape(text))
        text = docx::set_section_page_size(text, longer, shorter, true);
    else
        text = docx::set_section_page_size(text, shorter, longer, false);
    return docx::set_section_orientation(text, setup.landscape);
}

void set_caret_section_page_setup(Editor& editor, const SectionPageSetup& setup) {
    edit_caret_section(editor, [&](std::string_view sect_pr) { return sect_pr_with_page_setup(sect_pr, setup); });
}

void set_caret_section_title_page(Editor& editor, bool on) {
    edit_caret_section(editor, [on](std::string_view sect_pr) {
        std::string text = docx::set_property_child(docx::open_sect_pr(sect_pr), "w:sectPr", "w:titlePg",
                                                    on ? std::optional<std::string_view>("<w:titlePg/>") : std::nullopt,
                                                    docx::SECTPR_CHILD_ORDER);
        // Dropping the last child can leave an empty text; an empty w:sectPr keeps the section's
        // properties in place.
        return text.empty() ? std::string("<w:sectPr/>") : text;
    });
}

// Does not use edit_caret_section because the borders are set on a body by block index, not on the
// section's text. The trial on a copy keeps a failure from opening a transaction.
void set_caret_section_page_borders(Editor& editor, const std::optional<docx::PageBorders>& borders) {
    const std::size_t block = caret_top_block(editor);
    docx::Body trial = editor.document().body;
    if (!docx::set_page_borders(trial, block, borders)) return;
    std::optional<EditTransaction> edit = editor.begin_transaction(EditKind::Untracked);
    if (!edit) return;
    docx::set_page_borders(edit->body(), block, borders);
    edit->commit(kKeepCaretFormatAndCells);
}

bool caret_section_has_next(const Editor& editor) {
    return layout_caret_section(editor) + 1 < docx::section_entries(editor.document().body).size();
}

void insert_section_break_at_caret(Editor& editor, docx::SectionBreak kind) {
    if (!editor.selection() || editor.selection()->focus.cell) return;
    const docx::Pos at = editor.selection()->focus.pos;
    std::optional<EditTransaction> edit = editor.begin_transaction(EditKind::Untracked);
    if (!edit) return;
    if (!docx::insert_section_break(edit->body(), at.block, at.at, kind)) return;
    // The text after the break starts in the following block, so a caret in block 3 moves to the
    // start of block 4.
    const Place next{std::nullopt, {at.block + 1, 0}};
    edit->commit(editor.normalize_selection({next, next}));
}

// Builds on the following section's properties and adds from the caret's section only what that
// one lacks. If the caret's section has default and first-page headers and the next has just a
// default one, only the first-page reference moves over.
std::string joined_section_props(std::string_view layout_caret_section, std::string_view next_section) {
    std::string joined = docx::open_sect_pr(next_section);
    const std::string caret = docx::open_sect_pr(layout_caret_section);
    std::string moved;
    for (const docx::ChildElement& child : docx::child_elements(caret)) {
        if (child.name != "w:headerReference" && child.name != "w:footerReference") continue;
        const std::string_view reference = std::string_view(caret).substr(child.start, child.end - child.start);
        if (!has_reference(joined, child.name, reference_type(reference))) moved.append(reference);
    }
    // Inserted right after the start tag because the schema puts header and footer references
    // before the other children.
    joined.insert(joined.find('>') + 1, moved);
    std::optional<std::string_view> type;
    // w:type says how a section begins, and the joined section begins where the caret's did.
    // Without a type there, the following section's own type is passed as absent too.
    if (const std::optional<docx::ElementSpan> span = docx::find_child_element(caret, "w:type"))
        type = std::string_view(caret).substr(span->start, span->end - span->start);
    std::string typed = docx::set_property_child(joined, "w:sectPr", "w:type", type, docx::SECTPR_CHILD_ORDER);
    return typed.empty() ? docx::open_sect_pr("") : typed;
}

void remove_section_break_after_caret(Editor& editor) {
    const std::vector<docx::SectionEntry> entries = docx::section_entries(editor.document().body);
    const std::size_t section = layout_caret_section(editor);
    if (section + 1 >= entries.size()) return;
    std::optional<EditTransaction> edit = editor.begin_transaction(EditKind::Untracked);
    if (!edit) return;
    docx::Body& body = edit->body();
    const std::size_t end = entries[section].block;
    // The properties to remove belong to a paragraph, so a section ending in another kind of block
    // is left alone.
    if (end >= body.blocks.size() || !body.blocks[end]->paragraph()) return;
    // The following section is written first, while section + 1 still names it; once the
    // paragraph's properties are gone the two count as one and the index would be off.
    if (!docx::set_section_props(body, section + 1,
                                 joined_section_props(entries[section].sect_pr, entries[section + 1].sect_pr)))
        return;
    docx::mutable_paragraph(body.blocks[end]).remove_section_properties();
    edit->commit(kKeepCaretFormatAndCells);
}

}  // namespace voru
