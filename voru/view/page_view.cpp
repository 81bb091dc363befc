#include "voru/view/page_view.hpp"

#include "platform/context_memory.hpp"
#include "voru/editor/core/form_filling.hpp"
#include "voru/editor/pages/hit_testing.hpp"
#include "voru/layout/paint/decorations/page_decoration_painters.hpp"
#include "voru/view/caret_overlays.hpp"
#include "voru/view/keyboard_input.hpp"
#include "voru/view/page_painting.hpp"
#include "voru/view/page_view_geometry.hpp"
#include "voru/view/pointer_input.hpp"
#include "voru/view/spacing_bands/spacing_bands.hpp"

#include <algorithm>
#include <imgui_internal.h>
#include <cmath>
#include <utility>

namespace voru {

namespace {

// The zoom one notch of the wheel with Ctrl held gives.
constexpr float kWheelZoomStep = 1.1F;

// The zoom gesture of this frame: Ctrl with the mouse wheel, whose turn is then taken
// from the frame so that no scroll area also scrolls with it. 1 when there is none.
float take_zoom_gesture(ImGuiIO& io) {
    if (!io.KeyCtrl || io.MouseWheel == 0) return 1;
    const float factor = std::pow(kWheelZoomStep, io.MouseWheel);
    io.MouseWheel = 0;
    return factor;
}

// Where a zoom gesture holds the document still: the pointer, kept within the view.
ImVec2 zoom_point(ImVec2 clip_min, ImVec2 clip_max) {
    if (!ImGui::IsMousePosValid()) return {(clip_min.x + clip_max.x) / 2, (clip_min.y + clip_max.y) / 2};
    const ImVec2 pointer = ImGui::GetIO().MousePos;
    return {std::clamp(pointer.x, clip_min.x, clip_max.x), std::clamp(pointer.y, clip_min.y, clip_max.y)};
}

// The layout's pages placed where this frame shows them, and the pictures on them: kept
// from the frame before while the pages, their place and the document are the same.
void place_scene(PlacedPagesMemo& memo, PageViewScene& scene, const Editor& editor, const PagePlacement& placement) {
    const std::uint64_t across = scene.view.pages_across;
    if (memo.from != scene.layout.pages || memo.centre_x != placement.centre_x || memo.top_y != placement.top_y ||
        memo.across != across) {
        memo.frames = *scene.layout.pages;
        place_frames(memo.frames, placement.centre_x, placement.top_y, across);
        memo.from = scene.layout.pages;
        memo.centre_x = placement.centre_x;
        memo.top_y = placement.top_y;
        memo.across = across;
        memo.pictures.reset();
    }
    if (!memo.pictures || memo.document_id != editor.document_id() || memo.revision != editor.revision()) {
        memo.pictures =
            place_pictures_on_pages(scene.layout.layout->blocks, memo.frames, editor.document().body, scene.view);
        memo.document_id = editor.document_id();
        memo.revision = editor.revision();
    }
    scene.frames = memo.frames;
    scene.pictures = *memo.pictures;
}

// After a zoom about `at`: the scroll that brings the anchor back under it, as far as the
// pages' new size (`content`, px) lets the view scroll. The pages are placed there in
// this frame already, so that they do not show elsewhere for a frame first.
void keep_anchor_in_place(PlacedPagesMemo& placed, PageViewScene& scene, const Editor& editor, PagePlacement& placement,
                          const ZoomAnchor& anchor, ImVec2 at, ImVec2 content) {
    const std::optional<std::pair<float, float>> moved_to = anchored_point(scene.frames, anchor);
    if (!moved_to) return;
    // The scroll limits follow the content's size, which this frame changes.
    const ImVec2 shown = ImGui::GetCurrentWindow()->ContentSize;
    const auto scroll = [](float now, float shift, float limit) {
        return std::clamp(now + shift, 0.0F, std::max(limit, 0.0F));
    };
    const float x = scroll(ImGui::GetScrollX(), moved_to->first - at.x, ImGui::GetScrollMaxX() + content.x - shown.x);
    const float y = scroll(ImGui::GetScrollY(), moved_to->second - at.y, ImGui::GetScrollMaxY() + content.y - shown.y);
    const float dx = x - ImGui::GetScrollX();
    const float dy = y - ImGui::GetScrollY();
    if (dx == 0 && dy == 0) return;
    ImGui::SetScrollX(x);
    ImGui::SetScrollY(y);
    placement.centre_x -= dx;
    placement.top_y -= dy;
    place_scene(placed, scene, editor, placement);
}

// Whether the page view `id` holds the keyboard this frame. It is given the keyboard only:
// by the primary button going down in its area (the pages, their handles, the ruler, its
// scroll bars), or by the request `asked`. A control elsewhere taking hold of the pointer
// or the keyboard (a pane's, the ribbon's) takes it away, so that a key after a click on a
// control reaches no field and is dropped rather than typed into the document. A request
// waits while such a control holds on (a field of a pane closed this frame lets go in the
// next), and while a window that keeps the keyboard from the document (the frame sets the
// modal-window flag) or a popup is open; those hold the keyboard meanwhile, and the view
// has it back after them if it had it before.
bool keyboard_focus(ImGuiID id, bool& asked) {
    if (platform::modal_window_open() || ImGui::IsPopupOpen("", ImGuiPopupFlags_AnyPopup)) return false;
    const ImGuiContext& gui = *ImGui::GetCurrentContext();
    const bool pressed = gui.ActiveId != 0 && gui.ActiveIdWindow == ImGui::GetCurrentWindow();
    const bool held_elsewhere = gui.ActiveId != 0 && !pressed;
    ImGuiStorage& storage = *ImGui::GetStateStorage();
    const bool focus = pressed || (!held_elsewhere && (std::exchange(asked, false) || storage.GetBool(id, false)));
    storage.SetBool(id, focus);
    return focus;
}

// The page numbers of the scene's frames, worked out again only when the document, its
// sections (the layout's generation), the view or the pages changed.
std::vector<std::optional<PageNumberInfo>> numbered_pages(PageNumbersMemo& memo, const Editor& editor,
                                                          const PageViewScene& scene) {
    if (!memo.numbers || memo.document_id != editor.document_id() ||
        memo.layout_generation != scene.layout.generation || memo.view != scene.view ||
        memo.pages != scene.layout.pages) {
        memo.numbers = number_pages(editor.document(), scene.layout.layout->blocks, scene.frames);
        memo.document_id = editor.document_id();
        memo.layout_generation = scene.layout.generation;
        memo.view = scene.view;
        memo.pages = scene.layout.pages;
    }
    return *memo.numbers;
}

// Whether the pointer is on the ruler's band this frame.
bool over_ruler(const Editor& editor, const PageViewScene& scene, ImVec2 clip_min, ImVec2 clip_max) {
    const std::optional<RulerRect> band =
        ruler_band(editor, {scene.frames, scene.layout.layout->blocks, scene.view,
                            {clip_min.x, clip_min.y, clip_max.x, clip_max.y}});
    const ImVec2 pointer = ImGui::GetIO().MousePos;
    return band && band->contains(pointer.x, pointer.y);
}

}  // namespace

ViewSettings& DocumentViewSettings::of(const Editor& editor) {
    if (document_ != editor.document_id()) {
        document_ = editor.document_id();
        caret_jumps_seen_ = 0;
        settings_ = ViewSettings{};
    }
    if (std::exchange(caret_jumps_seen_, editor.caret_jumps()) != editor.caret_jumps()) {
        settings_.scroll_to_caret = true;
        settings_.caret_jumped = true;
    }
    return settings_;
}

void start_new_document_at_top(PageViewState& state, const Editor& editor, unsigned view_index) {
    std::optional<std::uint64_t>& shown = state.shown_documents[view_index % state.shown_documents.size()];
    if (std::exchange(shown, editor.document_id()) != editor.document_id()) ImGui::SetNextWindowScroll({0, 0});
}

std::optional<std::string> page_view_ui(platform::GuiContext& context, PageViewState& state, Editor& editor,
                                        unsigned view_index) {
    ImGui::PushID(static_cast<int>(view_index));
    ImGuiIO& io = ImGui::GetIO();
    ImDrawList& painter = *ImGui::GetWindowDrawList();
    const ImVec2 area = ImGui::GetCursorScreenPos();
    const ImVec2 clip_min = painter.GetClipRectMin();
    const ImVec2 clip_max = painter.GetClipRectMax();
    const float clip_width = clip_max.x - clip_min.x;
    const float clip_height = clip_max.y - clip_min.y;
    ViewSettings& settings = state.view_settings.of(editor);
    PlacedPagesMemo& placed = state.placed_pages[view_index % state.placed_pages.size()];

    const float zoom_before = settings.zoom;
    settings.zoom = zoom_after_gesture(settings.zoom, take_zoom_gesture(io));
    // The zoom keeps the point under the pointer where the last frame showed it.
    const ImVec2 zoom_at = zoom_point(clip_min, clip_max);
    const std::optional<ZoomAnchor> zoom_anchor_point =
        settings.zoom != zoom_before ? zoom_anchor(placed.frames, zoom_at.x, zoom_at.y) : std::nullopt;
    if (const std::optional<FitRequest> fit = std::exchange(settings.fit_request, std::nullopt))
        settings.zoom = fitted_zoom_at_caret(editor, *fit, clip_width, clip_height);

    if (!state.layout_session) state.layout_session.emplace(context.text());
    LayoutSession& session = *state.layout_session;
    write_view_flags(session.view, settings, clip_width);

    PageViewScene scene;
    scene.layout = layout_document(session, editor.document(), editor.document_id(), editor.revision());
    session.view.pages_across = pages_shown_across(scene.layout.layout->section_setups, session.view, clip_width);
    PagePlacement placement = place_page_row(scene.layout.layout->section_setups, scene.layout.layout->blocks.size(),
                                             session.view, area.x, area.y, clip_width);
    scene.view = session.view;
    // The pointer picks pictures from these before the pages are painted.
    place_scene(placed, scene, editor, placement);

    float left = placement.centre_x;
    float right = placement.centre_x;
    for (const PageFrame& frame : scene.frames) {
        left = std::min(left, frame.page_rect.left);
        right = std::max(right, frame.page_rect.right);
    }
    const float width = std::max(clip_width, std::max(right - left, placement.widest_page) + kPageViewMargin);
    const float height =
        scene.frames.empty() ? kPageViewMargin : scene.frames.back().page_rect.bottom + kPageViewTopGap - area.y;
    if (zoom_anchor_point)
        keep_anchor_in_place(placed, scene, editor, placement, *zoom_anchor_point, zoom_at, {width, height});
    scene.centre_x = placement.centre_x;
    scene.top_y = placement.top_y;
    scene.spacing_bands = settings.spacing_bands && !settings.focus_mode;
    const std::optional<BandHandle> band_handle = spacing_band_handles(editor, scene, ImGui::GetID("##pages"));
    ImGui::SetCursorScreenPos(area);
    PageViewWidget widget;
    widget.id = ImGui::GetID("##pages");
    widget.view_index = view_index;
    ImGui::InvisibleButton("##pages", {std::max(width, 1.0F), std::max(height, 1.0F)});
    widget.min = ImGui::GetItemRectMin();
    widget.max = ImGui::GetItemRectMax();
    widget.clip_min = clip_min;
    widget.clip_max = clip_max;
    widget.hovered = ImGui::IsItemHovered();
    // The ruler lies over the pages: the pointer on its band belongs to it.
    const bool ruler_shown = settings.ruler && !settings.focus_mode;
    if (ruler_shown && over_ruler(editor, scene, clip_min, clip_max)) {
        ImGui::SetItemAllowOverlap();
        widget.hovered = false;
    }
    if (widget.hovered) ImGui::SetMouseCursor(ImGuiMouseCursor_TextInput);

    // A jump to a page brings it to the view's top left and puts the caret at the start
    // of its first line: the next key then goes on from there instead of scrolling back.
    if (const std::optional<unsigned> page = std::exchange(settings.go_to_page, std::nullopt))
        if (const std::optional<std::size_t> target = jump_target_frame(scene.frames, *page)) {
            const PageRect& rect = scene.frames[*target].page_rect;
            ImGui::SetScrollX(ImGui::GetScrollX() + rect.left - clip_min.x);
            ImGui::SetScrollY(ImGui::GetScrollY() + rect.top - clip_min.y);
            if (const std::optional<Place> first =
                    place_at_screen_point(std::span(scene.frames).subspan(*target, 1), scene.layout.layout->blocks,
                                          editor.document().body, scene.view, rect.left, rect.top))
                editor.set_caret(*first, false);
        }

    widget.has_focus = keyboard_focus(widget.id, settings.take_keyboard);

    const std::uint64_t revision = editor.revision();
    std::optional<std::string> message = page_view_pointer(context, editor, scene, widget);
    const bool takes_keys = widget.has_focus && !settings.focus_mode && !settings.reading_room;
    if (takes_keys && (!editor.editing_blocked() || fills_forms_only(editor))) {
        settings.scroll_to_caret = true;
        if (std::optional<std::string> refused = page_view_keyboard(context, editor, settings, scene, widget))
            message = std::move(refused);
    } else if (takes_keys) {
        if (std::optional<std::string> refused = refused_keys_message(editor, io, state.refused_key_run))
            message = std::move(refused);
    }
    // The drag's own scroll brings the selection's end along; the next frame comes at
    // once, as the pointer held still past the edge sends no input.
    if (scroll_with_text_drag(widget)) {
        settings.drop_caret_scroll();
        state.repaint_after = 0;
    }
    if (editor.revision() != revision) {
        // Let go of the last layout first, so that an edit can change it in place.
        scene.layout = {};
        scene.layout = layout_document(session, editor.document(), editor.document_id(), editor.revision());
        place_scene(placed, scene, editor, placement);
    }

    const std::span<const BlockLayout> blocks = scene.layout.layout->blocks;
    scene.page_numbers = numbered_pages(state.page_numbers, editor, scene);
    const std::shared_ptr<const PageDecorations> decorations =
        state.decorations.get(editor.document(), editor.document_id(), scene.layout.generation, scene.layout.splice);
    std::vector<PageShapes> line_numbers;
    if (scene.view.geometry_mode == PageGeometryMode::Document)
        line_numbers = paint_line_numbers(session, editor.document(), *decorations, blocks, scene.frames);

    const PagePainting painting{context,        session,
                                editor,         settings,
                                scene,          *decorations,
                                line_numbers,   state.header_footers,
                                state.pictures, state.comment_marks.spans(editor, settings.markup_mode)};
    state.pages_painted = paint_page_frames(painter, painting, clip_min, clip_max);
    // Asked again: a click or a key of this frame may have made the caret jump.
    paint_page_view_overlays(context, painter, editor, state.view_settings.of(editor), scene, widget);
    if (ruler_shown)
        if (const std::optional<double> hint_left =
                paint_ruler(painter, editor, state.rulers[view_index % state.rulers.size()],
                            {scene.frames, blocks, scene.view, {clip_min.x, clip_min.y, clip_max.x, clip_max.y}}))
            state.repaint_after = std::min(state.repaint_after.value_or(*hint_left), *hint_left);
    paint_spacing_bands(painter, editor, scene, widget, band_handle);

    ImGui::PopID();
    return message;
}

}  // namespace voru
