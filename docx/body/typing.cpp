// Inserting text, splitting a paragraph, and the runs under a selection.

#include "docx/body/typing.hpp"

#include "docx/body/body_edit.hpp"
#include "docx/body/revision_wrappers.hpp"
#include "docx/body/run_helpers.hpp"
#include "docx/xml/lexer.hpp"
#include "docx/xml/utf8.hpp"

#include <algorithm>

namespace docx {

namespace {

// The start tag without its w14:paraId and w14:textId attributes: a new paragraph
// must not repeat the ids of the one it was split from. All else stays as written.
std::string without_paragraph_ids(std::string_view tag) {
    std::string out;
    // `done` is the end of the part already copied or dropped. With w14:paraId first and w:rsidR
    // second, the first hit copies the tag's name and moves `done` past the id's closing quote;
    // the last append then adds the rest, from the blank before w:rsidR.
    std::size_t done = 0;
    for (std::size_t at = tag.find(" w14:"); at != std::string_view::npos; at = tag.find(" w14:", at + 1)) {
        const std::string_view attribute = tag.substr(at + 1);
        if (!attribute.starts_with("w14:paraId=") && !attribute.starts_with("w14:textId=")) continue;
        // The value's quote, after blanks the syntax allows; either quote may be used.
        std::size_t quote = at + 1 + 11;  // just past "="
        while (quote < tag.size() && is_xml_space(tag[quote])) ++quote;
        // A value without quotes, or without a closing one, leaves `done` where it is, so that
        // text is kept as written.
        if (quote >= tag.size() || (tag[quote] != '"' && tag[quote] != '\'')) continue;
        const std::size_t close = tag.find(tag[quote], quote + 1);
        if (close == std::string_view::npos) continue;
        out.append(tag.substr(done, at - done));
        done = close + 1;
        // The search goes on behind the removed value, so nothing inside it is taken for an
        // attribute.
        at = close;
    }
    out.append(tag.substr(done));
    return out;
}

}  // namespace

// The views point at string literals, so callers may keep them. A value outside the enumerators
// gives an empty view.
std::string_view refusal_message(DeleteRefusal refusal) {
    switch (refusal) {
        case DeleteRefusal::CrossesSectionBreak:
            return "That would remove a section break, so nothing was deleted. Delete up to it instead.";
        case DeleteRefusal::EndNotParagraph:
            return "The selection ends in a table or a paragraph kept exactly as written, so nothing was deleted.";
        case DeleteRefusal::CutsUndividableContent:
            return "The selection begins or ends inside an item that cannot be divided, so nothing was deleted. "
                   "Select all of it or none of it.";
        case DeleteRefusal::CannotRecordDeletion:
            return "The selection holds an item whose deletion cannot be tracked, so nothing was deleted. "
                   "Turn off tracking to delete it.";
    }
    return {};
}

std::string_view caret_refusal_message(DeleteRefusal refusal) {
    switch (refusal) {
        case DeleteRefusal::CrossesSectionBreak:
            // This sentence names no selection, so it fits a caret as it stands.
            return refusal_message(refusal);
        case DeleteRefusal::EndNotParagraph:
            return "The text next to the caret is in a table or a paragraph kept exactly as written, so nothing was "
                   "deleted.";
        case DeleteRefusal::CutsUndividableContent:
            return "The character next to the caret belongs to an item that cannot be divided, so nothing was "
                   "deleted.";
        case DeleteRefusal::CannotRecordDeletion:
            return "The item next to the caret cannot be deleted while changes are tracked, so nothing was deleted. "
                   "Turn off tracking to delete it.";
    }
    return {};
}

bool range_has_section_break(const std::vector<BlockPtr>& blocks, std::size_t from, std::size_t to) {
    // `to` may lie past the end; a `from` at or past it gives false.
    for (std::size_t i = from; i < std::min(to, blocks.size()); ++i) {
        if (const Paragraph* paragraph = blocks[i]->paragraph()) {
            if (paragraph->ppr.find("<w:sectPr") != std::string::npos) return true;
        } else if (blocks[i]->element()->sectpr) {
            return true;
        }
    }
    return false;
}

// Chooses the wrapper from the unsplit runs, then splits at the caret, puts in a run with the
// formatting found there and joins like neighbours. The result is the new text's range in
// characters, or none if the block is not a paragraph.
std::optional<std::pair<std::size_t, std::size_t>> Body::insert_text(std::size_t block, std::size_t at,
                                                                     std::string_view text) {
    const Paragraph* current = paragraph_at(blocks, block);
    if (!current) return std::nullopt;
    std::shared_ptr<const std::string> wrapper;
    if (revision) {
        // Typing at the end of or inside one's own insertion extends it; anywhere
        // else a new insertion starts.
        const std::string author = author_attribute(*revision);
        std::size_t c = 0;
        for (const Run& run : current->runs) {
            const std::size_t n = run_char_len(run);
            // The strict `c < at` picks the run that ends at the caret over the one that starts
            // there: between runs of 5 and 2 characters, offset 5 picks the first.
            if (c < at && at <= c + n) {
                // Sharing the wrapper keeps its id, so continued typing remains one insertion and
                // uses up no new id.
                if (run.wrapper && is_own_insertion(*run.wrapper, author)) wrapper = run.wrapper;
                break;
            }
            c += n;
        }
        if (!wrapper) wrapper = revision_wrapper("w:ins");
    }
    // This may swap a shared block for a private copy, so `current` must not be used from here on.
    // The refusal comes earlier, so a refused call copies nothing.
    Paragraph& paragraph = mutable_paragraph(blocks[block]);
    at = std::min(at, runs_char_len(paragraph.runs));
    Run run = Paragraph::run_at_offset(paragraph.runs, at);
    run.wrapper = std::move(wrapper);
    run.text = text;
    const std::size_t i = Paragraph::split_run_at(paragraph.runs, at, false);
    // Read before normalize_runs, which can join runs and so make `i` stale. The start can lie
    // after `at`, as an object holding the offset stays in front of the new text.
    const std::size_t start = run_start(paragraph.runs, i);
    paragraph.runs.insert(paragraph.runs.begin() + static_cast<std::ptrdiff_t>(i), std::move(run));
    Paragraph::normalize_runs(paragraph.runs);
    return std::pair{start, start + char_count(text)};
}

bool Body::split_paragraph(std::size_t block, std::size_t at) {
    if (!paragraph_at(blocks, block)) return false;
    Paragraph& first = mutable_paragraph(blocks[block]);
    at = std::min(at, runs_char_len(first.runs));
    // Taken while the runs are still in place; afterwards either part may have none left to copy
    // formatting from.
    const Run formatting = Paragraph::run_at_offset(first.runs, at);
    // An object holding the offset stays in the first part.
    const std::size_t k = Paragraph::split_run_at(first.runs, at, false);
    Paragraph second;
    second.runs.assign(std::make_move_iterator(first.runs.begin() + static_cast<std::ptrdiff_t>(k)),
                       std::make_move_iterator(first.runs.end()));
    // Drops the moved-from runs that are still in the list.
    first.runs.resize(k);
    second.start_tag = without_paragraph_ids(first.start_tag);
    // The section break, if any, moves on with the paragraph mark to the second part.
    second.ppr = first.ppr;
    // Must follow the copy to second.ppr, or the section break would be lost from both parts.
    first.ppr = remove_child_element(first.ppr, "w:sectPr");
    second.style = first.style;
    // An empty part still needs a run, since that run holds the formatting for text typed there
    // later. Both parts can need one, if the paragraph had no runs.
    if (first.runs.empty()) first.runs.push_back(clone_run(formatting));
    if (second.runs.empty()) second.runs.push_back(formatting);
    Paragraph::normalize_runs(first.runs);
    Paragraph::normalize_runs(second.runs);
    const auto after = static_cast<std::ptrdiff_t>(block) + 1;
    blocks.insert(blocks.begin() + after, std::make_shared<Block>(Block{std::move(second)}));
    // Keeps the entries behind the new block lined up with their blocks; the new one has no entry
    // of its own.
    span_index.insert_none(block + 1);
    return true;
}

// The pointers refer into the paragraph's own runs, so they hold only until it is edited.
std::vector<const Run*> Body::runs_in_range(std::size_t block, std::size_t from, std::size_t to) const {
    const Paragraph* paragraph = paragraph_at(blocks, block);
    if (!paragraph || paragraph->runs.empty()) return {};
    std::vector<const Run*> found;
    std::size_t start = 0;
    for (const Run& run : paragraph->runs) {
        const std::size_t end = start + run_char_len(run);
        // A real range takes the runs that overlap it, not those that only touch it. Otherwise
        // `from` is a caret and takes the run that ends at it or holds it: with runs ending at 2
        // and 4, caret 2 gives the first and 3 the second.
        if (from < to ? start < to && end > from : start < from && from <= end) found.push_back(&run);
        start = end;
    }
    // Reached for a caret at 0 or an offset past the end; the first run then stands in, so a
    // paragraph with runs gives at least one.
    if (found.empty()) found.push_back(&paragraph->runs.front());
    return found;
}

}  // namespace docx
