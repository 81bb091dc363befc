/*
 * Puts XE marks into the text and builds or rebuilds INDEX fields as undoable edits. Marking opens
 * a transaction here and lets shared helpers place the field, while inserting and rebuilding hand
 * a callback with the docx operation to the generated-blocks helpers. The LayoutSession overloads
 * only obtain page numbers and then call the span overloads.
 */
#include "voru/editor/references/generated_tables/index_commands.hpp"

#include "docx/xml/lexer.hpp"
#include "docx/xml/utf8.hpp"
#include "voru/editor/references/generated_tables/detail/field_marks.hpp"
#include "voru/editor/references/generated_tables/detail/generated_blocks.hpp"
#include "voru/editor/references/generated_tables/detail/print_pages.hpp"
#include "voru/editor/core/protection.hpp"

#include <string>

namespace voru {

void mark_index_entry(Editor& editor, const IndexEntryMark& mark, bool all) {
    if (!editor.selection()) return;
    std::optional<EditTransaction> edit = editor.begin_transaction(EditKind::Untracked);
    if (!edit) return;
    // Trimmed, so an entry of white space alone becomes empty and skips both branches below.
    const std::u32string entry = chars_of(docx::trim_white_space(mark.main));
    std::size_t marked = 0;
    if (!entry.empty() && all) {
        const std::string runs = docx::xe_field_xml(mark);
        marked = detail::mark_each_paragraph(*edit, runs, std::nullopt,
                                             [&](std::u32string_view chars) -> std::optional<std::size_t> {
                                                 // A hit inside a longer word is passed over by
                                                 // searching on from the next character: in "Parisian
                                                 // paris" the hit at 0 fails the whole-word test and
                                                 // the lower-case word never matches.
                                                 for (std::size_t at = chars.find(entry);
                                                      at != std::u32string_view::npos; at = chars.find(entry, at + 1))
                                                     if (docx::is_whole_word_at(chars, entry, at))
                                                         return at + entry.size();
                                                 return std::nullopt;
                                             });
    } else if (!entry.empty()) {
        if (const auto end = detail::insert_mark_at_selection_end(editor, docx::xe_field_xml(mark))) {
            // This commit also places the caret, so the function must return before the common
            // commit below.
            detail::commit_caret_after_mark(*edit, *end);
            return;
        }
    }
    // A blank entry also ends here, so it still leaves an undo step, and with `all` it reports 0.
    edit->commit(kKeepCaretFormatAndCells,
                 all ? std::optional(std::to_string(marked) + " entries marked.") : std::nullopt);
}

void insert_index(Editor& editor, std::span<const std::uint32_t> pages) {
    detail::insert_generated_blocks(
        editor,
        [&](docx::Document& document, std::size_t target, auto width) {
            return docx::insert_index(document, target, pages, width);
        },
        kNoIndexEntries);
}

void update_index(Editor& editor, std::span<const std::uint32_t> pages) {
    detail::update_generated_blocks(
        editor, [&](docx::Document& document, auto width) { return docx::update_indexes(document, pages, width); });
}

void insert_index(Editor& editor, LayoutSession& session) {
    // Permission comes first, so a refused command numbers no pages.
    if (may_edit(editor, EditKind::Untracked)) insert_index(editor, detail::print_page_numbers(session, editor));
}

void update_index(Editor& editor, LayoutSession& session) {
    if (may_edit(editor, EditKind::Untracked)) update_index(editor, detail::print_page_numbers(session, editor));
}

}  // namespace voru
