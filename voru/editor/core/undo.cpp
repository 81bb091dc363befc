/*
 * Builds the undo and redo steps of an editor, restores them, and opens the edits that take them.
 * A step is the state the document had before a change: body, selection and, for wider edits,
 * other package parts. Undo and redo move a step off one stack, capture its reverse from the
 * present document onto the other, and only then restore it; capturing later would record the
 * state just restored. The rest hands out cell bodies for editing and keeps their revision ids
 * apart from the document's.
 */
#include "docx/format/style_edit.hpp"
#include "docx/package/bookkeeping_parts.hpp"
#include "docx/package/settings.hpp"
#include "voru/editor/core/editor.hpp"
#include "voru/editor/core/form_filling.hpp"
#include "voru/editor/core/protection.hpp"

#include <algorithm>
#include <utility>

namespace voru {

// Moving an optional leaves the source engaged, so each member is exchanged for its empty value;
// otherwise the moved-from handle would hand back ids too.
CellBody::CellBody(CellBody&& other) noexcept
    : body_(std::exchange(other.body_, nullptr)),
      document_(std::exchange(other.document_, nullptr)),
      cell_(std::exchange(other.cell_, std::nullopt)) {}

CellBody& CellBody::operator=(CellBody&& other) noexcept {
    if (this != &other) {
        // The cell held so far must give back its ids before its pointers are overwritten.
        hand_back_ids();
        body_ = std::exchange(other.body_, nullptr);
        document_ = std::exchange(other.document_, nullptr);
        cell_ = std::exchange(other.cell_, std::nullopt);
    }
    return *this;
}

CellBody::~CellBody() { hand_back_ids(); }

// Does nothing for an empty handle or the document's own body, which body_at returns without a
// document pointer. Taking the larger counter means it never goes backwards: with the document at
// 164, a cell that reached 103 changes nothing, while one that reached 170 raises it to 170.
void CellBody::hand_back_ids() {
    if (!document_ || !cell_) return;
    // Looked up again rather than kept: the edit may have replaced the table.
    if (const docx::Body* cell = container_of(*document_, cell_))
        document_->next_id = std::max(document_->next_id, cell->next_id);
}

// Safe to call twice: the first call drops before_edit, so a later one returns at once and adds no
// duplicate parts.
void PartsState::settle(const docx::Package& now) {
    if (!before_edit) return;
    for (const std::string& name : now.parts_changed_since(*before_edit)) {
        parts.push_back(before_edit->part_state(name));
        if (docx::is_bookkeeping_part(name)) bookkeeping_this_side.push_back(now.part_state(name));
    }
    before_edit.reset();
}

// The pointer leads into the vector, so it holds only until bookkeeping_this_side changes.
const docx::PartState* PartsState::this_side_of(std::string_view name) const {
    const auto found = std::ranges::find(bookkeeping_this_side, name, &docx::PartState::name);
    return found == bookkeeping_this_side.end() ? nullptr : &*found;
}

Snapshot Editor::capture(UndoScope scope) const {
    Snapshot snapshot{document_.body.snapshot(), selection_, nullptr};
    if (scope == UndoScope::BodyAndParts)
        snapshot.parts = std::make_shared<PartsState>(PartsState{document_.package, {}, {}});
    return snapshot;
}

// The step must be settled first: before that its parts list is empty, and the reverse would bring
// back no parts.
Snapshot Editor::capture_reverse(const Snapshot& step) const {
    Snapshot now = capture(UndoScope::Body);
    now.kind = step.kind;
    if (step.parts) {
        now.parts = std::make_shared<PartsState>();
        for (const docx::PartState& part : step.parts->parts) {
            // A bookkeeping part's change goes the other way: its two sides swap.
            if (const docx::PartState* this_side = step.parts->this_side_of(part.name)) {
                // If the step took a part from A to B and later edits made it C, the reverse holds
                // B and A, not C, so redo replays only A to B.
                now.parts->parts.push_back(*this_side);
                now.parts->bookkeeping_this_side.push_back(part);
            } else {
                now.parts->parts.push_back(document_.package.part_state(part.name));
            }
        }
    }
    return now;
}

std::optional<EditTransaction> Editor::begin_transaction(EditKind kind, UndoScope scope) {
    if (!may_edit(*this, kind)) return std::nullopt;
    if (scope == UndoScope::None) return EditTransaction(this, false);
    Snapshot before = capture(scope);
    // Taken before the snapshot is moved away; the transaction and the step on the stack then
    // share one PartsState, so settling it through either is seen by both.
    std::shared_ptr<PartsState> parts = before.parts;
    take_step(std::move(before), kind);
    return EditTransaction(this, true, std::move(parts));
}

// With a limit of 100, the 101st step pushes out the oldest. Redo steps go because they lead on
// from a state this change leaves, and clearing the marker makes the next keystroke start its own
// step.
void Editor::take_step(Snapshot before, EditKind kind) {
    before.kind = kind;
    undo_stack_.push_back(std::move(before));
    while (undo_stack_.size() > undo_limit_) undo_stack_.pop_front();
    redo_stack_.clear();
    typing_marker_.reset();
}

// A selected range always breaks the run of typing, and so does a missing marker, which equals no
// paragraph.
bool Editor::continues_typing_step(const ParagraphAddress& paragraph) const {
    const bool collapsed = !selection_ || selection_->collapsed();
    return collapsed && typing_marker_ == paragraph;
}

std::expected<EditTransaction, std::string> Editor::begin_typing(EditKind kind,
                                                                 const std::optional<ParagraphAddress>& paragraph) {
    if (auto refusal = admit_edit(*this, kind)) return std::unexpected(std::move(*refusal));
    return begin_keystroke(kind, paragraph);
}

// Asks no permission itself; begin_typing does that first. Nothing goes on the undo stack here:
// the snapshot waits in the keystroke.
EditTransaction Editor::begin_keystroke(EditKind kind, const std::optional<ParagraphAddress>& paragraph) {
    EditTransaction edit(this);
    EditTransaction::Keystroke& keystroke = edit.keystroke_.emplace(EditTransaction::Keystroke{});
    // No paragraph forces a new step, which also keeps the test below from dereferencing an empty
    // optional.
    keystroke.new_step = !paragraph || !continues_typing_step(*paragraph);
    keystroke.paragraph = paragraph;
    // Outside a table a change that fails leaves the body as it was; reaching a cell
    // may copy its table first.
    if (keystroke.new_step || paragraph->cell) {
        keystroke.before = capture(UndoScope::Body);
        keystroke.before->kind = kind;
    }
    return edit;
}

// A step that holds no parts and changes only form values passes without asking may_edit.
bool Editor::may_restore(const Snapshot& snapshot) {
    if (!snapshot.parts && restores_form_values_only(*this, snapshot.body)) return true;
    // Undoing a text step removes or brings back text without tracking it.
    const EditKind kind = snapshot.kind == EditKind::Text ? EditKind::Untracked : snapshot.kind;
    return may_edit(*this, kind);
}

void Editor::undo() {
    if (undo_stack_.empty() || !may_restore(undo_stack_.back())) return;
    Snapshot entry = std::move(undo_stack_.back());
    undo_stack_.pop_back();
    // A step undone while its edit still runs (take_back_step) ends that edit here.
    if (entry.parts) entry.parts->settle(document_.package);
    redo_stack_.push_back(capture_reverse(entry));
    restore_snapshot(entry);
}

// Entries here come from capture_reverse, which leaves before_edit empty, so none needs settling.
// The reverse is pushed directly because take_step would clear the redo steps still to come.
void Editor::redo() {
    if (redo_stack_.empty() || !may_restore(redo_stack_.back())) return;
    Snapshot entry = std::move(redo_stack_.back());
    redo_stack_.pop_back();
    undo_stack_.push_back(capture_reverse(entry));
    restore_snapshot(entry);
}

void Editor::take_back_step() {
    // undo may be refused or find no step; comparing sizes then keeps an older redo step from
    // being dropped in place of the one just undone.
    const std::size_t redo_steps = redo_stack_.size();
    undo();
    if (redo_stack_.size() > redo_steps) redo_stack_.pop_back();
}

void Editor::set_undo_caret(const Place& caret) {
    if (!undo_stack_.empty()) undo_stack_.back().selection = Selection{caret, caret};
}

void Editor::restore_snapshot(const Snapshot& snapshot) {
    docx::Body& body = document_.body;
    body.restore(snapshot.body);
    if (snapshot.parts) restore_parts(*snapshot.parts);
    typing_marker_.reset();
    pending_format_.reset();
    // A step without a selection keeps the current one, which is still normalized because the body
    // under it has changed.
    const std::optional<Selection>& wanted = snapshot.selection ? snapshot.selection : selection_;
    if (wanted) selection_ = normalize_selection(*wanted);
    ++revision_;
    // The caret goes back to the change taken back, which the view then shows.
    ++caret_jumps_;
}

void Editor::restore_parts(const PartsState& step) {
    const std::vector<docx::PartState>& parts = step.parts;
    docx::Package& package = document_.package;
    const auto among = [&](const std::optional<std::string>& name) {
        return name && std::ranges::find(parts, *name, &docx::PartState::name) != parts.end();
    };
    // Asked before the loop and again after it, since restoring parts can change which part holds
    // the styles, or whether there is one.
    const bool styles = among(docx::styles_part_name(package));
    // The restriction takes no undo step: restoring older parts keeps the current one.
    const auto protection = docx::setting_element(package, "w:documentProtection");
    // A part that an edit without a step changed after this step did goes back as the
    // step holds it all the same: the step owns its own change of that part. Only the
    // bookkeeping parts keep the entries such edits wrote.
    for (const docx::PartState& part : parts) {
        if (const docx::PartState* this_side = step.this_side_of(part.name))
            package.apply_part_change(*this_side, part);
        else
            package.restore_part(part);
    }
    if (docx::setting_element(package, "w:documentProtection") != protection)
        (void)docx::set_setting(package, "w:documentProtection", protection);
    // The parsed styles are a separate copy and would otherwise keep describing the part as it was
    // before the restore.
    if (styles || among(docx::styles_part_name(package)))
        document_.styles = docx::Styles::parse(docx::styles_xml(document_));
    unsaved_parts_ = true;
}

// With tracking on and the next id at 100, the document's counter moves to 164 and the cell
// numbers its changes from 100, so changes made in both during one edit do not collide within the
// window. The handle is empty when the cell does not exist.
CellBody Editor::body_at(const std::optional<CellRef>& cell) {
    docx::Body& body = document_.body;
    // The document's body counts its own ids, so this handle has nothing to hand back.
    if (!cell) return CellBody(&body, nullptr, std::nullopt);
    const docx::RareOptional<docx::RevisionInfo> revision_info = body.revision;
    const std::uint32_t first_id = body.next_id;
    if (revision_info) body.next_id += kCellIdWindow;
    docx::Body* cell_body = body.table_cell_mut(cell->table, cell->row, cell->cell);
    if (!cell_body) return {};
    cell_body->revision = revision_info;
    if (revision_info) cell_body->next_id = first_id;
    return CellBody(cell_body, &body, cell);
}

}  // namespace voru
