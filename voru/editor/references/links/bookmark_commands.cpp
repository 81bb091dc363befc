/*
 * Adds, lists, finds, refers to and deletes bookmarks in the body. The commands that change the
 * document open a transaction, edit through the docx functions and commit last, so a return before
 * the commit leaves the step unfinished. Going to a bookmark and reading its page number both rest
 * on bookmark_block, which finds a name by searching the XML of each block in turn.
 */
#include "voru/editor/references/links/bookmark_commands.hpp"

#include "docx/document/w_ids.hpp"
#include "docx/xml/lexer.hpp"
#include "docx/xml/utf8.hpp"
#include "voru/editor/core/caret_jump.hpp"
#include "voru/editor/text/text_utilities.hpp"

#include <algorithm>

namespace voru {

namespace {

// Counted in characters, not bytes, so letters that take several bytes in UTF-8 count once.
constexpr std::size_t kLongestBookmarkName = 40;

}  // namespace

bool is_valid_bookmark_name(std::string_view name) {
    return is_letter_led_name(name) && docx::char_count(name) <= kLongestBookmarkName;
}

void add_bookmark(Editor& editor, std::string_view typed) {
    if (!detail::caret_outside_cells(editor)) return;
    const Place start = editor.selection()->start();
    const Place end = editor.selection()->end();
    // Both markers are inserted into the start's block, so a selection reaching into another
    // paragraph is turned away before a transaction opens.
    if (start.pos.block != end.pos.block) {
        editor.set_status("A bookmark goes on words in one paragraph.");
        return;
    }
    std::optional<EditTransaction> edit = editor.begin_transaction(EditKind::Untracked);
    if (!edit) return;
    const std::string_view name = docx::trim_white_space(typed);
    if (!is_valid_bookmark_name(name)) {
        editor.set_status(kBookmarkNameRule);
        return;
    }
    docx::Document& document = edit->document();
    // Serves as the check that the block is an editable paragraph, and as the upper limit for both
    // marker offsets below.
    const std::optional<std::size_t> length = paragraph_length(document.body, start.pos.block);
    if (!length) {
        editor.set_status("A bookmark can only go in text you can edit.");
        return;
    }
    // Removing the old bookmark comes before the id is chosen, so the body text searched for a
    // free id no longer holds its markers.
    docx::delete_bookmark(document, name);
    const std::uint32_t id = docx::next_free_w_id(document.package, document.body.to_xml());
    auto& blocks = document.body.blocks;
    // The end first, so that the start's offset still holds.
    docx::Body::insert_run_xml(blocks, start.pos.block, std::min(*length, end.pos.at),
                               "<w:bookmarkEnd w:id=\"" + std::to_string(id) + "\"/>");
    // With 2 to 5 selected in a paragraph of 10 characters, the end marker goes in at 5 and then
    // this one at 2. An offset of 12 would be cut back to 10.
    docx::Body::insert_run_xml(blocks, start.pos.block, std::min(*length, start.pos.at),
                               docx::bookmark_start_xml(id, name));
    edit->commit(kKeepCaretFormatAndCells);
}

std::vector<docx::Bookmark> listed_bookmarks(const docx::Body& body) {
    std::vector<docx::Bookmark> bookmarks = docx::list_bookmarks(body.to_xml());
    // This also leaves out the "_Toc" bookmarks that a table of contents puts on headings.
    std::erase_if(bookmarks, [](const docx::Bookmark& bookmark) { return bookmark.name.starts_with('_'); });
    return bookmarks;
}

std::optional<std::size_t> bookmark_block(const docx::Body& body, std::string_view name) {
    // The name is escaped as it would be in the file, and the closing quote is part of the search,
    // so "Part" does not match "Part2". Case matters here.
    const std::string needle = "w:name=\"" + docx::escape_xml_attribute(name) + "\"";
    for (std::size_t i = 0; i < body.blocks.size(); ++i)
        if (body.block_xml(i).find(needle) != std::string::npos) return i;
    return std::nullopt;
}

void go_to_bookmark(Editor& editor, std::string_view name) {
    const docx::Body& body = editor.document().body;
    const std::optional<std::size_t> block = bookmark_block(body, name);
    if (!block) return;
    if (const std::optional<Place> place = nearest_body_paragraph_place(body, *block, true))
        jump_caret(editor, *place);
}

std::optional<std::string> bookmark_page_text(const docx::Body& body, std::span<const std::uint32_t> pages,
                                              std::string_view name) {
    const std::optional<std::size_t> block = bookmark_block(body, name);
    // The page list may be shorter than the body, so the index is checked before it is used.
    if (!block || *block >= pages.size() || pages[*block] == 0) return std::nullopt;
    return std::to_string(pages[*block]);
}

void insert_cross_reference(Editor& editor, std::string_view name, bool page_number,
                            std::optional<std::string_view> page_text) {
    if (!detail::caret_outside_cells(editor)) return;
    std::optional<EditTransaction> edit = editor.begin_transaction(EditKind::Untracked);
    if (!edit) return;
    // The field goes in at the focus, the moving end of a selection; selected text is not deleted.
    const Pos focus = editor.selection()->focus.pos;
    const auto field =
        docx::insert_cross_reference(edit->document(), focus.block, focus.at, name, page_number, page_text);
    if (!field) {
        editor.set_status("That bookmark is not in this document.");
        return;
    }
    // The second value of the result is the offset just after the field, in the same block.
    const Place caret{std::nullopt, {focus.block, field->second}};
    edit->commit(editor.normalize_selection(Selection{caret, caret}));
}

void delete_bookmark(Editor& editor, std::string_view name) {
    std::optional<EditTransaction> edit = editor.begin_transaction(EditKind::Untracked);
    if (!edit) return;
    docx::delete_bookmark(edit->document(), name);
    edit->commit(kKeepCaretFormatAndCells);
}

}  // namespace voru
