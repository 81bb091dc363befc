#include "voru/editor/core/edit_transaction.hpp"

#include "voru/editor/core/editor.hpp"

#include <utility>

namespace voru {

EditTransaction::EditTransaction(EditTransaction&& other) noexcept
    : editor_(std::exchange(other.editor_, nullptr)),
      parts_changed_(other.parts_changed_),
      settings_changed_(other.settings_changed_),
      keystroke_(std::exchange(other.keystroke_, std::nullopt)) {}

EditTransaction::~EditTransaction() {
    if (!editor_) return;
    take_keystroke_step();
    ++editor_->revision_;
    if (parts_changed_) editor_->parts_changed();
    if (settings_changed_) editor_->settings_changed();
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
    editor_->fit_selection();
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
        EditTransaction ended(std::move(*this));
        return;
    }
    Editor& editor = *std::exchange(editor_, nullptr);
    if (keystroke_->before) editor.document_.body.restore(keystroke_->before->body);
}

void EditTransaction::take_keystroke_step() {
    if (!keystroke_ || !keystroke_->new_step) return;
    const EditKind kind = keystroke_->before->kind;
    editor_->take_step(std::move(*keystroke_->before), kind);
    keystroke_->new_step = false;
}

void EditTransaction::finish(Keep keep, std::optional<std::string> status) {
    take_keystroke_step();
    Editor& editor = *std::exchange(editor_, nullptr);
    ++editor.revision_;
    if (parts_changed_) editor.parts_changed();
    if (settings_changed_) editor.settings_changed();
    editor.typing_marker_ = keystroke_ ? keystroke_->paragraph : std::nullopt;
    if (!keep.pending_format) editor.pending_format_.reset();
    if (!keep.cell_range) editor.cell_range_.reset();
    if (status) editor.set_status(std::move(status));
}

}  // namespace voru
