#pragma once
// The pages of the page view painted back to front: for every frame on screen the sheet,
// its decorations, header and footer, notes, paragraph borders, line numbers, pictures
// behind the text, the body with its comment marks and selection, tables, list markers, lines, tab leaders
// and formatting marks, and the pictures over the text.

#include "platform/gui_context.hpp"
#include "voru/editor/core/editor.hpp"
#include "voru/editor/review/commented_text.hpp"
#include "voru/layout/pages/header_footer_cache.hpp"
#include "voru/layout/session/layout_session.hpp"
#include "voru/layout/text/line_building.hpp"
#include "voru/layout/paint/decorations/page_decorations.hpp"
#include "voru/layout/paint/items/page_shapes.hpp"
#include "voru/view/page_view.hpp"
#include "voru/view/painters/picture_painter.hpp"

#include <cstddef>
#include <imgui.h>
#include <span>

namespace voru {

// What painting the pages of one frame reads, and the caches it fills.
struct PagePainting {
    platform::GuiContext& context;
    LayoutSession& session;
    const Editor& editor;
    const ViewSettings& settings;
    const PageViewScene& scene;
    const PageDecorations& decorations;
    std::span<const PageShapes> line_numbers;  // per frame; empty where no lines are numbered
    HeaderFooterCache& header_footers;
    PictureTextures& pictures;
    std::span<const CommentedSpan> commented = {};  // the commented text to mark, in body order
};

// Paints every frame whose page meets the visible rectangle `clip_min`..`clip_max`,
// each clipped to its page; the number of pages painted.
std::size_t paint_page_frames(ImDrawList& painter, const PagePainting& painting, ImVec2 clip_min, ImVec2 clip_max);

// The colour of the sheet: the reader's sepia or dark page, the dark page, the
// document's background, or white.
platform::Rgba page_colour(const ViewSettings& settings, const PageDecorations& decorations);

}  // namespace voru
