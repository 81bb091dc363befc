/*
 * Checks how one endless column of blocks is cut into pages and columns, and where footnotes and
 * endnotes go. Tests stack blocks from y 0 down, each with its line positions and break rules, and
 * pass them to paginate with page setups and notes. The resulting frames are windows onto that
 * column: each says where its text starts and which page rectangle shows it. Most break rules are
 * compared as short strings made by render, while page rectangles, column widths and end positions
 * are checked on the frames themselves. The last test checks the lookup from a frame back to the
 * blocks it shows.
 */
#include "voru/layout/pages/pagination.hpp"

#include <cstdio>
#include <gtest/gtest.h>
#include <limits>
#include <string>
#include <utility>
#include <vector>

namespace voru {
namespace {

// At zoom 0.75 one point is one layout pixel, so a page's body height in pt is its height in px.
constexpr float kUnitZoom = 0.75F;

// A page of 400 × 344 pt with 72 pt margins: a body of 200 px, ten lines of 20 px.
docx::PageSetup small_page(std::uint32_t columns = 1) {
    // The margins are the setup's defaults, 72 pt on each side: 344 - 144 leaves the 200 px body,
    // and 400 - 144 leaves 256 pt of text width.
    docx::PageSetup setup;
    setup.width = 400.0F;
    setup.height = 344.0F;
    setup.columns = columns;
    return setup;
}

// The defaults describe a single 20 px line in section 0 with no rules, so a case names just what
// it is about.
struct Para {
    std::size_t lines = 1;
    float before = 0;
    bool widow_control = false;
    bool keep_with_next = false;
    bool break_before = false;
    bool keep_together = false;
    // A page break is listed here as well as in `page_breaks`. A line listed here alone follows a
    // column break.
    std::vector<std::size_t> breaks = {};  // lines after a page or column break character
    std::vector<std::size_t> page_breaks = {};  // those after a page break character
    std::vector<std::pair<std::size_t, std::int64_t>> notes = {};  // (line, footnote id)
    // Index into the setups of the case.
    std::size_t section = 0;
    // Leaves out the line positions, so the block has several lines' height but no place to break.
    bool no_extents = false;
    float line_height = 20.0F;
};

// The endless column: blocks stacked from y 0, lines 20 px unless said otherwise.
struct Column {
    std::vector<BlockLayout> blocks;
    float y = 0;

    // Places the block below the previous one. The space before lies between `y` and the content
    // top: with y 40 and 10 px of space the box starts at 40 and the text at 50. Returning the
    // column lets cases chain their blocks.
    Column& add(const Para& p) {
        BlockLayout block;
        block.space_before = p.before;
        block.content_top = y + p.before;
        block.widow_control = p.widow_control;
        block.keep_with_next = p.keep_with_next;
        block.break_before = p.break_before;
        block.keep_together = p.keep_together;
        block.lines.set_breaks(p.breaks, p.page_breaks);
        block.section = p.section;
        std::vector<std::pair<float, float>> extents;
        for (std::size_t k = 0; k < p.lines; ++k) {
            // Line positions are measured in the whole column, not from the top of the block.
            const float top = block.content_top + static_cast<float>(k) * p.line_height;
            extents.emplace_back(top, top + p.line_height);
        }
        // Para lists the line first, whereas the layout's reference takes the id first.
        for (const auto& [line, id] : p.notes) block.own_extras().footnote_references.push_back({id, line});
        // A single line gets no extents, since its content top and bottom already say where it
        // lies.
        if (p.lines >= 2 && !p.no_extents) block.own_extras().line_extents = extents;
        block.content_bottom = block.content_top + static_cast<float>(p.lines) * p.line_height;
        y = block.content_bottom;
        blocks.push_back(std::move(block));
        return *this;
    }

