#include "platform/galley.hpp"

#include "docx/xml/utf8.hpp"

#include <algorithm>
#include <cassert>
#include <deque>
#include <utility>

namespace platform {

namespace {

// The placed glyphs read last stay, up to this many glyphs (about 6 MiB), so that the
// lines drawn frame after frame are placed once.
constexpr std::size_t kRecentGlyphs = std::size_t{1} << 18;

// The placed glyphs this thread read last, newest at the back. Each thread keeps its own,
// so threads that lay out or paint apart never wait for one another.
struct RecentGlyphs {
    std::deque<std::shared_ptr<const PlacedGlyphs>> kept;
    std::size_t glyphs = 0;

    void keep(std::shared_ptr<const PlacedGlyphs> placed) {
        glyphs += placed->glyphs.size();
        kept.push_back(std::move(placed));
        while (glyphs > kRecentGlyphs && kept.size() > 1) {
            glyphs -= kept.front()->glyphs.size();
            kept.pop_front();
        }
    }
};

RecentGlyphs& recent() {
    thread_local RecentGlyphs glyphs;
    return glyphs;
}

Size size_of(std::span<const Rect> rows) {
    Size size;
    for (const Rect& row : rows) {
        size.width = std::max(size.width, row.x + row.width);
        size.height += row.height;
    }
    return size;
}

std::vector<Rect> boxes_of(std::span<const Row> rows) {
    std::vector<Rect> boxes;
    boxes.reserve(rows.size());
    for (const Row& row : rows) boxes.push_back(row.rect);
    return boxes;
}

std::uint64_t key_of(const GlyphChoice& choice) {
    return std::uint64_t{choice.face} << 48 | std::uint64_t{choice.glyph} << 32 | std::uint64_t{choice.advance} << 16 |
           choice.units_per_em;
}

GlyphChoice choice_of(std::uint64_t key) {
    return {static_cast<FaceId>(key >> 48), static_cast<std::uint16_t>(key >> 32), static_cast<std::uint16_t>(key >> 16),
            static_cast<std::uint16_t>(key)};
}

// A section's baseline in a row of `row_height`.
float baseline(const SectionExtent& extent, VerticalAlign valign, float row_height) {
    switch (valign) {
        case VerticalAlign::Top:
            return extent.ascent;
        case VerticalAlign::Center:
            return (row_height - extent.ascent - extent.descent) / 2 + extent.ascent;
        case VerticalAlign::Bottom:
            return row_height - extent.descent;
    }
    std::unreachable();
}

}  // namespace

Galley::Galley(LayoutJob job, std::vector<Glyph> glyphs, std::vector<Row> rows)
    : job_(std::move(job)),
      given_(std::make_shared<const PlacedGlyphs>(PlacedGlyphs{std::move(glyphs), std::move(rows)})),
      size_(size_of(boxes_of(given_->rows))) {}

Galley::Galley(LayoutJob job, std::vector<GlyphChoice> choices, std::vector<Rect> rows,
               std::vector<SectionExtent> extents)
    : job_(std::move(job)),
      row_boxes_(std::move(rows)),
      extents_(std::move(extents)),
      size_(size_of(row_boxes_)) {
    assert(extents_.size() == job_.sections.size() && "one extent per section");
    // The job grew piece by piece; the galley keeps it for as long as the line lives.
    job_.text.shrink_to_fit();
    job_.sections.shrink_to_fit();
    std::vector<std::uint64_t> distinct;
    distinct.reserve(choices.size());
    for (const GlyphChoice& choice : choices) distinct.push_back(key_of(choice));
    std::ranges::sort(distinct);
    distinct.erase(std::ranges::unique(distinct).begin(), distinct.end());
    if (distinct.size() > 256) {
        palette_ = std::move(choices);
        return;
    }
    palette_.reserve(distinct.size());
    for (const std::uint64_t key : distinct) palette_.push_back(choice_of(key));
    picks_.reserve(choices.size());
    for (const GlyphChoice& choice : choices)
        picks_.push_back(static_cast<std::uint8_t>(std::ranges::lower_bound(distinct, key_of(choice)) - distinct.begin()));
}

Kept<Row> Galley::rows() const {
    std::shared_ptr<const PlacedGlyphs> glyphs = placed();
    const std::span<const Row> rows = glyphs->rows;
    return {std::move(glyphs), rows};
}

Kept<Glyph> Galley::glyphs() const {
    std::shared_ptr<const PlacedGlyphs> glyphs = placed();
    const std::span<const Glyph> all = glyphs->glyphs;
    return {std::move(glyphs), all};
}

std::shared_ptr<const PlacedGlyphs> Galley::placed() const {
    if (given_) return given_;
    if (std::shared_ptr<const PlacedGlyphs> glyphs = last_placed_.load().lock()) return glyphs;
    // Another thread may place them at the same time: the same glyphs, so either will do.
    std::shared_ptr<const PlacedGlyphs> glyphs = place();
    last_placed_.store(glyphs);
    recent().keep(glyphs);
    return glyphs;
}

// The glyphs as TextSystem::layout placed them: the same walk over the text, the same
// sums in the same order, so every position comes out bit for bit the same.
std::shared_ptr<const PlacedGlyphs> Galley::place() const {
    auto placed = std::make_shared<PlacedGlyphs>();
    std::vector<Glyph>& glyphs = placed->glyphs;
    std::vector<Row>& rows = placed->rows;
    glyphs.reserve(choice_count());
    rows.reserve(row_boxes_.size());
    std::vector<std::size_t> row_starts;
    row_starts.reserve(row_boxes_.size());
    std::size_t row_start = 0;
    const auto finish_row = [&](bool newline) {
        if (rows.size() == row_boxes_.size()) return;  // never: the boxes came from this walk
        const Rect box = row_boxes_[rows.size()];
        for (std::size_t i = row_start; i < glyphs.size(); ++i) {
            const std::uint32_t section = glyphs[i].section;
            glyphs[i].y = baseline(extents_[section], job_.sections[section].format.valign, box.height);
        }
        rows.push_back({box, {}, newline});
        row_starts.push_back(row_start);
        row_start = glyphs.size();
    };

    const std::string_view text = job_.text;
    std::size_t next_choice = 0;
    float x = 0;
    for (std::uint32_t index = 0; index < job_.sections.size(); ++index) {
        const LayoutSection& section = job_.sections[index];
        const std::size_t end = std::min(section.end, text.size());
        const std::string_view bounded = text.substr(0, end);
        const float size = usable_size(section.format.size);
        x += section.leading_space;
        for (std::size_t at = std::min(section.begin, end); at < end;) {
            const char32_t c = docx::next_char_or_replacement(bounded, at);
            if (c == U'\n') {
                finish_row(true);
                x = 0;
                continue;
            }
            if (next_choice == choice_count()) break;  // never: one choice per character
            const GlyphChoice& choice = this->choice(next_choice++);
            const float advance = advance_px(choice, size);
            glyphs.push_back({c, x, 0, advance, index, choice.face, choice.glyph});
            x += advance + section.format.letter_spacing;
        }
    }
    finish_row(false);

    for (std::size_t i = 0; i < rows.size(); ++i) {
        const std::size_t next = i + 1 < rows.size() ? row_starts[i + 1] : glyphs.size();
        rows[i].glyphs = std::span<const Glyph>(glyphs.data() + row_starts[i], next - row_starts[i]);
    }
    return placed;
}

float Galley::x_of_char(std::size_t k) const {
    const Kept<Row> rows = this->rows();
    std::size_t before = 0;
    for (const Row& row : rows) {
        if (k >= before && k <= before + row.glyphs.size()) {
            const std::size_t i = k - before;
            return row.rect.x + (i < row.glyphs.size() ? row.glyphs[i].x : row.rect.width);
        }
        before += row.char_count();
    }
    return rows.empty() ? 0 : rows.back().rect.x + rows.back().rect.width;
}

std::size_t Galley::cursor_from_pos(float x, float y) const {
    const Kept<Row> rows = this->rows();
    if (rows.empty()) return 0;
    std::size_t before = 0;
    const Row* hit = &rows.back();
    for (const Row& row : rows) {
        if (y < row.rect.y + row.rect.height) {
            hit = &row;
            break;
        }
        if (&row != &rows.back()) before += row.char_count();
    }
    const float local_x = x - hit->rect.x;
    std::size_t i = 0;
    while (i < hit->glyphs.size() && hit->glyphs[i].x + hit->glyphs[i].advance / 2 <= local_x) ++i;
    return before + i;
}

void forget_recent_glyphs() {
    RecentGlyphs& kept = recent();
    kept.kept.clear();
    kept.glyphs = 0;
}

}  // namespace platform
