#pragma once
// Line building: a paragraph's runs measured in the document fonts, broken into lines at
// spaces, hyphens and tabs to fit the available width, stepped around floating objects,
// with tab stops resolved, each line aligned, justified and shaped into a galley (or,
// for a body paragraph, only measured as its galley would be, the galley being made when
// something reads it), and inline pictures placed.
//
// Lengths are layout pixels at the view's zoom. Positions are from the paragraph's text
// origin: x from its left indent edge, y from its top. Every character of a line has
// exactly one glyph in the line's galley, in order, so that character index k of the
// paragraph is glyph k - start of its line.

#include "docx/styles/paragraph_props.hpp"
#include "platform/galley.hpp"
#include "voru/layout/text/line_galleys.hpp"
#include "voru/layout/session/layout_session.hpp"
#include "voru/layout/text/paragraph_runs.hpp"
#include "voru/layout/compact/counted_ptr.hpp"
#include "voru/layout/compact/rare_list.hpp"
#include "voru/layout/compact/shared_rare.hpp"

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <span>
#include <stdexcept>
#include <utility>
#include <vector>

namespace voru {

// The optional hyphen takes no room and shows nothing, except where a line ends at it:
// the line's glyph for it is then a hyphen.
inline constexpr char32_t kOptionalHyphenCharacter = 0xAD;

// Where text must not go, in the paragraph's frame.
struct FloatRect {
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};

// The fill of one tab with a leader, relative to its line's origin.
struct TabLeader {
    float x0 = 0;  // start of the tab's space
    float x1 = 0;  // its end
    float baseline = 0;  // line height - 0.212 x size
    float size = 0;  // px: the run's font size, not reduced for scripts or small capitals
    platform::Rgba colour;
    docx::TabLeaderKind kind = docx::TabLeaderKind::None;
};

// A line's tab leaders: most lines have none.
using TabLeaders = RareList<TabLeader>;

// What a paragraph's lines take their galleys and tab leaders from, shared by the lines
// that hold it: their galleys, kept, or their paragraph's LineGalleys, which make the
// galleys again when read.
class LineShapes : public Counted {
public:
    virtual ~LineShapes() = default;
    // The galley of the line starting at character `start` (hold it while using it); none
    // for a line without one.
    virtual std::shared_ptr<const platform::Galley> galley(std::uint32_t start) const = 0;
    // The tab leaders of the line starting at `start`.
    virtual TabLeaders leaders(std::uint32_t start) const = 0;
    // Whether the galleys are made again when read.
    virtual bool remade() const = 0;
};

// Character indices are 32 bits (31 for a line's end), so that a line takes as few bytes
// as it can: measuring a paragraph keeps more than 4 bytes per character, so one of
// 2 Gi characters would never get as far as its lines.
struct LineLayout {
    // The line's galley and tab leaders, kept or made again when read: read them with
    // galley() and leaders(). None when the line has neither.
    CountedPtr<const LineShapes> shape;
    std::uint32_t start = 0;  // first character
    std::uint32_t end : 31 = 0;  // past the last shaped character; a hard break is not part of the line
    // The line ends with a hard break (a line, page or column break), which the next
    // line starts after.
    std::uint32_t hard_break : 1 = 0;
    float y = 0;
    float height = 0;  // the advance to the next line
    float text_height = 0;  // the text alone: less than height under automatic spacing above single
    float x = 0;  // left edge of the text: indent, free interval and alignment

    // Where the next line starts: past the hard break that ends this one, if any.
    std::uint32_t next() const { return end + hard_break; }
    // The line's galley, made again if the line keeps none (hold it while using it);
    // none for a line without one.
    std::shared_ptr<const platform::Galley> galley() const;
    // The fills of the line's tabs that have leaders, relative to its origin; most lines
    // have none.
    TabLeaders leaders() const;
    // Keeps `galley` and `leaders` as the line's.
    void set_galley(std::shared_ptr<const platform::Galley> galley, TabLeaders leaders = {});
    // Whether the line's galley is made again when read.
    bool galley_remade() const;
};

// A document has hundreds of thousands of lines: each takes one pointer to its shapes
// and its positions.
static_assert(sizeof(LineLayout) <= 32);

// An inline picture: its character and its box from the paragraph's origin.
struct InlineObject {
    std::size_t char_index = 0;
    FloatRect rect;
};

namespace detail {

// Lines in one allocation with their number and the count of lists holding them.
class LineBlock final : public Counted {
public:
    // Moves `lines` into a new block; none for no lines.
    static CountedPtr<LineBlock> make(std::vector<LineLayout>&& lines);
    ~LineBlock() { std::destroy_n(lines(), size_); }
    // Made with the room for its lines after it, given back as it was taken.
    static void operator delete(void* block) { ::operator delete(block); }

