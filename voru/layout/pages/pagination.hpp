#pragma once
// Pagination: the endless column of a body layout cut into frames, one per column of
// every page, in reading order. No line moves: a frame is a window onto the column from
// its start y to its end y, placed on a page rectangle in view pixels.

#include "docx/sections/page_setup.hpp"
#include "voru/layout/body/body_layout.hpp"
#include "voru/layout/body/notes_layout.hpp"
#include "voru/layout/session/view_flags.hpp"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <memory>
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

// Parts of footnotes, in order. Shared by a cut, what it keeps to cut again and every
// copy of its frames, and never changed once made, so that copying them costs nothing.
class NoteParts {
public:
    NoteParts() = default;
    NoteParts(std::vector<NoteLines> parts)  // implicit: pagination hands its parts over as they are made
        : parts_(parts.empty() ? nullptr : std::make_shared<const std::vector<NoteLines>>(std::move(parts))) {}
    NoteParts(std::initializer_list<NoteLines> parts) : NoteParts(std::vector<NoteLines>(parts)) {}

    const NoteLines* begin() const { return parts_ ? parts_->data() : nullptr; }
    const NoteLines* end() const { return parts_ ? parts_->data() + parts_->size() : nullptr; }
    std::size_t size() const { return parts_ ? parts_->size() : 0; }
    bool empty() const { return !parts_; }
    const NoteLines& operator[](std::size_t k) const { return (*parts_)[k]; }
    bool operator==(const NoteParts& other) const { return std::ranges::equal(*this, other); }

private:
    std::shared_ptr<const std::vector<NoteLines>> parts_;  // null when there are none
};

struct PageFrame {
    // The footnotes shown under this frame, in order: those continued from the page
    // before, then those referenced in the frame, as far as they fit.
    NoteParts footnotes;
    std::optional<float> column_width;  // px; only with two or more columns
    std::optional<float> endnote_start;  // below the page top, on at most one frame
    std::size_t start_block = 0;
    std::optional<std::size_t> start_line = 0;  // none on a frame of endnotes alone
    float start_y = 0;
    PageRect page_rect;  // view px; every column of a page has the same one
    docx::PageSetup setup;
    float end_y = 0;  // the next frame's start_y; infinity for the last body frame
    float column_offset = 0;  // from the left margin; exactly 0 on the first frame of a page
    // The height of the header rows of the start block's table drawn again at the top of
    // the frame, when the table continues on it: the window of the column begins this
    // far below the body's top.
    float repeated_header = 0;
};

// Where the window of the frame's column begins on the page, as a page y: below the top
// margin and the header rows repeated there; `s` is px per point.
inline float frame_content_top(const PageFrame& frame, float s) {
    return frame.page_rect.top + frame.setup.margin_top * s + frame.repeated_header;
}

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

// What the breaking pass kept of a cut: each frame's beginning with the state the pass
// was in there, so that after an edit the pages are cut again from the edit on.
struct BreakRecord;

// Frames cut at the origin, one page across, and their record.
struct PageCut {
    std::vector<PageFrame> frames;
    std::shared_ptr<const BreakRecord> record;
    std::size_t blocks_placed = 0;  // by the breaking pass
    bool whole = false;  // every page was cut from the first block on
};

// Every page cut from the first block on.
PageCut cut_pages(std::span<const BlockLayout> blocks, std::span<const docx::PageSetup> section_setups,
                  const ViewFlags& view, const PageNotes& notes);

// The pages of `blocks` once the paragraphs `replaced` (in order) were laid out again,
// with the same note references, and the blocks below them moved up or down the column
// and `added` places along the body (blocks added after the first replaced one, or
// removed where negative); the blocks above them, the sections, the notes and the view
// as when `before` was cut into `before_frames`. The pass goes on from where it was
// before the first of them and stops at the first frame below the last of them that
// begins at the same line, in the same state, as a frame of `before` did: the frames
// from there on are those of `before`, moved with their blocks. Cuts all pages when any
// of that differs.
PageCut cut_pages_again(const BreakRecord& before, std::span<const PageFrame> before_frames,
                        std::span<const BlockLayout> blocks, std::span<const docx::PageSetup> section_setups,
                        const ViewFlags& view, const PageNotes& notes, std::span<const std::size_t> replaced,
                        std::ptrdiff_t added = 0);

// Never empty. `centre_x` and `top_y` place the pages in view pixels, as place_frames
// does.
std::vector<PageFrame> paginate(std::span<const BlockLayout> blocks, std::span<const docx::PageSetup> section_setups,
                                float centre_x, float top_y, const ViewFlags& view, const PageNotes& notes);

// Places frames cut at the origin (centre 0, top 0, one page across) in view pixels:
// centred on `centre_x` from `top_y` down, `across` pages to a row. Placing the frames
// of paginate at the origin gives paginate's frames at that place.
void place_frames(std::vector<PageFrame>& frames, float centre_x, float top_y, std::uint64_t across);

}  // namespace voru
