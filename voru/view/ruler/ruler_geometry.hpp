#pragma once
// Where the ruler's parts lie on the screen: the page it stands over, its band, the
// text column, the ticks, the indent markers and the tab stops, and how pointer
// positions turn into distances. Pure arithmetic over a page frame and the view.

#include "docx/body/body.hpp"
#include "docx/styles/paragraph_props.hpp"
#include "docx/xml/units.hpp"
#include "voru/editor/places/places.hpp"
#include "voru/editor/format/paragraphs/ruler_edits.hpp"
#include "voru/layout/body/body_layout.hpp"
#include "voru/layout/pages/pagination.hpp"
#include "voru/layout/session/view_flags.hpp"

#include <cstddef>
#include <optional>
#include <span>
#include <vector>

namespace voru {

inline constexpr float kPointsPerCentimetre = static_cast<float>(docx::kTwipsPerCentimetre / docx::kTwipsPerPoint);
inline constexpr float kRulerHeight = 24;
// How far below the band's top a dragged tab stop is taken away when let go.
inline constexpr float kTabRemovalDepth = 48;
// Room kept at the band's left end for the tab-kind button: no tick stands there.
inline constexpr float kKindButtonRoom = 26;

struct RulerRect {
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool contains(float x, float y) const { return x >= x0 && x < x1 && y >= y0 && y < y1; }
};

// The ruler over one page frame, in screen px.
struct RulerGeometry {
    float scale = 1;  // px per point: zoom × 4/3
    float page_left = 0, page_right = 0;
    float text_left = 0, text_right = 0;  // the text column
    float top = 0;  // the band's top, pinned to the top of the visible area

    float centimetre() const { return scale * kPointsPerCentimetre; }
    float quarter() const { return centimetre() / 4; }
    RulerRect band() const { return {page_left, top, page_right, top + kRulerHeight}; }
    RulerRect column() const { return {text_left, top + 3, text_right, top + kRulerHeight - 3}; }
    RulerRect kind_button() const { return {page_left + 3, top + 3, page_left + 21, top + 21}; }
    // The values apply_ruler_indent_drag works with, for a paragraph's indents.
    RulerValues values(const docx::ParagraphProps& props) const;
};

RulerGeometry ruler_geometry(const PageFrame& frame, const ViewFlags& view, float visible_top);

// The frame the ruler stands over: the page that holds the caret at `focus`, else the
// first page meeting the visible rectangle; none without one.
std::optional<std::size_t> ruler_frame(std::span<const PageFrame> frames, std::span<const BlockLayout> blocks,
                                       const docx::Body& body, const Place& focus, const ViewFlags& view,
                                       const RulerRect& visible);

struct RulerTick {
    float x = 0;
    unsigned centimetres = 0;  // a number is written instead of a tick when not 0
    float half_length = 0;  // 1.5 at quarter centimetres, 3 at halves and at 0
};

// The ticks from the page's left edge to its right, by quarter centimetres from the
// margin, leaving out those in the kind button's room.
std::vector<RulerTick> ruler_ticks(const RulerGeometry& geometry);

// The x of an indent marker (IndentMarker's kinds) and its hit rectangle.
float indent_marker_x(const RulerGeometry& geometry, IndentMarker kind, const docx::ParagraphProps& props);
RulerRect indent_marker_rect(const RulerGeometry& geometry, IndentMarker kind, float x);

// The x of a tab stop, and its 12 by 12 hit square around (x, top + 17).
float tab_stop_x(const RulerGeometry& geometry, const docx::TabStop& stop);
RulerRect tab_stop_rect(const RulerGeometry& geometry, float x);

// Where a click on the column puts a new stop, in points: whole quarter centimetres.
float clicked_tab_position(const RulerGeometry& geometry, float pointer_x);

// Where a dragged item stands: the pointer snapped to quarter centimetres from the
// margin (0.05 cm with `fine`), kept on the page.
float dragged_x(const RulerGeometry& geometry, float pointer_x, bool fine);

}  // namespace voru