    std::size_t size() const { return size_; }
    LineLayout* lines() { return reinterpret_cast<LineLayout*>(this + 1); }
    const LineLayout* lines() const { return reinterpret_cast<const LineLayout*>(this + 1); }

private:
    explicit LineBlock(std::uint32_t size) : size_(size) {}

    // Beside the count of its holders, in one word: a paragraph has fewer lines than
    // characters, which are counted in 32 bits.
    std::uint32_t size_;
};

// A paragraph of one line takes one word besides the line.
static_assert(sizeof(LineBlock) == 8);

}  // namespace detail

// The lines of a paragraph, shared: a copy of the list copies one pointer, so the lines
// body layout keeps between two layouts and every layout made from them are the same
// lines, never copied or freed one by one. They lie in one allocation with their number.
// It reads like a const std::vector; a write (building lines, or a test making its own)
// copies the lines first when another list shares them, so a list still behaves as a value.
class LineList {
public:
    using value_type = LineLayout;
    using size_type = std::size_t;
    using difference_type = std::ptrdiff_t;
    using reference = LineLayout&;
    using const_reference = const LineLayout&;
    using const_iterator = const LineLayout*;
    using iterator = const_iterator;
    using const_reverse_iterator = std::reverse_iterator<const_iterator>;

    LineList() = default;
    LineList(std::vector<LineLayout> lines) : lines_(detail::LineBlock::make(std::move(lines))) {}
    LineList(std::initializer_list<LineLayout> lines) : LineList(std::vector<LineLayout>(lines)) {}

    std::span<const LineLayout> span() const { return {data(), size()}; }
    operator std::span<const LineLayout>() const { return span(); }

    std::size_t size() const { return lines_ ? lines_->size() : 0; }
    bool empty() const { return size() == 0; }
    const LineLayout& operator[](std::size_t i) const { return data()[i]; }
    const LineLayout& at(std::size_t i) const {
        if (i >= size()) throw std::out_of_range("LineList::at");
        return data()[i];
    }
    const LineLayout& front() const { return data()[0]; }
    const LineLayout& back() const { return data()[size() - 1]; }
    const LineLayout* data() const { return lines_ ? std::as_const(*lines_).lines() : nullptr; }
    const_iterator begin() const { return data(); }
    const_iterator end() const { return data() + size(); }
    const_iterator cbegin() const { return begin(); }
    const_iterator cend() const { return end(); }
    const_reverse_iterator rbegin() const { return const_reverse_iterator(end()); }
    const_reverse_iterator rend() const { return const_reverse_iterator(begin()); }

    // Writes: each first makes the lines this list's own. A list's length is fixed, so
    // one that grows or shrinks is made anew.
    LineLayout& operator[](std::size_t i) { return own()[i]; }
    void push_back(LineLayout line) {
        std::vector<LineLayout> lines(begin(), end());
        lines.push_back(std::move(line));
        *this = LineList(std::move(lines));
    }
    void resize(std::size_t n) {
        std::vector<LineLayout> lines(begin(), end());
        lines.resize(n);
        *this = LineList(std::move(lines));
    }
    void clear() { lines_ = nullptr; }

    // Whether both lists hold the very same lines, not copies.
    bool shares(const LineList& other) const { return lines_ == other.lines_; }

private:
    LineLayout* own() {
        if (lines_ && lines_.use_count() > 1) *this = LineList(std::vector<LineLayout>(begin(), end()));
        return lines_ ? lines_->lines() : nullptr;
    }

    CountedPtr<detail::LineBlock> lines_;
};

// Lets lines laid out by layout_runs drop their galleys: `galleys` make them again when
// they are read. The lines keep their tab leaders, with all of them in one place.
void remake_galleys_from(LineList& lines, std::shared_ptr<const LineGalleys> galleys);

namespace detail {

// A line's tab leaders, by its first character, among those of its paragraph.
struct LeadersAt {
    std::uint32_t start = 0;
    TabLeaders leaders;
};

// The tab leaders of those of `lines` that have any.
RareList<LeadersAt> leaders_of(const LineList& lines);
TabLeaders leaders_at(std::span<const LeadersAt> leaders, std::uint32_t start);
// Gives every one of `lines` `shapes`.
void share_shapes(LineList& lines, const CountedPtr<const LineShapes>& shapes);

// The shapes of a paragraph's lines whose galleys `Galleys`, a LineGalleys, makes again
// when read: one for all of its lines, holding the maker of the galleys in the same
// allocation, with the tab leaders of those lines that have any.
template <typename Galleys>
class RemadeShapesWith final : public LineShapes {
public:
    template <typename... Args>
    explicit RemadeShapesWith(RareList<LeadersAt> leaders, Args&&... args)
        : galleys(std::forward<Args>(args)...), leaders_(std::move(leaders)) {}

