#include "platform/galley.hpp"

#include <algorithm>

namespace platform {

Galley::Galley(LayoutJob job, std::vector<Glyph> glyphs, std::vector<Row> rows)
    : job_(std::move(job)), glyphs_(std::move(glyphs)), rows_(std::move(rows)) {
    for (const Row& row : rows_) {
        size_.width = std::max(size_.width, row.rect.x + row.rect.width);
        size_.height += row.rect.height;
    }
}

float Galley::x_of_char(std::size_t k) const {
    std::size_t before = 0;
    for (const Row& row : rows_) {
        if (k >= before && k <= before + row.glyphs.size()) {
            const std::size_t i = k - before;
            return row.rect.x + (i < row.glyphs.size() ? row.glyphs[i].x : row.rect.width);
        }
        before += row.char_count();
    }
    return rows_.empty() ? 0 : rows_.back().rect.x + rows_.back().rect.width;
}

std::size_t Galley::cursor_from_pos(float x, float y) const {
    if (rows_.empty()) return 0;
    std::size_t before = 0;
    const Row* hit = &rows_.back();
    for (const Row& row : rows_) {
        if (y < row.rect.y + row.rect.height) {
            hit = &row;
            break;
        }
        if (&row != &rows_.back()) before += row.char_count();
    }
    const float local_x = x - hit->rect.x;
    std::size_t i = 0;
    while (i < hit->glyphs.size() && hit->glyphs[i].x + hit->glyphs[i].advance / 2 <= local_x) ++i;
    return before + i;
}

}  // namespace platform
