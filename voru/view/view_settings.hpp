#pragma once
// How one open document is shown: the view and its zoom, the marks and guides drawn over
// the pages, the reading and outline modes' own settings, and the page view's one-shot
// requests (scrolling to the caret, a page to go to, a fit, the keyboard). None of it is
// saved in the document or taken back by undo.

#include "voru/layout/session/view_flags.hpp"

#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <set>

namespace voru {

enum class ViewMode : std::uint8_t { PrintLayout = 0, WebLayout = 1, Draft = 2, Outline = 3 };
// What the page view turns into a zoom on its next frame.
enum class FitRequest : std::uint8_t { WholePage = 0, PageWidth = 1, TwoPages = 2 };

// An end of the document the caret went to (Ctrl+Home, Ctrl+End).
enum class DocumentEdge : std::uint8_t { Start = 0, End = 1 };

// Pages across for side-to-side paging.
inline constexpr unsigned kSideToSidePages = std::numeric_limits<unsigned>::max();

struct ReadingRoom {
    float column_width = 520.0f;
    std::uint8_t first_setting = 0;
    std::uint8_t second_setting = 0;
    bool wide_text_spacing = false;  // letters, words and lines set further apart
};

struct OutlineState {
    std::set<std::size_t> collapsed;  // heading paragraph indices
    std::optional<unsigned> level;  // none shows every level
    bool first_line_only = false;
    bool show_formatting = false;
};

struct ViewSettings {
    float zoom = 1.0f;
    ViewMode view_mode = ViewMode::PrintLayout;
    MarkupMode markup_mode = MarkupMode::AllMarkup;
    unsigned pages_across = 1;
    bool formatting_marks = false;
    bool merge_field_shading = false;  // merge fields shaded on the pages
    bool ruler = false;
    bool table_gridlines = true;
    bool dark_mode = false;
    bool split_view = false;
    bool focus_mode = false;
    bool read_mode = false;
    bool spacing_bands = false;  // the page view shows the selected paragraphs' spacing
    bool pane_linked_display = false;
    std::optional<ReadingRoom> reading_room;
    OutlineState outline;

    // Requests the page view carries out on its next frame.
    std::optional<FitRequest> fit_request;
    // Scroll to the caret when the frame's input moved it.
    bool scroll_to_caret = false;
    // With scroll_to_caret: a command moved the caret (Editor::caret_jumps()), so the
    // view scrolls to it although no input of the frame did.
    bool caret_jumped = false;
    // With scroll_to_caret: the caret went to an end of the document, and the scroll
    // shows the top or the bottom of all the pages with it, when both fit in the view.
    std::optional<DocumentEdge> caret_at_edge;
    std::optional<unsigned> go_to_page;  // 1-based
    // The page view takes the keyboard: set for a document shown anew, and when the user
    // is sent back to the text (a pane closed, Escape in a pane's field, a command done).
    bool take_keyboard = true;

    // No scroll to the caret, whatever asked for one.
    void drop_caret_scroll() {
        scroll_to_caret = false;
        caret_jumped = false;
        caret_at_edge.reset();
    }
};

}  // namespace voru
