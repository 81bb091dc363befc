#include "voru/view/page_view.hpp"

#include "docx/xml/xml_reads.hpp"
#include "platform/galley_painter.hpp"
#include "platform/glyph_atlas.hpp"
#include "platform/headless_gui.hpp"
#include "voru/editor/core/protection.hpp"
#include "voru/editor/format/paragraphs/outline_commands.hpp"
#include "voru/editor/tests/editor_test_support.hpp"
#include "voru/layout/text/caret_geometry.hpp"
#include "voru/view/painters/page_colours.hpp"
#include "voru/view/page_painting.hpp"
#include "voru/view/page_view_geometry.hpp"
#include "voru/view/painters/tab_leaders_painter.hpp"
#include "voru/view/tests/page_view_frames.hpp"

#include <algorithm>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>

namespace voru {
namespace {

TEST(PageViewZoom, GesturesAndFitRequests) {
    const docx::PageSetup letter;
    docx::PageSetup small;
    small.width = 100;
    small.height = 100;
    struct Case {
        const char* what;
        float got;
        float want;
    };
    const Case cases[] = {
        {"a gesture within 0.001 of 1 changes nothing", zoom_after_gesture(1.0F, 1.0005F), 1.0F},
        {"a doubling at 2.0 stops at 3.0", zoom_after_gesture(2.0F, 2.0F), 3.0F},
        {"a gesture never goes below 0.5", zoom_after_gesture(1.0F, 0.1F), 0.5F},
        {"a gesture that is not a number changes nothing", zoom_after_gesture(1.5F, std::nanf("")), 1.5F},
        // A = (952, 652), P = (816, 1056): min(1.1667, 0.6174).
        {"whole page in 1000 x 700", fitted_zoom(FitRequest::WholePage, letter, 1000, 700), 0.61F},
        // 553.248 / 816 = 0.678, rounded down.
        {"page width rounds down", fitted_zoom(FitRequest::PageWidth, letter, 601.248F, 700), 0.67F},
        {"two pages share the width", fitted_zoom(FitRequest::TwoPages, letter, 1000, 2000), 0.57F},
        {"above 3 gives 3", fitted_zoom(FitRequest::PageWidth, small, 2000, 700), 3.0F},
        {"below 0.1 gives 0.1", fitted_zoom(FitRequest::WholePage, letter, 60, 60), 0.1F},
        {"an empty view gives 0.1", fitted_zoom(FitRequest::WholePage, letter, 0, 0), 0.1F},
    };
    for (const Case& c : cases) EXPECT_FLOAT_EQ(c.got, c.want) << c.what;
}

TEST(PageViewFlags, FollowTheViewSettings) {
    ViewSettings settings;
    ViewFlags view;
    view.line_height_factor = kNoLeadingLineHeightFactor;
    const std::pair<float, float> zooms[] = {{4.0F, 4.0F}, {7.0F, 5.0F}, {0.05F, 0.1F}};
    for (const auto& [asked, used] : zooms) {
        settings.zoom = asked;
        write_view_flags(view, settings, 1000);
        EXPECT_FLOAT_EQ(view.zoom, used) << asked;
    }
    settings.zoom = 1.5F;
    settings.pages_across = 0;
    settings.view_mode = ViewMode::Draft;
    settings.dark_mode = true;
    write_view_flags(view, settings, 1048);
    EXPECT_EQ(view.pages_across, 1U);
    EXPECT_EQ(view.geometry_mode, PageGeometryMode::Endless);
    EXPECT_FLOAT_EQ(view.web_width, 500.0F);  // (1048 - 48) / (1.5 x 4/3)
    EXPECT_TRUE(view.dark_page);
    EXPECT_FLOAT_EQ(view.line_height_factor, kNoLeadingLineHeightFactor);

    settings.reading_room = ReadingRoom{.column_width = 520.0F, .first_setting = 2, .second_setting = 3};
    settings.dark_mode = false;
    write_view_flags(view, settings, 1048);
    EXPECT_EQ(view.geometry_mode, PageGeometryMode::Web);
    EXPECT_FLOAT_EQ(view.web_width, 520.0F);
    EXPECT_TRUE(view.dark_page);
}

TEST(PageViewPlacement, CentresTheRowOfPagesAndFindsJumpTargets) {
    ViewFlags view;
    view.pages_across = 3;
    const docx::PageSetup setups[] = {docx::PageSetup{}};
    // Two blocks make at most two pages side by side: 16 + 2 x 816 + 48 = 1696.
    const PagePlacement two = place_page_row(setups, 2, view, 10, 20, 100);
    EXPECT_FLOAT_EQ(two.widest_page, 816.0F);
    EXPECT_FLOAT_EQ(two.centre_x, 10 + 848.0F);
    EXPECT_FLOAT_EQ(two.top_y, 44.0F);
    view.pages_across = 0;
    EXPECT_FLOAT_EQ(place_page_row(setups, 2, view, 10, 20, 2000).centre_x, 1010.0F);

    // Page 1 has two columns, page 2 one.
    std::vector<PageFrame> frames(3);
    frames[1].column_offset = 300;
    const std::pair<unsigned, std::optional<std::size_t>> jumps[] = {
        {0, 0}, {1, 0}, {2, 2}, {3, std::nullopt}, {99, std::nullopt}};
    for (const auto& [page, frame] : jumps) EXPECT_EQ(jump_target_frame(frames, page), frame) << page;
}

// A headless ImGui frame whose background draw list the painters draw into.
class ScreenLeaders : public ::testing::Test {
protected:
    ImGuiContext* context = nullptr;
    void SetUp() override {
        context = ImGui::CreateContext();
        ImGuiIO& io = ImGui::GetIO();
        io.IniFilename = nullptr;
        io.DisplaySize = ImVec2(800, 600);
        io.Fonts->Build();
        ImGui::NewFrame();
    }
    void TearDown() override {
        ImGui::EndFrame();
        ImGui::DestroyContext(context);
    }
};

TEST_F(ScreenLeaders, DotsSitOnTheGridOfTheLineAndZeroSizesStop) {
    ImDrawList& painter = *ImGui::GetBackgroundDrawList();
    TabLeader dots{.x0 = 100,
                   .x1 = 200,
                   .baseline = 10,
                   .size = 10,
                   .colour = platform::kPlaceholderColour,
                   .kind = docx::TabLeaderKind::Dot};
    const int before = painter.VtxBuffer.Size;
    draw_tab_leaders(painter, std::span(&dots, 1), {50, 20});
    // Dots 37 to 71 of pitch 2.78: 35 circles of the same size.
    const int per_dot = (painter.VtxBuffer.Size - before) / 35;
    ASSERT_GT(per_dot, 0);
    ASSERT_EQ((painter.VtxBuffer.Size - before) % 35, 0);
    const auto centre_x = [&](int dot) {
        float sum = 0;
        for (int i = 0; i < per_dot; ++i) sum += painter.VtxBuffer[before + dot * per_dot + i].pos.x;
        return sum / static_cast<float>(per_dot);
    };
    EXPECT_NEAR(centre_x(0), 50 + 102.86F, 0.01F);
    EXPECT_NEAR(centre_x(34), 50 + 197.38F, 0.01F);
    EXPECT_EQ(painter.VtxBuffer[before].col, platform::straight_colour({15, 23, 42, 255}));

    const docx::TabLeaderKind kinds[] = {docx::TabLeaderKind::Dot, docx::TabLeaderKind::Hyphen,
                                         docx::TabLeaderKind::MiddleDot};
    for (const docx::TabLeaderKind kind : kinds) {
        const TabLeader zero{.x0 = 0, .x1 = 1e9F, .baseline = 10, .size = 0, .colour = {}, .kind = kind};
        const int start = painter.VtxBuffer.Size;
        draw_tab_leaders(painter, std::span(&zero, 1), {0, 0});
        EXPECT_EQ(painter.VtxBuffer.Size, start);
    }
}

using test::PageView;
using test::PageViewFrames;
using test::PageViewScreen;

TEST_F(PageViewFrames, PlacesEveryPagePaintsTheVisibleOnesAndLaysOutOnce) {
    frame();
    ASSERT_TRUE(state.layout_session);
    // A4 at zoom 1 is 1123 px tall: many pages are placed, one or two of them show.
    EXPECT_GT(content_height, 10 * 1123.0F);
    EXPECT_GE(state.pages_painted, 1U);
    EXPECT_LE(state.pages_painted, 2U);
    const std::uint64_t layouts = state.layout_session->body_layouts;
    frame();
    EXPECT_EQ(state.layout_session->body_layouts, layouts);
    EXPECT_GE(state.pages_painted, 1U);

    view().zoom = 0.25F;
    frame();
    frame();
    EXPECT_GT(state.pages_painted, 2U);
}

TEST_F(PageViewFrames, JumpsToTheFirstColumnOfAPage) {
    frame();
    // The scroll that puts the page's top at the top of the area: A4 pages are 1122.5 px
    // tall, 16 px apart, the first 24 px down. A page past the last one leaves it.
    const std::pair<unsigned, float> jumps[] = {
        {2, 24 + 1122.5F + 16}, {0, 24}, {3, 24 + 2 * 1138.5F}, {99, 24 + 2 * 1138.5F}, {1, 24}};
    for (const auto& [page, top] : jumps) {
        view().go_to_page = page;
        frame();
        EXPECT_FALSE(view().go_to_page);
        frame();
        EXPECT_NEAR(scroll_y, top, 1.0F) << page;
    }
}

TEST_F(PageViewFrames, CtrlWheelZoomsInsteadOfScrolling) {
    frame();
    ImGuiIO& io = gui.io();
    io.MousePos = {500, 400};
    frame();
    io.KeyCtrl = true;
    io.MouseWheel = -1;
    frame();
    EXPECT_NEAR(view().zoom, 1 / 1.1F, 1e-4F);
    frame();
    EXPECT_FLOAT_EQ(scroll_y, 0);
    io.KeyCtrl = false;
    io.MouseWheel = -1;
    frame();
    frame();
    EXPECT_GT(scroll_y, 0);
    EXPECT_NEAR(view().zoom, 1 / 1.1F, 1e-4F);
}

// Every fixture painted whole, with formatting marks, a selection over everything and
// then one inside a table cell and a cell range: tables, notes, headers, footers and
// pictures go through the painters.
TEST_F(PageViewFrames, PaintsEveryFixtureWithSelectionsAndMarks) {
    for (const char* name : {"plain.docx", "lists.docx", "tables.docx", "sections.docx", "notes.docx", "review.docx",
                             "fields.docx", "pictures.docx"}) {
        ASSERT_TRUE(open_whole(name)) << name;
        const docx::Body& body = editor->document().body;
        frame();
        EXPECT_GE(state.pages_painted, 1U) << name;
        for (std::size_t b = 0; b < body.blocks.size(); ++b)
            if (const std::optional<Place> in_cell = table_edge_place(body, b, true)) {
                editor->select_cells(CellRangeSelection{.table = b, .focus_row = 1, .focus_cell = 1});
                frame();
                editor->select(Selection{*in_cell, *in_cell});
                break;
            }
        view().view_mode = ViewMode::WebLayout;
        frame();
    }
}

#ifdef DOCX_COUNT_XML_READS
// Once a document is laid out and painted, frames that change nothing read no XML:
// decorations, paragraph borders and page numbers are kept from the last change. Every
// fixture, every page on screen, with formatting marks and a selection, and tracking on.
TEST_F(PageViewFrames, FramesThatChangeNothingReadNoXml) {
    for (const char* name : {"plain.docx", "lists.docx", "tables.docx", "sections.docx", "notes.docx", "review.docx",
                             "fields.docx", "pictures.docx", "long.docx"}) {
        ASSERT_TRUE(open_whole(name)) << name;
        toggle_track_changes(*editor);
        frame();
        frame();
        const std::uint64_t reads = docx::xml_reads();
        for (int i = 0; i < 10; ++i) frame();
        EXPECT_EQ(docx::xml_reads() - reads, 0U) << name;
        EXPECT_GE(state.pages_painted, 1U) << name;
    }
}
#endif

TEST_F(PageViewFrames, HeadersAndFootersShowOnlyInPrintLayout) {
    open("sections.docx");
    frame();
    const std::size_t faded = count_of(kHeaderFooterColour);
    EXPECT_GT(faded, 0U);
    const platform::Rgba dark = kDarkPageColour;
    EXPECT_EQ(count_of(dark), 0U);
    view().view_mode = ViewMode::WebLayout;
    view().dark_mode = true;
    frame();
    EXPECT_EQ(count_of(kHeaderFooterColour), 0U);
    EXPECT_GT(count_of(dark), 0U);
}

TEST_F(PageViewFrames, ATableInsideTheSelectionIsHighlightedWhole) {
    use(test::editor_of(test::para("before") +
                        test::table(test::row(test::cell(test::para("a")) + test::cell(test::para("b")) +
                                              test::cell(test::para("c")))) +
                        test::para("after")));
    editor->select_exactly(Selection{test::body_place(0, 2), test::body_place(2, 3)});
    frame();
    const std::shared_ptr<const DocLayout> layout = state.layout_session->layout_cache->result.layout;
    ASSERT_TRUE(layout->blocks[1].table());
    const TableLayout& table = *layout->blocks[1].table();
    const float table_width = table.cells.back().rect.x1 - table.cells.front().rect.x0;
    const auto whole_table = [&] {
        return std::ranges::count_if(highlights, [&](const ImVec4& r) {
            return std::fabs(r.w - r.y - table.height) < 0.01F && std::fabs(r.z - r.x - table_width) < 0.01F;
        });
    };
    EXPECT_EQ(whole_table(), 1);
    EXPECT_EQ(highlights.size(), 3U);  // the two paragraphs' parts and the table

    // A selection that ends in the table does not cover it whole.
    editor->select_exactly(Selection{test::body_place(0, 2), test::cell_place(1, 0, 1, 0, 1)});
    frame();
    EXPECT_EQ(whole_table(), 0);

    // Within one cell, the cell's paragraph only; a cell range fills the cells it spans.
    editor->select_exactly(Selection{test::cell_place(1, 0, 1, 0, 0), test::cell_place(1, 0, 1, 0, 1)});
    frame();
    EXPECT_EQ(highlights.size(), 1U);
    editor->select_cells(
        CellRangeSelection{.table = 1, .anchor_row = 0, .anchor_cell = 0, .focus_row = 0, .focus_cell = 1});
    frame();
    EXPECT_EQ(highlights.size(), 2U);
}

// Side to side lays the pages out in rows of as many whole pages as fit the view's width
// at the zoom, at least one, and Focus and Read mode entered from it show pages too.
TEST_F(PageView, SideToSideShowsWholePages) {
    screen = {1400, 800};
    view().pages_across = kSideToSidePages;
    view().fit_request = FitRequest::WholePage;
    frame();
    frame();
    ASSERT_GE(state.pages_painted, 1U);
    const std::vector<PageRect> placed = pages();
    ASSERT_GE(placed.size(), 3U);
    const float width = placed[0].right - placed[0].left;
    // As many across as fit: one more would not.
    std::size_t across = 0;
    while (across < placed.size() && placed[across].top == placed[0].top) ++across;
    const float room = clip_max.x - clip_min.x - 48;
    EXPECT_LE(static_cast<float>(across) * (width + 16) - 16, room);
    EXPECT_GT(static_cast<float>(across + 1) * (width + 16) - 16, room);
    EXPECT_GE(across, 2U);
    std::size_t painted = 0;
    for (const PageRect& page : placed) {
        if (!shown(page)) continue;
        ++painted;
        // Whole across the view; the first row whole up and down too.
        EXPECT_GE(page.left, clip_min.x);
        EXPECT_LE(page.right, clip_max.x);
        if (page.top == placed[0].top) EXPECT_LE(page.bottom, clip_max.y);
    }
    EXPECT_EQ(painted, state.pages_painted);
    EXPECT_GE(painted, across);

    view().focus_mode = true;
    frame();
    EXPECT_GE(state.pages_painted, across);
    view().focus_mode = false;
    view().read_mode = true;
    view().pages_across = 2;
    view().fit_request = FitRequest::TwoPages;
    frame();
    frame();
    EXPECT_GE(state.pages_painted, 2U);

    // Zoomed in past a page wider than the view, one page goes across.
    ViewFlags zoomed;
    zoomed.pages_across = kSideToSidePages;
    zoomed.zoom = 3;
    const docx::PageSetup letter;
    EXPECT_EQ(pages_shown_across(std::span(&letter, 1), zoomed, 1000), 1U);
}

// Keys the document's protection refuses say why on the status line, once for each run
// of them: a click ends the run. Keys that only move or copy say nothing.
TEST(Protection, ARefusedKeySaysWhy) {
    PageViewScreen screen;
    screen.use(test::editor_of(test::para("Read me")));
    set_document_protection(*screen.editor, docx::DocumentProtection::Comments);
    ImGuiIO& io = screen.gui.io();
    for (int key = 0; key < ImGuiKey_COUNT; ++key) io.KeyMap[key] = key;
    screen.frame();
    const std::uint64_t revision = screen.editor->revision();
    const auto frame_after = [&](const std::function<void()>& input) {
        input();
        screen.frame();
        io.KeysDown[ImGuiKey_Backspace] = false;
        io.MouseDown[0] = false;
        return screen.message;
    };
    const auto type = [&] { io.AddInputCharacter('x'); };
    const auto backspace = [&] { io.KeysDown[ImGuiKey_Backspace] = true; };
    const std::optional<std::string> why = std::string(kDocumentProtected);
    EXPECT_EQ(frame_after(type), why);
    EXPECT_EQ(frame_after(type), std::nullopt);
    EXPECT_EQ(frame_after(backspace), std::nullopt);
    EXPECT_EQ(frame_after([&] { io.MouseDown[0] = true; }), std::nullopt);
    EXPECT_EQ(frame_after([] {}), std::nullopt);
    EXPECT_EQ(frame_after(backspace), why);
    EXPECT_EQ(screen.editor->revision(), revision);
    EXPECT_EQ(test::texts(*screen.editor), std::vector<std::string>{"Read me"});
}

TEST(PageViewColours, PageColourFollowsTheReaderTheDarkPageAndTheBackground) {
    ViewSettings settings;
    PageDecorations decorations;
    EXPECT_EQ(page_colour(settings, decorations), kWhitePageColour);
    decorations.background = platform::Rgba{10, 20, 30, 255};
    EXPECT_EQ(page_colour(settings, decorations), (platform::Rgba{10, 20, 30, 255}));
    settings.dark_mode = true;
    EXPECT_EQ(page_colour(settings, decorations), kDarkPageColour);
    settings.reading_room = ReadingRoom{.column_width = 520, .first_setting = 1, .second_setting = 0};
    EXPECT_EQ(page_colour(settings, decorations), kSepiaPageColour);
    settings.reading_room->first_setting = 0;  // no page colour of its own: as without the reader
    EXPECT_EQ(page_colour(settings, decorations), kDarkPageColour);
}

TEST_F(PageViewFrames, FitRequestsAreTakenOnce) {
    view().fit_request = FitRequest::PageWidth;
    frame();
    EXPECT_FALSE(view().fit_request);
    // A4 is 793.7 px wide at 96 dpi; the scroll area is the screen less ImGui's padding.
    EXPECT_GT(view().zoom, 1.0F);
    EXPECT_LT(view().zoom, 1.2F);
}

// Each document starts with the view settings of a new one and keeps its own while it
// is shown; each caret jump asks once to scroll to the caret.
TEST(DocumentViewSettings, EachDocumentStartsFreshAndEachCaretJumpAsksOnce) {
    DocumentViewSettings kept;
    Editor first = test::editor_of(test::para("a"));
    ViewSettings& shown = kept.of(first);
    EXPECT_EQ(shown.zoom, 1.0F);
    EXPECT_EQ(shown.markup_mode, MarkupMode::AllMarkup);
    EXPECT_TRUE(shown.table_gridlines);
    EXPECT_FALSE(shown.scroll_to_caret);
    shown.zoom = 2.0F;
    shown.ruler = true;
    EXPECT_EQ(kept.of(first).zoom, 2.0F);

    go_to_heading(first, 0);
    EXPECT_TRUE(kept.of(first).scroll_to_caret);
    kept.of(first).scroll_to_caret = false;
    EXPECT_FALSE(kept.of(first).scroll_to_caret);

    // A jump made in a document before it is first shown still asks.
    Editor second = test::editor_of(test::para("b"));
    go_to_heading(second, 0);
    const ViewSettings& fresh = kept.of(second);
    EXPECT_EQ(fresh.zoom, 1.0F);
    EXPECT_FALSE(fresh.ruler);
    EXPECT_TRUE(fresh.scroll_to_caret);
}

}  // namespace
}  // namespace voru
