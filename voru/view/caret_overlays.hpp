#pragma once
// What the page view paints over its pages: the caret or the text being composed, the
// handles of the selected picture, a picture drag's outline, and the reader's line focus.

#include "platform/gui_context.hpp"
#include "ui/widgets/widget_colours.hpp"
#include "voru/editor/core/editor.hpp"
#include "voru/layout/text/line_building.hpp"
#include "voru/view/page_view.hpp"

#include <imgui.h>
#include <optional>

namespace voru {

inline constexpr ImU32 kOverlayTextColour = ui::kTitleText;
inline constexpr ImU32 kPictureAccent = ui::kPrimaryFill;
inline constexpr ImU32 kDragOutlineColour = ui::with_alpha(ui::kPrimaryFill, 204);
inline constexpr ImU32 kLineFocusShade = IM_COL32(0, 0, 0, 150);
// How much room the view keeps above and below the caret when it scrolls to it, px.
inline constexpr float kCaretScrollMargin = 24.0F;

// The caret at the selection's focus in view px: on the last frame starting at or above
// its top; none without a selection or when its paragraph is not laid out.
std::optional<FloatRect> caret_screen_rect(const Editor& editor, const PageViewScene& scene);

// Paints the overlays after every page, clipped to the visible part of the view, hands
// the caret to the input method, and scrolls the caret into view when the view settings
// ask for it and this frame's input moved it or changed the document (or
// VORLAN_VORU_CARET is set). Call it inside the page view's window, after
// page_view_pointer.
void paint_page_view_overlays(platform::GuiContext& context, ImDrawList& painter, Editor& editor,
                              ViewSettings& settings, const PageViewScene& scene, const PageViewWidget& widget);

}  // namespace voru
