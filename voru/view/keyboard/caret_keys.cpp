#include "voru/view/keyboard/caret_keys.hpp"

#include "voru/editor/pages/hit_testing.hpp"
#include "voru/editor/text/word_boundaries.hpp"
#include "voru/layout/text/caret_geometry.hpp"
#include "voru/layout/tables/cell_paragraphs.hpp"

#include <algorithm>

namespace voru {
namespace {

// A paragraph's lines and where they are drawn, layout px.
struct LaidOutParagraph {
    const ParagraphLines* lines = nullptr;
    float origin_x = 0;
    float origin_y = 0;
};

// The laid-out paragraph of a place: a body block, or a paragraph of a cell of a body
// table; none when the layout has no such paragraph.
std::optional<LaidOutParagraph> laid_out_paragraph(std::span<const BlockLayout> layout, const docx::Body& body,
                                                   const Place& place) {
    const std::size_t index = place.cell ? place.cell->table : place.pos.block;
    if (index >= layout.size()) return std::nullopt;
    const BlockLayout& block = layout[index];
    if (!place.cell) {
        if (block.table() || block.lines.lines.empty()) return std::nullopt;
        return LaidOutParagraph{&block.lines, block.origin_x, block.origin_y};
    }
    if (!block.table()) return std::nullopt;
    const auto cell = std::ranges::find_if(block.table()->cells, [&](const CellLayout& c) {
        return c.row == place.cell->row && c.cell == place.cell->cell;
    });
    const docx::Body* cell_body = container_of(body, place.cell);
    if (cell == block.table()->cells.end() || !cell_body) return std::nullopt;
    const auto paragraph = cell_paragraph_of_block(*cell_body, place.pos.block);
    if (!paragraph || *paragraph >= cell->paragraphs.size()) return std::nullopt;
    const CellParagraph& laid_out = cell->paragraphs[*paragraph];
    if (laid_out.lines.lines.empty()) return std::nullopt;
    return LaidOutParagraph{&laid_out.lines, block.origin_x + laid_out.x, block.origin_y + laid_out.y};
}

Place in_paragraph(const Place& place, std::size_t at) { return Place{place.cell, {place.pos.block, at}}; }

// The start or end of the caret's laid-out line.
std::optional<Place> line_edge(std::span<const BlockLayout> layout, const docx::Body& body, const Place& focus,
                               bool end) {
    const auto paragraph = laid_out_paragraph(layout, body, focus);
    if (!paragraph) return std::nullopt;
    const LineList& lines = paragraph->lines->lines;
    const std::size_t index = caret_line_index(*paragraph->lines, focus.pos.at);
    const LineLayout& line = lines[index];
    if (!end) return in_paragraph(focus, line.start);
    // A line that wraps ends where the next one starts, and a caret there is drawn at
    // the next line's start: the end of a wrapped line is before its last character.
    const bool wraps = index + 1 < lines.size() && !line.hard_break && line.end > line.start;
    return in_paragraph(focus, wraps ? line.end - 1 : line.end);
}

// One character or one word along the focus's paragraph; past its edge, the next or
// previous paragraph: in the body the tables between are passed over, in a cell the
// cell's own paragraphs come first, then the adjacent cell, then the body beside the
// table.
std::optional<Place> step_along(const docx::Body& body, const Place& focus, bool forward, bool by_word) {
    const std::u32string chars = paragraph_chars(body, focus.cell, focus.pos.block);
    const std::size_t at = std::min(focus.pos.at, chars.size());
    if (forward && at < chars.size()) return in_paragraph(focus, by_word ? next_word_boundary(chars, at) : at + 1);
    if (!forward && at > 0) return in_paragraph(focus, by_word ? previous_word_boundary(chars, at) : at - 1);

    const std::size_t block = focus.pos.block;
    if (!forward && block == 0 && !focus.cell) return std::nullopt;
    if (forward || block > 0)
        if (auto place = nearest_paragraph_place(body, focus, forward ? block + 1 : block - 1, forward)) return place;
    if (!focus.cell) return std::nullopt;
    if (auto place = adjacent_cell_place(body, *focus.cell, forward)) return place;
    const std::size_t table = focus.cell->table;
    if (forward) return nearest_paragraph_place(body, Place{}, table + 1, true);
    if (table == 0) return std::nullopt;
    return nearest_paragraph_place(body, Place{}, table - 1, false);
}

bool same_paragraph(const Place& a, const Place& b) { return a.cell == b.cell && a.pos.block == b.pos.block; }

// Up and Down without Ctrl: the line above or below at the kept column.
std::optional<Place> line_above_or_below(Editor& editor, std::span<const BlockLayout> layout, bool down) {
    const docx::Body& body = editor.document().body;
    const Place focus = editor.selection()->focus;
    const auto paragraph = laid_out_paragraph(layout, body, focus);
    if (!paragraph) return std::nullopt;
    const ParagraphLines& lines = *paragraph->lines;
    const float goal_x =
        editor.preferred_caret_x().value_or(paragraph->origin_x + caret_rect_in_paragraph(lines, focus.pos.at).x0);
    editor.keep_caret_x(goal_x);

    const std::size_t line = caret_line_index(lines, focus.pos.at);
    if (down ? line + 1 < lines.lines.size() : line > 0) {
        const LineLayout& target = lines.lines[down ? line + 1 : line - 1];
        return in_paragraph(
            focus, char_at_point_in_paragraph(lines, goal_x - paragraph->origin_x, target.y + 0.5F * target.height));
    }

    // The next line belongs to another paragraph, cell or block: look for it a little
    // further each step.
    const auto caret = caret_rect_for_place(layout, body, focus);
    if (!caret) return std::nullopt;
    const float bottom = layout.back().block_top + layout.back().block_height;
    const float step = down ? 2.0F : -2.0F;
    float y = down ? caret->y1 + 1 : caret->y0 - 1;
    for (unsigned probe = 0; probe < kVerticalProbes && y >= 0 && y <= bottom; ++probe, y += step) {
        const auto place = place_at_layout_point(body, layout, goal_x, y);
        if (place && !same_paragraph(*place, focus)) return place;
    }
    return in_paragraph(focus, down ? lines.lines.back().end : 0);
}

}  // namespace

std::size_t caret_line_index(const ParagraphLines& paragraph, std::size_t at) {
    const auto& lines = paragraph.lines;
    const auto found = std::ranges::find_if(lines, [at](const LineLayout& line) { return line.next() > at; });
    if (found != lines.end()) return static_cast<std::size_t>(found - lines.begin());
    return lines.empty() ? 0 : lines.size() - 1;
}

void press_caret_key(Editor& editor, std::span<const BlockLayout> layout, PageKey key, const KeyModifiers& modifiers) {
    if (!editor.selection()) return;
    const docx::Body& body = editor.document().body;
    const Selection selection = *editor.selection();
    const Place& focus = selection.focus;
    const bool command = modifiers.command();
    std::optional<Place> target;
    switch (key) {
        case PageKey::Left:
        case PageKey::Right: {
            const bool right = key == PageKey::Right;
            const bool by_word = modifiers.word();
            editor.forget_caret_x();
            // Where Ctrl is both the command key and the word key, it moves by word:
            // Home and End already reach the line's ends.
            if (command && !by_word)
                target = line_edge(layout, body, focus, right);
            else if (!modifiers.shift && !selection.collapsed())
                target = right ? selection.end() : selection.start();
            else
                target = step_along(body, focus, right, by_word);
            break;
        }
        case PageKey::Up:
        case PageKey::Down:
            if (command)
                target = edge_paragraph_place(body, std::nullopt, key == PageKey::Up);
            else
                target = line_above_or_below(editor, layout, key == PageKey::Down);
            break;
        case PageKey::Home:
        case PageKey::End:
            editor.forget_caret_x();
            if (command)
                target = edge_paragraph_place(body, std::nullopt, key == PageKey::Home);
            else
                target = line_edge(layout, body, focus, key == PageKey::End);
            break;
        default:
            return;
    }
    if (target) editor.set_caret(*target, modifiers.shift);
}

}  // namespace voru
