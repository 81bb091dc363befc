/*
 * Inserts and updates tables of figures as undoable edits. Each command exists in two forms: one
 * takes page numbers ready made, the other gets them from a layout session and passes them on to
 * the first. The undo step is pushed before the document is touched, so that it holds the earlier
 * state.
 */
#include "voru/editor/figure_tables_commands.hpp"

#include "docx/references/table_of_figures.hpp"
#include "docx/sections/page_setup.hpp"
#include "docx/xml/unicode_case.hpp"
#include "voru/editor/detail/caret_jump.hpp"
#include "voru/editor/detail/print_pages.hpp"
#include "voru/editor/protection.hpp"

#include <string>

namespace voru {

void insert_table_of_figures(Editor& editor, std::string_view label, std::span<const std::uint32_t> pages) {
    if (!may_edit(editor, EditKind::Text)) return;
    const std::size_t target = detail::caret_block(editor);
    // The TableofFigures style may be added to the styles part.
    editor.push_undo(UndoScope::BodyAndParts);
    docx::Document& document = editor.document;
    editor.unsaved_parts = true;
    // The growth in blocks tells how far to move the selection: 40 blocks before and 46 after
    // shift it by 6 from the target.
    const std::size_t before = document.body.blocks.size();
    if (!docx::insert_table_of_figures(document, target, label, pages, docx::text_width_twips(document.body))) {
        editor.status_message = "There are no " + docx::lower_case(label) + " captions to list.";
        return;
    }
    detail::shift_selection(editor, target, document.body.blocks.size() - before);
}

void update_tables_of_figures(Editor& editor, std::span<const std::uint32_t> pages) {
    if (!may_edit(editor, EditKind::Text)) return;
    editor.push_undo(UndoScope::BodyAndParts);
    docx::Document& document = editor.document;
    // A failed update reports its error in the status message and leaves the unsaved mark as it
    // was.
    if (auto updated = docx::update_tables_of_figures(document, pages, docx::text_width_twips(document.body)); !updated)
        editor.status_message = updated.error();
    else
        editor.unsaved_parts = true;
}

// Permission is asked here as well as in the called overload, so a refused edit never asks the
// session for page numbers.
void insert_table_of_figures(Editor& editor, std::string_view label, LayoutSession& session) {
    if (may_edit(editor, EditKind::Text))
        insert_table_of_figures(editor, label, detail::print_page_numbers(session, editor));
}

void update_tables_of_figures(Editor& editor, LayoutSession& session) {
    if (may_edit(editor, EditKind::Text)) update_tables_of_figures(editor, detail::print_page_numbers(session, editor));
}

}  // namespace voru
