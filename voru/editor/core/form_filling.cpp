/*
 * Carries out typing and deleting inside text controls, and decides whether bringing back an
 * earlier body would alter anything but form values. Typing and deletion both come down to a
 * character interval in one paragraph, which edit_control turns into a replacement run inside a
 * transaction it commits or rolls back. The same_but_form_values overloads walk two bodies side by
 * side, from block lists down to runs. Offsets count characters from the start of the paragraph,
 * so a control's own start is subtracted before its XML is edited and added again for the caret.
 */
#include "voru/editor/core/form_filling.hpp"

#include "docx/body/body_edit.hpp"
#include "docx/body/run_helpers.hpp"
#include "docx/body/table.hpp"
#include "docx/document/text_controls.hpp"
#include "voru/editor/core/protection.hpp"
#include "voru/editor/core/writable_document.hpp"
#include "voru/editor/text/word_boundaries.hpp"

#include <algorithm>
#include <utility>

namespace voru {

namespace {

std::unexpected<std::string> refused() { return std::unexpected(std::string(kEditingRestricted)); }

// A text control in a paragraph: its run and the characters its content shows.
struct ControlRun {
    std::size_t index = 0;
    std::size_t start = 0;
    std::size_t end = 0;
};

// The text control whose content holds the characters [from, to) of the paragraph.
std::optional<ControlRun> control_holding(const docx::Paragraph& paragraph, std::size_t from, std::size_t to) {
    std::size_t start = 0;
    for (std::size_t i = 0; i < paragraph.runs.size(); ++i) {
        const docx::Run& run = paragraph.runs[i];
        const std::size_t end = start + docx::run_char_len(run);
        // Both bounds are inclusive, so a caret at either edge of the content counts as inside.
        // With a control over 5 to 9, the interval [9, 9) matches and [8, 10) does not. Where two
        // controls touch at the caret, the earlier one is chosen.
        if (run.raw && start <= from && to <= end && docx::is_text_control(*run.raw)) return ControlRun{i, start, end};
        start = end;
    }
    return std::nullopt;
}

// Gives null when the cell cannot be found, the block index is past the end, or the block is not a
// paragraph, so callers need only one check.
const docx::Paragraph* paragraph_at(const Editor& editor, const ParagraphAddress& at) {
    const docx::Body* container = container_of(editor.document().body, at.cell);
    if (!container || at.block >= container->blocks.size()) return nullptr;
    return container->blocks[at.block]->paragraph();
}

// Replaces the characters [from, to) of the paragraph at `at` by `text` when one text
// control's content holds them all, and leaves the caret after the text.
std::expected<void, std::string> edit_control(Editor& editor, const ParagraphAddress& at, std::size_t from,
                                              std::size_t to, std::string_view text) {
    // The transaction is opened before the paragraph is looked up, so the pointers below refer to
    // the body as it stands after that. From here on, each way out has to roll back or commit.
    auto typing = editor.begin_form_typing(at);
    if (!typing) return std::unexpected(std::move(typing.error()));
    const docx::Paragraph* paragraph = paragraph_at(editor, at);
    const std::optional<ControlRun> control = paragraph ? control_holding(*paragraph, from, to) : std::nullopt;
    const docx::Run* run = control ? &paragraph->runs[control->index] : nullptr;
    // The control's XML is edited with offsets counted from its own content: in a control over 5
    // to 9, the characters [6, 8) become [1, 3).
    const std::optional<docx::ControlTextEdit> edit =
        run ? docx::replace_control_text(*run->raw, from - control->start, to - control->start, text) : std::nullopt;
    if (!edit) {
        typing->roll_back();
        return refused();
    }
    // Text that leaves the XML identical, such as a letter typed over itself, is a success without
    // a change; rolling back keeps it from being committed as an edit.
    if (edit->xml == *run->raw) {
        typing->roll_back();
        return {};
    }
    // from_xml is given only the control's own XML, so the wrapper around the old run has to be
    // carried over by hand. All reading through `run` ends before the block is taken for writing,
    // as `run` points into that block.
    docx::Run edited = docx::Run::from_xml(edit->xml);
    edited.wrapper = run->wrapper;
    CellBody body = WritableDocument::body_at(editor, at.cell);
    docx::mutable_paragraph(body->blocks[at.block]).runs[control->index] = std::move(edited);
    // edit->caret counts from the start of the content; a value of 3 in a control that starts at 5
    // puts the caret at 8 in the paragraph.
    const Place caret{at.cell, {at.block, control->start + edit->caret}};
    typing->commit(Selection{caret, caret}, kKeepCaretFormatAndCells);
    return {};
}

// Declared ahead because the table overload calls it for cell contents while its own definition
// calls the table overload.
bool same_but_form_values(const std::vector<docx::BlockPtr>& a, const std::vector<docx::BlockPtr>& b);

// Two runs alike but for the values of the form fields they hold.
bool same_but_form_values(const docx::Run& a, const docx::Run& b) {
    if (!docx::same_wrapper(a.wrapper, b.wrapper) || a.raw.has_value() != b.raw.has_value()) return false;
    // A run with raw XML is judged by that XML alone, with the values taken out on both sides. The
    // other fields count only for runs without it, where an exact match is required.
    if (a.raw) return docx::without_form_values(*a.raw) == docx::without_form_values(*b.raw);
    return a.text == b.text && a.rpr == b.rpr && a.start_tag == b.start_tag;
}

bool same_but_form_values(const docx::Paragraph& a, const docx::Paragraph& b) {
    // Runs are paired by position, so the same text split into another number of runs counts as a
    // difference. The equal sizes also keep b.runs[i] in range.
    if (a.start_tag != b.start_tag || a.ppr != b.ppr || a.runs.size() != b.runs.size()) return false;
    for (std::size_t i = 0; i < a.runs.size(); ++i)
        if (!same_but_form_values(a.runs[i], b.runs[i])) return false;
    return true;
}

bool same_but_form_values(const docx::Table& a, const docx::Table& b) {
    if (a.head != b.head || a.rows.size() != b.rows.size()) return false;
    for (std::size_t r = 0; r < a.rows.size(); ++r) {
        const docx::TableRow& row = a.rows[r];
        const docx::TableRow& other = b.rows[r];
        if (row.head != other.head || row.cells.size() != other.cells.size()) return false;
        // Cell contents go back to the block list overload, so tables nested inside cells are
        // compared in the same way at any depth.
        for (std::size_t c = 0; c < row.cells.size(); ++c)
            if (row.cells[c].tcpr != other.cells[c].tcpr ||
                !same_but_form_values(row.cells[c].body.blocks, other.cells[c].body.blocks))
                return false;
    }
    return true;
}

// Two block lists alike but for filled-in values: a block either is the very same or
// differs only in the values of its form fields, in its paragraphs or table cells.
bool same_but_form_values(const std::vector<docx::BlockPtr>& a, const std::vector<docx::BlockPtr>& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        // Blocks shared by both lists are passed without a look inside, which limits the deep
        // comparison to replaced blocks. It is also the only way a block that is neither a
        // paragraph nor a table can pass.
        if (a[i] == b[i]) continue;
        if (a[i]->paragraph() && b[i]->paragraph()) {
            if (!same_but_form_values(*a[i]->paragraph(), *b[i]->paragraph())) return false;
            continue;
        }
        const docx::ElementBlock* element = a[i]->element();
        const docx::ElementBlock* other = b[i]->element();
        // Only two parsed tables without raw text are looked into. A paragraph against a table, or
        // two separate blocks of another sort, counts as a change.
        if (!element || !other || !element->table || !other->table || element->raw || other->raw ||
            !same_but_form_values(*element->table, *other->table))
            return false;
    }
    return true;
}

}  // namespace

