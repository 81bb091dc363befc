/*
 * Writes the hyphenation settings inside an untracked transaction and commits only after the write
 * succeeded; a failed write shows its error and returns before the settings are marked as changed.
 */
#include "voru/editor/pages/hyphenation.hpp"

namespace voru {

void set_hyphenation(Editor& editor, const docx::HyphenationSettings& settings) {
    std::optional<EditTransaction> edit = editor.begin_transaction(EditKind::Untracked, UndoScope::None);
    if (!edit) return;
    if (const auto written = docx::set_hyphenation_settings(edit->document().package, settings); !written) {
        editor.set_status(written.error());
        return;
    }
    edit->settings_changed();
    edit->commit(kKeepCaretFormatAndCells);
}

}  // namespace voru
