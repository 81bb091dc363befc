// TextSystem::layout: a job's sections into rows of glyphs, one glyph per character.

#include "docx/xml/utf8.hpp"
#include "platform/font_family.hpp"
#include "platform/text_system.hpp"

#include <algorithm>
#include <cassert>

namespace platform {

// What measuring a section's characters needs, worked out once per job.
struct TextSystem::SectionLayout {
    FontFamily* family = nullptr;
    float size = 0;
    float letter_spacing = 0;
    float height = 0;  // the section's row height
};

namespace {

// Walks the characters of `job` into rows as a galley sets them: `glyph` gets each
// character that is not a line feed with its font choice, in order, and `row` each row's
// width and height as the row ends, at a line feed and at the end of the text. A row
// without glyphs takes the height of the section it begins in.
template <typename Sections, typename OnGlyph, typename OnRow>
void walk_rows(const LayoutJob& job, const Sections& sections, const OnGlyph& glyph, const OnRow& row) {
    const std::string_view text = job.text;
    std::size_t row_glyphs = 0;
    std::uint32_t row_section = 0;  // the section the row begins in
    float row_height = 0;  // tallest section with glyphs in the row
    float row_width = 0;
    const auto finish_row = [&] {
        row(row_width, row_glyphs > 0 ? row_height : sections[row_section].height);
        row_glyphs = 0;
        row_height = 0;
        row_width = 0;
    };
    float x = 0;
    for (std::uint32_t index = 0; index < job.sections.size(); ++index) {
        const LayoutSection& section = job.sections[index];
        assert(section.begin <= section.end && section.end <= text.size() && "a section lies in the text");
        const std::size_t end = std::min(section.end, text.size());
        const std::string_view bounded = text.substr(0, end);  // decoding stops at the section end
        const auto& placing = sections[index];
        x += section.leading_space;
        for (std::size_t at = std::min(section.begin, end); at < end;) {
            const char32_t c = docx::next_char_or_replacement(bounded, at);
            if (c == U'\n') {
                finish_row();
                row_section = index;
                x = 0;
                continue;
            }
            const GlyphChoice& choice = placing.family->choose(c);
            glyph(c, choice);
            ++row_glyphs;
            x += advance_px(choice, placing.size) + placing.letter_spacing;
            row_width = x;
            row_height = std::max(row_height, placing.height);
        }
    }
    finish_row();
}

}  // namespace

std::shared_ptr<const GlyphPalette> TextSystem::palette(std::vector<CharChoice> choices,
                                                        std::span<const TextFormat> formats) {
    std::vector<SectionStyle> styles;
    for (const TextFormat& format : formats) {
        if (std::ranges::any_of(styles, [&](const SectionStyle& kept) { return kept.format == format; })) continue;
        if (styles.size() == kMostPaletteStyles) return make_palette(std::move(choices));
        const FontMetrics metrics = font_metrics(format.family, usable_size(format.size));
        styles.push_back({format, {metrics.ascent, metrics.descent}});
    }
    return make_palette(std::move(choices), std::move(styles));
}

// Each character's font choice, with the rows' boxes; the galley places the glyphs
// from them when they are read.
std::shared_ptr<const Galley> TextSystem::layout(LayoutJob job) { return layout(std::move(job), nullptr); }

std::vector<TextSystem::SectionLayout> TextSystem::section_layouts(const LayoutJob& job,
                                                                   std::vector<SectionExtent>* extents) {
    std::vector<SectionLayout> sections;
    sections.reserve(job.sections.size());
    if (extents) extents->reserve(job.sections.size());
    for (const LayoutSection& section : job.sections) {
        const TextFormat& format = section.format;
        const float size = usable_size(format.size);
        const FontMetrics metrics = font_metrics(format.family, size);
        sections.push_back({&family(format.family), size, format.letter_spacing,
                            format.line_height.value_or(metrics.row_height)});
        if (extents) extents->push_back({metrics.ascent, metrics.descent});
    }
    return sections;
}

std::shared_ptr<const Galley> TextSystem::layout(LayoutJob job, std::shared_ptr<const GlyphPalette> palette) {
    layout_calls_.fetch_add(1, std::memory_order_relaxed);
    std::vector<CharChoice> choices;
    std::vector<Rect> rows;
    std::vector<SectionExtent> extents;
    if (!job.sections.empty()) {
        const std::vector<SectionLayout> sections = section_layouts(job, &extents);
        choices.reserve(job.text.size());
        float top = 0;
        walk_rows(
            job, sections, [&](char32_t c, const GlyphChoice& choice) { choices.push_back({c, choice}); },
            [&](float width, float height) {
                rows.push_back({0, top, width, height});
                top += height;
            });
    }
    return std::make_shared<const Galley>(std::move(job), std::move(choices), std::move(rows), std::move(extents),
                                          std::move(palette));
}

Size TextSystem::layout_size(const LayoutJob& job) {
    Size size;
    if (job.sections.empty()) return size;
    walk_rows(
        job, section_layouts(job, nullptr), [](char32_t, const GlyphChoice&) {},
        [&](float width, float height) {
            size.width = std::max(size.width, width);
            size.height += height;
        });
    return size;
}

}  // namespace platform