    std::shared_ptr<const platform::Galley> galley(std::uint32_t start) const override { return galleys.of(start); }
    TabLeaders leaders(std::uint32_t start) const override { return leaders_at(leaders_, start); }
    bool remade() const override { return true; }

    const Galleys galleys;

private:
    RareList<LeadersAt> leaders_;
};

}  // namespace detail

// remake_galleys_from with a `Galleys` made from `args`, kept with the lines' shapes in
// one allocation. The galleys returned live as long as one of the lines does.
template <typename Galleys, typename... Args>
const Galleys& remake_galleys_with(LineList& lines, Args&&... args) {
    const auto shapes =
        make_counted<detail::RemadeShapesWith<Galleys>>(detail::leaders_of(lines), std::forward<Args>(args)...);
    detail::share_shapes(lines, CountedPtr<const LineShapes>(shapes));
    return shapes->galleys;
}

struct ParagraphLines {
    LineList lines;  // at least one
    float height = 0;
    // Pagination may break between the lines, each taking from its y to its text's
    // bottom: a body paragraph's, not a drop cap's letter or a placeholder's label.
    bool breakable = false;

    // Lines up to and including one ended by a page or column break.
    const std::vector<std::size_t>& break_lines() const { return rare_.get() ? rare_.get()->break_lines : kNoBreaks; }
    // The same for page breaks only.
    const std::vector<std::size_t>& page_break_lines() const {
        return rare_.get() ? rare_.get()->page_break_lines : kNoBreaks;
    }
    const std::vector<InlineObject>& inline_objects() const {
        return rare_.get() ? rare_.get()->inline_objects : kNoObjects;
    }
    // The height of line `k`'s galley (its row): a superscript may make it differ from
    // the line's height. Kept so that placing a list marker needs no glyphs.
    float galley_height(std::size_t k) const;

    // Line `line` (counted from 1) ends with a page break, or with a column break.
    void add_break(std::size_t line, bool page_break);
    void add_inline_object(const InlineObject& object);
    // Replaces the breaks or the pictures.
    void set_breaks(std::vector<std::size_t> breaks, std::vector<std::size_t> page_breaks);
    void set_inline_objects(std::vector<InlineObject> objects);
    // Line `k`'s galley is `height` tall.
    void set_galley_height(std::size_t k, float height);

private:
    // What few paragraphs have: breaks and pictures, shared by the copies of the lines
    // (body layout's memo and every layout made from it).
    struct Rare {
        std::vector<std::size_t> break_lines;
        std::vector<std::size_t> page_break_lines;
        std::vector<InlineObject> inline_objects;
        // The galley heights of the lines whose galleys are not as tall as they are, by
        // line index, increasing.
        std::vector<std::pair<std::uint32_t, float>> galley_heights;
    };
    static inline const std::vector<std::size_t> kNoBreaks{};
    static inline const std::vector<InlineObject> kNoObjects{};

    // Lets go of the lists when all of them are empty.
    void drop_if_empty();

    SharedRare<Rare> rare_;
};

// Each paragraph's lines are kept by body layout and by its memo: the lines and what
// few paragraphs have are one pointer each.
static_assert(sizeof(ParagraphLines) <= 24);

// Where a line of height `height` at `y` can go between floats: the left edge and width
// of the widest free stretch of at least min(width, 36) px, and the y it went to.
struct FreeInterval {
    float x = 0;
    float width = 0;
    float y = 0;
};

// Steps down past floats until a free stretch is wide enough (at most 64 steps; after
// them the whole width at the last y). Floats with coordinates that are not finite are
// ignored.
FreeInterval float_free_intervals(std::span<const FloatRect> floats, float y, float height, float width);

// The lines whose band from y to y + height meets [top, bottom], found by halving: a
// paragraph's lines lie top to bottom. Painting takes only these from a paragraph that
// may run over thousands of pages.
std::span<const LineLayout> lines_meeting(std::span<const LineLayout> lines, float top, float bottom);

// The lines of a paragraph's runs in `width` px between its indents. `mark` gives an
// empty line its height. Without `shaped` the lines get no galleys (their holder makes
// them again when read), unless a picture in them needs its place: lines are only
// measured, to the same positions.
ParagraphLines layout_runs(LayoutSession& session, std::span<const LayoutRun> runs, const LayoutRun& mark,
                           const docx::ParagraphProps& props, float width, std::span<const FloatRect> floats,
                           bool shaped = true);

}  // namespace voru
