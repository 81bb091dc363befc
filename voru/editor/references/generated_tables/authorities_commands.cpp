/*
 * Marks citations with hidden TA fields and builds or rebuilds the tables that list them. Marking
 * edits the text directly within one transaction, while the table commands pass a builder to
 * shared helpers that handle the transaction, the selection and the messages. The overloads that
 * take a layout session only work out the page numbers and then call the ones that take a page
 * list.
 */
#include "voru/editor/references/generated_tables/authorities_commands.hpp"

#include "docx/xml/lexer.hpp"
#include "docx/xml/utf8.hpp"
#include "voru/editor/references/generated_tables/detail/field_marks.hpp"
#include "voru/editor/references/generated_tables/detail/generated_blocks.hpp"
#include "voru/editor/references/generated_tables/detail/print_pages.hpp"
#include "voru/editor/core/protection.hpp"

#include <string>

namespace voru {

void mark_citation(Editor& editor, const AuthorityMark& mark, bool all) {
    if (!editor.selection()) return;
    std::optional<EditTransaction> edit = editor.begin_transaction(EditKind::Untracked);
    if (!edit) return;
    std::size_t marked = 0;
    const std::string_view long_citation = docx::trim_white_space(mark.long_citation);
    // Stays empty when the long citation is blank or the insertion fails. The code then goes on to
    // the final commit, so there is still an undo step, and with `all` the message counts 0.
    const auto first = long_citation.empty()
                           ? std::nullopt
                           : detail::insert_mark_at_selection_end(editor, docx::ta_field_xml(mark, false));
    if (first && !all) {
        detail::commit_caret_after_mark(*edit, *first);
        return;
    }
    if (first) {
        ++marked;
        const std::string_view short_citation = docx::trim_white_space(mark.short_citation);
        // A first mark exists only when the long citation is not blank, so the search text is
        // never empty. An empty one would match at the start of every paragraph.
        const std::u32string search = chars_of(short_citation.empty() ? long_citation : short_citation);
        // The paragraph of the first mark already cites it; one in a cell is no body block.
        const std::optional<std::size_t> skip = first->cell ? std::nullopt : std::optional(first->pos.block);
        marked += detail::mark_each_paragraph(*edit, docx::ta_field_xml(mark, true), skip,
                                              [&](std::u32string_view chars) -> std::optional<std::size_t> {
                                                  const std::size_t at = chars.find(search);
                                                  if (at == std::u32string_view::npos) return std::nullopt;
                                                  // The mark goes right behind the match, counted in
                                                  // characters: "Act 5" found at 4 in "see Act 5"
                                                  // gives 4 + 5 = 9.
                                                  return at + search.size();
                                              });
    }
    // The count includes the first mark, so two further paragraphs give "3 citations marked."
    edit->commit(kKeepCaretFormatAndCells,
                 all ? std::optional(std::to_string(marked) + " citations marked.") : std::nullopt);
}

void insert_table_of_authorities(Editor& editor, std::span<const std::uint32_t> pages) {
    detail::insert_generated_blocks(
        editor,
        [&](docx::Document& document, std::size_t target, auto width) {
            return docx::insert_table_of_authorities(document, target, pages, width);
        },
        kNoCitationsMarked);
}

void update_tables_of_authorities(Editor& editor, std::span<const std::uint32_t> pages) {
    detail::update_generated_blocks(editor, [&](docx::Document& document, auto width) {
        return docx::update_tables_of_authorities(document, pages, width);
    });
}

void insert_table_of_authorities(Editor& editor, LayoutSession& session) {
    // Checking first spares a refused edit the cost of a layout. The numbers are taken before the
    // table goes in, so they match the blocks the builder starts from.
    if (may_edit(editor, EditKind::Untracked))
        insert_table_of_authorities(editor, detail::print_page_numbers(session, editor));
}

void update_tables_of_authorities(Editor& editor, LayoutSession& session) {
    if (may_edit(editor, EditKind::Untracked))
        update_tables_of_authorities(editor, detail::print_page_numbers(session, editor));
}

}  // namespace voru
