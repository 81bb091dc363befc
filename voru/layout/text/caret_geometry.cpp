/*
 * Converts between character offsets and pixels in a laid-out paragraph: a point to an offset, an
 * offset to a caret, a range to highlight rectangles. Each picks its lines from the paragraph,
 * then reads glyph positions off the line's galley, relative to the line's start and text edge, so
 * callers subtract line.start and add line.x. Nothing is stored between calls.
 */
#include "voru/layout/text/caret_geometry.hpp"

#include <algorithm>

namespace voru {

float line_char_x(const LineLayout& line, std::size_t k) {
    const std::shared_ptr<const platform::Galley> galley = line.galley();
    return galley ? galley->x_of_char(k) : 0.0F;
}

std::size_t char_at_point_in_paragraph(const ParagraphLines& paragraph, float x, float y) {
    if (paragraph.lines.empty()) return 0;
    // The first line whose bottom lies below y: with 20 px lines at 0 and 20, y = 20 gives the
    // second. Points above the text take the first line, points below it the last.
    const auto hit =
        std::ranges::find_if(paragraph.lines, [y](const LineLayout& line) { return y < line.y + line.height; });
    const LineLayout& line = hit == paragraph.lines.end() ? paragraph.lines.back() : *hit;
    for (const InlineObject& object : paragraph.inline_objects()) {
        if (object.char_index < line.start || object.char_index >= line.end) continue;
        if (x < object.rect.x0 || x > object.rect.x1) continue;
        // For an object from 100 to 140 the middle is 120: x = 119 puts the caret before it, x =
        // 120 after it.
        const float middle = object.rect.x0 + (object.rect.x1 - object.rect.x0) / 2;
        return object.char_index + (x >= middle ? 1 : 0);
    }
    std::size_t offset = 0;
    // Half the galley's height keeps the lookup inside the line's text, so only x decides.
    if (const std::shared_ptr<const platform::Galley> galley = line.galley())
        offset = galley->cursor_from_pos(x - line.x, galley->size().height / 2);
    return std::min<std::size_t>(line.start + offset, line.end);
}

FloatRect caret_rect_in_paragraph(const ParagraphLines& paragraph, std::size_t at) {
    if (paragraph.lines.empty()) return {0, 0, 0, kDefaultCaretHeight};
    // An offset at a soft wrap belongs to the next line, one at a hard break to the line it ends.
    // For a line [0, 5), offset 5 moves down if next() is 5 but stays if it is 6.
    const auto hit = std::ranges::find_if(paragraph.lines, [at](const LineLayout& line) { return at < line.next(); });
    const LineLayout& line = hit == paragraph.lines.end() ? paragraph.lines.back() : *hit;
    float x = 0;
    // At 0 there is no character before the caret, and `at - 1` would wrap.
    const auto object = at == 0 ? paragraph.inline_objects().end()
                                : std::ranges::find_if(paragraph.inline_objects(),
                                                       [at](const InlineObject& o) { return o.char_index == at - 1; });
    // An object that ended the line above must not place a caret that starts this one.
    if (object != paragraph.inline_objects().end() && line.start < at && at <= line.end) {
        x = object->rect.x1;
    } else {
        const std::size_t clamped = std::max<std::size_t>(std::min<std::size_t>(at, line.end), line.start);
        x = line.x + line_char_x(line, clamped - line.start);
    }
    return {x, line.y, x, line.y + line.height};
}

std::vector<FloatRect> selection_rects(float origin_x, float origin_y, std::span<const LineLayout> lines,
                                       std::size_t start, std::size_t end, bool continues) {
    std::vector<FloatRect> rects;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const LineLayout& line = lines[i];
        const std::size_t a = std::max<std::size_t>(start, line.start);
        const std::size_t b = std::min<std::size_t>(line.end, end);
        const bool last = i + 1 == lines.size();
        // Keeps a line whose break alone is selected: for a line [0, 5) ending in a hard break and
        // a selection [5, 8), a and b are both 5, yet a strip 4 px wide is drawn.
        const bool runs_past = line.end < end && start <= line.end && (!last || continues);
        if (a >= b && !runs_past) continue;
        const float x0 = line.x + line_char_x(line, a - line.start);
        const std::shared_ptr<const platform::Galley> galley = line.galley();
        const float text_width = galley ? galley->size().width : 0.0F;
        const float x1 =
            runs_past ? line.x + text_width + kSelectedBreakWidth : line.x + line_char_x(line, b - line.start);
        if (x1 <= x0) continue;
        rects.push_back({origin_x + x0, origin_y + line.y, origin_x + x1, origin_y + line.y + line.height});
    }
    return rects;
}

}  // namespace voru
