#pragma once
// The bibliography sources from the side pane: adding one to the sources part,
// citing one at the caret and deleting one. Adding and deleting change only the
// sources part and take no undo step.

#include "docx/references/sources.hpp"
#include "voru/editor/core/editor.hpp"

#include <string_view>

namespace voru {

// Saves the source into the sources part (making the part the first time); false,
// with the refusal as the status message, when it was not saved.
bool add_source(Editor& editor, const docx::Source& source);

// Puts a citation of the source at the caret, in the document's own text only: a
// CITATION field inside a citation content control, naming the tag without its white
// space and the page when one is given, its result written in the document's style, as
// one undo step; the caret then follows the citation. In the numbered style every
// citation and bibliography is renumbered. Nothing happens for a tag no source has.
void cite_source(Editor& editor, std::string_view tag, std::string_view page);

// Takes the first source with the tag out of the sources part.
void delete_source(Editor& editor, std::string_view tag);

}  // namespace voru
