// Tab stops, line heights and shaping one line into a text layout job.

#include "docx/xml/utf8.hpp"
#include "platform/text_system.hpp"
#include "voru/layout/text/detail/line_chars.hpp"
#include "voru/layout/text/text_formats.hpp"

#include <algorithm>
#include <cmath>
#include <optional>

namespace voru::detail {

namespace {

// Default tab stops are this many points apart.
constexpr float kDefaultTabPoints = 36.0F;
// A set stop this close after the pen is passed over, points.
constexpr float kTabSlack = 0.375F;

bool stops_at_tab_end(char32_t c, docx::TabAlignment alignment) {
    return c == kTab || is_hard_break(c) || (alignment == docx::TabAlignment::Decimal && c == U'.');
}

// The width of what follows a tab up to the next tab, break (or decimal point).
float following_width(const ParagraphChars& chars, std::size_t tab, docx::TabAlignment alignment) {
    float width = 0;
    for (std::size_t i = tab + 1; i < chars.chars.size() && !stops_at_tab_end(chars.chars[i].c, alignment); ++i) {
        width += chars.chars[i].width;
    }
    return width;
}

platform::TextFormat section_format(const LayoutRun& run, float line_height) {
    platform::TextFormat format = run.format;
    if (run.props.superscript) {
        format.line_height.reset();
        format.valign = platform::VerticalAlign::Top;
    } else {
        format.line_height = line_height;
        format.valign = platform::VerticalAlign::Bottom;
    }
    return format;
}

}  // namespace

TabWidth tab_width(const ParagraphChars& chars, std::size_t tab, float c) {
    const float cur = chars.indent_left + c;
    for (const docx::TabStop& stop : chars.props.tabs) {
        if (stop.alignment == docx::TabAlignment::Bar || !(stop.position * chars.scale > cur + kTabSlack * chars.scale))
            continue;
        float target = stop.position * chars.scale;
        docx::TabAlignment alignment = stop.alignment;
        // A stop past the line's end would push what follows the tab onto lines of its
        // own: the text goes to the line's end instead, as at a right stop there.
        if (target > chars.line_end && chars.line_end > cur) {
            target = chars.line_end;
            alignment = docx::TabAlignment::Right;
        }
        switch (alignment) {
            case docx::TabAlignment::Center:
                target -= following_width(chars, tab, alignment) * 0.5F;
                break;
            case docx::TabAlignment::Right:
            case docx::TabAlignment::Decimal:
                target -= following_width(chars, tab, alignment);
                break;
            default:
                break;
        }
        return {std::max(target - cur, 0.0F), &stop};
    }
    const float step = kDefaultTabPoints * chars.scale;
    return {step * (std::floor(c / step) + 1.0F) - c, nullptr};
}

float range_line_height(const ParagraphChars& chars, std::size_t start, std::size_t end) {
    if (start >= end) return chars.mark_height;
    float height = 0;
    std::size_t run = chars.chars[start].run;
    height = chars.run_heights[run];
    for (std::size_t i = start + 1; i < end; ++i) {
        if (chars.chars[i].run == run) continue;
        run = chars.chars[i].run;
        height = std::max(height, chars.run_heights[run]);
    }
    return height;
}

std::size_t trailing_spaces(const ParagraphChars& chars, std::size_t start, std::size_t end) {
    std::size_t count = 0;
    while (end > start && chars.chars[end - 1].c == U' ') {
        --end;
        ++count;
    }
    return count;
}

bool ends_at_optional_hyphen(const ParagraphChars& chars, std::size_t start, std::size_t end) {
    return end > start && end < chars.chars.size() && chars.chars[end - 1].c == kOptionalHyphenCharacter &&
           !is_hard_break(chars.chars[end].c);
}

float optional_hyphen_width(const ParagraphChars& chars, std::size_t hyphen) {
    const platform::TextFormat& format = chars.runs[chars.chars[hyphen].run].format;
    return chars.session.text.measure_char(format.family, format.size, U'-') + format.letter_spacing;
}

ShapedLine shape_line(const ParagraphChars& chars, std::size_t start, std::size_t end, float x, float extra,
                      float line_height) {
    ShapedLine out;
    platform::LayoutJob& job = out.job;
    const std::size_t trailing_start = end - trailing_spaces(chars, start, end);
    // The character shaped in place of character k: a hyphen for an optional one the line breaks at.
    const bool hyphenated = ends_at_optional_hyphen(chars, start, end);
    const auto shown = [&](std::size_t k) { return hyphenated && k + 1 == end ? U'-' : chars.chars[k].c; };
    float pen = 0;  // the width shaped so far
    auto append = [&](std::string_view text, float leading, const platform::TextFormat& format, float width) {
        job.append(text, leading, format);
        pen += leading + width;
    };

    std::string piece;
    std::optional<std::size_t> format_run;  // the run `run_format` is of
    platform::TextFormat run_format;
    for (std::size_t i = start; i < end;) {
        const CharEntry& entry = chars.chars[i];
        const LayoutRun& run = chars.runs[entry.run];
        if (format_run != entry.run) {
            run_format = section_format(run, line_height);
            format_run = entry.run;
        }
        platform::TextFormat format = run_format;
        if (run.is_object) {
            // One space stands for the object; letter spacing widens it to the object's
            // width so that the next character starts past it and every glyph stays one
            // character's.
            const float space = chars.session.text.measure_char(format.family, format.size, U' ');
            format.letter_spacing = std::max(run.object_size.width - space, 0.0F);
            append(" ", 0, format, space + format.letter_spacing);
            ++i;
            continue;
        }
        if (entry.c == kTab) {
            const TabWidth tab = tab_width(chars, i, x + pen);
            if (tab.stop && tab.stop->leader != docx::TabLeaderKind::None && tab.width > 0.0F) {
                const float size = font_points(run.props) * chars.scale;
                out.leaders.push_back({pen, pen + tab.width, line_height - kDescentFactor * size, size,
                                       run.format.colour, tab.stop->leader});
            }
            const float leading = std::max(tab.width - entry.width, 0.0F);
            append(" ", leading, format, entry.width + format.letter_spacing);
            ++i;
            continue;
        }
        // Words and the spaces between them are pieces of their own, so that justification
        // can widen each space; without that they go to the job as one piece, which the
        // job would have joined anyway, and the pen moves piece by piece all the same.
        const bool space = entry.c == U' ';
        std::size_t stop = i + 1;
        while (stop < end && chars.chars[stop].run == entry.run && chars.chars[stop].c != kTab &&
               (extra == 0.0F || (chars.chars[stop].c == U' ') == space)) {
            ++stop;
        }
        if (extra == 0.0F) {
            piece.clear();
            float width = 0;
            for (std::size_t k = i; k < stop; ++k) {
                docx::append_utf8(piece, shown(k));
                width += chars.chars[k].width;
                if (k + 1 == stop || (chars.chars[k + 1].c == U' ') != (chars.chars[k].c == U' ')) {
                    pen += width;
                    width = 0;
                }
            }
            job.append(piece, 0, format);
            i = stop;
            continue;
        }
        piece.clear();
        float width = 0;
        for (std::size_t k = i; k < stop; ++k) {
            docx::append_utf8(piece, shown(k));
            width += chars.chars[k].width;
        }
        const float leading = !space && i > start && i < trailing_start && chars.chars[i - 1].c == U' ' ? extra : 0.0F;
        append(piece, leading, format, width);
        i = stop;
    }
    if (job.sections.empty()) {
        platform::TextFormat format;
        if (!chars.runs.empty()) {
            format = chars.runs.front().format;
        } else {
            format.colour = {160, 160, 160, 255};
        }
        format.line_height = line_height;
        job.append("", 0, format);
    }
    return out;
}

}  // namespace voru::detail
