#pragma once
// A page view built by hand for the input and overlay tests: an editor over a small
// document, laid out and paginated in a GUI context without a window, and frames that
// put the pointer where a test says, with the view's widget as an invisible button over
// the whole screen (or a scrolling child of the given height).

#include "platform/glyph_atlas.hpp"
#include "platform/headless_gui.hpp"
#include "voru/editor/tests/editor_test_support.hpp"
#include "voru/layout/text/caret_geometry.hpp"
#include "voru/layout/pages/layout_driver.hpp"
#include "voru/view/caret_overlays.hpp"
#include "voru/view/page_view.hpp"
#include "voru/view/pointer_input.hpp"

#include <cmath>
#include <cstdint>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <string>
#include <utility>

namespace voru::test {

inline constexpr long kEmuPerPx = 9525;

// Glyph textures that exist only as ids.
class NullTextures : public platform::GlyphTextures {
public:
    ImTextureID create(int, int) override { return reinterpret_cast<ImTextureID>(std::intptr_t{0x1000}); }
    void update(ImTextureID, int, int, int, int, const std::uint8_t*) override {}
    void destroy(ImTextureID) override {}
};

// A drawing run of w by h px: inline, or anchored with square wrapping at (x, y) px from
// the column and the paragraph.
inline std::string picture_run(bool is_inline, long w, long h, long x = 0, long y = 0) {
    const std::string extent =
        "<wp:extent cx=\"" + std::to_string(w * kEmuPerPx) + "\" cy=\"" + std::to_string(h * kEmuPerPx) + "\"/>";
    const std::string graphic = "<a:graphic><a:graphicData><pic:pic/></a:graphicData></a:graphic>";
    if (is_inline) return "<w:r><w:drawing><wp:inline>" + extent + graphic + "</wp:inline></w:drawing></w:r>";
    return "<w:r><w:drawing><wp:anchor behindDoc=\"0\"><wp:positionH relativeFrom=\"column\"><wp:posOffset>" +
           std::to_string(x * kEmuPerPx) +
           "</wp:posOffset></wp:positionH><wp:positionV relativeFrom=\"paragraph\"><wp:posOffset>" +
           std::to_string(y * kEmuPerPx) + "</wp:posOffset></wp:positionV>" + extent + "<wp:wrapSquare/>" + graphic +
           "</wp:anchor></w:drawing></w:r>";
}

class PageViewHarness {
public:
    explicit PageViewHarness(std::string_view content, std::optional<std::string_view> settings = std::nullopt)
        : editor(editor_of(content, settings)) {
        context.text().set_glyph_textures(std::make_unique<NullTextures>());
        lay_out();
        frame();  // ImGui knows the view's window from the second frame on
    }

    platform::GuiContext context;
    LayoutSession session{context.text()};
    Editor editor;
    ViewSettings settings;
    PageViewScene scene;
    PageViewWidget widget;
    // The height of the scrolling child the view sits in; none: the whole screen.
    std::optional<float> view_height;
    float pages_top = 24;  // where the pages start: 24 px below the view's top
    float scroll_y = 0;  // the view's scroll in the last frame
    bool focused = true;
    // Another window over the view: its position and size.
    std::optional<std::pair<ImVec2, ImVec2>> cover;
    // Runs between the pointer and the overlays, as the keyboard would.
    std::function<void()> between;
    std::optional<std::string> refusal;
    ImDrawList* painter = nullptr;
    int overlay_vertices_from = 0;

    void lay_out() {
        scene.view = session.view;
        scene.layout = layout_document(session, editor.document(), editor.document_id(), editor.revision());
        const PageNotes notes{scene.layout.footnotes.get(), scene.layout.endnotes.get()};
        scene.frames = paginate(scene.layout.layout->blocks, scene.layout.layout->section_setups, 800, pages_top,
                                scene.view, notes);
        scene.pictures =
            place_pictures_on_pages(scene.layout.layout->blocks, scene.frames, editor.document().body, scene.view);
    }

    // One frame with the pointer at `at` and the primary button as given; the document
    // is laid out again when the frame changed it.
    void frame(ImVec2 at = {1, 1}, bool down = false, bool shift = false) {
        ImGuiIO& io = context.io();
        io.MousePos = at;
        io.MouseDown[0] = down;
        io.KeyShift = shift;
        const std::uint64_t revision = editor.revision();
        platform::run_headless_frame(context, {}, [&](platform::GuiContext& gui, const platform::FrameRegion&) {
            ImGui::SetNextWindowPos(ImVec2(0, 0));
            ImGui::SetNextWindowSize(ImVec2(1600, 1200));
            ImGui::Begin("window", nullptr, ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoSavedSettings);
            if (view_height) ImGui::BeginChild("pages", ImVec2(1600, *view_height));
            scroll_y = ImGui::GetScrollY();
            const ImVec2 origin = ImGui::GetCursorScreenPos();
            if (origin.y + 24 != pages_top) {
                pages_top = origin.y + 24;
                lay_out();
            }
            const float bottom = scene.frames.back().page_rect.bottom + 24;
            widget.id = ImGui::GetID("view");
            ImGui::InvisibleButton("view", ImVec2(1600, bottom - origin.y));
            widget.min = ImGui::GetItemRectMin();
            widget.max = ImGui::GetItemRectMax();
            painter = ImGui::GetWindowDrawList();
            widget.clip_min = painter->GetClipRectMin();
            widget.clip_max = painter->GetClipRectMax();
            widget.hovered = ImGui::IsItemHovered();
            widget.has_focus = focused;
            refusal = page_view_pointer(gui, editor, scene, widget);
            if (between) between();
            if (editor.revision() != revision) lay_out();
            overlay_vertices_from = painter->VtxBuffer.Size;
            paint_page_view_overlays(gui, *painter, editor, settings, scene, widget);
            if (view_height) ImGui::EndChild();
            ImGui::End();
            if (cover) {
                ImGui::SetNextWindowPos(cover->first);
                ImGui::SetNextWindowSize(cover->second);
                ImGui::Begin("cover", nullptr, ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoSavedSettings);
                ImGui::End();
            }
        });
    }

    // A press at `from`, the pointer moved to `to` while held, and let go there.
    void drag(ImVec2 from, ImVec2 to, bool shift = false) {
        frame(from, true, shift);
        frame(ImVec2((from.x + to.x) / 2, (from.y + to.y) / 2), true, shift);
        frame(to, true, shift);
        frame(to, false, shift);
    }
    void click(ImVec2 at, bool shift = false) {
        frame(at, true, shift);
        frame(at, false, shift);
    }

    // The screen point halfway down the line at a place, up to `dx` px right of the caret
    // there: in whole pixels, as ImGui hands the pointer on.
    ImVec2 point_at(std::size_t block, std::size_t at, float dx = 1) { return point_at(body_place(block, at), dx); }
    ImVec2 point_at(const Place& place, float dx = 1) {
        const std::optional<Selection> kept = editor.selection();
        editor.place_selection(Selection{place, place});
        const auto caret = caret_screen_rect(editor, scene);
        if (kept)
            editor.place_selection(*kept);
        else
            editor.clear_selection();
        EXPECT_TRUE(caret);
        return caret ? ImVec2(std::floor(caret->x0 + dx), std::floor((caret->y0 + caret->y1) / 2)) : ImVec2();
    }

    std::string object_run(const Place& place) const {
        return editor.document().body.object_run_xml(place.pos.block, place.pos.at).value_or("");
    }
};

}  // namespace voru::test
