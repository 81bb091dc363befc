#include "voru/view/caret_overlays.hpp"

namespace voru {

// Stand-in until the caret and overlays land: paints nothing.
void paint_page_view_overlays(platform::GuiContext&, ImDrawList&, Editor&, const PageViewScene&,
                              const PageViewWidget&) {}

}  // namespace voru
