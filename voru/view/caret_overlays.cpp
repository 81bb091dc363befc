/*
 * Paints the overlays of the page view and scrolls it to the caret. caret_screen_rect turns the
 * selection's focus into a screen rectangle, and paint_page_view_overlays uses that one rectangle
 * for the caret, the composed text, the input method's position, the scroll and the line focus.
 * The picture drag and the input's starting state come from PointerMemory under the widget's id,
 * so they must have been stored in the same window before the painting.
 */
#include "voru/view/caret_overlays.hpp"

#include "platform/galley_painter.hpp"
#include "voru/editor/pages/hit_testing.hpp"
#include "voru/editor/objects/picture_commands.hpp"
#include "voru/layout/objects/picture_drag.hpp"
#include "voru/view/detail/pointer_memory.hpp"
#include "voru/view/picture_handles.hpp"

#include <algorithm>
#include <cstdlib>
#include <imgui_internal.h>

namespace voru {
namespace {

// How far above a frame's start the caret's top may lie and still be drawn on it.
constexpr float kFrameSlack = 0.01F;
// Half the side of a handle: a handle at (100, 50) covers (96, 46) to (104, 54).
constexpr float kHandleHalf = 4.0F;
constexpr float kCaretWidth = 1.5F;
constexpr float kDragOutlineWidth = 1.5F;
constexpr platform::Rgba kCompositionColour{15, 23, 42, 255};

// The dragged rectangle is in layout coordinates. The offset between the picture's screen and
// layout corners moves it to the screen: with x0 at 250 on the screen and 100 in the layout,
// everything shifts right by 150.
void paint_drag_outline(ImDrawList& painter, const detail::PictureDragState& state) {
    const FloatRect r = picture_drag_rect(state.drag);
    const float dx = state.picture.screen_rect.x0 - state.picture.layout_rect.x0;
    const float dy = state.picture.screen_rect.y0 - state.picture.layout_rect.y0;
    painter.AddRect(ImVec2(r.x0 + dx, r.y0 + dy), ImVec2(r.x1 + dx, r.y1 + dy), kDragOutlineColour, 0, 0,
                    kDragOutlineWidth);
}

void paint_selected_picture(ImDrawList& painter, const Editor& editor, const PageViewScene& scene) {
    const auto selected = selected_picture(editor);
    if (!selected) return;
    // The selection knows only the picture's place, so its screen rectangle is looked up among the
    // pictures placed in this scene. One that is not there gets no frame or handles.
    const auto placed = std::ranges::find(scene.pictures, selected->first, &PlacedPicture::place);
    if (placed == scene.pictures.end()) return;
    const FloatRect& r = placed->screen_rect;
    painter.AddRect(ImVec2(r.x0, r.y0), ImVec2(r.x1, r.y1), kPictureAccent);
    for (const ImVec2 point : picture_handle_points(r)) {
        const ImVec2 min(point.x - kHandleHalf, point.y - kHandleHalf);
        const ImVec2 max(point.x + kHandleHalf, point.y + kHandleHalf);
        painter.AddRectFilled(min, max, IM_COL32_WHITE, 1);
        painter.AddRect(min, max, kPictureAccent, 1);
    }
}

// The composed text on white over the text after the caret, underlined along the
// caret's foot.
void paint_composition(platform::TextSystem& text, ImDrawList& painter, const std::string& composing,
                       const FloatRect& caret) {
    platform::TextFormat format;
    format.family = text.family_id("doc");
    // The font size is worked back from the caret's height, so the composed text follows the size
    // of the text at the caret and the zoom.
    format.size = (caret.y1 - caret.y0) / kLineHeightFactor;
    format.colour = kCompositionColour;
    platform::LayoutJob job;
    job.append(composing, 0, format);
    const std::shared_ptr<const platform::Galley> galley = text.layout(std::move(job));
    const ImVec2 origin(caret.x0, caret.y0);
    const platform::Size size = galley->size();
    // The white goes down before the glyphs, as it has to hide the document's text but not the
    // composed text.
    painter.AddRectFilled(origin, ImVec2(origin.x + size.width, origin.y + size.height), IM_COL32_WHITE);
    platform::paint_galley(text, painter, *galley, origin, kCompositionColour);
    painter.AddRectFilled(ImVec2(caret.x0, caret.y1 - 0.5F), ImVec2(caret.x0 + size.width, caret.y1 + 0.5F),
                          kOverlayTextColour);
}

// The least scroll of the current window that shows the rectangle in the visible part
// of the view; a rectangle taller or wider than it shows its top or left.
void scroll_into_view(const PageViewWidget& widget, const FloatRect& r) {
    // Returns how far to scroll along one axis. With 100 to 500 visible, a span of 480 to 530
    // gives 30 and one of 60 to 90 gives -40. The size test comes before the test of the far end,
    // so an oversized span is aligned by its start.
    const auto shift = [](float low, float high, float visible_low, float visible_high) {
        if (low < visible_low || high - low > visible_high - visible_low) return low - visible_low;
        if (high > visible_high) return high - visible_high;
        return 0.0F;
    };
    const float dx = shift(r.x0, r.x1, widget.clip_min.x, widget.clip_max.x);
    const float dy = shift(r.y0, r.y1, widget.clip_min.y, widget.clip_max.y);
    // An axis that needs no shift is left alone, so a scroll set elsewhere for it is not
    // overwritten.
    if (dx != 0) ImGui::SetScrollX(ImGui::GetScrollX() + dx);
    if (dy != 0) ImGui::SetScrollY(ImGui::GetScrollY() + dy);
}

// The caret with the margin kept around it in a scroll to it; at an end of the document,
// also the scroll area's top or bottom, when both fit in the view.
FloatRect caret_scroll_rect(const PageViewWidget& widget, const FloatRect& caret, std::optional<DocumentEdge> edge) {
    FloatRect wanted{caret.x0, caret.y0 - kCaretScrollMargin, caret.x1, caret.y1 + kCaretScrollMargin};
    if (!edge) return wanted;
    FloatRect with_edge = wanted;
    // Scrolled to 0 the area's top meets the view's top; scrolled fully, its bottom the view's bottom.
    if (*edge == DocumentEdge::Start)
        with_edge.y0 = std::min(wanted.y0, widget.clip_min.y - ImGui::GetScrollY());
    else
        with_edge.y1 = std::max(wanted.y1, widget.clip_max.y + ImGui::GetScrollMaxY() - ImGui::GetScrollY());
    // The larger rectangle is used only if it fits the view's height. At the document's start,
    // scroll_into_view would align an oversized one by its top and could leave the caret below the
    // view.
    return with_edge.y1 - with_edge.y0 <= widget.clip_max.y - widget.clip_min.y ? with_edge : wanted;
}

// Compares the editor with the state recorded at the start of this frame's input. Without a record
// from this frame the answer is no, unless the environment variable is set, to whatever value.
bool input_moved_caret(const Editor& editor, const PageViewWidget& widget) {
    if (std::getenv("VORLAN_VORU_CARET")) return true;
    const auto start = detail::PointerMemory(widget.id).input_start();
    return start && (start->revision != editor.revision() || start->selection != editor.selection());
}

// Shades the view above and below a band centred on the caret. For 3 lines and a caret from 100 to
// 120, the centre is 110 and half the band is 30, so 80 to 140 stays clear.
void paint_line_focus(ImDrawList& painter, const PageViewWidget& widget, const FloatRect& caret, unsigned lines) {
    const float centre = (caret.y0 + caret.y1) / 2;
    const float half = static_cast<float>(lines) * 0.5F * (caret.y1 - caret.y0);
    const float top = std::max(widget.clip_min.y, centre - half);
    const float bottom = std::min(widget.clip_max.y, centre + half);
    // A band that reaches the edge of the view leaves nothing to shade on that side.
    if (top > widget.clip_min.y)
        painter.AddRectFilled(widget.clip_min, ImVec2(widget.clip_max.x, top), kLineFocusShade);
    if (bottom < widget.clip_max.y)
        painter.AddRectFilled(ImVec2(widget.clip_min.x, bottom), widget.clip_max, kLineFocusShade);
}

}  // namespace

std::optional<FloatRect> caret_screen_rect(const Editor& editor, const PageViewScene& scene) {
    if (!editor.selection() || !scene.layout.layout || scene.frames.empty()) return std::nullopt;
    const Place& focus = editor.selection()->focus;
    const std::vector<BlockLayout>& blocks = scene.layout.layout->blocks;
    // For a focus in a cell, the block to check is the table that holds it.
    const std::size_t index = focus.cell ? focus.cell->table : focus.pos.block;
    // No caret inside a block kept as written or a content control: neither is edited in place.
    if (index >= blocks.size() || blocks[index].label() || blocks[index].content_control()) return std::nullopt;
    const std::optional<FloatRect> caret = caret_rect_for_place(blocks, editor.document().body, focus);
    if (!caret) return std::nullopt;
    // Runs through all frames without stopping, so the last one that qualifies wins. With frames
    // starting at 0 and 700, a caret at 699.995 falls within the slack and lands on the second. If
    // none qualifies, the first frame is used.
    std::size_t found = 0;
    for (std::size_t i = 0; i < scene.frames.size(); ++i)
        if (scene.frames[i].start_y <= caret->y0 + kFrameSlack) found = i;
    const PageFrame& frame = scene.frames[found];
    const float scale = px_per_point(scene.view);
    // These are offsets from layout to view coordinates. A caret at y 750, on a frame that starts
    // at 700 and whose content begins at 120 on the screen, gets the offset -580 and is drawn at
    // 170.
    const float x = frame.page_rect.left + frame.setup.margin_left * scale + frame.column_offset;
    const float y = frame_content_top(frame, scale) - frame.start_y;
    return FloatRect{caret->x0 + x, caret->y0 + y, caret->x1 + x, caret->y1 + y};
}

void paint_page_view_overlays(platform::GuiContext& context, ImDrawList& painter, Editor& editor,
                              ViewSettings& settings, const PageViewScene& scene, const PageViewWidget& widget) {
    painter.PushClipRect(widget.clip_min, widget.clip_max, true);
    if (const auto drag = detail::PointerMemory(widget.id).picture_drag()) paint_drag_outline(painter, *drag);
    paint_selected_picture(painter, editor, scene);

    const std::optional<FloatRect> caret = caret_screen_rect(editor, scene);
    if (caret) {
        const float middle = (caret->x0 + caret->x1) / 2;
        // Composed text takes the place of the caret bar and shows even without focus. The bar
        // needs focus and a collapsed selection; reading the selection there relies on a caret
        // existing only when there is one.
        if (editor.composition_text() && !editor.composition_text()->empty()) {
            paint_composition(context.text(), painter, *editor.composition_text(), *caret);
        } else if (widget.has_focus && editor.selection()->collapsed()) {
            painter.AddRectFilled(ImVec2(middle - kCaretWidth / 2, caret->y0),
                                  ImVec2(middle + kCaretWidth / 2, caret->y1), kOverlayTextColour);
        }
        // Toolkits that place an input method's window read the caret's top left.
        if (widget.has_focus) GImGui->PlatformImePos = ImVec2(caret->x0, caret->y0);
    }

    // With no caret to scroll to, the request is kept for a later frame.
    if (settings.scroll_to_caret && caret) {
        if (settings.caret_jumped || settings.caret_at_edge || input_moved_caret(editor, widget))
            scroll_into_view(widget, caret_scroll_rect(widget, *caret, settings.caret_at_edge));
        // The request is used up once a caret was there, even if nothing had moved it and no
        // scroll was made.
        settings.drop_caret_scroll();
    }

    // Painted last, so the shade also covers handles and outlines outside the band. A setting of 0
    // means no line focus.
    if (caret && settings.reading_room && settings.reading_room->second_setting != 0)
        paint_line_focus(painter, widget, *caret, settings.reading_room->second_setting);
    painter.PopClipRect();
}

}  // namespace voru
