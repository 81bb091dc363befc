#include "voru/editor/references/links/link_insertion.hpp"

#include "docx/references/hyperlinks.hpp"
#include "docx/xml/ascii_case.hpp"
#include "docx/xml/utf8.hpp"
#include "voru/editor/core/caret_jump.hpp"
#include "voru/editor/core/writable_document.hpp"
#include "voru/editor/places/places.hpp"
#include "voru/editor/references/links/hyperlink_commands.hpp"

#include <optional>

namespace voru {

namespace {

// Where a link goes: the caret, or where the selection was once it is deleted. Takes
// the undo step; none, with the status said, when the link cannot go in.
std::optional<Place> link_place(Editor& editor) {
    if (!detail::caret_outside_cells(editor)) return std::nullopt;
    const docx::Body& body = editor.document().body;
    if (!paragraph_length(body, editor.selection()->start().pos.block)) {
        editor.set_status(kLinkNotEditable);
        return std::nullopt;
    }
    // The link may add a relationship and the Hyperlink style: undo takes them back too.
    if (!editor.begin_edit(EditKind::Untracked, UndoScope::BodyAndParts)) return std::nullopt;
    Place at = editor.selection()->focus;
    if (!editor.selection()->collapsed()) {
        const auto start = editor.delete_selection();
        if (!start) {
            editor.set_status(start.error());
            return std::nullopt;
        }
        at = *start;
        editor.place_selection(editor.normalize_selection(Selection{at, at}));
    }
    at = outside_deletion(body, at);
    if (!paragraph_length(body, at.pos.block)) {
        editor.set_status(kLinkNotEditable);
        return std::nullopt;
    }
    return at;
}

void caret_after_link(Editor& editor, std::size_t block, std::size_t end) {
    jump_caret(editor, Place{std::nullopt, {block, end}});
    editor.parts_changed();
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
    return link_opens(target) ||
           (target.size() > tel.size() && docx::equal_ignoring_ascii_case(target.substr(0, tel.size()), tel));
}

void insert_external_link(Editor& editor, std::string_view address, std::string_view text) {
    if (!detail::caret_outside_cells(editor)) return;
    const std::string target = link_target(docx::trim_white_space(address));
    if (!link_target_accepted(target)) {
        editor.set_status(kLinkTargetRefused);
        return;
    }
    const std::optional<Place> at = link_place(editor);
    if (!at) return;
    const auto inserted =
        docx::insert_external_link(WritableDocument::of(editor), at->pos.block, at->pos.at, target, text);
    if (!inserted) {
        editor.set_status(kLinkNotEditable);
        return;
    }
    if (!*inserted) {
        editor.set_status(inserted->error());
        return;
    }
    caret_after_link(editor, at->pos.block, (*inserted)->second);
}

void insert_bookmark_link(Editor& editor, std::string_view bookmark, std::string_view text) {
    const std::optional<Place> at = link_place(editor);
    if (!at) return;
    const auto inserted = docx::insert_anchor_link(WritableDocument::of(editor), at->pos.block, at->pos.at, bookmark,
                                                   docx::trim_white_space(text));
    if (inserted) caret_after_link(editor, at->pos.block, inserted->second);
}

}  // namespace voru
