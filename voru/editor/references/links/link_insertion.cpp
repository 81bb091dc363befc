/*
 * Puts external links and bookmark links into body text. Both commands go through begin_link,
 * which checks the place, opens the transaction, deletes a selection and returns the open edit
 * with the insertion point. The docx functions then write the link, and commit_caret_after_link
 * finishes the step; a failure before that returns without a commit. An external address is
 * completed and checked before any of this starts.
 */
#include "voru/editor/references/links/link_insertion.hpp"

#include "docx/references/hyperlinks.hpp"
#include "docx/xml/ascii_case.hpp"
#include "docx/xml/utf8.hpp"
#include "voru/editor/core/caret_jump.hpp"
#include "voru/editor/places/places.hpp"
#include "voru/editor/references/links/hyperlink_commands.hpp"

#include <optional>
#include <utility>

namespace voru {

namespace {

// A link's edit, and where the link goes: the caret, or where the selection was once
// it is deleted.
struct LinkEdit {
    // Held open across the insertion: whoever receives it has to commit it.
    EditTransaction edit;
    Place at;
};

// Begins the link's edit; none, with the status said, when the link cannot go in.
std::optional<LinkEdit> begin_link(Editor& editor) {
    if (!detail::caret_outside_cells(editor)) return std::nullopt;
    const docx::Body& body = editor.document().body;
    if (!paragraph_length(body, editor.selection()->start().pos.block)) {
        editor.set_status(kLinkNotEditable);
        return std::nullopt;
    }
    // The link may add a relationship and the Hyperlink style: undo takes them back too.
    std::optional<EditTransaction> edit = editor.begin_transaction(EditKind::Untracked, UndoScope::BodyAndParts);
    if (!edit) return std::nullopt;
    // This is the insertion point when nothing is selected; otherwise the place returned by the
    // deletion replaces it.
    Place at = editor.selection()->focus;
    if (!editor.selection()->collapsed()) {
        const auto start = editor.delete_selection();
        if (!start) {
            editor.set_status(start.error());
            return std::nullopt;
        }
        // The old selection's ends may no longer exist after the deletion, so the selection is
        // collapsed to the returned place at once.
        at = *start;
        editor.place_selection(editor.normalize_selection(Selection{at, at}));
    }
    at = outside_deletion(body, at);
    // Checked a second time because the deletion and outside_deletion can give a different place
    // from the one tested at the top.
    if (!paragraph_length(body, at.pos.block)) {
        editor.set_status(kLinkNotEditable);
        return std::nullopt;
    }
    return LinkEdit{std::move(*edit), at};
}

// Commits the link's edit with the caret after the link, counted as a jump.
void commit_caret_after_link(Editor& editor, EditTransaction& edit, std::size_t block, std::size_t end) {
    // The caret is placed before the commit, which is given no selection of its own.
    jump_caret(editor, Place{std::nullopt, {block, end}});
    edit.parts_changed();
    edit.commit();
}

}  // namespace

std::string link_target(std::string_view address) {
    if (address.find("://") != std::string_view::npos || address.starts_with("mailto:") || address.starts_with("tel:"))
        return std::string(address);
    if (address.find('@') != std::string_view::npos) return "mailto:" + std::string(address);
    return "https://" + std::string(address);
}

bool link_target_accepted(std::string_view target) {
    constexpr std::string_view tel = "tel:";
    // Telephone targets are tested apart because link_opens does not accept them: they can be
    // written into a document but not opened from it. "tel:" alone fails, "tel:1" passes.
    return link_opens(target) ||
           (target.size() > tel.size() && docx::equal_ignoring_ascii_case(target.substr(0, tel.size()), tel));
}

void insert_external_link(Editor& editor, std::string_view address, std::string_view text) {
    if (!detail::caret_outside_cells(editor)) return;
    const std::string target = link_target(docx::trim_white_space(address));
    // Tested before begin_link, so a refused address does not cost the user the selected text.
    if (!link_target_accepted(target)) {
        editor.set_status(kLinkTargetRefused);
        return;
    }
    std::optional<LinkEdit> link = begin_link(editor);
    if (!link) return;
    const Pos at = link->at.pos;
    const auto inserted = docx::insert_external_link(link->edit.document(), at.block, at.at, target, text);
    // The result has two layers: an empty one means the place cannot take a link, while a filled
    // one may still carry an error text to show.
    if (!inserted) {
        editor.set_status(kLinkNotEditable);
        return;
    }
    if (!*inserted) {
        editor.set_status(inserted->error());
        return;
    }
    commit_caret_after_link(editor, link->edit, at.block, (*inserted)->second);
}

void insert_bookmark_link(Editor& editor, std::string_view bookmark, std::string_view text) {
    std::optional<LinkEdit> link = begin_link(editor);
    if (!link) return;
    const Pos at = link->at.pos;
    const auto inserted =
        docx::insert_anchor_link(link->edit.document(), at.block, at.at, bookmark, docx::trim_white_space(text));
    // When nothing was inserted, the edit is dropped without a commit and without a status.
    if (inserted) commit_caret_after_link(editor, link->edit, at.block, inserted->second);
}

}  // namespace voru
