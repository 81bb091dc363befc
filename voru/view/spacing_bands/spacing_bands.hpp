#pragma once
// The paragraph spacing bands of the page view: the space before and after the selected
// paragraphs and their line spacing, shown on the page and changed by dragging. A drag
// is written into the paragraph when the button is let go, as one undo step.

#include "voru/editor/core/editor.hpp"
#include "voru/editor/format/paragraphs/spacing_edits.hpp"
#include "voru/view/page_view.hpp"

#include <cstddef>
#include <imgui.h>
#include <optional>

namespace voru {

// One drag handle: a paragraph's before or after edge or its line-spacing square.
struct BandHandle {
    std::size_t block = 0;
    SpacingBand kind = SpacingBand::Before;
    bool operator==(const BandHandle&) const = default;
};

// The handles of the selected paragraphs as items of the current window, placed before
// the page view's own button so that a press on one starts a band drag (kept for the
// view `pages_id`) instead of a text selection. Returns the handle under the pointer.
std::optional<BandHandle> spacing_band_handles(const Editor& editor, const PageViewScene& scene, ImGuiID pages_id);

// Paints the bands, brackets and badges over the pages and, while a drag goes on, the
// value it gives beside the pointer; on the frame the button is let go writes it.
void paint_spacing_bands(ImDrawList& painter, Editor& editor, const PageViewScene& scene,
                         const PageViewWidget& widget, const std::optional<BandHandle>& hovered);

}  // namespace voru
