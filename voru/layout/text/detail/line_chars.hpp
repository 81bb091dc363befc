#pragma once
// What the steps of line building share within one paragraph: every character measured
// once, the runs and the paragraph's properties in px.

#include "docx/styles/paragraph_props.hpp"
#include "voru/layout/session/layout_session.hpp"
#include "voru/layout/text/line_building.hpp"
#include "voru/layout/text/paragraph_runs.hpp"

#include <cstddef>
#include <span>
#include <vector>

namespace voru::detail {

inline constexpr char32_t kTab = 9;
inline constexpr char32_t kLineBreak = 10;
inline constexpr char32_t kPageBreak = 12;
inline constexpr char32_t kColumnBreak = 14;
// The baseline of bottom-aligned text sits this many font sizes above its row's bottom.
inline constexpr float kDescentFactor = 0.212F;

struct CharEntry {
    std::size_t run = 0;
    char32_t c = 0;  // after capitalisation
    float width = 0;  // px
};

constexpr bool is_hard_break(char32_t c) { return c == kLineBreak || c == kPageBreak || c == kColumnBreak; }

struct ParagraphChars {
    LayoutSession& session;
    std::span<const LayoutRun> runs;
    const LayoutRun& mark;
    const docx::ParagraphProps& props;
    float scale = 0;  // px per point
    float indent_left = 0;  // px
    // The right end of the lines, px from the text column's left edge: the left indent
    // plus the available width. Set stops past it are taken as right stops at it.
    float line_end = 0;
    std::vector<CharEntry> chars;
    std::vector<float> run_heights;  // the line height each run asks for
    float mark_height = 0;  // the height of an empty line
    // The characters with their font choices, each at least once: the palette the lines'
    // galleys share.
    std::vector<platform::CharChoice> choices;
};

// A tab's width and the set stop it goes to (none for a default stop). `c` is where the
// tab starts, from the left indent edge.
struct TabWidth {
    float width = 0;
    const docx::TabStop* stop = nullptr;
};
TabWidth tab_width(const ParagraphChars& chars, std::size_t tab, float c);

// The advance of a line holding characters [start, end).
float range_line_height(const ParagraphChars& chars, std::size_t start, std::size_t end);

struct ShapedLine {
    platform::LayoutJob job;
    std::vector<TabLeader> leaders;
};
// The job of characters [start, end) of a line at `x`, each non-space word after a space
// moved right by `extra` (never in the trailing spaces), rows `line_height` high.
ShapedLine shape_line(const ParagraphChars& chars, std::size_t start, std::size_t end, float x, float extra,
                      float line_height);

// The number of spaces that end characters [start, end).
std::size_t trailing_spaces(const ParagraphChars& chars, std::size_t start, std::size_t end);

// Whether the line of characters [start, end) ends at an optional hyphen where the
// paragraph goes on in the next line: the one place such a hyphen shows.
bool ends_at_optional_hyphen(const ParagraphChars& chars, std::size_t start, std::size_t end);

// The width of the hyphen an optional hyphen shows as at a line's end, px.
float optional_hyphen_width(const ParagraphChars& chars, std::size_t hyphen);

}  // namespace voru::detail
