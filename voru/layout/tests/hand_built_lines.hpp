#pragma once
// Lines of glyphs of fixed width built by hand, for geometry that needs exact numbers.

#include "platform/galley.hpp"
#include "voru/layout/text/line_building.hpp"

#include <cstddef>
#include <memory>
#include <vector>

namespace voru::test {

// One row of `glyphs` glyphs, each `advance` px wide, `height` px tall.
inline std::shared_ptr<const platform::Galley> row_galley(std::size_t glyphs, float advance = 10, float height = 20) {
    std::vector<platform::Glyph> list;
    for (std::size_t i = 0; i < glyphs; ++i) list.push_back({U'a', static_cast<float>(i) * advance, 16, advance});
    // The row's span stays valid: moving the vector keeps its storage.
    std::vector<platform::Row> rows{
        {platform::Rect{0, 0, static_cast<float>(glyphs) * advance, height}, {list.data(), list.size()}, false}};
    return std::make_shared<platform::Galley>(platform::LayoutJob{}, std::move(list), std::move(rows));
}

// A line of characters [start, end) whose next line starts at `next`, one 10 px glyph
// per character, at (x, y) and 20 px tall.
inline LineLayout line_of(std::size_t start, std::size_t end, std::size_t next, float x, float y, float height = 20) {
    LineLayout line;
    line.set_galley(row_galley(end - start, 10, height));
    line.start = start;
    line.end = end;
    line.hard_break = next > end;
    line.x = x;
    line.y = y;
    line.height = height;
    line.text_height = height;
    return line;
}

// A paragraph of one line of `chars` characters.
inline ParagraphLines one_line(std::size_t chars, float height = 20) {
    ParagraphLines paragraph;
    paragraph.lines.push_back(line_of(0, chars, chars, 0, 0, height));
    paragraph.height = height;
    return paragraph;
}

}  // namespace voru::test
