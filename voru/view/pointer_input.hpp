#pragma once
// The page view's pointer: placing the caret, selecting, and dragging pictures.

#include "platform/gui_context.hpp"
#include "voru/editor/editor.hpp"
#include "voru/view/page_view.hpp"

#include <optional>
#include <string>

namespace voru {

// Takes this frame's pointer input over the page view. Returns the message of the last
// operation that refused, if any.
std::optional<std::string> page_view_pointer(platform::GuiContext& context, Editor& editor, const PageViewScene& scene,
                                             const PageViewWidget& widget);

}  // namespace voru
