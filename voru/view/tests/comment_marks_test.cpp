// Commented text on the page: the spans each comment's range covers, and the band the
// page view paints behind them.

#include "voru/view/painters/comment_marks.hpp"

#include "platform/galley_painter.hpp"
#include "voru/layout/paint/decorations/page_decorations.hpp"
#include "voru/view/page_painting.hpp"
#include "voru/view/tests/page_view_harness.hpp"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace voru {
namespace {

// Joins kind straight into the element name, so it must be "Start" or "End": mark("Start", "1")
// gives <w:commentRangeStart w:id="1"/>. A start and an end belong together by their shared id.
std::string mark(std::string_view kind, std::string_view id) {
    return "<w:commentRange" + std::string(kind) + R"( w:id=")" + std::string(id) + R"("/>)";
}

std::string run(std::string_view text) { return "<w:r><w:t>" + std::string(text) + "</w:t></w:r>"; }

std::string paragraph(std::string_view inner) { return "<w:p>" + std::string(inner) + "</w:p>"; }

TEST(CommentMarks, EachRangeCoversItsCharactersParagraphByParagraph) {
    struct Case {
        const char* name;
        std::string body;
        // Each span is a body block index, the first commented character and the position just
        // past the last one. In the first case "ab" fills 0 and 1 and "cde" fills 2 to 4, so the
        // span is {0, 2, 5}.
        std::vector<CommentedSpan> spans;
    };
    // The table takes block index 1 in the case that uses it, so the expected spans jump from
    // block 0 to block 2: the range runs through the table, yet its cell text yields no span.
    const std::string table = test::table(test::row(test::cell(test::para("cell"))));
    const Case cases[] = {
        {"within a paragraph", paragraph(run("ab") + mark("Start", "1") + run("cde") + mark("End", "1") + run("f")),
         {{0, 2, 5}}},
        {"across paragraphs and a table",
         paragraph(run("abc") + mark("Start", "1") + run("de")) + table + paragraph(run("fg")) +
             paragraph(run("hi") + mark("End", "1") + run("j")),
         {{0, 3, 5}, {2, 0, 2}, {3, 0, 2}}},
        {"overlapping ranges join",
         paragraph(run("a") + mark("Start", "1") + run("bc") + mark("Start", "2") + run("d") + mark("End", "1") +
                   run("ef") + mark("End", "2") + run("g")),
         {{0, 1, 6}}},
        {"an empty range marks nothing", paragraph(run("ab") + mark("Start", "1") + mark("End", "1")), {}},
        {"a range without an end reaches the end of the body",
         paragraph(run("ab") + mark("Start", "1") + run("c")) + paragraph(run("de")), {{0, 2, 3}, {1, 0, 2}}},
        {"no comments", paragraph(run("plain")), {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(commented_spans(test::editor_of(c.body).document().body), c.spans);
    }
}

// The page view paints the band behind commented words in the markup that shows
// comments, and nothing once the markup leaves them out.
TEST(CommentMarks, CommentedTextIsMarkedOnThePage) {
    test::PageViewHarness view(paragraph(run("plain ") + mark("Start", "1") + run("commented words") +
                                         mark("End", "1") + run(" plain")));
    const PageDecorations decorations;
    HeaderFooterCache header_footers;
    PictureTextures pictures;
    CommentMarksMemo memo;
    // The band is recognised by colour alone, so the constant goes through a conversion to the
    // packed form that vertices carry.
    const ImU32 band = platform::straight_colour(kCommentedTextColour);
    const auto band_vertices = [&] {
        // Built anew on each call, so that the spans are asked for with the markup mode of that
        // moment. A painting kept from the first call would still hold the earlier spans.
        const PagePainting painting{view.context,   view.session, view.editor, view.settings,
                                    view.scene,     decorations,  {},          header_footers,
                                    pictures,       memo.spans(view.editor, view.settings.markup_mode)};
        int count = 0;
        platform::run_headless_frame(view.context, {}, [&](platform::GuiContext&, const platform::FrameRegion&) {
            ImDrawList& painter = *ImGui::GetBackgroundDrawList();
            // The draw list may already hold vertices, so counting starts at its size before the
            // page is painted.
            const int first = painter.VtxBuffer.Size;
            const PageRect& page = view.scene.frames.front().page_rect;
            paint_page_frames(painter, painting, {page.left, page.top}, {page.right, page.bottom});
            for (int i = first; i < painter.VtxBuffer.Size; ++i) count += painter.VtxBuffer[i].col == band ? 1 : 0;
        });
        return count;
    };
    // A plain filled rectangle is four vertices in ImGui, so 4 means exactly one band; a band
    // split in two would give 8.
    EXPECT_EQ(band_vertices(), 4) << "one band on the one line";
    view.settings.markup_mode = MarkupMode::NoMarkup;
    EXPECT_EQ(band_vertices(), 0);
}

}  // namespace
}  // namespace voru
