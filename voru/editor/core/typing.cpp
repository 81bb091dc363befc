// Text input: typing, Backspace and Delete, Enter, and removing a selected range.
// A command that may be refused captures the state before it first and takes its undo
// step only once the change succeeded, so a refusal leaves document and history as
// they were.

#include "docx/body/typing.hpp"

#include "docx/format/paragraph_format.hpp"
#include "docx/format/run_format.hpp"
#include "docx/lists/lists.hpp"
#include "docx/lists/numbering.hpp"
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

}  // namespace

void Editor::collapse_at(const Place& place) { selection_ = normalize_selection(Selection{place, place}); }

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

std::expected<Place, std::string> Editor::delete_selection_step() {
    Snapshot before = capture(UndoScope::Body);
    const auto start = delete_selection();
    if (!start) {
        document_.body.restore(before.body);
        return start;
    }
    push_step(std::move(before), EditKind::Text);
    return start;
}

std::expected<void, std::string> Editor::insert_text(std::string_view text) {
    if (!selection_ || text.empty()) return {};
    if (fills_forms_only(*this)) return type_in_form(*this, text);
    if (auto refusal = admit_edit(*this, EditKind::Text)) return std::unexpected(std::move(*refusal));
    const ParagraphAddress focus_paragraph{selection_->focus.cell, selection_->focus.pos.block};
    Place at = selection_->focus;
    if (!selection_->collapsed()) {
        const auto start = delete_selection_step();
        if (!start) return std::unexpected(start.error());
        at = *start;
    } else {
        const docx::Body* container = container_of(document_.body, at.cell);
        if (!container || !paragraph_length(*container, at.pos.block)) return {};
        begin_typing_step({at.cell, at.pos.block}, false);
    }
    at = outside_deletion(document_.body, at);

    std::optional<std::pair<std::size_t, std::size_t>> inserted;
    {
        CellBody body = body_at(at.cell);
        if (body) inserted = body->insert_text(at.pos.block, at.pos.at, text);
        if (!inserted) return {};
        const std::optional<PendingFormat> pending = std::exchange(pending_format_, std::nullopt);
        if (pending && pending->place == at) {
            for (const docx::RunFormatChange& change : pending->changes)
                (void)docx::apply_run_format(body->blocks, at.pos.block, inserted->first, inserted->second, change,
                                             document_.styles);
        }
    }
    collapse_at({at.cell, {at.pos.block, inserted->second}});
    typing_marker_ = focus_paragraph;
    return {};
}

std::expected<void, std::string> Editor::delete_at_caret(bool forward, bool by_word) {
    if (!selection_) return {};
    if (fills_forms_only(*this)) return delete_in_form(*this, forward, by_word);
    if (auto refusal = admit_edit(*this, EditKind::Text)) return std::unexpected(std::move(*refusal));
    if (!selection_->collapsed()) {
        const auto start = delete_selection_step();
        if (!start) return std::unexpected(start.error());
        collapse_at(*start);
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
        const ParagraphAddress paragraph{caret.cell, b};
        const bool continues = continues_typing_step(paragraph, joins);
        // Reaching a cell may copy its table, so a refusal there needs the state before.
        std::optional<Snapshot> before;
        if (!continues || caret.cell) before = capture(UndoScope::Body);
        std::expected<Pos, docx::DeleteRefusal> deleted = std::unexpected(docx::DeleteRefusal::EndNotParagraph);
        bool tracked = false;
        std::optional<std::size_t> length_after;
        {
            CellBody body = body_at(caret.cell);
            if (!body) return message("");
            deleted = body->delete_range(caret.pos, other);
            tracked = body->revision.has_value();
            if (deleted) length_after = paragraph_length(*body, b);
        }
        if (!deleted) {
            if (before) document_.body.restore(before->body);
            return message(docx::refusal_message(deleted.error()));
        }
        if (continues)
            ++revision_;
        else
            push_step(std::move(*before), EditKind::Text);
        Place place{caret.cell, *deleted};
        // A tracked deletion keeps its characters: Delete steps over them.
        if (tracked && forward && !joins && length_after == length_before) place.pos = other;
        collapse_at(place);
        typing_marker_ = joins ? std::nullopt : std::optional<ParagraphAddress>(paragraph);
        return {};
    };

    if (forward && h < chars.size()) return delete_to({b, by_word ? next_word_boundary(chars, h) : h + 1}, false);
    if (!forward && h > 0) return delete_to({b, by_word ? previous_word_boundary(chars, h) : h - 1}, false);
    if (forward ? b + 1 >= container->blocks.size() : b == 0) return {};

    // At the paragraph's edge: join it with its neighbour.
    const std::size_t t = forward ? b + 1 : b - 1;
    const docx::Paragraph* target = container->blocks[t]->paragraph();
    if (!target) return message(kKeptNeighbour);
    if (!forward && is_empty_paragraph(*target)) {
        // Removing the empty paragraph is not tracked.
        if (auto refusal = admit_edit(*this, EditKind::Untracked)) return std::unexpected(std::move(*refusal));
        Snapshot before = capture(UndoScope::Body);
        bool merged = false;
        {
            CellBody body = body_at(caret.cell);
            merged = body && body->merge_with_previous(b);
        }
        if (!merged) {
            document_.body.restore(before.body);
            return message(kEndsSection);
        }
        push_step(std::move(before), EditKind::Untracked);
        collapse_at({caret.cell, {t, 0}});
        return {};
    }
    return delete_to({t, forward ? 0 : paragraph_length(*container, t).value_or(0)}, true);
}

std::expected<void, std::string> Editor::split_paragraph() {
    if (!selection_) return {};
    // A new paragraph mark is not tracked.
    if (auto refusal = admit_edit(*this, EditKind::Untracked)) return std::unexpected(std::move(*refusal));
    Snapshot before = capture(UndoScope::Body);
    Place caret = selection_->focus;
    // Enter in an empty list item ends the list there instead of adding another item.
    if (selection_->collapsed()) {
        const docx::Body* container = container_of(document_.body, caret.cell);
        const docx::Paragraph* paragraph = container && caret.pos.block < container->blocks.size()
                                               ? container->blocks[caret.pos.block]->paragraph()
                                               : nullptr;
        if (const std::optional<std::string> ppr =
                paragraph ? ppr_out_of_list(*paragraph, document_.styles) : std::nullopt) {
            push_step(std::move(before), EditKind::Untracked);
            if (CellBody body = body_at(caret.cell)) docx::replace_paragraph_properties(body->blocks, caret.pos.block, *ppr);
            collapse_at(caret);
            pending_format_.reset();
            return {};
        }
    }
    if (!selection_->collapsed()) {
        const auto start = delete_selection();
        if (!start) {
            document_.body.restore(before.body);
            return std::unexpected(start.error());
        }
        caret = *start;
    }
    push_step(std::move(before), EditKind::Untracked);
    {
        CellBody body = body_at(caret.cell);
        if (body && body->split_paragraph(caret.pos.block, caret.pos.at))
            caret = {caret.cell, {caret.pos.block + 1, 0}};
    }
    collapse_at(caret);
    pending_format_.reset();
    return {};
}

}  // namespace voru
