#pragma once
// The page view's pointer: placing the caret, selecting, and dragging pictures.

#include "platform/gui_context.hpp"
#include "voru/editor/core/editor.hpp"
#include "voru/view/page_view.hpp"

#include <optional>
#include <string>

namespace voru {

// Takes this frame's pointer input over the page view: a press places the caret (Shift
// extends), selects a picture or takes one of the selected picture's handles; dragging
// selects text or moves and resizes the picture, which is written as one undo step when
// the button is let go; a double or triple click selects a word or a paragraph; a
// selection made with the pointer takes a picked-up format. Sets the pointer's shape.
// Call it once per frame, before the keyboard, inside the page view's window (its state
// storage keeps the drag). Returns the message of the last operation that refused, if any.
std::optional<std::string> page_view_pointer(platform::GuiContext& context, Editor& editor, const PageViewScene& scene,
                                             const PageViewWidget& widget);

// While a text selection is dragged with the pointer at an edge of the view or past it,
// scrolls the view's window toward it, the faster the further past; the selection
// follows in the frames after. True when it scrolled: the view then wants another frame
// although the pointer may not move.
bool scroll_with_text_drag(const PageViewWidget& widget);

}  // namespace voru
