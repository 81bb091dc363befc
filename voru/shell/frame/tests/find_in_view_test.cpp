// Going to a match in the Find pane scrolls the page view to it, wherever the view was.

#include "voru/editor/tests/editor_test_support.hpp"
#include "voru/panes/search/search_panes_state.hpp"
#include "voru/shell/tests/pointer_search.hpp"
#include "voru/view/caret_overlays.hpp"

#define GLFW_INCLUDE_NONE
#include <GLFW/glfw3.h>
#include <gtest/gtest.h>

namespace voru {
namespace {

// Whether the page view showed the selection's end whole in its visible part in the last
// frame.
bool selection_end_shown(App& app) {
    const ImGuiWindow* view = test::window_named("##central-area/page-view");
    PageViewState& state = app.page_views;
    if (!view || !state.layout_session) return false;
    PageViewScene scene;
    scene.layout = layout_document(*state.layout_session, app.editor->document(), app.editor->document_id(),
                                   app.editor->revision());
    scene.frames = state.placed_pages[0].frames;
    scene.view = state.layout_session->view;
    const std::optional<FloatRect> end = caret_screen_rect(*app.editor, scene);
    const ImRect shown = view->InnerClipRect;
    return end && end->y0 >= shown.Min.y && end->y1 <= shown.Max.y && end->x0 >= shown.Min.x && end->x1 <= shown.Max.x;
}

// Three matches pages apart: Enter in the search field goes to the next match and the
// next again, Shift+Enter back; each time the page view shows the match.
TEST(Find, NextScrollsTheMatchIntoView) {
    test::Frames frames;
    App& app = frames.app;
    frames.context.io().KeyMap[ImGuiKey_Enter] = GLFW_KEY_ENTER;
    const std::size_t needles[] = {70, 160, 250};
    std::string xml;
    for (std::size_t i = 0; i <= needles[2]; ++i)
        xml += test::para(std::ranges::find(needles, i) != std::end(needles)
                              ? "Here lies the needle of paragraph " + std::to_string(i)
                              : "A paragraph of the long document, number " + std::to_string(i));
    app.editor.emplace(test::editor_of(xml));
    app.editor->set_caret(test::body_place(0, 0), false);
    frames.frame();

    frames.frame({GLFW_KEY_F}, true);
    frames.frame();
    for (const char c : std::string_view("needle")) frames.context.io().AddInputCharacter(c);
    frames.frame();
    ASSERT_EQ(app.pane_states.of<SearchPanesState>().find_text, "needle");
    ASSERT_TRUE(selection_end_shown(app));

    const std::pair<bool, std::size_t> steps[] = {{false, needles[1]}, {false, needles[2]}, {true, needles[1]}};
    for (const auto& [back, paragraph] : steps) {
        frames.frame({GLFW_KEY_ENTER}, false, back);
        frames.frame();
        frames.frame();
        ASSERT_TRUE(app.editor->selection());
        EXPECT_EQ(app.editor->selection()->focus.pos.block, paragraph);
        EXPECT_TRUE(selection_end_shown(app)) << "the match in paragraph " << paragraph << " is out of view";
    }
}

}  // namespace
}  // namespace voru
