#include "voru/editor/review/change_review.hpp"

#include "docx/body/run.hpp"
#include "docx/body/run_helpers.hpp"
#include "voru/editor/core/caret_jump.hpp"
#include "voru/editor/core/protection.hpp"

#include <algorithm>
#include <map>
#include <string_view>
#include <utility>

namespace voru {

namespace {

// Cheap test before listing: any insertion, deletion or property change start tag.
bool may_hold_changes(std::string_view xml) {
    return xml.find("<w:ins ") != std::string_view::npos || xml.find("<w:del ") != std::string_view::npos ||
           xml.find("Change ") != std::string_view::npos;
}

// A paragraph whose mark went away continues into the paragraph after it, so that
// nothing is left of a paragraph deleted whole; one before a table, or the last one,
// stays as it is. The texts are resolved blocks by block index.
void join_where_marks_went(const docx::Body& body, std::map<std::size_t, docx::Resolution>& resolved) {
    for (auto it = resolved.begin(); it != resolved.end(); ++it) {
        const std::size_t next = it->first + 1;
        if (!it->second.mark_removed || next >= body.blocks.size()) continue;
        const auto [following, added] = resolved.try_emplace(next, docx::Resolution{body.block_xml(next), false});
        std::optional<std::string> joined = docx::join_paragraph_xml(it->second.text, following->second.text);
        if (!joined) {
            if (added) resolved.erase(following);
            continue;
        }
        following->second.text = *std::move(joined);
        it->second.text.clear();  // what joined_away tells
    }
}

// A resolved block whose paragraph join_where_marks_went continued into the next one.
bool joined_away(const docx::Resolution& resolution) { return resolution.text.empty(); }

// How many of a paragraph block's first `at` characters (all of them with npos) stay
// when changes are resolved: accepting all of them drops deleted text, rejecting all
// inserted text; resolving one change (not `all`) drops none from the paragraphs whose
// blocks it moves, since it joins only by a paragraph mark.
std::size_t characters_kept(const docx::Block& block, std::size_t at, bool all, bool accept) {
    const docx::Paragraph* paragraph = block.paragraph();
    if (!paragraph && !is_kept_paragraph(block)) return 0;
    std::size_t kept = 0;
    std::size_t seen = 0;
    for (const docx::Run& run : paragraph ? paragraph->runs : block.element()->runs) {
        if (seen >= at) break;
        const std::size_t length = std::min(docx::run_char_len(run), at - seen);
        seen += length;
        const bool dropped = all && run.wrapper &&
                             (accept ? docx::is_deletion_wrapper(*run.wrapper) : docx::is_insertion_wrapper(*run.wrapper));
        if (!dropped) kept += length;
    }
    return kept;
}

// Where a place of the body before the resolution lies after it: the text of a
// paragraph joined away goes before the next one's, and a place keeps the characters
// before it that stay, so that one in text that went lands where that text stood. A
// place in a cell moves with its table only.
Place place_after_resolution(const docx::Body& body, const std::map<std::size_t, docx::Resolution>& resolved,
                             Place place, bool all, bool accept) {
    std::size_t& top = place.cell ? place.cell->table : place.pos.block;
    const std::size_t block = top;
    top -= static_cast<std::size_t>(std::ranges::count_if(
        resolved, [&](const auto& entry) { return entry.first < block && joined_away(entry.second); }));
    if (place.cell || block >= body.blocks.size()) return place;
    std::size_t at = characters_kept(*body.blocks[block], place.pos.at, all, accept);
    for (std::size_t before = block; before-- > 0 && resolved.contains(before) && joined_away(resolved.at(before));)
        at += characters_kept(*body.blocks[before], std::string::npos, all, accept);
    place.pos.at = at;
    return place;
}

}  // namespace

std::vector<ListedChange> tracked_changes(const Editor& editor) {
    std::vector<ListedChange> listed;
    const docx::Body& body = editor.document().body;
    for (std::size_t i = 0; i < body.blocks.size(); ++i) {
        const std::string xml = body.block_xml(i);
        if (!may_hold_changes(xml)) continue;
        for (docx::TrackedChange& change : docx::list_changes(xml)) listed.push_back({i, std::move(change)});
    }
    return listed;
}

ChangeSelector change_selector(const std::vector<ListedChange>& listed, std::size_t index) {
    const ListedChange& meant = listed.at(index);
    ChangeSelector selector{meant.block, meant.change.id};
    for (std::size_t i = 0; i < index; ++i)
        if (listed[i].block == meant.block && listed[i].change.id == meant.change.id) ++selector.same_id_before;
    return selector;
}

void go_to_change(Editor& editor, bool forward) {
    const std::vector<ListedChange> listed = tracked_changes(editor);
    if (listed.empty()) return;
    const std::size_t caret = caret_top_block(editor);
    std::size_t target = forward ? listed.front().block : listed.back().block;
    if (forward) {
        const auto next = std::ranges::find_if(listed, [&](const ListedChange& c) { return c.block > caret; });
        if (next != listed.end()) target = next->block;
    } else {
        const auto previous = std::ranges::find_if(listed.rbegin(), listed.rend(),
                                                   [&](const ListedChange& c) { return c.block < caret; });
        if (previous != listed.rend()) target = previous->block;
    }
    if (const auto place = nearest_body_paragraph_place(editor.document().body, target, true))
        jump_caret(editor, *place);
}

void resolve_changes(Editor& editor, const ChangeSelector& selector, bool accept) {
    if (!may_edit(editor, EditKind::Review)) return;
    const docx::Body& body = editor.document().body;
    std::map<std::size_t, docx::Resolution> resolved;
    if (selector.id) {
        if (selector.block < body.blocks.size()) {
            const std::string xml = body.block_xml(selector.block);
            std::size_t before = selector.same_id_before;
            for (const docx::TrackedChange& change : docx::list_changes(xml)) {
                if (change.id != *selector.id || before-- > 0) continue;
                resolved.emplace(selector.block, docx::resolve_change(xml, change, accept));
                break;
            }
        }
    } else {
        for (const ListedChange& listed : tracked_changes(editor))
            if (!resolved.contains(listed.block))
                resolved.emplace(listed.block, docx::resolve_all_changes(body.block_xml(listed.block), accept));
    }
    if (resolved.empty()) {
        editor.set_status("There are no tracked changes here.");
        return;
    }
    join_where_marks_went(body, resolved);
    std::optional<Selection> selection = editor.selection();
    if (selection)
        for (Place* place : {&selection->anchor, &selection->focus})
            *place = place_after_resolution(body, resolved, *place, !selector.id, accept);
    const bool joined = std::ranges::any_of(resolved, [](const auto& entry) { return joined_away(entry.second); });
    std::vector<std::pair<std::size_t, std::string>> replacements;
    replacements.reserve(resolved.size());
    for (auto& [block, resolution] : resolved) replacements.emplace_back(block, std::move(resolution.text));
    std::optional<EditTransaction> edit = editor.begin_transaction(EditKind::Review);
    if (!edit) return;
    // A join moves the blocks that the format waiting at the caret and a cell range name.
    const EditTransaction::Keep keep = joined ? EditTransaction::Keep{} : kKeepCaretFormatAndCells;
    if (!edit->body().replace_blocks_xml(replacements))
        edit->commit(kKeepCaretFormatAndCells, "Those changes could not be resolved.");
    else if (selection)
        edit->commit(editor.normalize_selection(*selection), keep);
    else
        edit->commit(keep);
}

void resolve_change_in_paragraph(Editor& editor, bool accept) {
    const std::size_t caret = caret_top_block(editor);
    const std::vector<ListedChange> listed = tracked_changes(editor);
    const auto first = std::ranges::find(listed, caret, &ListedChange::block);
    if (first == listed.end()) {
        editor.set_status("There is no tracked change in this paragraph.");
        return;
    }
    resolve_changes(editor, ChangeSelector{caret, first->change.id}, accept);
}

}  // namespace voru
