#pragma once
// The outline view: what the central area shows instead of the pages while the document
// is in outline view. It lists the body's paragraphs by outline level, each heading with
// an expander that folds the text under it; Alt+Shift keys fold and unfold at the caret,
// filter by level and show only the first line of body text.

#include "voru/editor/core/editor.hpp"
#include "voru/view/view_settings.hpp"

namespace voru {

// One frame of the outline view filling the rest of the current window: takes this
// frame's outline keys into `outline`, draws the rows and acts on their clicks. True when
// a key changed what it shows, so that the caller asks for another frame.
bool outline_view(Editor& editor, OutlineState& outline);

}  // namespace voru