bool fills_forms_only(const Editor& editor) {
    // During a merge preview this is false even in a protected form, so begin_form_typing goes
    // through admit_edit and gets the preview's refusal.
    return !editor.mail_merge().kept_letter_body && editor.enforced_protection() == docx::DocumentProtection::Forms;
}

std::expected<void, std::string> type_in_form(Editor& editor, std::string_view text) {
    if (!editor.selection()) return {};
    const Place start = editor.selection()->start();
    const Place end = editor.selection()->end();
    // edit_control works on offsets within one paragraph, so a selection that reaches into another
    // cell or block is turned down before any transaction starts.
    if (start.cell != end.cell || start.pos.block != end.pos.block) return refused();
    return edit_control(editor, {start.cell, start.pos.block}, start.pos.at, end.pos.at, text);
}

std::expected<void, std::string> delete_in_form(Editor& editor, bool forward, bool by_word) {
    if (!editor.selection()) return {};
    // With text selected, direction and word mode do not matter: the selection is replaced by
    // nothing.
    if (!editor.selection()->collapsed()) return type_in_form(editor, "");
    const Place caret = editor.selection()->focus;
    const ParagraphAddress at{caret.cell, caret.pos.block};
    const docx::Paragraph* paragraph = paragraph_at(editor, at);
    const std::size_t h = caret.pos.at;
    // Rules out the paragraph's edges first; at offset 0 the h - 1 below would wrap round to a
    // huge index.
    if (!paragraph || (forward ? h >= docx::runs_char_len(paragraph->runs) : h == 0)) return refused();
    const std::size_t next = forward ? h + 1 : h - 1;
    // Tests the character about to go, not the caret, since a caret at an edge would match either
    // way. With a control over 5 to 9 and the caret at 9, Backspace covers [8, 9) and goes ahead,
    // while Delete covers [9, 10) and is refused.
    const std::optional<ControlRun> control = control_holding(*paragraph, std::min(h, next), std::max(h, next));
    if (!control) return refused();
    std::size_t other = next;
    if (by_word) {
        // A word may run on past the control, so its boundary is held to the control's edge: with
        // the content ending at 9 and the next boundary at 12, deletion forward stops at 9.
        const std::u32string chars = paragraph_chars(editor.document().body, caret.cell, caret.pos.block);
        other = forward ? std::min(control->end, next_word_boundary(chars, h))
                        : std::max(control->start, previous_word_boundary(chars, h));
    }
    return edit_control(editor, at, std::min(h, other), std::max(h, other), "");
}

