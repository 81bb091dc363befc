// A document that replaces another in the window starts at its first page, wherever the
// one before was scrolled to.

#include "voru/editor/tests/editor_test_support.hpp"
#include "voru/shell/tests/pointer_search.hpp"

#include <gtest/gtest.h>

namespace voru {
namespace {

std::string long_text() {
    std::string xml;
    for (int i = 0; i < 120; ++i) xml += test::para("A paragraph of the long document, number " + std::to_string(i));
    return xml;
}

const ImGuiWindow* page_view() { return test::window_named("##central-area/page-view"); }

// The wheel down over the pages until they scrolled well into the document.
void scroll_down(test::Frames& frames) {
    ImGuiIO& io = frames.context.io();
    io.MousePos = {500, 500};
    for (int i = 0; i < 10; ++i) {
        io.MouseWheel = -10;
        frames.frame();
    }
    frames.frame();
}

TEST(OpenedDocument, StartsAtTheFirstPage) {
    test::Frames frames;
    frames.app.editor.emplace(test::editor_of(long_text()));
    frames.frame();
    scroll_down(frames);
    ASSERT_TRUE(page_view());
    ASSERT_GT(page_view()->Scroll.y, 500);
    // Another document as long takes its place.
    frames.app.editor.emplace(test::editor_of(long_text()));
    frames.context.io().MousePos = {-1, -1};
    frames.frame();
    EXPECT_FLOAT_EQ(page_view()->Scroll.y, 0);
    EXPECT_FLOAT_EQ(page_view()->Scroll.x, 0);
    // The document that stays stays where it was scrolled to.
    scroll_down(frames);
    const float scrolled = page_view()->Scroll.y;
    EXPECT_GT(scrolled, 500);
    frames.frame();
    EXPECT_FLOAT_EQ(page_view()->Scroll.y, scrolled);
}

}  // namespace
}  // namespace voru
