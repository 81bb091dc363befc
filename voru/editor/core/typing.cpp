// Text input: typing, Backspace and Delete, Enter, and removing a selected range.
// Each keystroke is one edit begun at Editor::begin_typing; one whose change is refused
// rolls back, leaving document and history as they were.

#include "docx/body/typing.hpp"

#include "docx/body/body_edit.hpp"
#include "docx/body/run_helpers.hpp"
#include "docx/format/paragraph_format.hpp"
#include "docx/format/run_format.hpp"
#include "docx/lists/lists.hpp"
#include "docx/lists/numbering.hpp"
#include "docx/styles/styles.hpp"
#include "docx/xml/utf8.hpp"
#include "voru/editor/core/editor.hpp"
#include "voru/editor/core/form_filling.hpp"
#include "voru/editor/core/protection.hpp"
#include "voru/editor/text/word_boundaries.hpp"

#include <algorithm>

namespace voru {

namespace {

constexpr std::string_view kKeptNeighbour =
    "The paragraph next to it is kept exactly as written, so the two stay separate.";
constexpr std::string_view kEndsSection = "This paragraph ends a section, so it stays separate.";

std::unexpected<std::string> message(std::string_view text) { return std::unexpected(std::string(text)); }

// A paragraph whose runs show no text and hold no object: Backspace after it removes it.
bool is_empty_paragraph(const docx::Paragraph& paragraph) {
    return std::ranges::all_of(paragraph.runs, [](const docx::Run& run) { return !run.raw && run.text.empty(); });
}

// The properties of an empty list item with the list taken off it: its own w:numPr
// removed, or, where its style puts it in a list, a w:numPr naming no list; none for a
// paragraph that holds text or is in no list.
std::optional<std::string> ppr_out_of_list(const docx::Paragraph& paragraph, const docx::Styles& styles) {
    if (!is_empty_paragraph(paragraph)) return std::nullopt;
    const auto names_list = [](const std::optional<docx::NumPr>& num_pr) {
        return num_pr && num_pr->num_id && docx::trim_white_space(*num_pr->num_id) != "0";
    };
    const std::optional<docx::NumPr> own = docx::read_num_pr(paragraph.ppr);
    const bool styled_list = paragraph.style && names_list(docx::style_num_pr(styles, *paragraph.style));
    if (own ? !names_list(own) : !styled_list) return std::nullopt;
    return docx::set_num_pr(paragraph.ppr, styled_list ? std::optional<std::string_view>("0") : std::nullopt, 0);
}

// The paragraph style that follows `paragraph`'s own when it names another one as its
// next style (w:next); none when it names none, itself, or no paragraph style there is.
std::optional<std::size_t> following_paragraph_style(const docx::Paragraph& paragraph, const docx::Styles& styles) {
    const std::optional<std::size_t> own =
        paragraph.style ? styles.find(*paragraph.style) : styles.default_paragraph_style();
    if (!own || !styles.styles[*own].next) return std::nullopt;
    const std::optional<std::size_t> next = styles.find(*styles.styles[*own].next);
    if (!next || *next == *own || styles.styles[*next].style_type != "paragraph") return std::nullopt;
    return next;
}

// Backspace or Delete from `caret` to offset `other` of its paragraph, when an end of
// that range cuts into an item that cannot be divided: the range widened over such
// items, anchored on the caret's side. None when nothing is cut.
std::optional<Selection> undividable_selection(const docx::Body& container, const Place& caret, std::size_t other,
                                               bool forward) {
    const docx::Paragraph* paragraph = container.blocks[caret.pos.block]->paragraph();
    if (!paragraph) return std::nullopt;
    std::size_t from = std::min(caret.pos.at, other);
    std::size_t to = std::max(caret.pos.at, other);
    const auto at_from = docx::undividable_item_around(paragraph->runs, from);
    const auto at_to = docx::undividable_item_around(paragraph->runs, to);
    if (!at_from && !at_to) return std::nullopt;
    if (at_from) from = at_from->first;
    if (at_to) to = at_to->second;
    const auto place = [&](std::size_t at) { return Place{caret.cell, {caret.pos.block, at}}; };
    return forward ? Selection{place(from), place(to)} : Selection{place(to), place(from)};
}

}  // namespace

Selection Editor::caret_at(const Place& place) const { return normalize_selection(Selection{place, place}); }

std::expected<Place, std::string> Editor::delete_selection() {
    if (!selection_) return message("");
    if (auto refusal = admit_edit(*this, EditKind::Text)) return std::unexpected(std::move(*refusal));
    const Place start = selection_->start();
    const Place end = selection_->end();
    CellBody body = body_at(selection_->focus.cell);
    if (!body) return message("");
    const auto deleted = body->delete_range(start.pos, end.pos);
    if (!deleted) return message(docx::refusal_message(deleted.error()));
    return Place{selection_->focus.cell, *deleted};
}

std::expected<Place, std::string> Editor::delete_selection_in(EditTransaction& keystroke) {
    auto start = delete_selection();
    if (!start) keystroke.roll_back();
    return start;
}

std::expected<void, std::string> Editor::insert_text(std::string_view text) {
    if (!selection_ || text.empty()) return {};
    if (fills_forms_only(*this)) return type_in_form(*this, text);
    if (auto refusal = admit_edit(*this, EditKind::Text)) return std::unexpected(std::move(*refusal));
    Place at = selection_->focus;
    if (selection_->collapsed()) {
        const docx::Body* container = container_of(document_.body, at.cell);
        if (!container || !paragraph_length(*container, at.pos.block)) return {};
    }
    // Typing over a selection takes a step of its own, which the next keystroke in
    // the paragraph of the selection's focus continues.
    auto edit = begin_typing(EditKind::Text, ParagraphAddress{at.cell, at.pos.block});
    if (!edit) return std::unexpected(std::move(edit.error()));
    if (!selection_->collapsed()) {
        const auto start = delete_selection_in(*edit);
        if (!start) return std::unexpected(start.error());
        at = *start;
    }
    at = outside_deletion(document_.body, at);

    std::optional<std::pair<std::size_t, std::size_t>> inserted;
    {
        CellBody body = body_at(at.cell);
        if (body) inserted = body->insert_text(at.pos.block, at.pos.at, text);
        if (!inserted) return {};
        if (pending_format_ && pending_format_->place == at) {
            for (const docx::RunFormatChange& change : pending_format_->changes)
                (void)docx::apply_run_format(body->blocks, at.pos.block, inserted->first, inserted->second, change,
                                             document_.styles);
        }
    }
    // The format waiting at the caret went to the text.
    edit->commit(caret_at({at.cell, {at.pos.block, inserted->second}}), EditTransaction::Keep{.cell_range = true});
    return {};
}

std::expected<void, std::string> Editor::delete_at_caret(bool forward, bool by_word) {
    if (!selection_) return {};
    if (fills_forms_only(*this)) return delete_in_form(*this, forward, by_word);
    if (auto refusal = admit_edit(*this, EditKind::Text)) return std::unexpected(std::move(*refusal));
    if (!selection_->collapsed()) {
        auto edit = begin_typing(EditKind::Text, std::nullopt);
        if (!edit) return std::unexpected(std::move(edit.error()));
        const auto start = delete_selection_in(*edit);
        if (!start) return std::unexpected(start.error());
        edit->commit(caret_at(*start), kKeepCaretFormatAndCells);
        return {};
    }

    const Place caret = selection_->focus;
    const std::size_t b = caret.pos.block;
    const std::size_t h = caret.pos.at;
    const docx::Body* container = container_of(document_.body, caret.cell);
    if (!container) return {};
    const std::u32string chars = paragraph_chars(document_.body, caret.cell, b);
    const std::size_t length_before = paragraph_length(*container, b).value_or(0);

    // Deletes from the caret to `other`: a keystroke within the paragraph continues the
    // typing step, a join takes a step of its own.
    const auto delete_to = [&](Pos other, bool joins) -> std::expected<void, std::string> {
        auto edit = begin_typing(EditKind::Text, joins ? std::nullopt : std::make_optional(ParagraphAddress{caret.cell, b}));
        if (!edit) return std::unexpected(std::move(edit.error()));
        std::expected<Pos, docx::DeleteRefusal> deleted = std::unexpected(docx::DeleteRefusal::EndNotParagraph);
        bool tracked = false;
        std::optional<std::size_t> length_after;
        {
            CellBody body = body_at(caret.cell);
            if (!body) {
                edit->roll_back();
                return message("");
            }
            deleted = body->delete_range(caret.pos, other);
            tracked = body->revision.has_value();
            if (deleted) length_after = paragraph_length(*body, b);
        }
        if (!deleted) {
            edit->roll_back();
            return message(docx::caret_refusal_message(deleted.error()));
        }
        Place place{caret.cell, *deleted};
        // A tracked deletion keeps its characters: Delete steps over them.
        if (tracked && forward && !joins && length_after == length_before) place.pos = other;
        edit->commit(caret_at(place), kKeepCaretFormatAndCells);
        return {};
    };

    if ((forward && h < chars.size()) || (!forward && h > 0)) {
        const std::size_t other = forward ? (by_word ? next_word_boundary(chars, h) : h + 1)
                                          : (by_word ? previous_word_boundary(chars, h) : h - 1);
        // A field or link that cannot be divided is selected whole first; the next
        // keystroke deletes it.
        if (const std::optional<Selection> whole = undividable_selection(*container, caret, other, forward)) {
            select_exactly(*whole);
            return {};
        }
        return delete_to({b, other}, false);
    }
    if (forward ? b + 1 >= container->blocks.size() : b == 0) return {};

    // At the paragraph's edge: join it with its neighbour.
    const std::size_t t = forward ? b + 1 : b - 1;
    const docx::Paragraph* target = container->blocks[t]->paragraph();
    if (!target) return message(kKeptNeighbour);
    if (!forward && is_empty_paragraph(*target)) {
        // Removing the empty paragraph is not tracked.
        auto edit = begin_typing(EditKind::Untracked, std::nullopt);
        if (!edit) return std::unexpected(std::move(edit.error()));
        bool merged = false;
        {
            CellBody body = body_at(caret.cell);
            merged = body && body->merge_with_previous(b);
        }
        if (!merged) {
            edit->roll_back();
            return message(kEndsSection);
        }
        edit->commit(caret_at({caret.cell, {t, 0}}), kKeepCaretFormatAndCells);
        return {};
    }
    return delete_to({t, forward ? 0 : paragraph_length(*container, t).value_or(0)}, true);
}

std::expected<void, std::string> Editor::split_paragraph() {
    if (!selection_) return {};
    // A new paragraph mark is not tracked.
    auto edit = begin_typing(EditKind::Untracked, std::nullopt);
    if (!edit) return std::unexpected(std::move(edit.error()));
    // The format waiting at the caret goes: it was chosen for the place Enter leaves.
    constexpr EditTransaction::Keep keep{.cell_range = true};
    Place caret = selection_->focus;
    // Enter in an empty list item ends the list there instead of adding another item.
    if (selection_->collapsed()) {
        const docx::Body* container = container_of(document_.body, caret.cell);
        const docx::Paragraph* paragraph = container && caret.pos.block < container->blocks.size()
                                               ? container->blocks[caret.pos.block]->paragraph()
                                               : nullptr;
        if (const std::optional<std::string> ppr =
                paragraph ? ppr_out_of_list(*paragraph, document_.styles) : std::nullopt) {
            if (CellBody body = body_at(caret.cell)) docx::replace_paragraph_properties(body->blocks, caret.pos.block, *ppr);
            edit->commit(caret_at(caret), keep);
            return {};
        }
    }
    if (!selection_->collapsed()) {
        const auto start = delete_selection_in(*edit);
        if (!start) return std::unexpected(start.error());
        caret = *start;
    }
    {
        CellBody body = body_at(caret.cell);
        const docx::Paragraph* paragraph = body ? docx::paragraph_at(body->blocks, caret.pos.block) : nullptr;
        // Enter at a paragraph's end starts the style its own style names to follow it.
        const std::optional<std::size_t> next =
            paragraph && caret.pos.at >= docx::runs_char_len(paragraph->runs)
                ? following_paragraph_style(*paragraph, document_.styles)
                : std::nullopt;
        if (body && body->split_paragraph(caret.pos.block, caret.pos.at)) {
            caret = {caret.cell, {caret.pos.block + 1, 0}};
            if (next) {
                const docx::Style& style = document_.styles.styles[*next];
                docx::set_paragraph_style(body->blocks, caret.pos.block,
                                          style.is_default ? std::nullopt : std::optional<std::string_view>(style.id));
            }
        }
    }
    edit->commit(caret_at(caret), keep);
    return {};
}

}  // namespace voru
