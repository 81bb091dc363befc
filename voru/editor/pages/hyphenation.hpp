#pragma once
// The document's hyphenation settings: whether lines are hyphenated by themselves and
// whether words in capitals are.

#include "docx/package/revision_settings.hpp"
#include "voru/editor/core/editor.hpp"

namespace voru {

// Writes the settings into the settings part, which counts as changed then; no undo
// step is taken. A document that may not be edited, or a part that cannot take them,
// is left as it was and the status message says why.
void set_hyphenation(Editor& editor, const docx::HyphenationSettings& settings);

}  // namespace voru
