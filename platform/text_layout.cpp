// TextSystem::layout: a job's sections into rows of glyphs, one glyph per character.

#include "docx/xml/utf8.hpp"
#include "platform/font_family.hpp"
#include "platform/text_system.hpp"

#include <algorithm>
#include <cassert>
#include <utility>

namespace platform {

namespace {

// What placing a section's glyphs needs, worked out once per job.
struct SectionLayout {
    FontFamily* family = nullptr;
    float size = 0;
    float letter_spacing = 0;
    float height = 0;  // the section's row height
    float ascent = 0;
    float descent = 0;
    VerticalAlign valign = VerticalAlign::Bottom;
};

float baseline(const SectionLayout& section, float row_height) {
    switch (section.valign) {
        case VerticalAlign::Top:
            return section.ascent;
        case VerticalAlign::Center:
            return (row_height - section.ascent - section.descent) / 2 + section.ascent;
        case VerticalAlign::Bottom:
            return row_height - section.descent;
    }
    std::unreachable();
}

}  // namespace

std::shared_ptr<const Galley> TextSystem::layout(LayoutJob job) {
    layout_calls_.fetch_add(1, std::memory_order_relaxed);
    std::vector<Glyph> glyphs;
    std::vector<Row> rows;
    if (job.sections.empty()) return std::make_shared<const Galley>(std::move(job), std::move(glyphs), std::move(rows));

    std::vector<SectionLayout> sections;
    sections.reserve(job.sections.size());
    for (const LayoutSection& section : job.sections) {
        const TextFormat& format = section.format;
        const float size = usable_size(format.size);
        const FontMetrics metrics = font_metrics(format.family, size);
        sections.push_back({&family(format.family), size, format.letter_spacing,
                            format.line_height.value_or(metrics.row_height), metrics.ascent, metrics.descent,
                            format.valign});
    }
    glyphs.reserve(job.text.size());

    // Where each row's glyphs begin; spans are made once the glyph vector is complete.
    std::vector<std::size_t> row_starts;
    std::size_t row_start = 0;
    std::uint32_t row_section = 0;  // the section the row begins in
    float row_height = 0;  // tallest section with glyphs in the row
    float row_width = 0;
    float top = 0;
    auto finish_row = [&](bool newline) {
        const float height = glyphs.size() > row_start ? row_height : sections[row_section].height;
        const SectionLayout* current = nullptr;
        float y = 0;
        for (std::size_t i = row_start; i < glyphs.size(); ++i) {
            if (current != &sections[glyphs[i].section]) {
                current = &sections[glyphs[i].section];
                y = baseline(*current, height);
            }
            glyphs[i].y = y;
        }
        rows.push_back({{0, top, row_width, height}, {}, newline});
        row_starts.push_back(row_start);
        top += height;
        row_start = glyphs.size();
        row_height = 0;
        row_width = 0;
    };

    const std::string_view text = job.text;
    float x = 0;
    for (std::uint32_t index = 0; index < job.sections.size(); ++index) {
        const LayoutSection& section = job.sections[index];
        assert(section.begin <= section.end && section.end <= text.size() && "a section lies in the text");
        const std::size_t end = std::min(section.end, text.size());
        const std::string_view bounded = text.substr(0, end);  // decoding stops at the section end
        const SectionLayout& placing = sections[index];
        x += section.leading_space;
        for (std::size_t at = std::min(section.begin, end); at < end;) {
            const char32_t c = docx::next_char_or_replacement(bounded, at);
            if (c == U'\n') {
                finish_row(true);
                row_section = index;
                x = 0;
                continue;
            }
            const GlyphChoice& choice = placing.family->choose(c);
            const float advance = advance_px(choice, placing.size);
            glyphs.push_back({c, x, 0, advance, index, choice.face, choice.glyph});
            x += advance + placing.letter_spacing;
            row_width = x;
            row_height = std::max(row_height, placing.height);
        }
    }
    finish_row(false);

    for (std::size_t i = 0; i < rows.size(); ++i) {
        const std::size_t next = i + 1 < rows.size() ? row_starts[i + 1] : glyphs.size();
        rows[i].glyphs = std::span<const Glyph>(glyphs.data() + row_starts[i], next - row_starts[i]);
    }
    return std::make_shared<const Galley>(std::move(job), std::move(glyphs), std::move(rows));
}

}  // namespace platform
