#pragma once
// Pagination: the endless column of a body layout cut into frames, one per column of
// every page, in reading order. No line moves: a frame is a window onto the column from
// its start y to its end y, placed on a page rectangle in view pixels.

#include "docx/sections/page_setup.hpp"
#include "voru/layout/body/body_layout.hpp"
#include "voru/layout/body/notes_layout.hpp"
#include "voru/layout/session/view_flags.hpp"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace voru {

// The gap between pages in the view, px.
inline constexpr float kPageGap = 16.0F;

struct PageRect {
    float left = 0, top = 0, right = 0, bottom = 0;
    bool operator==(const PageRect&) const = default;
};

// The lines [first, end) of one footnote that a page shows: the whole note, or the
// part of one that did not fit on the page before or does not fit on this one.
struct NoteLines {
    std::int64_t id = 0;
    std::size_t first = 0;
    std::size_t end = 0;
    bool operator==(const NoteLines&) const = default;
};

struct PageFrame {
    // The footnotes shown under this frame, in order: those continued from the page
    // before, then those referenced in the frame, as far as they fit.
    std::vector<NoteLines> footnotes;
    std::optional<float> column_width;  // px; only with two or more columns
    std::optional<float> endnote_start;  // below the page top, on at most one frame
    std::size_t start_block = 0;
    std::optional<std::size_t> start_line = 0;  // none on a frame of endnotes alone
    float start_y = 0;
    PageRect page_rect;  // view px; every column of a page has the same one
    docx::PageSetup setup;
    float end_y = 0;  // the next frame's start_y; infinity for the last body frame
    float column_offset = 0;  // from the left margin; exactly 0 on the first frame of a page
};

// The notes pagination makes room for and places. A page's body ends above its
// footnotes: a line with a reference goes on a page only with its note, or at least
// the note's first line, the rest continued under the next page's body.
struct PageNotes {
    const NotesLayout* footnotes = nullptr;
    const NotesLayout* endnotes = nullptr;
};

// The blocks that meet a frame's window of the column (those whose extent reaches from
// start_y into the window), as an index range. Blocks follow one another down the column,
// so the range is found from the frame's first block, not by looking at every block.
struct BlockRange {
    std::size_t first = 0;
    std::size_t last = 0;  // one past
};
BlockRange frame_blocks(std::span<const BlockLayout> blocks, const PageFrame& frame);

// Never empty. `centre_x` and `top_y` place the pages in view pixels.
std::vector<PageFrame> paginate(std::span<const BlockLayout> blocks, std::span<const docx::PageSetup> section_setups,
                                float centre_x, float top_y, const ViewFlags& view, const PageNotes& notes);

}  // namespace voru
