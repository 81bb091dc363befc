#include "voru/view/pointer_input.hpp"

#include "docx/drawings/drawing_edits.hpp"
#include "docx/xml/units.hpp"
#include "voru/editor/format/characters/character_format.hpp"
#include "voru/editor/objects/picture_commands.hpp"
#include "voru/editor/pages/hit_testing.hpp"
#include "voru/editor/text/word_boundaries.hpp"
#include "voru/layout/paint/export_painting.hpp"
#include "voru/view/detail/pointer_memory.hpp"
#include "voru/view/picture_handles.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <imgui_internal.h>
#include <span>

namespace voru {
namespace {

using detail::PictureDragState;

// A picture drag shorter than this changes nothing, px.
constexpr float kMinPictureDrag = 2.0F;
// A text drag this close to an edge of the view, or past it, scrolls the view: by this
// many px a second for each px the pointer is into that band or beyond, at most the
// fastest speed.
constexpr float kDragScrollBand = 8.0F;
constexpr float kDragScrollPerPx = 10.0F;
constexpr float kFastestDragScroll = 4000.0F;

bool inside(ImVec2 p, ImVec2 min, ImVec2 max) { return p.x >= min.x && p.y >= min.y && p.x <= max.x && p.y <= max.y; }

// Inside the widget and its visible part.
bool on_view(const PageViewWidget& widget, ImVec2 p) {
    return inside(p, widget.min, widget.max) && inside(p, widget.clip_min, widget.clip_max);
}

// The point within the visible part of the view nearest to `p`: a drag past an edge
// selects up to what shows there.
ImVec2 within_view(const PageViewWidget& widget, ImVec2 p) {
    return {std::clamp(p.x, widget.clip_min.x, std::max(widget.clip_min.x, widget.clip_max.x - 1)),
            std::clamp(p.y, widget.clip_min.y, std::max(widget.clip_min.y, widget.clip_max.y - 1))};
}

// The speed of the scroll along one axis for a pointer at `p` between the view's edges
// `low` and `high`, px a second; negative toward `low`.
float drag_scroll_speed(float p, float low, float high) {
    const float before = low + kDragScrollBand - p;
    const float after = p - (high - kDragScrollBand);
    if (before > 0) return -std::min(before * kDragScrollPerPx, kFastestDragScroll);
    if (after > 0) return std::min(after * kDragScrollPerPx, kFastestDragScroll);
    return 0;
}

std::span<const BlockLayout> laid_out_blocks(const PageViewScene& scene) {
    if (!scene.layout.layout) return {};
    return scene.layout.layout->blocks;
}

std::optional<Place> place_at(const Editor& editor, const PageViewScene& scene, ImVec2 p) {
    return place_at_screen_point(scene.frames, laid_out_blocks(scene), editor.document().body, scene.view, p.x, p.y);
}

// In print layout a page's header and footer areas and its notes are shown but not edited
// in place: a press there is not one in the body, whose nearest line would take the caret.
bool outside_page_body(const PageViewScene& scene, ImVec2 p) {
    if (scene.view.geometry_mode != PageGeometryMode::Document) return false;
    const std::span<const PageFrame> frames = scene.frames;
    const auto on_page = [p](const PageFrame& frame) {
        return inside(p, {frame.page_rect.left, frame.page_rect.top}, {frame.page_rect.right, frame.page_rect.bottom});
    };
    const auto first = std::ranges::find_if(frames, on_page);
    if (first == frames.end()) return false;
    const float s = px_per_point(scene.view);
    const PageRect page = first->page_rect;
    const float body_top = page.top + first->setup.margin_top * s;
    float body_bottom = page.top + (first->setup.height - first->setup.margin_bottom) * s;
    // The footnotes sit at the page's foot under their separator, the endnotes below
    // the body's end.
    if (scene.layout.footnotes)
        if (const auto separator =
                footnote_separator(scene.view, *scene.layout.footnotes, frames, std::size_t(first - frames.begin())))
            body_bottom = std::min(body_bottom, separator->first.y);
    for (auto frame = first; frame != frames.end() && frame->page_rect == page; ++frame)
        if (frame->endnote_start) body_bottom = std::min(body_bottom, page.top + *frame->endnote_start);
    return p.y < body_top || p.y > body_bottom;
}

// Layout px at the view's zoom to EMU, halves away from zero; none for a value that is
// not a number or too large to write.
std::optional<std::int64_t> to_emu(float px, float zoom) {
    const double emu = std::round(static_cast<double>(px) * docx::kEmuPerPixel / zoom);
    if (!std::isfinite(emu) || std::abs(emu) > 9.0e18) return std::nullopt;
    return static_cast<std::int64_t>(emu);
}

// The one-character selection of the picture's run.
void select_picture(Editor& editor, const Place& place) {
    Place end = place;
    ++end.pos.at;
    editor.select(Selection{place, end});
}

void select_in_paragraph(Editor& editor, const Place& place, std::size_t from, std::size_t to) {
    Place anchor = place;
    Place focus = place;
    anchor.pos.at = from;
    focus.pos.at = to;
    editor.select(Selection{anchor, focus});
}

// The selected picture where it is placed in this frame; null when none is selected or
// it is not on a page.
const PlacedPicture* selected_placed_picture(const Editor& editor, const PageViewScene& scene) {
    const auto selected = selected_picture(editor);
    if (!selected) return nullptr;
    const auto found = std::ranges::find(scene.pictures, selected->first, &PlacedPicture::place);
    return found == scene.pictures.end() ? nullptr : &*found;
}

PictureDragState start_drag(const PlacedPicture& picture, std::optional<PictureHandle> handle, ImVec2 press) {
    PictureDragState state;
    state.picture = picture;
    state.picture.text_box.reset();
    state.drag = PictureDrag{picture.layout_rect, handle, press.x, press.y, press.x, press.y};
    return state;
}

// The end of a drag: the picture's new size, or for an anchored picture its new offset,
// written into its run as one undo step.
std::optional<std::string> finish_picture_drag(Editor& editor, const PageViewScene& scene,
                                               const PictureDragState& state) {
    const PictureDrag& drag = state.drag;
    if (std::hypot(drag.x - drag.start_x, drag.y - drag.start_y) < kMinPictureDrag) return std::nullopt;
    const FloatRect rect = picture_drag_rect(drag);
    const Place& place = state.picture.place;
    const docx::Body* container = container_of(editor.document().body, place.cell);
    if (!container) return std::nullopt;
    const std::optional<std::string> old_xml = container->object_run_xml(place.pos.block, place.pos.at);
    if (!old_xml) return std::nullopt;
    select_picture(editor, place);

    const float zoom = clamped_zoom(scene.view);
    std::string new_xml;
    if (drag.handle) {
        const auto cx = to_emu(rect.x1 - rect.x0, zoom);
        const auto cy = to_emu(rect.y1 - rect.y0, zoom);
        if (!cx || !cy) return std::nullopt;
        new_xml = docx::drawing_set_size(*old_xml, *cx, *cy);
    } else {
        if (!state.picture.floating) return std::nullopt;
        const auto x = to_emu(rect.x0, zoom);
        const auto y = to_emu(rect.y0 - state.picture.anchor_y, zoom);
        if (!x || !y) return std::nullopt;
        new_xml = docx::drawing_set_anchor_offset(*old_xml, *x, *y);
    }
    if (new_xml == *old_xml) return std::nullopt;
    return replace_picture_run(editor, place, new_xml);
}

// A double click selects the word at the place, a triple click its paragraph.
void select_by_clicks(Editor& editor, const Place& place, int clicks) {
    const std::u32string chars = paragraph_chars(editor.document().body, place.cell, place.pos.block);
    const std::size_t at = place.pos.at;
    if (clicks == 3) {
        select_in_paragraph(editor, place, 0, chars.size());
        return;
    }
    const std::size_t start = previous_word_boundary(chars, std::min(chars.size(), at + 1));
    const std::size_t end = next_word_boundary(chars, at);
    select_in_paragraph(editor, place, std::min(at, start), std::max(end, at));
}

ImGuiMouseCursor pointer_shape(const Editor& editor, const PageViewScene& scene, const PageViewWidget& widget,
                               const std::optional<PictureDragState>& drag, ImVec2 pointer) {
    if (drag && drag->drag.handle) return handle_cursor(*drag->drag.handle);
    if (!widget.hovered || !on_view(widget, pointer)) return ImGui::GetMouseCursor();
    if (const PlacedPicture* selected = selected_placed_picture(editor, scene)) {
        if (const auto handle = picture_handle_at(selected->screen_rect, pointer)) return handle_cursor(*handle);
    }
    if (const PlacedPicture* picture = picture_at_point(scene.pictures, pointer.x, pointer.y))
        return picture->floating ? ImGuiMouseCursor_ResizeAll : ImGuiMouseCursor_Arrow;
    return ImGuiMouseCursor_TextInput;
}

}  // namespace

std::optional<std::string> page_view_pointer(platform::GuiContext&, Editor& editor, const PageViewScene& scene,
                                             const PageViewWidget& widget) {
    const ImGuiIO& io = ImGui::GetIO();
    detail::PointerMemory memory(widget.id);
    memory.set_input_start({editor.revision(), editor.selection()});
    std::optional<std::string> refusal;

    std::optional<PictureDragState> drag = memory.picture_drag();
    bool text_press = memory.text_press();

    // The press of this frame, when it lands on the view and nothing lies over it there.
    const ImVec2 press_at = io.MouseClickedPos[0];
    const bool pressed = ImGui::IsMouseClicked(0) && widget.hovered && on_view(widget, press_at);
    if (pressed) {
        editor.forget_caret_x();
        editor.end_composition();
        drag.reset();  // a drag whose release this view did not see
        text_press = false;
        const PlacedPicture* selected = selected_placed_picture(editor, scene);
        const auto handle = selected ? picture_handle_at(selected->screen_rect, press_at) : std::nullopt;
        const PlacedPicture* under = io.KeyShift ? nullptr : picture_at_point(scene.pictures, press_at.x, press_at.y);
        if (handle) {
            drag = start_drag(*selected, handle, press_at);
        } else if (under) {
            select_picture(editor, under->place);
            drag = start_drag(*under, std::nullopt, press_at);
        } else if (!outside_page_body(scene, press_at)) {
            text_press = true;
            if (const auto place = place_at(editor, scene, press_at)) editor.set_caret(*place, io.KeyShift);
        }
    }

    const bool picture_dragged = drag.has_value();
    if (drag) {
        if (io.MouseDown[0]) {
            if (ImGui::IsMousePosValid()) {
                drag->drag.x = io.MousePos.x;
                drag->drag.y = io.MousePos.y;
            }
        } else {
            refusal = finish_picture_drag(editor, scene, *drag);
            drag.reset();
        }
    }
    memory.set_picture_drag(drag);

    const bool released = ImGui::IsMouseReleased(0);
    if (text_press && !picture_dragged) {
        const std::optional<Place> place =
            ImGui::IsMousePosValid() ? place_at(editor, scene, within_view(widget, io.MousePos)) : std::nullopt;
        const bool clicked = released && !ImGui::IsMouseDragPastThreshold(0) && on_view(widget, io.MousePos);
        const int clicks = io.MouseClickedLastCount[0];
        bool selected = false;
        if (place && clicked && (clicks == 2 || clicks == 3)) {
            select_by_clicks(editor, *place, clicks);
            selected = true;
        } else if (place && io.MouseDown[0] && !pressed && ImGui::IsMouseDragging(0)) {
            editor.set_caret(*place, true);
            selected = true;
        }
        if (selected) {
            editor.forget_caret_x();
            editor.end_composition();
        }
        if (released && editor.format_painter() && editor.selection() && !editor.selection()->collapsed()) {
            if (auto refused = apply_format_painter(editor)) refusal = std::move(refused);
        }
    }
    if (!io.MouseDown[0]) text_press = false;
    memory.set_text_press(text_press);

    if (ImGui::IsMousePosValid()) ImGui::SetMouseCursor(pointer_shape(editor, scene, widget, drag, io.MousePos));
    return refusal;
}

bool scroll_with_text_drag(const PageViewWidget& widget) {
    const ImGuiIO& io = ImGui::GetIO();
    const detail::PointerMemory memory(widget.id);
    if (!memory.text_press() || memory.picture_drag() || !io.MouseDown[0] || !ImGui::IsMouseDragging(0) ||
        !ImGui::IsMousePosValid())
        return false;
    const ImVec2 p = io.MousePos;
    const float dx = drag_scroll_speed(p.x, widget.clip_min.x, widget.clip_max.x) * io.DeltaTime;
    const float dy = drag_scroll_speed(p.y, widget.clip_min.y, widget.clip_max.y) * io.DeltaTime;
    // Only toward where there is more to scroll to.
    const auto can_scroll = [](float shift, float scroll, float limit) {
        return (shift < 0 && scroll > 0) || (shift > 0 && scroll < limit);
    };
    const bool across = can_scroll(dx, ImGui::GetScrollX(), ImGui::GetScrollMaxX());
    const bool down = can_scroll(dy, ImGui::GetScrollY(), ImGui::GetScrollMaxY());
    if (across) ImGui::SetScrollX(ImGui::GetScrollX() + dx);
    if (down) ImGui::SetScrollY(ImGui::GetScrollY() + dy);
    return across || down;
}

}  // namespace voru
