/*
 * Drives the page view with simulated pointer frames and checks what the editor ends up with:
 * selection, cell range, picture size and offsets, picked-up format, and the cursor shape.
 * PageViewHarness holds the editor and its laid-out scene; click, drag and frame feed in a
 * position and a button state, and results are read from the selection, the undo stack and the
 * XML. After changing zoom or content a test calls lay_out before it takes points from the scene.
 * Quick clicks at one point count as double or triple clicks, so some tests run idle frames in
 * between.
 */
#include "voru/view/pointer_input.hpp"

#include "voru/editor/objects/picture_commands.hpp"
#include "voru/editor/pages/hit_testing.hpp"
#include "voru/editor/pages/note_commands.hpp"
#include "voru/layout/paint/export_painting.hpp"
#include "voru/view/picture_handles.hpp"
#include "voru/view/tests/page_view_harness.hpp"

#include <cmath>
#include <gtest/gtest.h>
#include <regex>

namespace voru {
namespace {

using test::body_place;
using test::PageViewHarness;
using test::para;
using test::picture_run;

std::string picture_para(const std::string& run) { return "<w:p><w:r><w:t>ab</w:t></w:r>" + run + "</w:p>"; }

// The integer value of attribute `name` in `xml`; none without it.
std::optional<long long> attribute(const std::string& xml, const std::string& name) {
    std::smatch match;
    if (!std::regex_search(xml, match, std::regex(name + "=\"(-?[0-9]+)\""))) return std::nullopt;
    return std::stoll(match[1]);
}

// `axis` is H or V. The offset has to follow the position's opening tag directly, so a picture
// placed by alignment, or an inline one without a position, gives none.
std::optional<long long> pos_offset(const std::string& xml, const std::string& axis) {
    std::smatch match;
    if (!std::regex_search(xml, match, std::regex("<wp:position" + axis + "[^>]*><wp:posOffset>(-?[0-9]+)<")))
        return std::nullopt;
    return std::stoll(match[1]);
}

// In whole pixels, as ImGui hands the pointer on.
ImVec2 centre(const FloatRect& r) { return ImVec2(std::floor((r.x0 + r.x1) / 2), std::floor((r.y0 + r.y1) / 2)); }

TEST(PictureHandles, TakesTheFirstHandleWithinSevenPixels) {
    const FloatRect rect{100, 100, 200, 150};
    struct Case {
        ImVec2 point;
        std::optional<PictureHandle> expected;
    };
    // Handles sit at the corners and edge middles. The top middle is (150, 100), so (150, 95) is 5
    // px away and hits, while the centre is 25 px from the nearest handle and misses. The 7 px
    // limit is inclusive: x 207 hits, 207.1 does not.
    const Case cases[] = {
        {{100, 100}, PictureHandle::TopLeft},
        {{207, 150}, PictureHandle::BottomRight},  // 7 px away: still the handle
        {{207.1F, 150}, std::nullopt},
        {{200, 125}, PictureHandle::Right},
        {{150, 95}, PictureHandle::Top},
        {{100, 143.5F}, PictureHandle::BottomLeft},  // nearer the left middle, but corners come first
        {{150, 125}, std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(picture_handle_at(rect, c.point), c.expected) << c.point.x << ", " << c.point.y;
    // A rectangle so small that every handle is in reach gives the first.
    EXPECT_EQ(picture_handle_at({0, 0, 4, 4}, ImVec2(4, 4)), PictureHandle::TopLeft);
}

TEST(PageViewPointer, ClickPlacesTheCaretAndShiftClickExtends) {
    PageViewHarness view(para("hello world") + para("second line"));
    const ImVec2 in_hello = view.point_at(0, 1);
    view.click(in_hello);
    // The harness turns a place into a point, and hit testing has to turn that point back into the
    // same place.
    const auto expected = place_at_screen_point(view.scene.frames, view.scene.layout.layout->blocks,
                                                view.editor.document().body, view.scene.view, in_hello.x, in_hello.y);
    ASSERT_EQ(expected, body_place(0, 1));
    EXPECT_EQ(view.editor.selection(), (Selection{body_place(0, 1), body_place(0, 1)}));

    // Gives the next click a kept caret x and an open composition to clear.
    view.editor.keep_caret_x(40);
    view.editor.compose("ka");
    view.click(view.point_at(1, 6, 1), true);
    EXPECT_EQ(view.editor.selection(), (Selection{body_place(0, 1), body_place(1, 6)}));
    EXPECT_FALSE(view.editor.preferred_caret_x());
    EXPECT_FALSE(view.editor.composition_text());

    // Off the pages, or under another window: nothing.
    view.click(ImVec2(5, 5));
    EXPECT_EQ(view.editor.selection(), (Selection{body_place(0, 1), body_place(1, 6)}));
    const ImVec2 covered = view.point_at(0, 4);
    // The 40 by 40 window is centred on the point. It gets a frame before the click because ImGui
    // finds the window under the pointer among those of the previous frame.
    view.cover = std::pair{ImVec2(covered.x - 20, covered.y - 20), ImVec2(40, 40)};
    view.frame();
    view.click(covered);
    EXPECT_EQ(view.editor.selection(), (Selection{body_place(0, 1), body_place(1, 6)}));
    view.cover.reset();
    // The covered click landed on the same point, so without the wait this one would count as a
    // double click and select a word.
    for (int i = 0; i < 20; ++i) view.frame();  // past the double-click time
    view.click(covered);
    EXPECT_EQ(view.editor.selection(), (Selection{body_place(0, 4), body_place(0, 4)}));
}

// In print layout the header and footer areas and the footnotes are not edited in place:
// a click on them leaves the caret where it was, where the body's nearest line would
// otherwise take it.
TEST(PageViewPointer, ClicksInTheHeaderFooterAndNotesAreasLeaveTheCaret) {
    PageViewHarness view(para("hello world") + para("second line"));
    view.editor.set_caret(body_place(0, 5), false);
    insert_note(view.editor, docx::NoteKind::Footnote, "A note of its own");
    view.lay_out();
    view.editor.set_caret(body_place(0, 2), false);
    const Selection before = *view.editor.selection();
    const PageFrame& page = view.scene.frames.front();
    ASSERT_TRUE(view.scene.layout.footnotes);
    const std::vector<PlacedGalley> notes =
        page_footnote_galleys(view.scene.view, *view.scene.layout.footnotes, view.scene.frames, 0);
    ASSERT_FALSE(notes.empty());
    const float s = px_per_point(view.scene.view);
    const float middle = std::floor((page.page_rect.left + page.page_rect.right) / 2);
    // Half a margin in from the page edge is the middle of the header or footer strip; `s` turns
    // the margins from points into pixels.
    const ImVec2 outside_the_body[] = {
        {middle, std::floor(page.page_rect.top + page.setup.margin_top * s / 2)},  // header area
        {middle, std::floor(page.page_rect.bottom - page.setup.margin_bottom * s / 2)},  // footer area
        {std::floor(notes.front().x + 3), std::floor(notes.front().y + 3)},  // the note's text
    };
    for (const ImVec2 point : outside_the_body) {
        for (int i = 0; i < 20; ++i) view.frame();  // past the double-click time
        view.click(point);
        EXPECT_EQ(view.editor.selection(), before) << point.x << ", " << point.y;
    }
    for (int i = 0; i < 20; ++i) view.frame();
    // Shows that the view still reacts to clicks, so the unchanged caret above comes from where
    // those clicks landed.
    view.click(view.point_at(1, 3));
    EXPECT_EQ(view.editor.selection(), (Selection{body_place(1, 3), body_place(1, 3)}));
}

TEST(PageViewPointer, DraggingSelectsAndClicksSelectWordsAndParagraphs) {
    PageViewHarness view(para("hello brave world"));
    view.drag(view.point_at(0, 1), view.point_at(0, 9));
    EXPECT_EQ(view.editor.selection(), (Selection{body_place(0, 1), body_place(0, 9)}));
    EXPECT_FALSE(view.editor.cell_range());

    // The clicks follow without idle frames so that ImGui counts one, two and three. The word
    // "brave" covers 6 to 11, and the paragraph has 17 characters.
    const ImVec2 in_brave = view.point_at(0, 8);
    view.click(in_brave);
    view.click(in_brave);
    EXPECT_EQ(view.editor.selection(), (Selection{body_place(0, 6), body_place(0, 11)}));
    // The third click selects the paragraph although the second made a word selection.
    view.click(in_brave);
    EXPECT_EQ(view.editor.selection(), (Selection{body_place(0, 0), body_place(0, 17)}));
}

TEST(PageViewPointer, DraggingAcrossCellsSelectsThem) {
    PageViewHarness view(para("before") + test::table(test::row(test::cell(para("left")) + test::cell(para("right")))));
    // The paragraph "before" is block 0, so the table is block 1. The drag starts and ends inside
    // the cells' text, yet both cells are taken whole: row 0, columns 0 to 1.
    const Place left = test::cell_place(1, 0, 0, 0, 1);
    const Place right = test::cell_place(1, 0, 1, 0, 3);
    view.drag(view.point_at(left), view.point_at(right));
    EXPECT_EQ(view.editor.cell_range(), (CellRangeSelection{1, 0, 0, 0, 1}));
}

TEST(PageViewPointer, CornerDragResizesInOneUndoStep) {
    struct Case {
        float dx, dy, zoom;
        long long cx, cy;
    };
    // A pixel is 9525 EMU at zoom 1, so the picture starts as 952500 by 476250. The side that
    // grows more sets the scale for both. 30 px wider gives 130 * 9525 = 1238250 and, in
    // proportion, 65 * 9525 = 619125. 30 px taller gives 80 px, a scale of 1.6, so 160 * 9525 =
    // 1524000 by 762000.
    const Case cases[] = {
        {30, 1, 1, 1238250, 619125},
        {1, 30, 1, 1524000, 762000},
        {60, 2, 2, 1238250, 619125},  // twice the pixels at twice the zoom
    };
    for (const Case& c : cases) {
        PageViewHarness view(picture_para(picture_run(true, 100, 50)));
        view.session.view.zoom = c.zoom;
        // The harness was built at the former zoom, so the screen rectangles have to be placed
        // anew before they are used.
        view.lay_out();
        ASSERT_EQ(view.scene.pictures.size(), 1U);
        const PlacedPicture picture = view.scene.pictures[0];
        view.click(centre(picture.screen_rect));
        ASSERT_TRUE(selected_picture(view.editor));
        const std::size_t steps = view.editor.undo_stack().size();

        const ImVec2 corner(picture.screen_rect.x1, picture.screen_rect.y1);
        view.drag(corner, ImVec2(corner.x + c.dx, corner.y + c.dy));
        const std::string run = view.object_run(picture.place);
        EXPECT_EQ(attribute(run, "cx"), c.cx) << run;
        EXPECT_EQ(attribute(run, "cy"), c.cy) << run;
        EXPECT_EQ(view.editor.undo_stack().size(), steps + 1);
        EXPECT_EQ(selected_picture(view.editor)->first, picture.place);

        view.editor.undo();
        // One undo brings back 100 * 9525, so the whole drag was a single step.
        EXPECT_EQ(attribute(view.object_run(picture.place), "cx"), 952500);
    }
}

TEST(PageViewPointer, ShortDragsAndInlineMovesChangeNothing) {
    PageViewHarness view(picture_para(picture_run(true, 100, 50)));
    const PlacedPicture picture = view.scene.pictures.at(0);
    const std::string before = view.object_run(picture.place);
    view.click(centre(picture.screen_rect));

    const ImVec2 corner(picture.screen_rect.x1, picture.screen_rect.y1);
    view.drag(corner, ImVec2(corner.x + 1, corner.y + 1));  // 1.41 px
    // An inline picture takes its position from the text, so dragging its middle has no offset to
    // change.
    view.drag(centre(picture.screen_rect), ImVec2(centre(picture.screen_rect).x + 40, centre(picture.screen_rect).y));
    EXPECT_EQ(view.object_run(picture.place), before);
    EXPECT_TRUE(view.editor.undo_stack().empty());

    // 7 px from the corner still takes the handle.
    view.drag(ImVec2(corner.x + 7, corner.y), ImVec2(corner.x + 37, corner.y + 1));
    // The size follows the 30 px dragged, not the pointer's position: 130 * 9525. An edge pulled
    // to the pointer would give 137 * 9525 = 1304925.
    EXPECT_EQ(attribute(view.object_run(picture.place), "cx"), 1238250);
}

TEST(PageViewPointer, MovingAnAnchoredPictureWritesItsOffsets) {
    PageViewHarness view(para("first") + picture_para(picture_run(false, 100, 50, 30, 10)));
    const PlacedPicture picture = view.scene.pictures.at(0);
    ASSERT_TRUE(picture.floating);
    const ImVec2 from = centre(picture.screen_rect);
    // No click comes first: one drag on an unselected picture both selects and moves it.
    view.drag(from, ImVec2(from.x + 10, from.y));

    const std::string run = view.object_run(picture.place);
    // The expected offsets start from where layout put the picture, vertically measured from
    // `anchor_y`. Moving 10 px adds 10 * 9525 = 95250 to H and leaves V at its laid-out value.
    const long long laid_out_x = std::llround(picture.layout_rect.x0 * 9525.0);
    const long long laid_out_y = std::llround((picture.layout_rect.y0 - picture.anchor_y) * 9525.0);
    EXPECT_EQ(pos_offset(run, "H"), laid_out_x + 95250) << run;
    EXPECT_EQ(pos_offset(run, "V"), laid_out_y) << run;
    EXPECT_EQ(view.editor.undo_stack().size(), 1U);
    EXPECT_EQ(selected_picture(view.editor)->first, picture.place);
}

TEST(PageViewPointer, ShiftClickOnAPictureExtendsTheText) {
    PageViewHarness view(picture_para(picture_run(true, 100, 50)));
    const PlacedPicture picture = view.scene.pictures.at(0);
    view.click(view.point_at(0, 0));
    const ImVec2 on_picture = centre(picture.screen_rect);
    // A plain click here would select the picture. With shift held it is treated as text, and the
    // selection runs from 0 to the place hit testing gives.
    view.click(on_picture, true);
    const auto expected =
        place_at_screen_point(view.scene.frames, view.scene.layout.layout->blocks, view.editor.document().body,
                              view.scene.view, on_picture.x, on_picture.y);
    EXPECT_EQ(view.editor.selection(), (Selection{body_place(0, 0), *expected}));
}

TEST(PageViewPointer, ZeroWidthPictureResizesToAFiniteSize) {
    // A picture laid out without width, as a drawing of no extent may be.
    PageViewHarness view(picture_para(picture_run(true, 100, 50)));
    // Edits the placement in the scene and leaves the document at 100 by 50 px. Both rectangles
    // lose their width so that screen and layout agree.
    PlacedPicture& placed = view.scene.pictures.at(0);
    placed.screen_rect.x1 = placed.screen_rect.x0;
    placed.layout_rect.x1 = placed.layout_rect.x0;
    const PlacedPicture picture = placed;
    // The picture takes one position in the text, so it is selected from its offset to the next.
    // This replaces the click, for which a rectangle without width offers no area.
    view.editor.select_exactly(Selection{picture.place, body_place(0, picture.place.pos.at + 1)});
    const ImVec2 corner(picture.screen_rect.x1, picture.screen_rect.y1);
    view.drag(corner, ImVec2(corner.x + 20, corner.y + 5));
    const std::string run = view.object_run(picture.place);
    const auto cx = attribute(run, "cx");
    const auto cy = attribute(run, "cy");
    ASSERT_TRUE(cx && cy) << run;
    // Scaling by new width over old would divide by zero here. No exact size is expected, just a
    // positive width and sides below 1000 px, which is 9525000 EMU.
    EXPECT_GT(*cx, 0);
    EXPECT_LT(*cx, 1000 * 9525);
    EXPECT_LT(*cy, 1000 * 9525);
}

TEST(PageViewPointer, PictureEditsAreRefusedWhereEditingIsRestricted) {
    PageViewHarness view(picture_para(picture_run(true, 100, 50)),
                         R"(<w:documentProtection w:edit="readOnly" w:enforcement="1"/>)");
    const PlacedPicture picture = view.scene.pictures.at(0);
    const std::string before = view.object_run(picture.place);
    view.click(centre(picture.screen_rect));
    const ImVec2 corner(picture.screen_rect.x1, picture.screen_rect.y1);
    // Press on the corner, move 30 px with the button held, then let go: at zoom 1 this resizes
    // the picture in a document without protection.
    view.frame(corner, true);
    view.frame(ImVec2(corner.x + 30, corner.y), true);
    view.frame(ImVec2(corner.x + 30, corner.y), false);
    EXPECT_EQ(view.refusal, "Editing is restricted in this document.");
    EXPECT_EQ(view.object_run(picture.place), before);

    // A picked-up format waits, as the document does.
    test::EditorInternals::format_painter(view.editor) = "<w:rPr><w:b/></w:rPr>";
    view.frame(view.point_at(0, 0), true);
    view.frame(view.point_at(0, 2), true);
    view.frame(view.point_at(0, 2), false);
    EXPECT_EQ(view.refusal, "Editing is restricted in this document.");
    EXPECT_TRUE(view.editor.format_painter());
    EXPECT_TRUE(view.editor.undo_stack().empty());
}

TEST(PageViewPointer, PickedUpFormatGoesToTheNextDragSelection) {
    PageViewHarness view(para("plain words here"));
    test::EditorInternals::format_painter(view.editor) = "<w:rPr><w:b/></w:rPr>";
    // A click leaves a caret and no range, so there is nothing to format and the picked-up format
    // waits for the next selection.
    view.click(view.point_at(0, 2));
    EXPECT_TRUE(view.editor.format_painter());
    EXPECT_TRUE(view.editor.undo_stack().empty());

    // Characters 6 to 11 are "words". Applying the format splits the run around them and uses the
    // format up.
    view.drag(view.point_at(0, 6), view.point_at(0, 11));
    EXPECT_FALSE(view.editor.format_painter());
    EXPECT_EQ(view.editor.undo_stack().size(), 1U);
    const std::string xml = view.editor.document().body.block_xml(0);
    EXPECT_TRUE(std::regex_search(xml, std::regex("<w:r><w:rPr><w:b/></w:rPr><w:t[^>]*>words</w:t></w:r>"))) << xml;
}

TEST(PageViewPointer, PointerShapes) {
    PageViewHarness view(picture_para(picture_run(true, 100, 50)) + picture_para(picture_run(false, 80, 40, 300)));
    ASSERT_EQ(view.scene.pictures.size(), 2U);
    const PlacedPicture inline_picture = view.scene.pictures[0];
    const PlacedPicture anchored = view.scene.pictures[1].floating ? view.scene.pictures[1] : view.scene.pictures[0];
    view.click(centre(inline_picture.screen_rect));
    struct Case {
        ImVec2 at;
        ImGuiMouseCursor expected;
    };
    const FloatRect& r = inline_picture.screen_rect;
    // Opposite corners share a diagonal shape: bottom right shows NWSE, top right NESW. The middle
    // of the inline picture shows the plain arrow, as it cannot be dragged elsewhere, while the
    // anchored one offers a move although it is not selected.
    const Case cases[] = {
        {ImVec2(r.x1, r.y1), ImGuiMouseCursor_ResizeNWSE},
        {ImVec2(r.x1, r.y0), ImGuiMouseCursor_ResizeNESW},
        {ImVec2((r.x0 + r.x1) / 2, r.y0), ImGuiMouseCursor_ResizeNS},
        {ImVec2(r.x0, (r.y0 + r.y1) / 2), ImGuiMouseCursor_ResizeEW},
        {centre(r), ImGuiMouseCursor_Arrow},
        {centre(anchored.screen_rect), ImGuiMouseCursor_ResizeAll},
        {view.point_at(0, 1), ImGuiMouseCursor_TextInput},
    };
    for (const Case& c : cases) {
        view.frame(c.at);
        EXPECT_EQ(ImGui::GetMouseCursor(), c.expected) << c.at.x << ", " << c.at.y;
    }
    // A resize keeps its shape wherever the pointer goes.
    view.frame(ImVec2(r.x1, r.y0), true);
    // The pointer leaves the pages with the button still down, where its position alone would no
    // longer call for a resize shape.
    view.frame(ImVec2(5, 5), true);
    EXPECT_EQ(ImGui::GetMouseCursor(), ImGuiMouseCursor_ResizeNESW);
}

}  // namespace
}  // namespace voru
