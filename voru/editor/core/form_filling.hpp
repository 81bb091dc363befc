#pragma once
// Filling in a form. Under forms-only protection nothing may change but the values a
// form is filled in with: a check box is ticked or unticked, and text is typed,
// deleted or replaced inside a text content control's content, never across its
// edges. Each such change is an undo step, and undo and redo are admitted for a step
// that changes nothing but those values.

#include "docx/body/body_snapshot.hpp"
#include "voru/editor/core/editor.hpp"

#include <expected>
#include <string>
#include <string_view>

namespace voru {

// Whether only forms may be filled in now.
bool fills_forms_only(const Editor& editor);

// Puts `text` in place of the selection when one text control's content holds the
// whole selection; otherwise refused, with the document as it was. Without forms-only
// protection the edit is checked as any untracked edit.
std::expected<void, std::string> type_in_form(Editor& editor, std::string_view text);
// Backspace, or Delete when `forward`, by a character or a word, inside one text
// control's content; refused at its edges.
std::expected<void, std::string> delete_in_form(Editor& editor, bool forward, bool by_word);

// Whether bringing back the body of `snapshot` changes nothing but filled-in values,
// under forms-only protection (false without it).
bool restores_form_values_only(const Editor& editor, const docx::BodySnapshot& snapshot);

}  // namespace voru