    // A block with its own line extents, e.g. lines of different heights.
    Column& add_lines(std::vector<std::pair<float, float>> extents, bool widow_control) {
        // The extents are positions in the column, so they should begin where the previous block
        // ended. They must not be empty, and the bottom is read from them before they are moved
        // into the block.
        BlockLayout block;
        block.content_top = y;
        block.content_bottom = extents.back().second;
        block.widow_control = widow_control;
        y = block.content_bottom;
        block.own_extras().line_extents = std::move(extents);
        blocks.push_back(std::move(block));
        return *this;
    }
};

// These notes have a height but no lines, so they cannot be split and render shows just their ids.
NotesLayout notes_of(std::vector<std::pair<std::int64_t, float>> heights) {
    NotesLayout layout;
    for (const auto& [id, height] : heights) layout.notes.push_back({.galleys = {}, .id = id, .height = height});
    return layout;
}

// A note of `lines` lines of 10 px.
NoteLayout note_with_lines(std::int64_t id, std::size_t lines) {
    // The lines carry a position and a null galley, so page breaking has just the offsets and the
    // total height to go by. A note of 15 lines is 150 px tall and its last line starts at 140.
    NoteLayout note{.galleys = {}, .id = id, .height = 10.0F * static_cast<float>(lines)};
    for (std::size_t k = 0; k < lines; ++k) note.galleys.push_back({0, 10.0F * static_cast<float>(k), nullptr});
    return note;
}

// %g drops trailing zeros, so the expected strings read 132 or 61.5 rather than 132.000000.
std::string number(float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", static_cast<double>(value));
    return text;
}

// "block.line@start_y" per frame, "/" before a new page and "|" before the next column,
// then the footnotes shown in brackets (id, and the lines first-end of a note with lines)
// and "en" with the endnote start where present. An
// endnote-only frame shows its line as "E".
std::string render(const std::vector<PageFrame>& frames) {
    std::string out;
    for (const PageFrame& frame : frames) {
        // A column offset of 0 means the first column, and so a new page. The first frame gets no
        // separator.
        if (!out.empty()) out += frame.column_offset == 0.0F ? " / " : " | ";
        out += std::to_string(frame.start_block) + "." +
               (frame.start_line ? std::to_string(*frame.start_line) : std::string("E")) + "@" + number(frame.start_y);
        if (!frame.footnotes.empty()) {
            out += " [";
            for (std::size_t k = 0; k < frame.footnotes.size(); ++k) {
                const NoteLines& part = frame.footnotes[k];
                out += (k > 0 ? "," : "") + std::to_string(part.id);
                // An end of 0 marks a note without lines of its own, which is shown by its id
                // alone.
                if (part.end > 0) out += ":" + std::to_string(part.first) + "-" + std::to_string(part.end);
            }
            out += "]";
        }
        if (frame.endnote_start) out += " en" + number(*frame.endnote_start);
    }
    return out;
}

struct Case {
    std::string name;
    Column column;
    std::string expected;
    // Setup k serves the blocks of section k, so a case with a second section lists two.
    std::vector<docx::PageSetup> setups = {small_page()};
    NotesLayout footnotes = {};
    NotesLayout endnotes = {};
};

// The notes are passed by address and belong to the case, which outlives the call. The two zeros
// are the x the pages are centred on and the y of the first page's top.
std::vector<PageFrame> run(const Case& c, float zoom = kUnitZoom) {
    ViewFlags view;
    view.zoom = zoom;
    return paginate(c.column.blocks, c.setups, 0.0F, 0.0F, view, {&c.footnotes, &c.endnotes});
}

TEST(Pagination, BreaksPagesAndColumns) {
    // Lets a new section go on below the old one on the same page. With equal column counts seven
    // lines of the second block still fit, from 60 to 200, and the next break opens a page instead
    // of the second column. If the first section has one column and this one two, the lines have
    // another width, so the section has to start a page at y 60.
    docx::PageSetup continuous = small_page(2);
    continuous.break_kind = docx::SectionBreak::Continuous;
    // Endnotes are placed from the page's top edge: three lines end at 72 + 60 = 132. On a small
    // page, notes that do not fit below the text move to a page of their own, whose start is 1 px
    // past the last line, such as 181 after 180. On this tall page a 500 px note still goes
    // directly below nine lines, at 72 + 180 = 252.
    docx::PageSetup endless = small_page();
    endless.height = 1000000.0F;
    const std::vector<Case> cases = {
        {.name = "an empty body gives one frame", .column = Column{}, .expected = "0.0@0"},
        {.name = "widow control takes two lines over when only the last would go",
         .column = Column{}.add({}).add({.lines = 10, .widow_control = true}),
         .expected = "0.0@0 / 1.8@180"},
        {.name = "without widow control only the last line goes",
         .column = Column{}.add({}).add({.lines = 10}),
         .expected = "0.0@0 / 1.9@200"},
        {.name = "orphan control moves a paragraph whose first line alone fits",
         .column = Column{}.add({.lines = 9}).add({.lines = 10, .widow_control = true}),
         .expected = "0.0@0 / 1.0@180"},
        {.name = "without orphan control the first line stays",
         .column = Column{}.add({.lines = 9}).add({.lines = 10}),
         .expected = "0.0@0 / 1.1@200"},
        {.name = "a long paragraph continues over pages",
         .column = Column{}.add({.lines = 25, .widow_control = true}),
         .expected = "0.0@0 / 0.10@200 / 0.20@400"},
        {.name = "a continuation page that holds one line of it keeps the rest, overflowing",
         .column = Column{}.add_lines({{0, 190}, {190, 210}, {210, 230}, {230, 250}}, true),
         .expected = "0.0@0"},
        {.name = "without widow control that continuation breaks after one line",
         .column = Column{}.add_lines({{0, 190}, {190, 210}, {210, 230}, {230, 250}}, false),
         .expected = "0.0@0 / 0.1@190"},
        {.name = "a heading kept with the next paragraph moves with it",
         .column = Column{}.add({.lines = 9}).add({.keep_with_next = true}).add({.lines = 3, .widow_control = true}),
         .expected = "0.0@0 / 1.0@180"},
        {.name = "a keep-with-next chain from the page top leaves the page's first block",
         .column = Column{}
                       .add({.lines = 5, .keep_with_next = true})
                       .add({.lines = 4, .keep_with_next = true})
                       .add({.lines = 3, .widow_control = true}),
         .expected = "0.0@0 / 1.0@100"},
        {.name = "a keep-with-next chain longer than a page moves once, then breaks",
         .column = Column{}
                       .add({.keep_with_next = true})
                       .add({.lines = 9, .keep_with_next = true})
                       .add({.keep_with_next = true})
                       .add({.lines = 9, .keep_with_next = true})
                       .add({.keep_with_next = true})
                       .add({}),
         .expected = "0.0@0 / 1.0@20 / 3.0@220 / 4.0@400"},
        {.name = "a moved block starts its page at its content top",
         .column = Column{}.add({.lines = 9}).add({.lines = 3, .before = 10, .widow_control = true}),
         .expected = "0.0@0 / 1.0@190"},
        {.name = "page break before starts the page at the box top",
         .column = Column{}.add({.lines = 2}).add({.before = 10, .break_before = true}),
         .expected = "0.0@0 / 1.0@40"},
        {.name = "a page break character starts a page at the next line",
         .column = Column{}.add({.lines = 4, .breaks = {2}, .page_breaks = {2}}),
         .expected = "0.0@0 / 0.2@40"},
        {.name = "a column break character starts the next column",
         .column = Column{}.add({.lines = 4, .breaks = {2}}),
         .expected = "0.0@0 | 0.2@40",
         .setups = {small_page(2)}},
        {.name = "a column break in the last column starts a page",
         .column = Column{}.add({.lines = 4, .breaks = {1, 2}}),
         .expected = "0.0@0 | 0.1@20 / 0.2@40",
         .setups = {small_page(2)}},
        {.name = "a natural break fills the next column",
         .column = Column{}.add({.lines = 3}).add({.lines = 12, .widow_control = true}),
         .expected = "0.0@0 | 1.7@200",
         .setups = {small_page(2)}},
        {.name = "after a continuous section break the next natural break starts a page",
         .column = Column{}.add({.lines = 3}).add({.lines = 12, .widow_control = true, .section = 1}),
         .expected = "0.0@0 / 1.7@200",
         .setups = {small_page(2), continuous}},
        {.name = "a continuous section of other columns starts a page: its lines are as wide as they",
         .column = Column{}.add({.lines = 3}).add({.lines = 4, .section = 1}),
         .expected = "0.0@0 / 1.0@60",
         .setups = {small_page(), continuous}},
        {.name = "footnotes shrink their page's body by their heights and 14 px",
         .column = Column{}.add({.lines = 5, .notes = {{0, 1}}}).add({.lines = 8, .widow_control = true}),
         .expected = "0.0@0 [1] / 1.2@140",
         .footnotes = notes_of({{1, 30.0F}, {2, 16.0F}})},
        {.name = "two footnotes on a page reserve both, a continuation keeps the reserve",
         .column = Column{}.add({.lines = 14, .notes = {{2, 1}, {5, 2}}}),
         .expected = "0.0@0 [1,2] / 0.7@140",
         .footnotes = notes_of({{1, 30.0F}, {2, 16.0F}})},
        {.name = "a continuation page reserves room for its own footnotes",
         .column = Column{}.add({.lines = 20, .notes = {{12, 1}}}),
         .expected = "0.0@0 / 0.10@200 [1] / 0.17@340",
         .footnotes = notes_of({{1, 30.0F}})},
        {.name = "a reference whose note is missing reserves nothing",
         .column = Column{}.add({.lines = 5, .notes = {{0, 9}, {1, 9}}}).add({.lines = 8, .widow_control = true}),
         .expected = "0.0@0 / 1.5@200",
         .footnotes = notes_of({{1, 30.0F}})},
        // Page 1 ends after line 2: with all 150 px of the note line 3 would not fit. The
        // 126 px its three lines leave take twelve of the note's lines, the next page's body
        // keeps clear of the other three.
        {.name = "a note taller than the room left continues under the next page's body",
         .column = Column{}.add({.lines = 14, .notes = {{2, 1}}}),
         .expected = "0.0@0 [1:0-12] / 0.3@60 [1:12-15] / 0.10@200",
         .footnotes = {{note_with_lines(1, 15)}}},
        // 40 px of body leave 146 px: 14 of the 40 lines; the notes run on over pages of
        // their own, 18 lines each (186 px), after the last line.
        {.name = "a note longer than a page continues on pages of notes alone",
         .column = Column{}.add({.lines = 2, .notes = {{1, 1}}}),
         .expected = "0.0@0 [1:0-14] / 0.E@41 [1:14-32] / 0.E@41 [1:32-40]",
         .footnotes = {{note_with_lines(1, 40)}}},
        {.name = "a note referenced twice shows at its first reference",
         .column = Column{}.add({.lines = 12, .notes = {{0, 1}, {11, 1}}}),
         .expected = "0.0@0 [1:0-2] / 0.8@160",
         .footnotes = {{note_with_lines(1, 2)}}},
        {.name = "endnotes that fit go below the last line",
         .column = Column{}.add({.lines = 3}),
         .expected = "0.0@0 en132",
         .endnotes = notes_of({{1, 50.0F}})},
        {.name = "endnotes that do not fit get a page of their own",
         .column = Column{}.add({.lines = 9}),
         .expected = "0.0@0 / 0.E@181 en61.5",
         .endnotes = notes_of({{1, 30.0F}, {2, 20.0F}})},
        {.name = "an endless page always takes the endnotes below the last line",
         .column = Column{}.add({.lines = 9}),
         .expected = "0.0@0 en252",
         .setups = {endless},
         .endnotes = notes_of({{1, 500.0F}})},
        {.name = "lines kept together move whole",
         .column = Column{}.add({.lines = 5}).add({.lines = 6, .keep_together = true}),
         .expected = "0.0@0 / 1.0@100"},
        {.name = "lines kept together that are taller than the body break like others",
         .column = Column{}.add({}).add({.lines = 15, .widow_control = true, .keep_together = true}),
         .expected = "0.0@0 / 1.9@200"},
        {.name = "a block that cannot break overflows its page",
         .column = Column{}.add({}).add({.lines = 24, .no_extents = true}).add({}),
         .expected = "0.0@0 / 1.0@20 / 2.0@500"},
    };
    // Each comparison covers the full sequence of breaks, and a failing case is reported by name
    // while the rest still run.
    for (const Case& c : cases) EXPECT_EQ(render(run(c)), c.expected) << c.name;
}

TEST(Pagination, LetterPageGeometryAtZoomOne) {
    // The body of a 612 × 792 pt page is 864 px: a line fits while its bottom lies at most
    // 864.5 px below the page top.
    const auto frames_for = [](float second_bottom) {
        // The first line ends at 800 and the second wherever the caller says, so that bottom alone
        // decides between one page and two. The empty setup list makes paginate use a default
        // page.
        Column column;
        column.add_lines({{0, 800}, {800, second_bottom}}, false);
        ViewFlags view;
        return paginate(column.blocks, {}, 500.0F, 10.0F, view, {});
    };
    // The body is 792 - 144 = 648 pt, 864 px at zoom 1, and half a pixel over is still accepted.
    // The extra tenth in the next call is what forces the second page.
    EXPECT_EQ(frames_for(864.5F).size(), 1U);
    const std::vector<PageFrame> frames = frames_for(864.6F);
    ASSERT_EQ(frames.size(), 2U);
    // 612 pt is 816 px, centred on x 500, so 92 to 908. 792 pt is 1056 px down from the top at 10.
    EXPECT_EQ(frames[0].page_rect, (PageRect{92, 10, 908, 1066}));
    // The next page follows after a gap of 16 px, 1066 to 1082.
    EXPECT_EQ(frames[1].page_rect, (PageRect{92, 1082, 908, 2138}));
    // A frame ends where the next one starts, and the last has no lower end, so nothing below it
    // is cut off.
    EXPECT_EQ(frames[0].end_y, 800.0F);
    EXPECT_EQ(frames[1].end_y, std::numeric_limits<float>::infinity());
    EXPECT_EQ(frames[0].setup, docx::PageSetup{});
    // A single column leaves the width empty, unlike the setups with several columns below.
    EXPECT_FALSE(frames[0].column_width);
}

TEST(Pagination, ColumnWidthsAndOffsets) {
    // 468 pt of text in two columns 36 pt apart: 216 pt each. 100 pt in five: the 36 pt
    // minimum, so the later columns reach past the right margin.
    docx::PageSetup two = small_page(2);
    // 612 - 144 = 468 pt of text, less one 36 pt gap, halves to 216.
    two.width = 612.0F;
    docx::PageSetup five = small_page(5);
    // 244 - 144 = 100 pt of text, less than the four gaps of 36 pt take, so the width falls back
    // to the minimum of 36.
    five.width = 244.0F;
    for (const auto& [setup, width] : {std::pair{two, 216.0F}, std::pair{five, 36.0F}}) {
        Case c{.name = "",
               .column = Column{}.add({.lines = 5, .breaks = {1, 2, 3, 4}}),
               .expected = "",
               .setups = {setup}};
        const std::vector<PageFrame> frames = run(c);
        // Five lines with a column break before each but the first give one frame per line: three
        // pages of two columns, or a single page of five.
        ASSERT_EQ(frames.size(), 5U);
        for (std::size_t k = 0; k < frames.size(); ++k) {
            // Columns fill from left to right, so the remainder gives the column and k - column is
            // the first frame of the same page.
            const std::size_t column = k % setup.columns;
            EXPECT_EQ(frames[k].column_width, width);
            // Each step is one column and one gap: 252 for the wide setup, 72 for the narrow one.
            EXPECT_EQ(frames[k].column_offset, static_cast<float>(column) * (width + 36.0F)) << k;
            EXPECT_EQ(frames[k].page_rect, frames[k - column].page_rect);
        }
    }
}

TEST(Pagination, EndnotePageLiesBelowTheLastPage) {
    // Nine lines fill 180 of the 200 px, so the 60 px note cannot go below them.
    const Case c{.name = "", .column = Column{}.add({.lines = 9}), .expected = "", .endnotes = notes_of({{1, 60.0F}})};
    const std::vector<PageFrame> frames = run(c);
    ASSERT_EQ(frames.size(), 2U);
    // The page is 400 px wide around x 0. The first one ends at 344, and 16 px further down this
    // one begins.
    EXPECT_EQ(frames[1].page_rect, (PageRect{-200, 360, 200, 704}));
    // An empty window: the page shows no body text, and its start block names the last block, here
    // the only one.
    EXPECT_EQ(frames[1].end_y, frames[1].start_y);
    EXPECT_EQ(frames[1].start_block, 0U);
    EXPECT_FALSE(frames[1].start_line);
    // The notes start on the added page, so the first must not claim them too.
    EXPECT_FALSE(frames[0].endnote_start);
}

TEST(Pagination, PagesAcrossSetPagesSideBySideInCentredRows) {
    Column column;
    // Two page breaks in three lines give three pages, one more than a row holds.
    column.add({.lines = 3, .breaks = {1, 2}, .page_breaks = {1, 2}});
    ViewFlags view;
    view.pages_across = 2;
    const std::vector<PageFrame> frames = paginate(column.blocks, {}, 1000.0F, 5.0F, view, {});
    ASSERT_EQ(frames.size(), 3U);
    // The row is 816 + 16 + 816 = 1648 px wide, and centred on x 1000 it begins at 176.
    EXPECT_EQ(frames[0].page_rect, (PageRect{176, 5, 992, 1061}));
    EXPECT_EQ(frames[1].page_rect, (PageRect{1008, 5, 1824, 1061}));
    // The last row holds one page, which is centred by itself instead of lining up with the page
    // above it. Its top is 16 px below the first row, 1061 + 16.
    EXPECT_EQ(frames[2].page_rect, (PageRect{592, 1077, 1408, 2133}));
}

// Each frame's block range holds exactly the blocks that meet its window, found from its
// first block: blocks of 0 to 90 px down a column cut every 50 px, and an empty block.
TEST(Pagination, FrameBlocksAreTheBlocksThatMeetTheWindow) {
    std::vector<BlockLayout> blocks;
    float y = 0;
    // The blocks end at 30, 120, 120, 130, 180, 185 and 255, so some windows lie inside one block
    // and others meet several.
    for (float height : {30.0F, 90.0F, 0.0F, 10.0F, 50.0F, 5.0F, 70.0F}) {
        BlockLayout block;
        block.block_top = y;
        block.block_height = height;
        y += height;
        blocks.push_back(std::move(block));
    }
    // Runs on past the end of the column at 255, so the windows from 275 and 300 meet no block and
    // the range has to be empty.
    for (float start = 0; start < y + 50; start += 25) {
        PageFrame frame;
        frame.start_y = start;
        // The window that reaches the end of the column gets no lower limit, as the last frame
        // from paginate does.
        frame.end_y = start + 50 < y ? start + 50 : std::numeric_limits<float>::infinity();
        // Finds the frame's first block by skipping those that end at or above its start. It stops
        // at the last block even if that one ends above too, so start_block remains a valid index.
        while (frame.start_block + 1 < blocks.size() &&
               blocks[frame.start_block].block_top + blocks[frame.start_block].block_height <= start)
            ++frame.start_block;
        std::vector<std::size_t> expected;
        // Tests each block against the window by itself. From 100 to 150 that gives blocks 1 to 4:
        // the empty block at 120 counts, and block 5 at 180 lies below.
        for (std::size_t i = 0; i < blocks.size(); ++i)
            if (blocks[i].block_top + blocks[i].block_height >= start && blocks[i].block_top < frame.end_y)
                expected.push_back(i);
        const BlockRange range = frame_blocks(blocks, frame);
        std::vector<std::size_t> found;
        // The range is half open: `last` is one past the last block shown.
        for (std::size_t i = range.first; i < range.last; ++i) found.push_back(i);
        EXPECT_EQ(found, expected) << "frame at " << start;
    }
}

}  // namespace
}  // namespace voru
