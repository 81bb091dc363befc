#pragma once
// The document page widget: the open document laid out, paginated and shown as pages in
// the scroll area it is drawn into, taking the keyboard and the pointer and painting the
// pages with caret, selection and overlays.

#include "platform/gui_context.hpp"
#include "voru/editor/core/editor.hpp"
#include "voru/editor/pages/pictures_on_pages.hpp"
#include "voru/layout/pages/header_footer_cache.hpp"
#include "voru/layout/pages/layout_driver.hpp"
#include "voru/layout/pages/page_numbering.hpp"
#include "voru/layout/pages/pagination.hpp"
#include "voru/layout/paint/decorations/page_decorations.hpp"
#include "voru/layout/session/layout_session.hpp"
#include "voru/view/painters/comment_marks.hpp"
#include "voru/view/painters/picture_painter.hpp"
#include "voru/view/ruler/ruler.hpp"
#include "voru/view/view_settings.hpp"

#include <array>
#include <cstddef>
#include <cstdint>
#include <imgui.h>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace voru {

// The page numbers of the last pagination, kept while the document, its sections, the
// view and the pages are the same: numbering reads the section properties, which a
// frame that changes none of them must not read again.
struct PageNumbersMemo {
    std::uint64_t document_id = 0;
    std::uint64_t layout_generation = 0;
    ViewFlags view;
    std::shared_ptr<const std::vector<PageFrame>> pages;  // the layout's
    std::optional<std::vector<std::optional<PageNumberInfo>>> numbers;
};

// The layout's pages as one page view placed them, and the pictures on them: placing
// walks every page and every block, which a frame that changes nothing must not do.
struct PlacedPagesMemo {
    std::shared_ptr<const std::vector<PageFrame>> from;  // the layout's pages, at the origin
    float centre_x = 0;
    float top_y = 0;
    std::uint64_t across = 0;
    std::vector<PageFrame> frames;
    std::uint64_t document_id = 0;  // what the pictures were placed for
    std::uint64_t revision = 0;
    std::optional<std::vector<PlacedPicture>> pictures;
};

// How the open document is shown. Settings are made afresh for a document other than
// the one they were last asked for, and a caret jump (Editor::caret_jumps()) not yet seen
// becomes a request to scroll to the caret, carried out whether or not input moved it.
class DocumentViewSettings {
public:
    ViewSettings& of(const Editor& editor);

private:
    std::optional<std::uint64_t> document_;
    std::uint64_t caret_jumps_seen_ = 0;
    ViewSettings settings_;
};

// What the page views keep between frames. Both views of split view share it.
struct PageViewState {
    DocumentViewSettings view_settings;
    // Made on the first frame from the GUI context's text system.
    std::optional<LayoutSession> layout_session;
    PictureTextures pictures;
    PageDecorationsCache decorations;
    HeaderFooterCache header_footers;
    CommentMarksMemo comment_marks;
    PageNumbersMemo page_numbers;
    std::array<PlacedPagesMemo, 2> placed_pages;  // by view index
    // Pages the last page view call painted: those meeting the visible area.
    std::size_t pages_painted = 0;
    // Each view's ruler, by view index.
    std::array<RulerMemory, 2> rulers;
    // The seconds until a view needs a frame without input (a ruler's hint going away,
    // a drag scrolling past an edge), for the shell to take and repaint then.
    std::optional<double> repaint_after;
    // The document each view showed last, by view index: another one starts at its top.
    std::array<std::optional<std::uint64_t>, 2> shown_documents;
    // Keys refused one after another say why once (refused_keys_message).
    bool refused_key_run = false;
};

// The document as laid out and placed for one frame of one page view; the input handlers
// and the painters read it.
struct PageViewScene {
    LayoutResult layout;
    std::vector<PageFrame> frames;
    std::vector<PlacedPicture> pictures;
    std::vector<std::optional<PageNumberInfo>> page_numbers;
    ViewFlags view;
    float centre_x = 0;  // screen px
    float top_y = 0;
    bool spacing_bands = false;  // the selected paragraphs' spacing is shown
};

// The page view's widget in this frame: the rectangle holding every page, the visible
// part of it, and its interaction state.
struct PageViewWidget {
    ImGuiID id = 0;
    unsigned view_index = 0;  // 0, or 1 for the right half of split view
    ImVec2 min, max;  // screen px
    ImVec2 clip_min, clip_max;
    bool hovered = false;
    bool has_focus = false;
};

// Called before the scroll area of view `view_index` begins: a document the view did not
// show the frame before (a new or opened one) starts at its first page, not where the
// last document was scrolled to.
void start_new_document_at_top(PageViewState& state, const Editor& editor, unsigned view_index);

// One frame of the page view numbered `view_index` in the current window: returns the
// message of the last editing operation of the frame that refused, if any. It reads no
// XML unless the document changed since the frame before.
std::optional<std::string> page_view_ui(platform::GuiContext& context, PageViewState& state, Editor& editor,
                                        unsigned view_index);

}  // namespace voru
