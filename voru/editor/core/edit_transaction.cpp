/*
 * Closes an edit of the editor's document, whether it is committed, rolled back or simply goes out
 * of scope. A non-null editor pointer means the edit is still open, and closing clears it so that
 * nothing is done twice. A commit first records the undo step and the changed parts, then updates
 * the caret state and the status message.
 */
#include "voru/editor/core/edit_transaction.hpp"

#include "voru/editor/core/editor.hpp"

#include <utility>

namespace voru {

// The selection is copied now so that finish can tell whether the edit moved it.
EditTransaction::EditTransaction(Editor* editor, bool step_taken, std::shared_ptr<PartsState> parts_step)
    : editor_(editor),
      selection_before_(editor->selection_),
      step_taken_(step_taken),
      parts_step_(std::move(parts_step)) {}

// The source loses its editor, so its destructor does nothing. Its keystroke is cleared explicitly
// because a moved-from optional still holds a value.
EditTransaction::EditTransaction(EditTransaction&& other) noexcept
    : editor_(std::exchange(other.editor_, nullptr)),
      selection_before_(std::move(other.selection_before_)),
      step_taken_(other.step_taken_),
      parts_step_(std::move(other.parts_step_)),
      parts_changed_(other.parts_changed_),
      settings_changed_(other.settings_changed_),
      keystroke_(std::exchange(other.keystroke_, std::nullopt)) {}

// An edit dropped without a commit keeps its changes and is still recorded, but the selection and
// status stay untouched.
EditTransaction::~EditTransaction() {
    if (!editor_) return;
    take_keystroke_step();
    mark_changed();
}

docx::Document& EditTransaction::document() const { return editor_->document_; }

docx::Body& EditTransaction::body() const { return editor_->document_.body; }

const Editor& EditTransaction::editor() const { return *editor_; }

void EditTransaction::commit(const Selection& selection, std::optional<std::string> status) {
    commit(selection, Keep{}, std::move(status));
}

void EditTransaction::commit(std::optional<std::string> status) { commit(Keep{}, std::move(status)); }

void EditTransaction::commit(Keep keep, std::optional<std::string> status) {
    if (!editor_) return;
    // No selection was given, so the old one is fitted to the changed document.
    if (step_taken_) editor_->fit_selection();
    finish(keep, std::move(status));
}

void EditTransaction::commit(const Selection& selection, Keep keep, std::optional<std::string> status) {
    if (!editor_) return;
    editor_->selection_ = selection;
    finish(keep, std::move(status));
}

void EditTransaction::roll_back() {
    if (!editor_) return;
    if (!keystroke_) {
        // The local takes over the edit and its destructor closes it; the body is not restored on
        // this path.
        EditTransaction ended(std::move(*this));
        return;
    }
    // Cleared before restoring, so the destructor records neither a step nor a new revision.
    Editor& editor = *std::exchange(editor_, nullptr);
    if (keystroke_->before) editor.document_.body.restore(keystroke_->before->body);
}

void EditTransaction::take_keystroke_step() {
    if (!keystroke_ || !keystroke_->new_step) return;
    // Read before the state is moved from on the next line.
    const EditKind kind = keystroke_->before->kind;
    editor_->take_step(std::move(*keystroke_->before), kind);
    keystroke_->new_step = false;
}

void EditTransaction::mark_changed() {
    if (parts_step_) parts_step_->settle(editor_->document_.package);
    if (parts_changed_) editor_->parts_changed();
    // The revision rises once: settings_changed raises it with the settings read afresh.
    if (settings_changed_)
        editor_->settings_changed();
    else if (step_taken_ || parts_changed_)
        ++editor_->revision_;
}

void EditTransaction::finish(Keep keep, std::optional<std::string> status) {
    take_keystroke_step();
    mark_changed();
    // The two calls above need editor_, so it is cleared only after them.
    Editor& editor = *std::exchange(editor_, nullptr);
    if (keystroke_)
        editor.typing_marker_ = keystroke_->paragraph;
    else if (step_taken_)
        editor.typing_marker_.reset();
    if (!keep.pending_format) editor.pending_format_.reset();
    if (!keep.cell_range) editor.cell_range_.reset();
    // Compared with the selection at the start, so an edit that leaves the caret in place counts
    // no jump.
    if (editor.selection_ != selection_before_) ++editor.caret_jumps_;
    if (status) editor.set_status(std::move(status));
}

}  // namespace voru
