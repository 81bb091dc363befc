#pragma once
// Frames of the whole page view (page_view_ui) of one editor in a scroll area filling a
// screen of 1000 x 800 unless a test says otherwise: what it painted and said, where it
// scrolled to and where the caret showed.

#include "platform/headless_gui.hpp"
#include "voru/editor/tests/editor_test_support.hpp"
#include "voru/layout/text/caret_geometry.hpp"
#include "voru/view/caret_overlays.hpp"
#include "voru/view/page_view.hpp"

#include <algorithm>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

namespace voru::test {

struct PageViewScreen {
    platform::GuiContext gui;
    PageViewState state;
    std::optional<Editor> editor;
    ImVec2 screen{1000, 800};
    float scroll_y = 0;
    float content_height = 0;
    ImVec2 clip_min, clip_max;  // the visible part of the pages' scroll area
    std::uint64_t document_ids = 0;
    // The colours of the vertices the page view added to its painter in the last frame.
    std::vector<ImU32> colours;
    // The rectangles it filled in the selection colour: four vertices each.
    std::vector<ImVec4> highlights;
    std::optional<std::string> message;  // what the last frame's page view said

    void use(Editor opened) { editor.emplace(std::move(opened)); }

    ViewSettings& view() { return state.view_settings.of(*editor); }

    std::size_t count_of(platform::Rgba colour) const {
        return static_cast<std::size_t>(std::ranges::count(colours, platform::straight_colour(colour)));
    }

    void open(const std::string& name) { editor.emplace(fixture_editor(name)); }

    // Opens a fixture under a new document id, every page on screen with formatting marks
    // and a selection over the whole body; false when it has no paragraph to select.
    bool open_whole(const std::string& name) {
        open(name);
        EditorInternals::document_id(*editor) = ++document_ids;
        view().zoom = 0.1F;
        view().formatting_marks = true;
        const docx::Body& body = editor->document().body;
        const std::optional<Place> first = edge_paragraph_place(body, std::nullopt, true);
        const std::optional<Place> last = edge_paragraph_place(body, std::nullopt, false);
        if (!first || !last) return false;
        editor->select_exactly(Selection{*first, *last});
        return true;
    }

    // One frame; a document the view did not show the frame before starts at its top, as
    // in the window.
    void frame() {
        const platform::HeadlessFrameInput input{.screen_min = {0, 0}, .screen_max = screen};
        platform::run_headless_frame(gui, input, [&](platform::GuiContext& context, const platform::FrameRegion& r) {
            ImGui::SetNextWindowPos(r.min);
            ImGui::SetNextWindowSize({r.max.x - r.min.x, r.max.y - r.min.y});
            ImGui::Begin("central", nullptr, ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoSavedSettings);
            start_new_document_at_top(state, *editor, 0);
            ImGui::BeginChild("pages", {0, 0}, false, ImGuiWindowFlags_HorizontalScrollbar);
            const float top = ImGui::GetCursorPosY();
            ImDrawList& painter = *ImGui::GetWindowDrawList();
            clip_min = painter.GetClipRectMin();
            clip_max = painter.GetClipRectMax();
            const int first = painter.VtxBuffer.Size;
            message = page_view_ui(context, state, *editor, 0);
            content_height = ImGui::GetCursorPosY() - top;
            colours.clear();
            highlights.clear();
            const ImU32 selection = platform::straight_colour(kSelectionColour);
            for (int i = first; i < painter.VtxBuffer.Size; ++i) {
                colours.push_back(painter.VtxBuffer[i].col);
                if (painter.VtxBuffer[i].col == selection && i + 3 < painter.VtxBuffer.Size)
                    highlights.push_back({painter.VtxBuffer[i].pos.x, painter.VtxBuffer[i].pos.y,
                                          painter.VtxBuffer[i + 2].pos.x, painter.VtxBuffer[i + 2].pos.y}),
                        i += 3;
            }
            scroll_y = ImGui::GetScrollY();
            ImGui::EndChild();
            ImGui::End();
        });
    }

    // The pages as the last frame placed them on screen.
    const std::vector<PageFrame>& placed_pages() const { return state.placed_pages[0].frames; }

    // The caret's rectangle where the last frame showed it.
    std::optional<FloatRect> caret_on_screen() {
        PageViewScene scene;
        scene.layout =
            layout_document(*state.layout_session, editor->document(), editor->document_id(), editor->revision());
        scene.frames = placed_pages();
        scene.view = state.layout_session->view;
        return caret_screen_rect(*editor, scene);
    }

    // Whether the last frame showed the caret whole in the visible part of the view.
    bool caret_shown() {
        const std::optional<FloatRect> caret = caret_on_screen();
        return caret && caret->x0 >= clip_min.x && caret->x1 <= clip_max.x && caret->y0 >= clip_min.y &&
               caret->y1 <= clip_max.y;
    }
};

class PageViewFrames : public ::testing::Test, protected PageViewScreen {
protected:
    void SetUp() override { open("long.docx"); }
};

class PageView : public PageViewFrames {
protected:
    // The pages of the last frame, each once, as placed on the screen.
    std::vector<PageRect> pages() const {
        std::vector<PageRect> rects;
        for (const PageFrame& frame : placed_pages())
            if (frame.column_offset == 0) rects.push_back(frame.page_rect);
        return rects;
    }
    bool shown(const PageRect& r) const {
        return r.right > clip_min.x && r.left < clip_max.x && r.bottom > clip_min.y && r.top < clip_max.y;
    }
    // Frames enough for a scroll asked for to show.
    void settle() {
        frame();
        frame();
    }
};

}  // namespace voru::test