std::optional<EditTransaction> Editor::begin_form_fill() {
    // edit_refusal turns down every kind of edit under forms-only protection, so in that state the
    // step is opened through begin_keystroke instead.
    if (!fills_forms_only(*this)) return begin_transaction(EditKind::Untracked);
    return begin_keystroke(EditKind::Text, std::nullopt);
}

std::expected<EditTransaction, std::string> Editor::begin_form_typing(const ParagraphAddress& paragraph) {
    // Filling in is refused where an untracked edit would be, but admitted under
    // forms-only protection.
    if (!fills_forms_only(*this))
        if (auto refusal = admit_edit(*this, EditKind::Untracked)) return std::unexpected(std::move(*refusal));
    // The step is a text keystroke although the check above asked about an untracked edit. That
    // check is the stricter one: under tracked-changes-only, typing in a control is refused where
    // ordinary text would be admitted.
    return begin_keystroke(EditKind::Text, paragraph);
}

bool restores_form_values_only(const Editor& editor, const docx::BodySnapshot& snapshot) {
    if (!fills_forms_only(editor)) return false;
    const docx::Body& now = editor.document().body;
    // The section override must match exactly, as it lies outside the blocks and holds no form
    // value.
    return snapshot.sectpr_override == now.sectpr_override && same_but_form_values(snapshot.blocks, now.blocks);
}

}  // namespace voru
