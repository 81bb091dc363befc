#pragma once
// The page view's keyboard: typing, deleting, caret moves, selection and the clipboard.

#include "platform/gui_context.hpp"
#include "voru/editor/core/editor.hpp"
#include "voru/layout/body/body_layout.hpp"
#include "voru/view/keyboard/keyboard_events.hpp"
#include "voru/view/page_view.hpp"

#include <optional>
#include <span>
#include <string>

namespace voru {

// Takes this frame's keyboard events for a page view that has keyboard focus and accepts
// editing; selecting everything takes back the request to scroll to the caret. Returns
// the message of the last operation that refused, if any.
std::optional<std::string> page_view_keyboard(platform::GuiContext& context, Editor& editor, ViewSettings& settings,
                                              const PageViewScene& scene, const PageViewWidget& widget);

// Carries out keyboard events in order on the document laid out as `layout`; copied
// and cut text goes to the toolkit's clipboard. Returns the newest refusal's message.
std::optional<std::string> apply_keyboard_events(Editor& editor, std::span<const BlockLayout> layout,
                                                 std::span<const KeyboardEvent> events);

}  // namespace voru
