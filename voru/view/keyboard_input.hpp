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

// For a page view with the keyboard whose document refuses editing (a protection, or
// a merge preview): the sentence that says why at the first key of a run that would
// edit (text typed, pasted or cut; Enter, Tab, Backspace, Delete), none at the others,
// so that the status line is not told again at every key. A click ends the run;
// `in_run` keeps it between frames.
std::optional<std::string> refused_keys_message(const Editor& editor, const ImGuiIO& io, bool& in_run);

// Carries out keyboard events in order on the document laid out as `layout`; copied
// and cut text goes to the toolkit's clipboard. Returns the newest refusal's message.
std::optional<std::string> apply_keyboard_events(Editor& editor, std::span<const BlockLayout> layout,
                                                 std::span<const KeyboardEvent> events);

}  // namespace voru
